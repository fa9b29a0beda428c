/*
 * Tests the invoice editor and the line picker it opens, by driving the real dialogs against a
 * fixture database. Both dialogs are modal, so a test first registers a whenShown handler and then
 * makes the call that opens the dialog; the handler acts as the user and ends with a button click,
 * and the call returns its result. In the editor, buttons 0 to 3 are Add, Delete, OK and Cancel;
 * in the picker, 0 confirms and 1 cancels. Afterwards the tests read the tables to see what was
 * stored, released or left alone.
 */
#include "BudgetFixture.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "controls/Validation.h"
#include "budget/frmAssignToInvoice.h"
#include "budget/frmInvoiceDetails.h"
#include "appinfo.h"
#include "msgbox.h"
#include "userlocale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// An event with a category of built-in actual costs (Flowers: two items)
// and one that needs a professional (Venue: the chosen hall's quote with two
// payments, and a quote not chosen).
struct Invoicing : BudgetFixture
{
    // Member initializers run in the order of declaration and insert rows as they go, so a row
    // must stay below the ones whose ids it takes: categories, then lines and worksheets, then
    // items and payments.
    qint32 flowers = category(QStringLiteral("Flowers"));
    qint32 venue = category(QStringLiteral("Venue"));
    qint32 flowersLine = line(flowers, false);
    qint32 venueLine = line(venue, true);
    qint32 actual = worksheet(flowers, 1, BuiltInVendor, 8, 0);
    // The tests expect $32.40 for the roses: 10 times 3 is 30, and the worksheet's 8 percent is
    // added because the last argument is true. The lilies pass false and stay at 5 times 2,
    // $10.00.
    qint64 roses = item(actual, QStringLiteral("Roses"), QStringLiteral("10"), 3, true);
    qint64 lilies = item(actual, QStringLiteral("Lilies"), QStringLiteral("5"), 2, false, false, 0, QStringLiteral(" white"));
    qint32 quote = worksheet(venue, 2, vendor(QStringLiteral("Grand Hall")), 0, 0, true);
    qint64 deposit = payment(quote, 1, QStringLiteral("500"), QDate(2026, 3, 1));
    qint64 balance = payment(quote, 5, QStringLiteral("900"), QDate(2026, 6, 1));
    // The worksheet of this payment is created in place with false as its last argument, where the
    // Grand Hall quote has true. The picker must therefore leave this payment out.
    qint64 otherQuotesPayment = payment(worksheet(venue, 2, vendor(QStringLiteral("Barn")), 0, 0, false), 1,
                                        QStringLiteral("300"), QDate(2026, 3, 1));

    // A column name cannot be bound as a parameter, so it is joined into the statement and has to
    // be a fixed name from the test. The id is bound. A NULL column reads as an empty string, a
    // zero or an invalid date after conversion.
    QVariant invoiceValue(qint32 invoiceID, const QString &column) const
    {
        return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Invoices WHERE InvoiceID = ?"), {invoiceID});
    }
};

// Ticks a node of the picker as the user does, with the space bar.
void tick(frmAssignToInvoice &picker, const QString &key)
{
    // The nodes are expanded first because the picker opens with closed categories, and the key
    // press goes to the current item. Space toggles, so a second call with the same key takes the
    // tick away again.
    picker.tvwItems->expandAll();
    picker.tvwItems->setCurrentItem(picker.tvwItems->node(key));
    QTest::keyClick(picker.tvwItems->viewport(), Qt::Key_Space);
}

// In the editor: Add, tick the keys in the picker and confirm.
void pickLines(frmInvoiceDetails &editor, const QStringList &keys)
{
    // The handler has to be registered before the click below, which opens the picker and comes
    // back only when it has closed. Callers can therefore look at the editor's lines right after
    // this function.
    whenShown<frmAssignToInvoice>([keys](frmAssignToInvoice &picker) {
        for (const QString &key : keys)
            tick(picker, key);
        // Confirms the ticked nodes. The button is enabled only while something is ticked, so an
        // empty list of keys would not get the picker closed here.
        picker.cmdButton[0]->click();
    });
    editor.cmdButton[0]->click();
}

// Gives one "Item=Amount" text per row, total row included, because it counts with rowCount and
// not dataRowCount. An editor without lines gives the single text "=$0.00", as its total row then
// has no label.
QStringList lineTexts(const frmInvoiceDetails &editor)
{
    QStringList texts;
    for (int row = 0; row < editor.vsfLineItems->rowCount(); ++row)
        texts << editor.vsfLineItems->text(row, QStringLiteral("Item")) + QLatin1Char('=')
                     + editor.vsfLineItems->text(row, QStringLiteral("Amount"));
    return texts;
}

// Builds a node key of the picker: C for a category's budget line, L for an item, P for a payment,
// each followed by the row's id. Payment 7, for example, is "P7".
QString key(char prefix, qint64 id) { return QLatin1Char(prefix) + QString::number(id); }

// The main window's date format the editor is given, unlike the locale's
// short dates.
const QString HostDateFormat = QStringLiteral("dd MMM yyyy");
// Expected texts go through the same formatting function as the program's, so the tests hold
// whatever month names the locale gives.
QString shownDate(const QDate &date) { return userlocale::Format(date, HostDateFormat); }

// A new invoice of the event: the actions run in the editor, then OK. What
// the editor writes is seen by other connections only once committed.
qint32 addAndConfirm(qint32 eventID, const std::function<void(frmInvoiceDetails &)> &actions, const QString &dueDate = {})
{
    // The actions are copied into the handler, but what they capture by reference must live until
    // Add returns. A failed QCOMPARE or QVERIFY leaves only the actions, so OK is still clicked
    // and the dialog does not stay open.
    whenShown<frmInvoiceDetails>([actions](frmInvoiceDetails &editor) {
        actions(editor);
        editor.cmdButton[2]->click();
    });
    // Returns the id of the new invoice; Add returns 0 when the editor was cancelled. An empty
    // dueDate lets the editor choose the date itself, otherwise the text must be written in
    // HostDateFormat.
    return frmInvoiceDetails::Add(eventID, 0, dueDate, HostDateFormat);
}

} // namespace

// Covers the editor from opening to closing: the values it starts with, its lines and total, the
// checks on its fields, and what OK, Cancel and the close box leave in the database. Each test
// builds its own Invoicing fixture, so no rows pass from one test to the next.
class InvoiceEditorTest : public QObject
{
    Q_OBJECT

private slots:
    // Expected amounts such as "$32.40" are written out in the tests, so the default locale is
    // fixed for the whole class instead of being taken from the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void takeOverOfCreatedByAndTerms_data()
    {
        QTest::addColumn<QVariantList>("earlier"); // CreatedBy and terms of earlier invoices, in pairs
        QTest::addColumn<QString>("createdBy");
        QTest::addColumn<QString>("terms");
        QTest::newRow("none before") << QVariantList{} << QString() << QString();
        QTest::newRow("one value each") << QVariantList{"Ann", "Net 30", "Ann", "Net 30"} << "Ann" << "Net 30";
        // A value is taken over only if the earlier invoices agree on it, and each column is
        // judged alone: Ann and Bob leave the creator empty while the shared "Net 30" is still
        // used.
        QTest::newRow("two creators, one term") << QVariantList{"Ann", "Net 30", "Bob", "Net 30"} << "" << "Net 30";
        // An empty creator counts as a value of its own, so "" and "Ann" disagree and nothing is
        // taken over. The terms agree, but on an empty text.
        QTest::newRow("empty and a value count as two") << QVariantList{"", "", "Ann", ""} << "" << "";
    }
    void takeOverOfCreatedByAndTerms()
    {
        QFETCH(QVariantList, earlier);
        Invoicing f;
        const qint32 other = f.event(QStringLiteral("Other"));
        // Takes the list two at a time: four entries make invoices 1000 and 1002. They belong to
        // another event, which shows that the take-over is not limited to the event being
        // invoiced.
        for (int i = 0; i + 1 < earlier.size(); i += 2)
            f.invoice(other, 1000 + i, earlier[i], earlier[i + 1]);
        QString shown;
        const qint32 id = addAndConfirm(f.eventID, [&](frmInvoiceDetails &editor) { shown = editor.cboCreatedBy->currentText(); });
        // The value must be in the field when the editor opens, and the next checks make sure that
        // OK stores it although nobody touched the field.
        QTEST(shown, "createdBy");
        QTEST(f.invoiceValue(id, QStringLiteral("CreatedBy")).toString(), "createdBy");
        QTEST(f.invoiceValue(id, QStringLiteral("PaymentTerms")).toString(), "terms");
        QCOMPARE(f.invoiceValue(id, QStringLiteral("InvoiceDate")).toDate(), QDate::currentDate());
    }

    void dueDates_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QDate>("due");
        QTest::newRow("default") << QString() << QDate::currentDate().addMonths(1);
        // A given date comes as text in the host's format and takes the place of the default of
        // one month from today.
        QTest::newRow("from a reminder") << QStringLiteral("15 Apr 2026") << QDate(2026, 4, 15);
    }
    void dueDates()
    {
        QFETCH(QString, given);
        Invoicing f;
        QDate shown;
        QStringList texts;
        const qint32 id = addAndConfirm(
            f.eventID,
            [&](frmInvoiceDetails &editor) {
                shown = editor.dtmDueDate->date();
                texts << editor.dtmInvoiceDate->text() << editor.dtmDueDate->text();
            },
            given);
        QTEST(shown, "due");
        // Both fields must show the host's format. Under the US locale set for the class a short
        // date would look different, so a field that ignored the given format would fail here.
        QCOMPARE(texts, (QStringList{shownDate(QDate::currentDate()), shownDate(shown)}));
        QTEST(f.invoiceValue(id, QStringLiteral("DueDate")).toDate(), "due");
        // A month without the same day ends on its last one: 31 January gives 28 February in 2026
        // and 29 February in the leap year 2028.
        QCOMPARE(frmInvoiceDetails::DefaultDueDate(QDate(2026, 1, 31)), QDate(2026, 2, 28));
        QCOMPARE(frmInvoiceDetails::DefaultDueDate(QDate(2028, 1, 31)), QDate(2028, 2, 29));
    }

    void cancelLeavesEverythingAsItWas()
    {
        Invoicing f;
        // A snapshot of which items and payments belong to which invoice, taken before the editor
        // opens and compared after Cancel.
        const QString before = f.invoiceAssignments();
        whenShown<frmInvoiceDetails>([&](frmInvoiceDetails &editor) {
            pickLines(editor, {key('C', f.flowersLine), key('P', f.deposit)});
            // Three lines from two ticks: ticking the Flowers category brings both of its items,
            // and the deposit is the third.
            QCOMPARE(editor.vsfLineItems->dataRowCount(), 3);
            editor.cboBillTo->setEditText(QStringLiteral("Ames family"));
            // Setting the text from code does not leave the field, so the check that normally
            // follows an edit is run by hand. The bill-to name has thus been through the editor
            // before Cancel has to undo it.
            QVERIFY(controls::Validation::validate(editor.cboBillTo));
            editor.cmdButton[3]->click();
        });
        // Cancel gives 0 instead of an id, and neither the new invoice nor the assignments of the
        // three lines may remain.
        QCOMPARE(frmInvoiceDetails::Add(f.eventID, 0, {}, HostDateFormat), 0);
        QCOMPARE(f.count(QStringLiteral("Invoices")), 0);
        QCOMPARE(f.invoiceAssignments(), before);
    }

    void linesTotalAndAmountFollowAddAndDelete()
    {
        Invoicing f;
        qint32 invoiceID = 0;
        whenShown<frmInvoiceDetails>([&](frmInvoiceDetails &editor) {
            // The editor already has the invoice's id while it is open. It is kept here to check
            // that Add returns the same one after OK.
            invoiceID = editor.invoiceID();
            QCOMPARE(lineTexts(editor), QStringList{QStringLiteral("=$0.00")});
            QVERIFY(!editor.cmdButton[1]->isEnabled());
            pickLines(editor, {key('L', f.roses), key('L', f.lilies), key('P', f.balance)});
            // The total is 10.00 + 32.40 + 900.00 = 942.40. The lines do not come in the order
            // they were ticked: the lilies stand before the roses.
            QCOMPARE(lineTexts(editor), (QStringList{"Lilies white=$10.00", "Roses=$32.40", "Balance Due=$900.00",
                                                     "Total:=$942.40"}));
            QCOMPARE(editor.vsfLineItems->text(2, QStringLiteral("Company")), QStringLiteral("Grand Hall"));
            QCOMPARE(editor.vsfLineItems->text(2, QStringLiteral("Due Date")), shownDate(QDate(2026, 6, 1)));
            QVERIFY(editor.cmdButton[1]->isEnabled());

            // The picker, opened again, offers only what is not on the invoice yet.
            QStringList offered;
            // This handler is registered inside the editor's own one, since the second picker
            // opens on top of the editor. It only notes the keys and cancels, which must leave the
            // lines as they are.
            whenShown<frmAssignToInvoice>([&](frmAssignToInvoice &picker) {
                offered = picker.tvwItems->keysInOrder();
                picker.cmdButton[1]->click();
            });
            editor.cmdButton[0]->click();
            // Flowers is gone altogether because both its items are on the invoice, while Venue
            // stays for the deposit. Assignments not yet confirmed with OK therefore already
            // count.
            QCOMPARE(offered, (QStringList{key('C', f.venueLine), key('P', f.deposit)}));

            // Removing lines: the total row stays out of it.
            editor.vsfLineItems->selectRow(1);
            // Row 1 holds the roses, so 942.40 less 32.40 leaves 910.00.
            editor.cmdButton[1]->click();
            QCOMPARE(lineTexts(editor).last(), QStringLiteral("Total:=$910.00"));
            // Selecting everything takes in the total row too, yet deleting must remove the data
            // rows alone and leave an empty total of $0.00.
            editor.vsfLineItems->selectAll();
            editor.cmdButton[1]->click();
            QCOMPARE(editor.vsfLineItems->dataRowCount(), 0);
            QCOMPARE(lineTexts(editor), QStringList{QStringLiteral("=$0.00")});
            QVERIFY(!editor.cmdButton[1]->isEnabled());
            // The roses were on the invoice and removed again, so picking them once more shows
            // that a deleted line goes back among the candidates.
            pickLines(editor, {key('L', f.roses)});
            QVERIFY(editor.cmdButton[1]->isEnabled());
            editor.cmdButton[2]->click();
        });
        const qint32 added = frmInvoiceDetails::Add(f.eventID, 0, {}, HostDateFormat);
        QCOMPARE(added, invoiceID);
        QCOMPARE(f.scalar(QStringLiteral("SELECT InvoiceID FROM Items WHERE ItemID = ?"), {f.roses}).toInt(), invoiceID);
        // The balance was removed before OK and must be free again. A NULL InvoiceID also reads as
        // 0 here, so either form of "no invoice" passes.
        QCOMPARE(f.scalar(QStringLiteral("SELECT InvoiceID FROM PaymentSchedule WHERE PaymentID = ?"), {f.balance}).toInt(), 0);
        // The stored amount follows the lines left at OK, the roses alone, and not the higher
        // totals shown in between.
        QCOMPARE(f.invoiceValue(invoiceID, QStringLiteral("Amount")).value<Currency>(), BudgetFixture::money("32.40"));
        // Level 0 means that no transaction is left open once the editor has closed.
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    void addForAPaymentOpensThePickerWithItTicked()
    {
        Invoicing f;
        bool pickerSawIt = false;
        QStringList lines;
        // The picker opens by itself as soon as the editor shows; once it
        // has closed, the editor shows the payment.
        whenShown<frmAssignToInvoice>([&](frmAssignToInvoice &picker) {
            // Only the balance may be ticked. Its category is not, because the deposit beside it
            // is still unticked, and OK is enabled without a further click.
            pickerSawIt = picker.tvwItems->isChecked(key('P', f.balance)) && !picker.tvwItems->isChecked(key('C', f.venueLine))
                          && picker.cmdButton[0]->isEnabled();
            picker.cmdButton[0]->click();
            // Registered only after the picker was confirmed, so that it runs with the editor when
            // the payment is already among its lines. Registered earlier, it could meet the editor
            // before the picker had opened.
            whenShown<frmInvoiceDetails>([&](frmInvoiceDetails &editor) {
                lines = lineTexts(editor);
                editor.cmdButton[2]->click();
            });
        });
        // The second argument is the payment to start with; the other tests pass 0, and then no
        // picker opens by itself.
        const qint32 id = frmInvoiceDetails::Add(f.eventID, qint32(f.balance), QStringLiteral("01 Jun 2026"), HostDateFormat);
        QVERIFY(pickerSawIt);
        QCOMPARE(lines, (QStringList{"Balance Due=$900.00", "Total:=$900.00"}));
        QVERIFY(id > 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT InvoiceID FROM PaymentSchedule WHERE PaymentID = ?"), {f.balance}).toInt(), id);
    }

    void billToLookUp()
    {
        Invoicing f;
        const qint32 earlier = f.invoice(f.eventID, 1000);
        // The earlier invoice gets a full bill-to record for the look-up to find. The name has an
        // apostrophe, so it would break a statement that put it between quotes unescaped.
        f.db->Execute(QStringLiteral("UPDATE Invoices SET BillToName = ?, BillToAddress = ?, BillToPhone = ?, BillToEMail = ? "
                                     "WHERE InvoiceID = ?"),
                      {QStringLiteral("O'Brien"), QStringLiteral("1 Main St"), QStringLiteral("555-0100"), QStringLiteral("ob@example.com"),
                       earlier});
        const qint32 known = addAndConfirm(f.eventID, [](frmInvoiceDetails &editor) {
            QCOMPARE(editor.cboBillTo->count(), 1);
            // The blanks around the name must not keep the look-up from finding it, and the name
            // is stored without them.
            editor.cboBillTo->setEditText(QStringLiteral("  O'Brien "));
            QVERIFY(controls::Validation::validate(editor.cboBillTo));
            QCOMPARE(editor.txtAddress->toPlainText(), QStringLiteral("1 Main St"));
        });
        QCOMPARE(f.invoiceValue(known, QStringLiteral("BillToName")).toString(), QStringLiteral("O'Brien"));
        // The e-mail address was never typed: it came with the name from the earlier invoice and
        // was stored along with it.
        QCOMPARE(f.invoiceValue(known, QStringLiteral("BillToEMail")).toString(), QStringLiteral("ob@example.com"));

        const qint32 unknown = addAndConfirm(f.eventID, [](frmInvoiceDetails &editor) {
            // A known name is chosen first so that the phone is filled. Only then does the switch
            // to an unknown name show that the details of the former one are cleared and not left
            // on the new invoice.
            editor.cboBillTo->setCurrentIndex(0);
            QVERIFY(controls::Validation::validate(editor.cboBillTo));
            QCOMPARE(editor.txtPhone->text(), QStringLiteral("555-0100"));
            editor.cboBillTo->setEditText(QStringLiteral("Someone new"));
            QVERIFY(controls::Validation::validate(editor.cboBillTo));
            QCOMPARE(editor.txtPhone->text(), QString());
        });
        QCOMPARE(f.invoiceValue(unknown, QStringLiteral("BillToName")).toString(), QStringLiteral("Someone new"));
        QCOMPARE(f.invoiceValue(unknown, QStringLiteral("BillToAddress")).toString(), QString());
    }

    void textsAreStoredTrimmedExceptTheTerms()
    {
        Invoicing f;
        const qint32 id = addAndConfirm(f.eventID, [](frmInvoiceDetails &editor) {
            // Each text has blanks at both ends, and the note a line break as well. The terms
            // alone must keep theirs, the other three lose them.
            editor.cboTerms->setEditText(QStringLiteral(" Net 30 "));
            editor.cboCreatedBy->setEditText(QStringLiteral(" Ann "));
            editor.txtInvoiceDesc->setText(QStringLiteral(" Deposit invoice "));
            editor.txtInvoiceNote->setPlainText(QStringLiteral(" Thank you \n"));
            // The casts give the list one element type, as the four fields are of different widget
            // classes. Each field is validated by hand because setting a text from code does not
            // count as leaving the field.
            for (QWidget *field : {static_cast<QWidget *>(editor.cboTerms), static_cast<QWidget *>(editor.cboCreatedBy),
                                   static_cast<QWidget *>(editor.txtInvoiceDesc), static_cast<QWidget *>(editor.txtInvoiceNote)})
                QVERIFY(controls::Validation::validate(field));
        });
        QCOMPARE(f.invoiceValue(id, QStringLiteral("PaymentTerms")).toString(), QStringLiteral(" Net 30 "));
        QCOMPARE(f.invoiceValue(id, QStringLiteral("CreatedBy")).toString(), QStringLiteral("Ann"));
        QCOMPARE(f.invoiceValue(id, QStringLiteral("InvoiceDescription")).toString(), QStringLiteral("Deposit invoice"));
        QCOMPARE(f.invoiceValue(id, QStringLiteral("InvoiceNote")).toString(), QStringLiteral("Thank you"));
    }

    void okWritesTheFieldBeingEdited()
    {
        Invoicing f;
        const qint32 id = addAndConfirm(f.eventID, [](frmInvoiceDetails &editor) {
            // Keyboard focus takes effect only in an active window, so the test waits for that
            // before it types.
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            editor.txtInvoiceNote->setFocus();
            // Unlike the other tests, this one does not validate the field. The click on OK made
            // from code does not move the focus either, so OK itself has to take over the text
            // still being edited.
            QTest::keyClicks(editor.txtInvoiceNote, QStringLiteral("Paid at the door"));
        });
        QCOMPARE(f.invoiceValue(id, QStringLiteral("InvoiceNote")).toString(), QStringLiteral("Paid at the door"));
    }

    void aRefusedValueIsShownAndTheEditorStaysOpen()
    {
        Invoicing f;
        whenShown<frmInvoiceDetails>([&](frmInvoiceDetails &editor) {
            // The column holds 255 characters; the combo box takes more.
            editor.cboCreatedBy->setEditText(QString(300, QLatin1Char('x')));
            // The refusal must come while the field is checked, not at OK: the check fails,
            // exactly one message appears and the editor stays open for a correction.
            QVERIFY(!controls::Validation::validate(editor.cboCreatedBy));
            QCOMPARE(msgbox::script::shown().size(), 1);
            // A rule of the database, told as the program's own message.
            QCOMPARE(msgbox::script::prompts().first(), QStringLiteral("Celebrix could not save this change: a text is longer than the "
                                                                       "255 characters its field holds. Shorten it and try again."));
            QCOMPARE(msgbox::script::shown().first().title, appinfo::ProductName());
            QVERIFY(editor.isVisible());
            editor.cmdButton[3]->click();
        });
        // Cancelling after the refusal behaves like any other Cancel: the result is 0 and no
        // invoice is left.
        QCOMPARE(frmInvoiceDetails::Add(f.eventID, 0, {}, HostDateFormat), 0);
        QCOMPARE(f.count(QStringLiteral("Invoices")), 0);
    }

    void editReturnsWhetherItWasSaved_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("saved");
        QTest::newRow("OK") << 2 << true;
        QTest::newRow("Cancel") << 3 << false;
        // The value -1 stands for no button at all: the test then closes the window, which has to
        // discard the changes just as Cancel does.
        QTest::newRow("close box") << -1 << false;
    }
    void editReturnsWhetherItWasSaved()
    {
        QFETCH(int, button);
        QFETCH(bool, saved);
        Invoicing f;
        const qint32 invoiceID = f.invoice(f.eventID, 1234, QStringLiteral("Ann"));
        // The lilies are put on the invoice directly in the table, so the editor has to find an
        // existing line when it opens.
        f.db->Execute(QStringLiteral("UPDATE Items SET InvoiceID = ? WHERE ItemID = ?"), {invoiceID, f.lilies});
        whenShown<frmInvoiceDetails>([&](frmInvoiceDetails &editor) {
            QCOMPARE(editor.lngInvoiceNumber->text(), QStringLiteral("1234"));
            QCOMPARE(editor.cboCreatedBy->currentText(), QStringLiteral("Ann"));
            QCOMPARE(lineTexts(editor), (QStringList{"Lilies white=$10.00", "Total:=$10.00"}));
            editor.txtPhone->setText(QStringLiteral("555-0199"));
            QVERIFY(controls::Validation::validate(editor.txtPhone));
            if (button < 0)
                editor.close();
            else
                editor.cmdButton[button]->click();
        });
        QCOMPARE(frmInvoiceDetails::Edit(f.eventID, invoiceID, HostDateFormat), saved);
        QCOMPARE(f.invoiceValue(invoiceID, QStringLiteral("BillToPhone")).toString(), saved ? QStringLiteral("555-0199") : QString());
        // The fixture's invoice has no amount although a line belongs to it. The editor shows
        // $10.00 at once, but the column is written only on OK; otherwise it stays at zero.
        QCOMPARE(f.invoiceValue(invoiceID, QStringLiteral("Amount")).value<Currency>(),
                 saved ? BudgetFixture::money("10") : Currency());
    }
};

// Tests the picker by itself through PickItems. The items and payments texts go in as the ids to
// leave out and come back as the ids ticked, separated by semicolons; select names a payment to
// tick at the start.
class InvoicePickerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void nothingLeftToInvoice()
    {
        BudgetFixture f;
        QString items = QStringLiteral("5"), payments;
        // Both start values are there to be checked: select must be set back to 0 even though the
        // picker is cancelled, while the items text must come back unchanged.
        qint32 select = 3;
        whenShown<frmAssignToInvoice>([](frmAssignToInvoice &picker) {
            QCOMPARE(picker.tvwItems->nodeCount(), 0);
            QVERIFY(!picker.cmdButton[0]->isEnabled());
            picker.cmdButton[1]->click();
        });
        QVERIFY(!frmAssignToInvoice::PickItems(f.eventID, items, payments, select, HostDateFormat));
        QCOMPARE(select, 0);
        QCOMPARE(items, QStringLiteral("5"));
    }

    void nodesTicksAndResult()
    {
        Invoicing f;
        QString items, payments;
        qint32 select = 0;
        whenShown<frmAssignToInvoice>([&](frmAssignToInvoice &picker) {
            controls::KeyedTree &tree = *picker.tvwItems;
            QCOMPARE(tree.rootKeys(), (QStringList{key('C', f.flowersLine), key('C', f.venueLine)}));
            QCOMPARE(tree.nodeText(key('C', f.flowersLine)), QStringLiteral("Flowers"));
            QCOMPARE(tree.nodeText(key('L', f.roses)), QStringLiteral("Line Item Roses $32.40"));
            QCOMPARE(tree.nodeText(key('P', f.deposit)), QStringLiteral("Grand Hall Deposit $500.00 - Due ") + shownDate(QDate(2026, 3, 1)));
            QVERIFY(!tree.hasNode(key('P', f.otherQuotesPayment)));
            // This has to be checked before the first call of tick, which expands the whole tree.
            QVERIFY(!tree.node(key('C', f.venueLine))->isExpanded());
            // Ticks pass both ways between a category and its children: ticking Venue ticks both
            // payments, unticking one payment unticks Venue, and ticking it again completes the
            // set and ticks Venue once more.
            tick(picker, key('C', f.venueLine));
            QVERIFY(tree.isChecked(key('P', f.deposit)) && tree.isChecked(key('P', f.balance)));
            QVERIFY(picker.cmdButton[0]->isEnabled());
            tick(picker, key('P', f.deposit));
            QVERIFY(!tree.isChecked(key('C', f.venueLine)));
            tick(picker, key('P', f.deposit));
            QVERIFY(tree.isChecked(key('C', f.venueLine)));
            tick(picker, key('L', f.roses));
            picker.cmdButton[0]->click();
        });
        QVERIFY(frmAssignToInvoice::PickItems(f.eventID, items, payments, select, HostDateFormat));
        // Only the ids of items and payments are returned. Venue was ticked as well, but its key
        // appears in neither text, and the lilies stay out because only the roses were ticked
        // under Flowers.
        QCOMPARE(items, QString::number(f.roses));
        QCOMPARE(payments, QStringLiteral("%1;%2").arg(f.deposit).arg(f.balance));
    }

    void listedIdsNeverAppear()
    {
        Invoicing f;
        QString items = QString::number(f.roses), payments = QString::number(f.deposit);
        qint32 select = qint32(f.deposit); // not among the candidates: nothing ticked
        QStringList keys;
        // Starts as true so that the check at the end passes only if the handler really ran and
        // found OK disabled.
        bool okEnabled = true;
        // The handler clicks no button, and PickItems must still come back with false, since
        // nothing was confirmed.
        whenShown<frmAssignToInvoice>([&](frmAssignToInvoice &picker) {
            keys = picker.tvwItems->keysInOrder();
            okEnabled = picker.cmdButton[0]->isEnabled();
        });
        QVERIFY(!frmAssignToInvoice::PickItems(f.eventID, items, payments, select, HostDateFormat));
        // Each category keeps the one child that is not listed: the lilies under Flowers and the
        // balance under Venue.
        QCOMPARE(keys, (QStringList{key('C', f.flowersLine), key('L', f.lilies), key('C', f.venueLine), key('P', f.balance)}));
        QVERIFY(!okEnabled);
    }

    void listsThatAreNoNumbersAreRefused()
    {
        Invoicing f;
        QString items = QStringLiteral("0) OR (1=1"), payments;
        qint32 select = 0;
        // No handler is registered because no picker may open: a text that is not a list of
        // numbers ends in one message and false.
        QVERIFY(!frmAssignToInvoice::PickItems(f.eventID, items, payments, select, HostDateFormat));
        QCOMPARE(msgbox::script::shown().size(), 1);
    }
};

// The include of the moc file has to stay at the end, because the classes with Q_OBJECT are
// defined in this source file and their generated code needs the full definitions.
CELEBRIX_TEST_CLASS(InvoiceEditorTest)
CELEBRIX_TEST_CLASS(InvoicePickerTest)
#include "tst_InvoiceDetails.moc"
