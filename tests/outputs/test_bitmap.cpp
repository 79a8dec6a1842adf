// The bitmap file: header bytes, scan-line order and padding, the colour table, and files that
// Qt's reader and ImageMagick open; PNG by name; a file that cannot be written.
#include "platform/qt/BitmapFile.h"
#include "platform/qt/Os2Bitmap.h"

#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads two bytes, low byte first: 1A 03 gives 0x031A = 794. The uchar casts keep bytes from 0x80
// up from turning negative and filling the upper bits.
std::uint32_t u16(const QByteArray& b, int at) {
    return uchar(b[at]) | uchar(b[at + 1]) << 8;
}
// The low half comes first here too. u16 returns an unsigned value, so the shift by 16 cannot run
// into a sign bit.
std::uint32_t u32(const QByteArray& b, int at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

// A copy of the bitmap file at `path` whose cbSize field holds the file's length, at `copy`.
QString withLengthInHeader(const QString& path, const QString& copy) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = in.readAll();
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[2 + i] = char((length >> (8 * i)) & 0xFF);
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
    return copy;
}

// An indexed image whose pel (x, y) has index (x + 3 y) mod 7 + 1, over a 7-colour table.
QImage indexedPattern(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0),
                         qRgb(0, 0, 255), qRgb(1, 2, 3), qRgb(200, 100, 50), qRgb(9, 99, 199)});
    // The indices run from 1 to 7, so no pel is 0 and zero pad bytes cannot pass for pels.
    // Neighbouring lines differ by a shift of 3, which makes a wrong line order show.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + 3 * y) % 7 + 1));
    return image;
}

// A drawing in the program's colours with antialiased edges: lines and text on white.
QImage sampleDrawing(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pens in palette colours give pels that must survive the reduction exactly, while the
    // antialiased edges give mixed colours that are not in the palette.
    const QList<QRgb> palette = programPalette();
    for (int i = 0; i < palette.size(); ++i) {
        painter.setPen(QPen(QColor(palette[i]), 1 + i % 3));
        painter.drawLine(QPointF(3, 3 + i * 5), QPointF(width - 3, height / 2 + i * 7.3));
    }
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, "Voltage (V)");
    return image;
}

// The pels alone, as 32-bit RGB: colour-space tags that readers attach are no part of the picture.
QImage pels(const QImage& image) {
    // QImage's comparison also looks at the format, so indexed and 32-bit images need a common one
    // before they can be equal.
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    rgb.setColorSpace(QColorSpace());
    return rgb;
}

} // namespace

class TestBitmap : public QObject {
    Q_OBJECT
  private slots:
    void headerFieldsAndFileSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("lineBytes");
        QTest::addColumn<int>("fileSize");
        // The pels start at 26 + 256 x 3 = 794, and lines are padded to a multiple of 4 bytes: 794
        // + 375 x 492 = 185294. For one pel it is 794 + 4 = 798.
        QTest::newRow("492 x 375 client") << 492 << 375 << 492 << 185294;
        QTest::newRow("490 wide: two pad bytes") << 490 << 375 << 492 << 185294;
        QTest::newRow("one pel") << 1 << 1 << 4 << 798;
        QTest::newRow("5 x 2") << 5 << 2 << 8 << 810;
    }
    void headerFieldsAndFileSize() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, lineBytes);
        QFETCH(int, fileSize);
        QCOMPARE(int(os2BitmapLineBytes(width)), lineBytes);
        const QByteArray file = encodeOs2Bitmap(indexedPattern(width, height));
        QCOMPARE(file.size(), fileSize);
        QCOMPARE(file.left(2), QByteArray("BM"));
        const std::uint32_t fields[] = {u32(file, 2),  u16(file, 6),  u16(file, 8),
                                        u32(file, 10), u32(file, 14), u16(file, 18),
                                        u16(file, 20), u16(file, 22), u16(file, 24)};
        // In order: 26, two zero words, the offset of the pels, the size of the second header,
        // width, height, planes and bits per pel. Width and height are 16-bit fields in this
        // header.
        const std::uint32_t expected[] = {26, 0, 0, 794, 12, std::uint32_t(width), std::uint32_t(height),
                                          1,  8};
        for (size_t i = 0; i < std::size(fields); ++i)
            QCOMPARE(fields[i], expected[i]);
    }

    void colourTableAndBottomLineFirst() {
        const QImage image = indexedPattern(5, 3);
        const QByteArray file = encodeOs2Bitmap(image);
        // Entry 6 is (200, 100, 50): stored blue, green, red; entries past the image's are black.
        QCOMPARE(file.mid(26 + 3 * 6, 3), QByteArray("\x32\x64\xC8", 3));
        // The image's table has 8 entries, 0 to 7, but the file holds 256, so the other 248 must
        // be zeros.
        QCOMPARE(file.mid(26 + 3 * 8, 3 * 248), QByteArray(3 * 248, '\0'));
        for (int row = 0; row < 3; ++row) {
            const QByteArray line = file.mid(794 + row * 8, 8);
            // The file's first line is the image's bottom one: row 0 is y = 2, which starts with
            // index (0 + 6) mod 7 + 1 = 7.
            const int y = 2 - row;
            for (int x = 0; x < 5; ++x)
                QCOMPARE(int(uchar(line[x])), (x + 3 * y) % 7 + 1);
            QCOMPARE(line.mid(5), QByteArray(3, '\0'));
        }
    }

    void reductionKeepsTheProgramColours() {
        const QImage picture = sampleDrawing(300, 200);
        const QList<QRgb> palette = programPalette();
        const QImage reduced = reduceToPalette(picture, palette);
        QCOMPARE(reduced.format(), QImage::Format_Indexed8);
        QCOMPARE(reduced.colorCount(), 256);
        // The program's colours keep their places at the start of the table; the entries after
        // them are left for the picture's other colours.
        QCOMPARE(reduced.colorTable().mid(0, palette.size()), palette);
        int exact = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb original = picture.pixel(x, y);
                if (!palette.contains(original)) continue;
                QCOMPARE(reduced.pixel(x, y), original);
                ++exact;
            }
        // Guards against a loop that skipped nearly everything: more than 30000 of the 60000 pels
        // must have been compared, which the white ground provides.
        QVERIFY(exact > picture.width() * picture.height() / 2);
    }

    void fewColoursAreKeptExactly() {
        // Fewer than 256 colours in all: the reduction loses nothing.
        QImage picture(64, 3, QImage::Format_RGB32);
        // 64 columns times 3 lines give 192 different colours: red and green change with x, blue
        // is 1, 61 or 121.
        for (int x = 0; x < 64; ++x)
            for (int y = 0; y < 3; ++y)
                picture.setPixel(x, y, qRgb(x * 4, 255 - x * 4, y * 60 + 1));
        const QImage reduced = reduceToPalette(picture, programPalette());
        QCOMPARE(pels(reduced), picture);
    }

    void filesOpenInQtAndImageMagick_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bitmap, width a multiple of 4") << "plot.bmp" << QByteArray("bmp");
        QTest::newRow("bitmap, padded lines") << "plot.BMP" << QByteArray("bmp");
        QTest::newRow("png by name") << "plot.PNG" << QByteArray("png");
    }
    void filesOpenInQtAndImageMagick() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const int width = name == "plot.bmp" ? 492 : 491;
        const QImage picture = sampleDrawing(width, 375);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        std::string error;
        QVERIFY2(saveBitmapFile(picture, path.toStdString(), error), error.c_str());

        QImageReader reader(path);
        QCOMPARE(reader.format(), format);
        const QImage back = pels(reader.read());
        const QImage expected = format == "png" ? picture : reduceToPalette(picture, programPalette());
        QCOMPARE(back, pels(expected));

        const QString identify = QStandardPaths::findExecutable("identify");
        if (identify.isEmpty()) QSKIP("ImageMagick is not installed");
        // ImageMagick takes the header's cbSize of 26 for the file's length and refuses the file
        // over it, so it reads a copy that holds the length there; nothing else may be wrong.
        const QString checked = format == "png" ? path : withLengthInHeader(path, dir.filePath("length.bmp"));
        QProcess magick;
        magick.start(identify, {"-format", "%w %h %m", checked});
        QVERIFY(magick.waitForFinished());
        QCOMPARE(QString::fromUtf8(magick.readAllStandardOutput()).trimmed(),
                 QString("%1 375 %2").arg(width).arg(format == "png" ? "PNG" : "BMP2"));
        QCOMPARE(QString::fromUtf8(magick.readAllStandardError()), QString());
        // convert reads every pel: its PNG of the file shows the same picture.
        const QString png = dir.filePath("converted.png");
        QProcess convert;
        convert.start(QStandardPaths::findExecutable("convert", {"/usr/bin"}), {checked, png});
        QVERIFY(convert.waitForFinished());
        QCOMPARE(pels(QImage(png)), back);
    }

    void aFileThatCannotBeReplacedStays() {
        QTemporaryDir dir;
        // A folder that is not empty takes the target's name, so no file can be put in its place.
        QVERIFY(QDir(dir.path()).mkpath("plot.bmp/kept"));
        std::string error;
        QVERIFY(!saveBitmapFile(sampleDrawing(20, 10), dir.filePath("plot.bmp").toStdString(), error));
        QVERIFY2(QString::fromStdString(error).contains("Is a directory"), error.c_str());
        QVERIFY(QFileInfo(dir.filePath("plot.bmp/kept")).isDir());
        // A null image is refused with no file left under the name.
        QVERIFY(!saveBitmapFile(QImage(), dir.filePath("empty.bmp").toStdString(), error));
        QVERIFY(!QFile::exists(dir.filePath("empty.bmp")));
    }
};

// Drawing text with QPainter needs a GUI application object, which this macro creates.
QTEST_MAIN(TestBitmap)
#include "test_bitmap.moc"
