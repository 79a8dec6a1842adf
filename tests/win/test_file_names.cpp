// The names the save dialogs return: the extension a name filter stands for, and the extension a
// bare name receives from the filter in use.
#include "platform/win/FileNames.h"

#include <QTest>

// Checks two steps in naming a saved file: filterExtension reads the extension out of a dialog
// filter's text, and nameWithExtension adds one to the name in a FILEDLG. The _data slots supply
// the rows, and each row runs its slot once with a dialog built anew. An empty result from
// filterExtension means that the filter stands for no single extension.
class TestFileNames : public QObject {
    Q_OBJECT
  private slots:
    void filterExtension_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        QTest::newRow("described") << "SVG picture (*.svg)"
                                   << ".svg";
        QTest::newRow("bare pattern") << "*.bmp"
                                      << ".bmp";
        QTest::newRow("any name") << "All files (*)"
                                  << "";
        QTest::newRow("two patterns") << "Pictures (*.svg *.pdf)"
                                      << "";
        QTest::newRow("wildcard extension") << "Backups (*.b?k)"
                                            << "";
        QTest::newRow("no pattern") << "Pictures"
                                    << "";
    }
    void filterExtension() {
        QFETCH(QString, filter);
        QFETCH(QString, extension);
        // The leading :: reaches the function under test; without it the name would find this
        // slot.
        QCOMPARE(QString::fromStdString(::filterExtension(filter.toStdString())), extension);
    }

    void nameWithExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("chosen"); // of SVG, PDF, All files
        QTest::addColumn<QString>("result");
        QTest::newRow("bare name, first filter") << "/tmp/plot" << 0 << "/tmp/plot.svg";
        QTest::newRow("bare name, second filter") << "/tmp/plot" << 1 << "/tmp/plot.pdf";
        // "All files (*)" has no extension to give, so the name falls back to the first filter, as
        // it does for the index 7 below.
        QTest::newRow("bare name, any name: the first filter's") << "/tmp/plot" << 2 << "/tmp/plot.svg";
        QTest::newRow("an extension is kept") << "/tmp/plot.png" << 1 << "/tmp/plot.png";
        QTest::newRow("a dot in a folder is no extension") << "/tmp/run.7/plot" << 0 << "/tmp/run.7/plot.svg";
        QTest::newRow("a leading dot is no extension") << "/tmp/.plot" << 0 << "/tmp/.plot.svg";
        // The name is kept whole and .svg goes after its final dot, hence the two dots.
        QTest::newRow("a trailing dot is no extension") << "/tmp/plot." << 0 << "/tmp/plot..svg";
        QTest::newRow("a chosen index past the list") << "/tmp/plot" << 7 << "/tmp/plot.svg";
    }
    void nameWithExtension() {
        QFETCH(QString, name);
        QFETCH(int, chosen);
        QFETCH(QString, result);
        FILEDLG dialog;
        dialog.szFullFile = name.toStdString();
        // The order gives the chosen column its meaning: 0 is SVG, 1 is PDF, 2 is any name, and 7
        // lies past the end.
        dialog.filters = {"SVG picture (*.svg)", "PDF document (*.pdf)", "All files (*)"};
        dialog.filterChosen = size_t(chosen);
        QCOMPARE(QString::fromStdString(::nameWithExtension(dialog)), result);
    }

    void withoutFiltersTheNameStays() {
        FILEDLG dialog;
        dialog.szFullFile = "/tmp/plot";
        // With no filter there is no first one to fall back on, so nothing is added.
        QCOMPARE(::nameWithExtension(dialog), std::string("/tmp/plot"));
    }
};

QTEST_APPLESS_MAIN(TestFileNames)
#include "test_file_names.moc"
