/*
 * Opens the table dialog on a rich text control, works it as a user would, and checks whether a
 * table of the right size was inserted. withDialog() arms a hook and calls frmTableDlg::Edit();
 * the hook runs the test's steps while the dialog is up, and the document is examined once Edit()
 * has returned. The parser for typed numbers is also tested directly.
 */
#include "Fixtures.h"
#include "ModalHelper.h"
#include "TestRegistry.h"

#include "designer/frmTableDlg.h"

#include "msgbox.h"
#include "richtext/TextControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextTable>

namespace {

// Opens the dialog on the control and runs act on it while it shows.
void withDialog(richtext::TextControl &text, const std::function<void(frmTableDlg &)> &act)
{
    // Without this flag, a dialog that never opened would skip the checks in act and the test
    // could still pass.
    bool shown = false;
    onNextModal([&](QDialog *dialog) {
        shown = true;
        act(*qobject_cast<frmTableDlg *>(dialog));
        // Closes a dialog that act left open, as after a refusal or a failed check, so that Edit()
        // can return.
        if (dialog->isVisible())
            dialog->reject();
    });
    frmTableDlg::Edit(text);
    QVERIFY(shown);
}

} // namespace

class TableDialogTest : public QObject
{
    Q_OBJECT
private slots:
    // Halves go to the even neighbour: 3.5 gives 4 and 2.5 gives 2. Text after the number is
    // ignored, text without a number gives 0, and the huge value is capped at 1000000000, which
    // still fits an int.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("whole") << "4" << 4;
        QTest::newRow("half up to even") << "3.5" << 4;
        QTest::newRow("half down to even") << "2.5" << 2;
        QTest::newRow("text after the number") << "4 rows" << 4;
        QTest::newRow("no number") << "rows" << 0;
        QTest::newRow("comma is not a decimal separator") << "2,7" << 2;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("huge") << "99999999999999" << 1000000000;
    }

    void leadingNumber()
    {
        QFETCH(QString, text);
        QTEST(frmTableDlg::LeadingNumber(text), "number");
    }

    // Empty strings mean that the lists stay as they opened.
    void tables_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<int>("expectRows");
        QTest::addColumn<int>("expectColumns");
        QTest::newRow("as opened") << QString() << QString() << 2 << 2;
        QTest::newRow("largest") << "100" << "12" << 100 << 12;
        QTest::newRow("typed with a fraction") << "3.5" << "2.5" << 4 << 2;
    }

    // Enter on the dialog as it opens gives two by two; the lists go to
    // 100 rows and 12 columns.
    void tables()
    {
        QFETCH(QString, rows);
        QFETCH(QString, columns);
        richtext::TextControl text;
        text.setText(QStringLiteral("Seating"));
        withDialog(text, [&](frmTableDlg &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Table Attributes"));
            QCOMPARE(d.cboRows->count(), 100);
            QCOMPARE(d.cboColumns->count(), 12);
            QCOMPARE(d.cboRows->itemText(99), QStringLiteral("100"));
            // rows alone decides whether both lists are typed into, so a data row that sets
            // columns must set rows too.
            if (!rows.isEmpty()) {
                d.cboRows->setEditText(rows);
                d.cboColumns->setEditText(columns);
            }
            QTest::keyClick(&d, Qt::Key_Return);
            QVERIFY(!d.isVisible());
        });
        QTextTable *table = text.currentTable();
        QVERIFY(table);
        QTEST(table->rows(), "expectRows");
        QTEST(table->columns(), "expectColumns");
    }

    // Each case breaks one limit and keeps the other value valid, so that only one message fits.
    // "many" has no leading number and so reads as 0, below the lowest row count.
    void outOfRangeIsRefused_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("message");
        QTest::newRow("no rows") << "0" << "2" << "Please enter a number of rows from 1 to 100.";
        QTest::newRow("too many rows") << "101" << "2" << "Please enter a number of rows from 1 to 100.";
        QTest::newRow("text") << "many" << "2" << "Please enter a number of rows from 1 to 100.";
        QTest::newRow("too many columns") << "2" << "13" << "Please enter a number of columns from 1 to 12.";
        QTest::newRow("negative columns") << "2" << "-1" << "Please enter a number of columns from 1 to 12.";
    }

    void outOfRangeIsRefused()
    {
        QFETCH(QString, rows);
        QFETCH(QString, columns);
        testsupport::ScriptedDialogs dialogs;
        richtext::TextControl text;
        withDialog(text, [&](frmTableDlg &d) {
            d.cboRows->setEditText(rows);
            d.cboColumns->setEditText(columns);
            d.btnOK->click();
            // A refusal leaves the dialog open for another try; withDialog() then rejects it, and
            // the document must still hold no table.
            QVERIFY(d.isVisible());
            QTEST(msgbox::script::prompts().value(0), "message");
        });
        QVERIFY(text.document().tables().isEmpty());
    }

    // Cancel and Esc insert nothing; each opening starts at two by two.
    void cancelAndFreshStart()
    {
        richtext::TextControl text;
        withDialog(text, [](frmTableDlg &d) {
            // Index 9 is 10 rows, since the entries count from 1. If the choice outlived Cancel,
            // the second opening would show 10 instead of 2.
            d.cboRows->setCurrentIndex(9);
            d.btnCancel->click();
        });
        withDialog(text, [](frmTableDlg &d) {
            QCOMPARE(d.cboRows->currentText(), QStringLiteral("2"));
            QCOMPARE(d.cboColumns->currentText(), QStringLiteral("2"));
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(text.document().tables().isEmpty());
    }
};

CELEBRIX_TEST_CLASS(TableDialogTest)
#include "tst_TableDialog.moc"
