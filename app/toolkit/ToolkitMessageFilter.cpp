#include "ToolkitMessageFilter.h"

#include "app/startup/ToolkitMessages.h"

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
    if (!toolkitMessageShown(levelOf(type), std::string_view(text.constData(), size_t(text.size())),
                             kDebugBuild))
        return;
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

void installToolkitMessageFilter() {
    qInstallMessageHandler(filterMessage);
}
