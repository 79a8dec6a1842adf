// The annotation editor and the Modify Plot Values dialog on the offscreen platform: what they show
// when they open, what OK, Cancel and "Clear All" leave in the plot state, the field limits, and the
// Modify dialog staying open on a value the plot cannot use.
#include "ModalDriver.h"

#include "plot/MessageSink.h"
#include "plot/window/AnnotateDialog.h"
#include "plot/window/ModifyDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Compares the whole label, so "Clear" would not find "Clear All". Without a match it returns
// null, and the callers that click pass the result straight on, so a renamed button must be
// renamed in the tests too.
QPushButton* button(QDialog& dialog, const QString& text) {
    for (auto* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Sends key events instead of calling setText(), so the field's own input limits apply as they do
// for a user. Delete comes first because an empty text sends no keys: retype(field, "") must still
// empty the field.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Fills slots 0 and 3 and leaves the rest at their defaults. Both boxes have a real size (40 by 12
// and 20 by 12), so a test can tell a box that was kept from one that was reset.
std::unique_ptr<PlotState> plotWithAnnotations() {
    auto s = std::make_unique<PlotState>();
    std::strcpy(s->anno_msg[0], "Peak");
    std::strcpy(s->anno_msg[3], "\xE6m"); // code page 850, as a data file may hold it
    s->ptlBoxStart[0] = {100, 100}, s->ptlBoxEnd[0] = {140, 112};
    s->ptlBoxStart[3] = {200, 200}, s->ptlBoxEnd[3] = {220, 212};
    return s;
}

// x_offset has more digits than %g prints, which makes the rounding visible in the Modify dialog.
// The X and Y1 grids are above 0, so OK is refused only where a test types a bad value.
std::unique_ptr<PlotState> plotWithLimits() {
    auto s = std::make_unique<PlotState>();
    s->xmin = 0, s->xmax = 100, s->xgrid = 10;
    s->ymin = 0, s->ymax = 10, s->ygrid = 2;
    s->ymin1 = 0, s->ygrid1 = 50;
    s->x_offset = 0.123456789f;
    return s;
}

} // namespace

// Each slot builds its own plot state and dialog, so no test depends on another. In the Modify
// dialog, 5, 6 and 7 are X-Min, X-Max and X-Grid, and 8, 9 and 10 are Y1 Min, Y1 Max and Y1 Grid:
// the maximum comes before the grid, unlike the order on screen. 11 and 12 are Y2 Min and Y2 Grid,
// 0 is x_offset and 13 is y_offset1.
class TestDialogs : public QObject {
    Q_OBJECT
  private slots:
    void annotateShowsTheTextsInTwoColumns() {
        auto s = plotWithAnnotations();
        AnnotateDialog dialog(*s);
        QCOMPARE(dialog.windowTitle(), QString("  ORBINAX/2 Annotation Editor"));
        QCOMPARE(dialog.field(0)->text(), QString("Peak"));
        // The stored byte E6 is the micro sign in code page 850, so the field has to show U+00B5
        // and not the Latin-1 letter with that value.
        QCOMPARE(dialog.field(3)->text(), QString::fromUtf8("\u00B5m"));
        // "Peak" takes 4 bytes, and 149 - 4 = 145.
        QCOMPARE(dialog.roomLine()->text(), QStringLiteral("Annotation 1: room for 145 more of 149 bytes"));
        for (const char* label : {"OK", "Cancel", "Clear All"})
            QVERIFY(button(dialog, label));
        QVERIFY(button(dialog, "OK")->isDefault());

        dialog.show();
        // The positions compared below are only meaningful once the layout has run, which showing
        // the window ensures.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(dialog.field(i + 5)->y(), dialog.field(i)->y()); // 101..105 beside 106..110
            QVERIFY(dialog.field(i + 5)->x() > dialog.field(i)->x());
            if (i > 0) QVERIFY(dialog.field(i)->y() > dialog.field(i - 1)->y()); // top to bottom
        }
    }

    void annotateOkStoresTheFields() {
        auto s = plotWithAnnotations();
        AnnotateDialog dialog(*s);
        retype(dialog.field(0), "");          // emptied: the box goes back to its default
        retype(dialog.field(5), "Threshold"); // a new text: its box is sized at the next drawing
        QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(s->anno_msg[0], "");
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // argument at the commas inside the braces.
        QVERIFY((s->ptlBoxStart[0] == POINTL{5, 5} && s->ptlBoxEnd[0] == POINTL{5, 5}));
        QCOMPARE(s->anno_msg[5], "Threshold");
        // Writing the shown text back as UTF-8 would give C2 B5 for the micro sign. The single
        // byte E6 shows that an unedited field is not encoded again.
        QCOMPARE(s->anno_msg[3], "\xE6m"); // untouched: the same bytes
        QVERIFY((s->ptlBoxEnd[3] == POINTL{220, 212}));
    }

    void annotateCancelChangesNothing() {
        auto s = plotWithAnnotations();
        AnnotateDialog dialog(*s);
        retype(dialog.field(0), "Other");
        // One text is replaced and one emptied, so both kinds of edit that OK would store are
        // discarded here.
        retype(dialog.field(3), "");
        QTest::mouseClick(button(dialog, "Cancel"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(s->anno_msg[0], "Peak");
        QCOMPARE(s->anno_msg[3], "\xE6m");
        QVERIFY((s->ptlBoxEnd[0] == POINTL{140, 112}));
    }

    void clearAllDiscardsEvenTypedTexts() {
        auto s = plotWithAnnotations();
        AnnotateDialog dialog(*s);
        retype(dialog.field(7), "typed before Clear All");
        // No OK follows: the button itself clears the plot state and closes the dialog.
        QTest::mouseClick(dialog.clearAllButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        for (int i = 0; i < kAnnotations; ++i) {
            QCOMPARE(s->anno_msg[i], "");
            QVERIFY(s->ptlBoxStart[i] == s->ptlBoxEnd[i]);
        }
        // Slot 3 returns to a place of its own, not to the {5, 5} of slot 0, so the defaults
        // differ by slot.
        QVERIFY((s->ptlBoxStart[3] == POINTL{5, 61}));
    }

    // Typing stops where the text's 149 bytes are full, and the room left is shown as it goes: what
    // the field shows is what OK keeps.
    void aFieldStopsTakingInputAt149Bytes() {
        auto s = std::make_unique<PlotState>();
        AnnotateDialog dialog(*s);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.field(1)->setFocus();
        QTest::keyClicks(dialog.field(1), QString(140, QLatin1Char('x')));
        QCOMPARE(dialog.roomLine()->text(), QStringLiteral("Annotation 2: room for 9 more of 149 bytes"));
        // Of the 20 characters typed, 149 - 140 = 9 fit. The other 11 are refused, and the text
        // already there stays.
        QTest::keyClicks(dialog.field(1), QString(20, QLatin1Char('y')));
        QCOMPARE(dialog.field(1)->text(), QString(140, QLatin1Char('x')) + QString(9, QLatin1Char('y')));
        QCOMPARE(dialog.roomLine()->text(), QStringLiteral("Annotation 2: room for 0 more of 149 bytes"));

        // Two-byte characters: 74 of them fill 148 bytes; one more ASCII character still fits.
        dialog.field(2)->setFocus();
        // 80 characters would need 160 bytes. After 74 of them 148 are used, and the one byte left
        // cannot hold another two-byte character.
        for (int k = 0; k < 80; ++k) // "é" typed, as the keyboard sends it
            QTest::sendKeyEvent(QTest::Click, dialog.field(2), Qt::Key_Eacute, QString(QChar(0xE9)),
                                Qt::NoModifier);
        QCOMPARE(dialog.field(2)->text(), QString(74, QChar(0xE9)));
        // The "a" takes byte 149, so the "b" is refused.
        QTest::keyClicks(dialog.field(2), QStringLiteral("ab"));
        QCOMPARE(dialog.field(2)->text(), QString(74, QChar(0xE9)) + QLatin1Char('a'));
        // Deleting makes room again, in the middle too.
        dialog.field(2)->setCursorPosition(10);
        // Backspace at position 10 removes the tenth character and leaves 73 * 2 + 1 = 147 bytes.
        // The two freed bytes take "zz" at the cursor, which brings the text back to 149.
        QTest::keyClick(dialog.field(2), Qt::Key_Backspace);
        QTest::keyClicks(dialog.field(2), QStringLiteral("zz"));
        QCOMPARE(dialog.field(2)->text().left(11), QString(9, QChar(0xE9)) + QStringLiteral("zz"));
        QCOMPARE(dialog.field(2)->text().toUtf8().size(), 149);

        const QString shown1 = dialog.field(1)->text(), shown2 = dialog.field(2)->text();
        QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
        QCOMPARE(QString::fromUtf8(s->anno_msg[1]), shown1);
        QCOMPARE(QString::fromUtf8(s->anno_msg[2]), shown2);
    }

    void fieldBytesNeverSplitACharacter() {
        // 148 ASCII characters and a two-byte one: the last does not fit in 149 bytes.
        const QString text = QString(148, QLatin1Char('a')) + QChar(0xE9);
        // The whole text needs 148 + 2 = 150 bytes. Cutting at 149 would keep half of the last
        // character, so the result ends at 148.
        QCOMPARE(annotationFieldBytes(text), std::string(148, 'a'));
        QCOMPARE(annotationFieldBytes(QString::fromUtf8("\u00E9t\u00E9")), std::string("\xC3\xA9t\xC3\xA9"));
    }

    void annotateRunsModally() {
        auto s = plotWithAnnotations();
        // The driver has to exist before run() is called, because run() does not return until the
        // dialog is closed and the test cannot act in between.
        ModalDriver<AnnotateDialog> driver([](AnnotateDialog& dialog) {
            retype(dialog.field(9), "Last slot");
            QTest::keyClick(dialog.field(9), Qt::Key_Return); // the default button
        });
        QCOMPARE(AnnotateDialog::run(*s, nullptr), 1);
        QCOMPARE(driver.seen(), 1);
        QCOMPARE(s->anno_msg[9], "Last slot");
    }

    void modifyShowsTheValuesAsPercentG() {
        auto s = plotWithLimits();
        RecordingSink messages;
        ModifyDialog dialog(*s, messages);
        QCOMPARE(dialog.windowTitle(), QString("ORBINAX/2  Modify Plot Values"));
        // %g keeps six significant digits, so 0.123456789 is shown as 0.123457.
        QCOMPARE(dialog.field(0)->text(), QString("0.123457"));
        // plotWithLimits() does not set this value, so 360 is the default.
        QCOMPARE(dialog.field(4)->text(), QString("360"));
        QCOMPARE(dialog.field(6)->text(), QString("100"));
        QCOMPARE(dialog.field(12)->text(), QString("50"));
        // Opening the dialog already puts the shown text into the plot state's mod_msg, before any
        // OK.
        QCOMPARE(s->mod_msg[6], "100");
        QCOMPARE(dialog.field(13)->maxLength(), 14);
        for (const char* label :
             {"Plot Scaling Parameters", "Autoscale Override", "X-Min       X-Grid    X-Max",
              "to all X values", "to all Y1 values", "to all Y2 values", "Plot X modulo", "Plot Y1 modulo",
              "Polar Plot Circle=", "X Units", "Y1 Min", "Y1 Grid", "Y1 Max", "Y2 Min", "Y2 Grid"}) {
            bool found = false;
            for (auto* l : dialog.findChildren<QLabel*>())
                found = found || l->text() == QLatin1String(label);
            // Names the missing label in the failure message, since the loop alone would not tell
            // which one it was.
            QVERIFY2(found, label);
        }
    }

    void modifyKeepsTheArrangement() {
        auto s = plotWithLimits();
        RecordingSink messages;
        ModifyDialog dialog(*s, messages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Positions are mapped to the dialog so that fields with different parent widgets can be
        // compared.
        auto at = [&](int k) { return dialog.field(k)->mapTo(&dialog, QPoint(0, 0)); };
        // X-Min, X-Grid, X-Max in one row under Y1 Min and Y2 Min; Y1 Max above Y1 Grid above Y1 Min.
        QCOMPARE(at(5).y(), at(7).y());
        QCOMPARE(at(5).y(), at(6).y());
        QVERIFY(at(5).x() < at(7).x() && at(7).x() < at(6).x());
        QCOMPARE(at(8).x(), at(5).x());
        QCOMPARE(at(11).x(), at(6).x());
        QVERIFY(at(9).y() < at(10).y() && at(10).y() < at(8).y() && at(8).y() < at(5).y());
        QCOMPARE(at(11).y(), at(8).y());
        QCOMPARE(at(12).y(), at(10).y());
        // Offsets above the moduli above the limits.
        QVERIFY(at(1).y() < at(13).y() && at(13).y() < at(0).y() && at(0).y() < at(2).y());
        QVERIFY(at(2).y() < at(4).y() && at(4).y() < at(9).y());
    }

    void modifyOkStoresAndCancelDoesNot() {
        auto s = plotWithLimits();
        RecordingSink messages;
        {
            ModifyDialog dialog(*s, messages);
            retype(dialog.field(6), "250");
            // Exponent notation is accepted: -3.5e1 is stored as -35.
            retype(dialog.field(13), "-3.5e1");
            QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(s->xmax, 250.0f);
        QCOMPARE(s->y_offset1, -35.0f);
        QCOMPARE(s->x_offset, 0.123457f); // shown rounded, stored as shown
        {
            // The first dialog is gone by now, and this one opens on the stored 250. Cancel must
            // leave that value, not the typed 7.
            ModifyDialog dialog(*s, messages);
            retype(dialog.field(6), "7");
            QTest::mouseClick(button(dialog, "Cancel"), Qt::LeftButton);
        }
        QCOMPARE(s->xmax, 250.0f);
    }

    void modifyStaysOpenOnAnUnusableValue() {
        auto s = plotWithLimits();
        RecordingSink messages;
        ModifyDialog dialog(*s, messages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        retype(dialog.field(7), "0");
        // A valid change beside the bad grid: xmax still being 100 after OK shows that nothing is
        // stored until every field is usable.
        retype(dialog.field(6), "250");
        QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);

        QCOMPARE(messages.messages,
                 (std::vector<RecordingSink::Message>{{"ORBINAX/2", "X-Grid must be greater than 0", 0}}));
        QVERIFY(dialog.isVisible());
        QCOMPARE(s->xmax, 100.0f); // nothing stored yet
        QCOMPARE(QApplication::focusWidget(), dialog.field(7));
        QCOMPARE(dialog.field(7)->selectedText(), QString("0"));

        QTest::keyClicks(dialog.field(7), "25"); // replaces the selection
        // The 250 typed before the refusal is still in its field, so this second OK stores it
        // along with the new grid.
        QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(s->xgrid, 25.0f);
        QCOMPARE(s->xmax, 250.0f);
    }

    // On a time axis the X limits open as date-times, whole however long, and are read back so.
    void modifyTakesTimeAxisLimitsAsDateTimes() {
        auto s = plotWithLimits();
        s->time_axis = true;
        s->time_zone = TimeZone::fixed(60);
        s->xmin = 1774656000, s->xmax = 1774666816; // single precision: 2026-03-28 00:00 to 03:00:16 UTC
        RecordingSink messages;
        ModifyDialog dialog(*s, messages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The zone is 60 minutes ahead of UTC, so midnight UTC opens as 01:00. The text has 25
        // characters, far more than the 14 that field 13 accepts.
        QCOMPARE(dialog.field(5)->text(), QString("2026-03-28 01:00:00+01:00"));
        QCOMPARE(dialog.field(6)->text(), QString("2026-03-28 04:00:16+01:00"));
        QVERIFY(dialog.field(5)->width() >=
                dialog.field(5)->fontMetrics().horizontalAdvance(dialog.field(5)->text()));
        // X-Grid shows the calendar step of the three hours, and cannot be edited.
        QCOMPARE(dialog.field(7)->text(), QString("15 min"));
        QVERIFY(dialog.field(7)->isReadOnly());
        // Typed without seconds or an offset, the time is read in the plot's zone: 02:00 at +01:00
        // is 01:00 UTC, or 1774659600.
        retype(dialog.field(6), "2026-03-28 02:00");
        QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(s->xmin, 1774656000.0);
        // Floats of this size are 128 seconds apart, so 1774659600 becomes 1774659584, 16 seconds
        // earlier. The expected value is rounded the same way.
        QCOMPARE(s->xmax, double(static_cast<float>(1774659600.0))); // 01:00 UTC, in single precision
        // The "15 min" on show is not read back: the plot keeps the grid it had.
        QCOMPARE(s->xgrid, 10.0);
    }

    void modifyRunsModally() {
        auto s = plotWithLimits();
        RecordingSink messages;
        ModalDriver<ModifyDialog> driver([](ModifyDialog& dialog) {
            retype(dialog.field(10), "5");
            QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
        });
        QCOMPARE(ModifyDialog::run(*s, messages, nullptr), 1);
        QCOMPARE(driver.seen(), 1);
        QCOMPARE(s->ygrid, 5.0f);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
