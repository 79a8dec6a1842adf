// A clipboard that refuses the picture: here a program without a graphical application object,
// which has no clipboard at all. The user is told in a box titled "PLOT".
#include "platform/gpi/Recording.h"
#include "platform/qt/Clipboard.h"
#include "platform/win/WinServices.h"

#include <QTest>

class TestClipboardRefused : public QObject {
    Q_OBJECT
  private slots:
    void refusalIsReported() {
        std::vector<std::string> messages;
        setMessageBoxHandler([&](std::string_view text, std::string_view title, unsigned long style) {
            QCOMPARE(style, MB_OK);
            messages.push_back(std::string(title) + ": " + std::string(text));
        });
        QVERIFY(!CopyMetafile(Recording{}));
        QVERIFY(!copyBitmapToClipboard(QImage(4, 4, QImage::Format_RGB32)));
        keepClipboardAfterExit(); // nothing was taken: nothing to keep
        setMessageBoxHandler({});
        const std::vector<std::string> expected(2, "PLOT: Error loading clipboard");
        QCOMPARE(messages, expected);
    }
};

QTEST_GUILESS_MAIN(TestClipboardRefused)
#include "test_clipboard_refused.moc"
