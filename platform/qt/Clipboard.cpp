#include "platform/qt/Clipboard.h"

#include "platform/gpi/Recording.h"
#include "platform/gpi/SvgWriter.h"
#include "platform/win/WinServices.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kSvgMime = "image/svg+xml";
constexpr const char* kPngMime = "image/png";
constexpr int kHandOverWaitMs = 10000;               // how long the ending run waits for the server
constexpr int kServeTimeoutMs = 24 * 60 * 60 * 1000; // a day

// What this process last put on the clipboard, kept to hand it on at the end.
struct Offered {
    QString mime;    // empty: nothing
    QByteArray data; // the SVG text
    QImage image;    // the bitmap
};

Offered& lastOffered() {
    static Offered offered;
    return offered;
}

QClipboard* systemClipboard() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    return QGuiApplication::clipboard();
}

bool isX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Whether the clipboard now serves what was just offered.
bool clipboardHolds(QClipboard* clipboard, const QString& mime) {
    if (isX11()) return clipboard->ownsClipboard();
    const QMimeData* held = clipboard->mimeData();
    return held && (mime == QLatin1String(kPngMime) ? held->hasImage() : held->hasFormat(mime));
}

bool offer(std::unique_ptr<QMimeData> data, Offered offered) {
    QClipboard* clipboard = systemClipboard();
    bool taken = false;
    if (clipboard) {
        clipboard->setMimeData(data.release());
        taken = clipboardHolds(clipboard, offered.mime);
    }
    if (!taken) {
        lastOffered() = {};
        WinMessageBox("Error loading clipboard", "PLOT", MB_OK);
        return false;
    }
    lastOffered() = std::move(offered);
    return true;
}

// A clipboard manager announces itself by owning the CLIPBOARD_MANAGER selection.
bool clipboardManagerRunning() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    static const char name[] = "CLIPBOARD_MANAGER";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool running = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return running;
}

QByteArray encodedForServer(const Offered& offered) {
    if (offered.mime != QLatin1String(kPngMime)) return offered.data;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    offered.image.save(&buffer, "png");
    return png;
}

} // namespace

bool CopyMetafile(const Recording& hmfref) {
    const std::string svg = recordingToSvg(hmfref);
    Offered offered{kSvgMime, QByteArray::fromStdString(svg), {}};
    auto data = std::make_unique<QMimeData>();
    data->setData(kSvgMime, offered.data);
    return offer(std::move(data), std::move(offered));
}

bool copyBitmapToClipboard(const QImage& picture) {
    auto data = std::make_unique<QMimeData>();
    data->setImageData(picture);
    return offer(std::move(data), Offered{kPngMime, {}, picture});
}

void keepClipboardAfterExit() {
    QClipboard* clipboard = systemClipboard();
    const Offered& offered = lastOffered();
    if (!clipboard || !isX11() || offered.mime.isEmpty() || !clipboard->ownsClipboard()) return;

    QTemporaryFile file(QDir::temp().filePath("orbinax-clipboard-XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open() || file.write(encodedForServer(offered)) < 0 || !file.flush()) {
        file.remove();
        return;
    }
    file.close();

    QProcess server;
    server.setProgram(QCoreApplication::applicationFilePath());
    server.setArguments({kServeClipboardOption, offered.mime, file.fileName()});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    server.setProcessEnvironment(environment);
    // The server outlives this run: it must not hold on to the run's output channels.
    server.setStandardInputFile(QProcess::nullDevice());
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    if (!server.startDetached()) {
        file.remove();
        return;
    }
    // The server deletes the file once the clipboard is its own.
    const QDeadlineTimer deadline(kHandOverWaitMs);
    while (QFile::exists(file.fileName()) && !deadline.hasExpired())
        QThread::msleep(20);
}

int serveClipboard(int argc, char** argv) {
    if (argc < 4) return 2;
    QGuiApplication app(argc, argv);
    const QString mime = QString::fromLocal8Bit(argv[2]);
    QFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    file.close();

    auto* data = new QMimeData;
    if (mime == QLatin1String(kPngMime))
        data->setImageData(QImage::fromData(bytes, "png"));
    else
        data->setData(mime, bytes);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    file.remove();
    if (!clipboard->ownsClipboard()) return 1;
    // Ending now lets the clipboard manager save the content.
    if (clipboardManagerRunning()) return 0;

    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QCoreApplication::quit();
    });
    QTimer::singleShot(kServeTimeoutMs, &app, &QCoreApplication::quit);
    return app.exec();
}
