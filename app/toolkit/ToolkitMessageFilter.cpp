#include "ToolkitMessageFilter.h"

#include "app/startup/ToolkitMessages.h"
#include "plot/window/core/AbnormalTermination.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

ToolkitMessageLevel levelOf(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return ToolkitMessageLevel::Debug;
    case QtInfoMsg:
        return ToolkitMessageLevel::Info;
    case QtWarningMsg:
        return ToolkitMessageLevel::Warning;
    case QtCriticalMsg:
        return ToolkitMessageLevel::Critical;
    case QtFatalMsg:
        break;
    }
    return ToolkitMessageLevel::Fatal;
}

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray text = message.toLocal8Bit();
    if (toolkitMessageShown(levelOf(type), std::string_view(text.constData(), size_t(text.size())),
                            kDebugBuild)) {
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
        std::fflush(stderr);
    }
    // Qt would abort after a fatal message, as when a platform fails to start in a way no probe
    // foresaw: the run ends as every failed run does, without a core dump.
    if (type == QtFatalMsg) abnormalTermination();
}

} // namespace

void installToolkitMessageFilter() {
    qInstallMessageHandler(filterMessage);
}
