// The toolkit's messages on standard error: its notes on the environment never, its real warnings
// in a debug build, its critical and fatal messages always.
#include "app/startup/ToolkitMessages.h"

#include <QTest>

// Qt Test calls shown_data() once to fill the table, then runs shown() for each row. A row holds a
// level, a text and the two answers expected from toolkitMessageShown(), which is called directly,
// so no real toolkit message has to be provoked.
class TestToolkitMessages : public QObject {
    Q_OBJECT
  private slots:
    void shown_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("release");
        QTest::addColumn<bool>("debug");
        const int warning = int(ToolkitMessageLevel::Warning);
        QTest::newRow("runtime folder not set")
            << warning << "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'"
            << false << false;
        QTest::newRow("runtime folder permissions")
            << warning
            << "QStandardPaths: wrong permissions on runtime directory /run/user/0, 0755 instead of 0700"
            << false << false;
        QTest::newRow("a real warning")
            << warning << "QPainter::begin: Paint device returned engine == 0" << false << true;
        QTest::newRow("debug output") << int(ToolkitMessageLevel::Debug) << "loaded plugin" << false << true;
        QTest::newRow("critical") << int(ToolkitMessageLevel::Critical) << "cannot connect" << true << true;
        // This text starts like the hidden notes above, yet both answers are true: a filter that
        // went by the prefix alone, whatever the level, would fail here.
        QTest::newRow("fatal, even if it looks like chatter")
            << int(ToolkitMessageLevel::Fatal) << "QStandardPaths: gave up" << true << true;
    }
    void shown() {
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(bool, release);
        QFETCH(bool, debug);
        const std::string message = text.toStdString();
        // The last argument says whether the build is a debug one. Passing it in lets one test
        // binary check both kinds: false against the release column, true against the debug
        // column.
        QCOMPARE(toolkitMessageShown(ToolkitMessageLevel(level), message, false), release);
        QCOMPARE(toolkitMessageShown(ToolkitMessageLevel(level), message, true), debug);
    }
};

QTEST_APPLESS_MAIN(TestToolkitMessages)
#include "test_toolkit_messages.moc"
