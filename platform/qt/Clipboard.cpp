#include "platform/qt/Clipboard.h"

#include "platform/gpi/Recording.h"
#include "platform/gpi/SvgWriter.h"
#include "platform/process/DetachedServer.h"
#include "platform/win/WinServices.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kSvgMime = "image/svg+xml";
constexpr const char* kPngMime = "image/png";
constexpr int kHandOverWaitMs = 10000;               // how long the ending run waits for the server
constexpr int kServeTimeoutMs = 24 * 60 * 60 * 1000; // a day
constexpr std::size_t kLargestPicture = std::size_t{256} << 20; // far above any picture of a plot
constexpr int kUsageStatus = 2;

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

    const QByteArray picture = encodedForServer(offered);
    const std::string mime = offered.mime.toStdString();
    const bool handedOver =
        startDetachedServer(QCoreApplication::applicationFilePath().toStdString(),
                            {"orbinax", kServeClipboardOption, mime}, {"QT_QPA_PLATFORM=xcb"},
                            std::string_view(picture.constData(), size_t(picture.size())), kHandOverWaitMs);
    // The server owns the clipboard now: nothing left to hand on.
    if (handedOver) lastOffered() = {};
}

int serveClipboard(int argc, char** argv) {
    const bool known =
        argc == 3 && (std::strcmp(argv[2], kSvgMime) == 0 || std::strcmp(argv[2], kPngMime) == 0);
    if (!known) {
        std::fprintf(stderr,
                     "usage: %s %s image/svg+xml|image/png\n"
                     "Serves the picture on standard input on the clipboard; the program starts this "
                     "itself when a run that copied a picture ends.\n",
                     argc > 0 ? argv[0] : "orbinax", kServeClipboardOption);
        return kUsageStatus;
    }
    closeInheritedDescriptors();
    std::string bytes;
    if (!readPayload(bytes, kLargestPicture) || bytes.empty()) return 1;

    QGuiApplication app(argc, argv);
    const QString mime = QString::fromLatin1(argv[2]);
    auto* data = new QMimeData;
    const QByteArray picture = QByteArray::fromStdString(bytes);
    if (mime == QLatin1String(kPngMime))
        data->setImageData(QImage::fromData(picture, "png"));
    else
        data->setData(mime, picture);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    if (!clipboard->ownsClipboard()) return 1;
    reportTakenOverAndDetach();
    // Ending now lets the clipboard manager save the content.
    if (clipboardManagerRunning()) return 0;

    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QCoreApplication::quit();
    });
    QTimer::singleShot(kServeTimeoutMs, &app, &QCoreApplication::quit);
    return app.exec();
}
