#include "platform/qt/Clipboard.h"

#include "platform/gpi/Recording.h"
#include "platform/gpi/SvgWriter.h"
#include "platform/process/DetachedServer.h"
#include "platform/qt/PictureFile.h"
#include "platform/win/UsageStatus.h"
#include "platform/win/WinServices.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSvgMime = "image/svg+xml";
constexpr const char* kPngMime = "image/png";
constexpr int kHandOverWaitMs = 10000;               // how long the ending run waits for the server
constexpr int kServeTimeoutMs = 24 * 60 * 60 * 1000; // a day
constexpr std::size_t kLargestPicture = std::size_t{256} << 20; // far above any picture of a plot

// What this process last put on the clipboard, kept to hand it on at the end.
struct Offered {
    QByteArray svg; // the picture as SVG text; empty: not offered
    QImage image;   // the picture as pels; null: not offered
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
bool clipboardHolds(QClipboard* clipboard, const Offered& offered) {
    if (isX11()) return clipboard->ownsClipboard();
    const QMimeData* held = clipboard->mimeData();
    return held && (offered.svg.isEmpty() || held->hasFormat(kSvgMime)) &&
           (offered.image.isNull() || held->hasImage());
}

bool offer(Offered offered) {
    QClipboard* clipboard = systemClipboard();
    bool taken = false;
    if (clipboard) {
        auto* data = new QMimeData;
        if (!offered.svg.isEmpty()) data->setData(kSvgMime, offered.svg);
        if (!offered.image.isNull()) data->setImageData(offered.image);
        clipboard->setMimeData(data);
        taken = clipboardHolds(clipboard, offered);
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

// The serving process reads its pictures from one pipe: each is its length in decimal and a line
// feed, then its bytes, in the order of the types on its command line.
void appendPiece(QByteArray& payload, const QByteArray& piece) {
    payload += QByteArray::number(piece.size());
    payload += '\n';
    payload += piece;
}

bool splitPieces(std::string_view payload, std::vector<QByteArray>& pieces) {
    while (!payload.empty()) {
        const std::size_t end = payload.find('\n');
        if (end == std::string_view::npos) return false;
        std::size_t length = 0;
        const auto [digitsEnd, error] = std::from_chars(payload.data(), payload.data() + end, length);
        if (error != std::errc() || digitsEnd != payload.data() + end || length > payload.size() - end - 1)
            return false;
        pieces.emplace_back(payload.data() + end + 1, qsizetype(length));
        payload.remove_prefix(end + 1 + length);
    }
    return true;
}

// The types to serve and the payload that carries them.
std::vector<std::string> typesForServer(const Offered& offered, QByteArray& payload) {
    std::vector<std::string> types;
    if (!offered.svg.isEmpty()) {
        types.emplace_back(kSvgMime);
        appendPiece(payload, offered.svg);
    }
    if (!offered.image.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        offered.image.save(&buffer, "png");
        types.emplace_back(kPngMime);
        appendPiece(payload, png);
    }
    return types;
}

// One or two known types, each once.
bool knownTypes(int argc, char** argv) {
    if (argc < 3 || argc > 4) return false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], kSvgMime) != 0 && std::strcmp(argv[i], kPngMime) != 0) return false;
    }
    return argc == 3 || std::strcmp(argv[2], argv[3]) != 0;
}

} // namespace

bool CopyMetafile(const Recording& hmfref) {
    // Beside the vector picture, the page as pels, for the programs that paste only bitmaps.
    return offer({QByteArray::fromStdString(recordingToSvg(hmfref)), pictureOnWhite(hmfref)});
}

bool copyBitmapToClipboard(const QImage& picture) {
    return offer({{}, picture});
}

void keepClipboardAfterExit() {
    QClipboard* clipboard = systemClipboard();
    const Offered& offered = lastOffered();
    if (!clipboard || !isX11() || (offered.svg.isEmpty() && offered.image.isNull()) ||
        !clipboard->ownsClipboard())
        return;

    QByteArray payload;
    std::vector<std::string> args{"orbinax", kServeClipboardOption};
    for (std::string& type : typesForServer(offered, payload))
        args.push_back(std::move(type));
    const bool handedOver = startDetachedServer(
        QCoreApplication::applicationFilePath().toStdString(), args, {"QT_QPA_PLATFORM=xcb"},
        std::string_view(payload.constData(), size_t(payload.size())), kHandOverWaitMs);
    // The server owns the clipboard now: nothing left to hand on.
    if (handedOver) lastOffered() = {};
}

int serveClipboard(int argc, char** argv) {
    if (!knownTypes(argc, argv)) {
        std::fprintf(stderr,
                     "usage: %s %s image/svg+xml|image/png [image/png]\n"
                     "Serves the pictures on standard input on the clipboard; the program starts this "
                     "itself when a run that copied a picture ends.\n",
                     argc > 0 ? argv[0] : "orbinax", kServeClipboardOption);
        return kUsageErrorStatus;
    }
    closeInheritedDescriptors();
    std::string bytes;
    std::vector<QByteArray> pieces;
    if (!readPayload(bytes, kLargestPicture) || !splitPieces(bytes, pieces) ||
        pieces.size() != size_t(argc - 2))
        return 1;

    QGuiApplication app(argc, argv);
    auto* data = new QMimeData;
    for (int i = 2; i < argc; ++i) {
        const QByteArray& picture = pieces[size_t(i - 2)];
        if (std::strcmp(argv[i], kPngMime) == 0)
            data->setImageData(QImage::fromData(picture, "png"));
        else
            data->setData(kSvgMime, picture);
    }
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
