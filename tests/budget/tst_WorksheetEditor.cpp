/*
 * Opens the worksheet editor through frmQuote::Edit and checks its totals, payment schedule and
 * database writes. Worksheets stores one event with a budget and an actual worksheet for Music and
 * a chosen vendor quote for Venue. Edit() runs a modal dialog, so each test first registers a
 * whenShown handler, which works the controls, copies out what it needs and closes the dialog by a
 * button or the close box. The test then checks Edit()'s result, true for a save and false for a
 * cancel, and the rows that are left.
 */
#include "BudgetFixture.h"
#include "FakeHost.h"
#include "ModalHelper.h"
#include "TestRegistry.h"
#include "controls/Fields.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "controls/TabStrip.h"
#include "budget/frmAddItems.h"
#include "budget/frmQuote.h"
#include "setup/SetupStore.h"
#include "msgbox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Takes plain literals, so the expected amounts below stay short; the text is converted by the
// fixture's money().
Currency worksheetMoney(const char *text) { return BudgetFixture::money(QString::fromLatin1(text)); }

// The worked example of the roll-up: tax 8.25 %, tip 15 %, three lines.
struct Worksheets : BudgetFixture
{
    testsupport::TempSettings settings;
    FakeHost host;
    // The IDs made here feed the lines, worksheets and quote declared after them, and members
    // initialise in this order, so it has to stay.
    qint32 music = category(QStringLiteral("Music"));
    qint32 venue = category(QStringLiteral("Venue"));
    qint32 musicLine = line(music, false);
    qint32 venueLine = line(venue, true);
    // After the vendor come the tax and tip percentages. Budget and actual get the same rates so
    // that both can be checked against one set of totals.
    qint32 budget = worksheet(music, 0, BuiltInVendor, 8.25, 15);
    qint32 actual = worksheet(music, 1, BuiltInVendor, 8.25, 15);
    qint32 hall = vendor(QStringLiteral("Grand Hall"));
    // Worksheet type 2 is a vendor's quote. The final argument marks it as the chosen one, so
    // Venue takes its actual costs from it. It has no tax or tip, which keeps the schedule sums at
    // a plain 1000.
    qint32 quote = worksheet(venue, 2, hall, 0, 0, true);
    QList<qint32> types; // the shipped payment types in schedule order

    Worksheets()
    {
        host.eventTypeID = typeID;
        // Both worksheets get the same three items: one taxed and tipped, one taxed, one neither.
        // The price 10.125 is there to bring out the rounding.
        for (qint32 sheet : {budget, actual}) {
            item(sheet, QStringLiteral("Band"), QStringLiteral("100"), 2, true, true);
            item(sheet, QStringLiteral("Extras"), QStringLiteral("10.125"), 1, true, false);
            item(sheet, QStringLiteral("Sound"), QStringLiteral("50"), 1, false, false);
        }
        // Band and Sound count as paid on the actual worksheet and Extras does not, so payments
        // and actual costs come out different.
        db->Execute(QStringLiteral("UPDATE Items SET Purchased = -1 WHERE VendorAssignmentID = ? AND Item <> 'Extras'"), {actual});
        ado::Recordset rs = db->Open(QStringLiteral("SELECT PaymentTypeID FROM DefPaymentSchedule ORDER BY SortOrder"));
        for (; !rs.EOF_(); rs.MoveNext())
            types << rs.field(0).toInt();
        // A single item of 1000 is the total that the payment schedule tests divide.
        item(quote, QStringLiteral("Rent"), QStringLiteral("1000"), 1);
    }
    // With worksheetID 0 the editor finds the worksheet from the category and key; otherwise the
    // given worksheet is opened directly.
    bool edit(qint32 categoryID, const QString &category, const QString &key, qint32 worksheetID = 0)
    {
        return frmQuote::Edit(eventID, category, categoryID, worksheetID, key, host);
    }
    Currency lineMoney(const char *column, qint32 categoryID) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM SPCategories WHERE CategoryID = ?").arg(QLatin1String(column)), {categoryID})
            .value<Currency>();
    }
    // Writes the main columns of the items of all worksheets into one string in ItemID order, so
    // comparing two calls shows whether anything was changed, added or removed.
    QString itemsText() const
    {
        QStringList parts;
        ado::Recordset rs = db->Open(QStringLiteral("SELECT VendorAssignmentID, Item, Description, Price, Qty FROM Items ORDER BY ItemID"));
        for (; !rs.EOF_(); rs.MoveNext())
            parts << QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(),
                                 rs.field(4).toString()}
                         .join(QLatin1Char(','));
        return parts.join(QLatin1Char(';'));
    }
};

// Types a text into a cell through the grid's editor and commits it.
bool typeInto(controls::Grid &grid, int row, int col, const QString &text)
{
    // Events still waiting from an earlier edit are handled first, so they cannot close or move
    // the editor opened below.
    QCoreApplication::processEvents();
    grid.setCurrentCell(row, col);
    grid.startEdit(row, col);
    auto *editor = qobject_cast<QLineEdit *>(grid.activeEditor());
    // No text editor opens on a cell that cannot be typed into; the caller then sees false.
    if (!editor)
        return false;
    editor->setText(text);
    // True means that the edit has ended, not that the value was taken: a refused value also ends
    // the edit, with the old text put back.
    return grid.commitEditor();
}

} // namespace

class WorksheetEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void screenAndMasterBudgetAgree_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::newRow("budget") << QStringLiteral("Budget") << QStringLiteral("Budget for Music");
        QTest::newRow("actual") << QStringLiteral("Actual") << QStringLiteral("Actual Costs for Music");
    }
    void screenAndMasterBudgetAgree()
    {
        QFETCH(QString, key);
        Worksheets f;
        QList<Currency> shown;
        QString title;
        // Starts with the value that would fail, so the check below passes only if the handler
        // really ran.
        bool secondTab = true;
        // The values are copied while the dialog is open, because it is gone once Edit() returns.
        // In this dialog cmdButtons[2] saves and cmdButtons[3] cancels.
        whenShown<frmQuote>([&](frmQuote &d) {
            shown = {d.taxTotal(), d.tipTotal(), d.subTotal(), d.taxTipTotal(), d.grandTotal(), d.cncTtl->value()};
            title = d.windowTitle();
            secondTab = d.tabQuote->isTabShown(1);
            d.cmdButtons[2]->click();
        });
        QVERIFY(f.edit(f.music, QStringLiteral("Music"), key));
        QCOMPARE(title, QString(QTest::currentDataTag()) == QLatin1String("budget") ? QStringLiteral("Budget for Music")
                                                                                      : QStringLiteral("Actual Costs for Music"));
        // Music's worksheets are not vendor quotes, so the schedule tab is hidden for them.
        QVERIFY(!secondTab);
        // The line amounts are 200, 10.12 (10.125 rounded to the even cent) and 50, so the
        // subtotal is 260.12. Tax is 8.25 % of 210.12 = 17.33, tip 15 % of 200 = 30, together
        // 47.33, and 260.12 + 47.33 = 307.45.
        QCOMPARE(shown, (QList<Currency>{worksheetMoney("17.33"), worksheetMoney("30"), worksheetMoney("260.12"), worksheetMoney("47.33"), worksheetMoney("307.45"), worksheetMoney("307.45")}));
        if (key == QStringLiteral("Budget")) {
            // Saving writes the same grand total to the category's line, so the editor and the
            // master budget cannot show different sums.
            QCOMPARE(f.lineMoney("Budget", f.music), worksheetMoney("307.45"));
        } else {
            QCOMPARE(f.lineMoney("Actual", f.music), worksheetMoney("307.45"));
            // Paid items count with their share of tax and tip: Band 200 + 16.50 + 30 = 246.50,
            // and Sound 50, together 296.50.
            QCOMPARE(f.lineMoney("PaymentsMade", f.music), worksheetMoney("296.50"));
        }
    }

    // A refused value cancels the edit: the message, the editor closed and
    // the cell keeping its value, nothing stored.
    void itemEditsAreValidated()
    {
        Worksheets f;
        const QString before = f.itemsText();
        QStringList refused;
        bool deleted = false;
        whenShown<frmQuote>([&](frmQuote &d) {
            controls::Grid &g = *d.vsfItems;
            const int qty = g.colIndex(QStringLiteral("Qty")), name = g.colIndex(QStringLiteral("Item")),
                      description = g.colIndex(QStringLiteral("Description"));
            // Tries a value that must be turned down and notes the outcome. "cancelled" needs all
            // three: the edit ended, no editor open and the old text back. Otherwise the leftover
            // editor text goes into the list and shows up in the failure message.
            const auto refuse = [&](int row, int col, const QString &text) {
                const QString shown = g.text(row, col);
                msgbox::script::answer(vbOK);
                const bool ended = typeInto(g, row, col, text);
                QCoreApplication::processEvents();
                refused << (ended && !g.isEditing() && g.text(row, col) == shown ? QStringLiteral("cancelled")
                                                                                 : QStringLiteral("kept ") + g.editText());
            };
            refuse(0, qty, QStringLiteral("abc"));
            // One character above the limit of 125, and the description below one above 255, so a
            // limit that is off by one would be noticed.
            refuse(1, name, QString(126, QLatin1Char('x')));
            refuse(1, description, QString(256, QLatin1Char('y')));
            // An empty price is not refused but counts as zero. Sound's 50 drops out of the
            // subtotal: 260.12 - 50 = 210.12.
            QVERIFY(typeInto(g, 2, g.colIndex(QStringLiteral("Price")), QString()));
            QCOMPARE(d.subTotal(), worksheetMoney("210.12"));
            // Deleting the other items leaves no total and disables Delete.
            for (int i = 0; i < 3; ++i) {
                // The rows below move up after each deletion, so deleting row 0 three times
                // empties the grid.
                d.vsfItems->setCurrentCell(0, name);
                // Each deletion opens its own confirmation, so a handler is registered anew before
                // each click.
                whenShown<frmAddItems>([](frmAddItems &confirm) { confirm.cmdButton[0]->click(); });
                d.cmdButtons[1]->click();
            }
            // Gathered into one flag inside the handler, since the controls are gone when the test
            // checks it.
            deleted = !d.cmdButtons[1]->isEnabled() && d.grandTotal() == Currency() && d.vsfItems->rowCount() == 0;
            d.cmdButtons[3]->click();
        });
        // False, because the dialog was left through Cancel in spite of all the edits.
        QVERIFY(!f.edit(f.music, QStringLiteral("Music"), QStringLiteral("Budget")));
        QCOMPARE(refused, (QStringList{QStringLiteral("cancelled"), QStringLiteral("cancelled"), QStringLiteral("cancelled")}));
        // Compares the first three messages, in the order of the refused values.
        QCOMPARE(msgbox::script::prompts().mid(0, 3),
                 (QStringList{QStringLiteral("Invalid Entry.  A numeric value is required."),
                              QStringLiteral("Invalid Entry.  The amount of data is limited to 125 characters."),
                              QStringLiteral("Invalid Entry.  The amount of data is limited to 255 characters.")}));
        QVERIFY(deleted);
        // Cancel rolled every write back.
        QCOMPARE(f.itemsText(), before);
    }

    void clearedPriceAndDescriptionAreStored()
    {
        Worksheets f;
        bool tabbedToTax = false;
        whenShown<frmQuote>([&](frmQuote &d) {
            controls::Grid &g = *d.vsfItems;
            g.setFocus();
            // Purchased on row 2 is where the grid's tab order ends, so the next Tab has to leave
            // the grid.
            g.setCurrentCell(2, g.colIndex(QStringLiteral("Purchased")));
            QTest::keyClick(&g, Qt::Key_Tab);
            // The dialog's focusWidget() is asked instead of the application's, so the check does
            // not depend on the window being active. The grid also goes back to its first row,
            // ready for the next visit.
            tabbedToTax = d.focusWidget() == d.dblTax && g.currentRow() == 0;
            QVERIFY(typeInto(g, 2, g.colIndex(QStringLiteral("Price")), QString()));
            QVERIFY(typeInto(g, 2, g.colIndex(QStringLiteral("Description")), QString()));
            d.cmdButtons[2]->click();
        });
        QVERIFY(f.edit(f.music, QStringLiteral("Music"), QStringLiteral("Budget")));
        // A cleared description is stored as a single blank, not as an empty text or null.
        QCOMPARE(f.scalar(QStringLiteral("SELECT Description FROM Items WHERE VendorAssignmentID = ? AND Item = 'Sound'"), {f.budget})
                     .toString(),
                 QStringLiteral(" "));
        // Sound carries neither tax nor tip, so clearing its price takes exactly 50 off the total:
        // 307.45 - 50 = 257.45.
        QCOMPARE(f.lineMoney("Budget", f.music), worksheetMoney("257.45"));
        QVERIFY(tabbedToTax);
    }

    void scheduleFinalRowTakesTheRemainder()
    {
        Worksheets f;
        // The payments start at zero and without dates, so the amounts read later come from the
        // typing and the percentages.
        f.payment(f.quote, f.types[0], QStringLiteral("0"), QDate());
        const qint64 second = f.payment(f.quote, f.types[1], QStringLiteral("0"), QDate());
        const qint64 last = f.payment(f.quote, f.types[2], QStringLiteral("0"), QDate());
        // The percentages are stored beforehand but have no effect until the dialog is switched to
        // them. The third payment gets none, because as the final one it takes the rest.
        f.db->Execute(QStringLiteral("UPDATE PaymentSchedule SET PercentTotal = 30 WHERE PaymentTypeID = ?"), {f.types[0]});
        f.db->Execute(QStringLiteral("UPDATE PaymentSchedule SET PercentTotal = 50 WHERE PaymentTypeID = ?"), {f.types[1]});
        QStringList amounts;
        int tab = -1;
        bool finalLocked = false;
        whenShown<frmQuote>([&](frmQuote &d) {
            tab = d.tabQuote->currentIndex();
            controls::Grid &g = *d.vsfPaymentSchedule;
            const int amount = g.colIndex(QStringLiteral("Amount"));
            // Typed amounts: the final payment takes what the others leave.
            QVERIFY(typeInto(g, 0, amount, QStringLiteral("250")));
            QVERIFY(typeInto(g, 1, amount, QStringLiteral("100.50")));
            amounts << g.text(2, amount);
            // Percentages, from the keyboard too.
            d.chkPercentages->setFocus();
            // Space ticks the box as a user would. The typed amounts are then replaced: 30 % of
            // 1000 is 300, 50 % is 500, and the final row gets 200.
            QTest::keyClick(d.chkPercentages, Qt::Key_Space);
            for (int row = 0; row < 3; ++row)
                amounts << g.text(row, amount);
            // The final row's percentage is worked out from its remainder too: 200 of 1000 is 20.
            amounts << g.text(2, g.colIndex(QStringLiteral("PercentTotal")));
            // A due date through the floating field; an impossible one reverts.
            const int due = g.colIndex(QStringLiteral("DueDate"));
            g.setCurrentCell(0, due);
            g.startEdit(0, due);
            d.dtmPaymentDueDate->field()->setText(QStringLiteral("07/01/2026"));
            // The date is taken over when the current cell changes, so moving to the next row
            // commits the first entry.
            g.setCurrentCell(1, due);
            g.startEdit(1, due);
            d.dtmPaymentDueDate->field()->setText(QStringLiteral("13/45/2026"));
            // Leaving the cell ends the edit of the impossible date. The row had no date before,
            // so the cell is read back empty.
            g.setCurrentCell(1, amount);
            amounts << g.text(1, due);
            // The final payment cannot be deleted.
            g.setCurrentCell(1, amount);
            // Holds for now that the middle payment can be deleted; the next check adds that the
            // final one cannot. Both have to be true for the test to pass.
            finalLocked = d.cmdPayment[1]->isEnabled();
            g.setCurrentCell(2, amount);
            finalLocked = finalLocked && !d.cmdPayment[1]->isEnabled();
            d.cmdButtons[2]->click();
        });
        QVERIFY(f.edit(f.venue, QStringLiteral("Venue"), QStringLiteral("Payments")));
        QCOMPARE(tab, 1);
        const auto cur = [](const char *a) { return controls::CurrencyField::format(worksheetMoney(a)); };
        // In order: the remainder after typing, the three amounts by percentage, the final row's
        // percentage and the date that was turned back.
        QCOMPARE(amounts, (QStringList{cur("649.50"), cur("300"), cur("500"), cur("200"), QLocale().toString(20.0, 'g', 7), QString()}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT DueDate FROM PaymentSchedule WHERE PaymentTypeID = ?"), {f.types[0]}).toDate(),
                 QDate(2026, 7, 1));
        QVERIFY(finalLocked);
        QCOMPARE(f.scalar(QStringLiteral("SELECT UsePercentages FROM VendorAssignments WHERE VendorAssignmentID = ?"), {f.quote}).toInt(), -1);
        // The remainder is saved as an amount of its own, so whoever reads the schedule later need
        // not work it out again.
        QCOMPARE(f.scalar(QStringLiteral("SELECT Amount FROM PaymentSchedule WHERE PaymentID = ?"), {last}).value<Currency>(), worksheetMoney("200"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT Amount FROM PaymentSchedule WHERE PaymentID = ?"), {second}).value<Currency>(), worksheetMoney("500"));
        QCOMPARE(f.count(QStringLiteral("PaymentSchedule")), 3);
    }

    // Every column of the payment schedule is in view without scrolling.
    void theScheduleShowsEveryColumn()
    {
        Worksheets f;
        f.payment(f.quote, f.types[0], QStringLiteral("12500"), QDate(2026, 7, 1));
        bool scrolls = true;
        QString past;
        whenShown<frmQuote>([&](frmQuote &d) {
            // Column widths and scroll bars are settled once the dialog is on screen, so measuring
            // earlier would say nothing.
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCoreApplication::processEvents();
            controls::Grid &g = *d.vsfPaymentSchedule;
            scrolls = g.horizontalScrollBar()->isVisible();
            // A column is too far right when its left edge plus its width passes the viewport. Its
            // key is collected, so a failure names the columns concerned.
            for (int col = 0; col < g.columnCount(); ++col)
                if (!g.isColumnHidden(col) && g.columnViewportPosition(col) + g.columnWidth(col) > g.viewport()->width())
                    past += g.columnKey(col);
            d.cmdButtons[2]->click();
        });
        f.edit(f.venue, QStringLiteral("Venue"), QStringLiteral("Payments"));
        QVERIFY(!scrolls);
        QCOMPARE(past, QString());
    }

    // Delete starts enabled on the schedule, however the tab is reached, and
    // the first payment is current: on a lone payment, the final one, it says
    // why it deletes nothing, and is off afterwards.
    void theFinalPaymentSaysItCannotBeDeleted_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("opened on the schedule") << "Payments";
        // The empty key picks the other way in: the quote is opened by its ID and the handler
        // changes to the schedule tab itself.
        QTest::newRow("schedule tab chosen") << "";
    }
    void theFinalPaymentSaysItCannotBeDeleted()
    {
        QFETCH(QString, key);
        Worksheets f;
        // A lone payment is both the first, and so current, and the final one, which is the case
        // where the button and the rule disagree.
        f.payment(f.quote, f.types[0], QStringLiteral("0"), QDate());
        // Both flags start with the value that would fail, so a handler that never ran cannot
        // pass.
        bool enabled = false, enabledAfter = true;
        int current = -1;
        whenShown<frmQuote>([&](frmQuote &d) {
            if (key.isEmpty())
                d.tabQuote->setCurrentIndex(1);
            controls::Grid &g = *d.vsfPaymentSchedule;
            current = g.currentRow();
            enabled = d.cmdPayment[1]->isEnabled();
            // The message opens during the click below, so its answer has to be waiting.
            msgbox::script::answer(vbOK);
            d.cmdPayment[1]->click();
            // Read after the refused click, which is what turns the button off.
            enabledAfter = d.cmdPayment[1]->isEnabled();
            d.cmdButtons[3]->click();
        });
        f.edit(f.venue, QStringLiteral("Venue"), key, key.isEmpty() ? f.quote : 0);
        QCOMPARE(current, 0);
        QVERIFY(enabled);
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("The final payment cannot be deleted.")});
        // vbExclamation with nothing added means a warning with just an OK button, so the user is
        // informed and not asked.
        QCOMPARE(msgbox::script::shown().first().buttons, vbExclamation);
        QVERIFY(!enabledAfter);
        QCOMPARE(f.count(QStringLiteral("PaymentSchedule")), 1);
    }

    void invoicedPaymentCannotBeDeleted()
    {
        Worksheets f;
        const qint32 invoice = f.invoice(f.eventID, 1004);
        // This payment belongs to an invoice. The second one is needed so that row 0 is not the
        // final payment, which would be refused with a different message.
        f.payment(f.quote, f.types[0], QStringLiteral("0"), QDate(), invoice);
        f.payment(f.quote, f.types[1], QStringLiteral("0"), QDate());
        bool paidLocked = false;
        whenShown<frmQuote>([&](frmQuote &d) {
            controls::Grid &g = *d.vsfPaymentSchedule;
            // The paid mark of an invoiced payment is locked in the grid as well.
            paidLocked = g.isCellReadOnly(0, g.colIndex(QStringLiteral("Paid")));
            msgbox::script::answer(vbOK);
            g.setCurrentCell(0, g.colIndex(QStringLiteral("Amount")));
            d.cmdPayment[1]->click();
            d.cmdButtons[3]->click();
        });
        QVERIFY(!f.edit(f.venue, QStringLiteral("Venue"), QStringLiteral("Payments")));
        QVERIFY(paidLocked);
        // The message names the payment type, so the name is read from the setup table and not
        // written into the test.
        const QString type = f.scalar(QStringLiteral("SELECT PaymentType FROM DefPaymentSchedule WHERE PaymentTypeID = ?"), {f.types[0]}).toString();
        QVERIFY(msgbox::script::prompts().contains(QStringLiteral("The payment ") + type
                                                   + QStringLiteral(" has been assigned to invoice # 1004.  You cannot delete a payment "
                                                                    "that has already been added to an invoice.")));
        // Counted after Cancel as well, so both payments are still stored.
        QCOMPARE(f.count(QStringLiteral("PaymentSchedule")), 2);
    }

    void missingBudgetIsCreatedAndCancelRemovesIt()
    {
        Worksheets f;
        const qint32 cake = f.category(QStringLiteral("Cake"));
        // The event type's default items are what a newly created worksheet is filled with; this
        // one gives the new budget its single row.
        f.defaultItem(f.defaultCategory(f.typeID, cake, false), QStringLiteral("Tiers"), 3);
        // Cake has a budget line but no worksheet at all, so opening its budget makes the editor
        // create one.
        f.line(cake, false);
        int items = -1;
        whenShown<frmQuote>([&](frmQuote &d) {
            items = d.vsfItems->rowCount();
            d.cmdButtons[3]->click();
        });
        // Counted before Edit() runs, so the comparison at the end shows that the new worksheet
        // was rolled back by Cancel.
        const qint64 sheets = f.count(QStringLiteral("VendorAssignments"));
        QVERIFY(!f.edit(cake, QStringLiteral("Cake"), QStringLiteral("Budget")));
        QCOMPARE(items, 1);
        // The handler saw one item, so the worksheet did exist while the dialog was open and
        // disappeared with the cancelled transaction.
        QCOMPARE(f.count(QStringLiteral("VendorAssignments")), sheets);
    }

    // A payment whose type the setup list lost still counts in the schedule:
    // listed first without a name, so the final row's remainder leaves it out.
    void paymentOfADeletedTypeStaysInTheSchedule()
    {
        Worksheets f;
        f.payment(f.quote, f.types[0], QStringLiteral("250"), QDate());
        const qint64 orphan = f.payment(f.quote, f.types[1], QStringLiteral("150"), QDate());
        // A later type than the other two, so this payment is the final one and takes the
        // remainder.
        const qint64 last = f.payment(f.quote, f.types[4], QStringLiteral("0"), QDate());
        // Removes the type from the setup list while the payment that uses it stays.
        SetupStore(*f.db).deletePaymentType(f.types[1]);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM DefPaymentSchedule WHERE PaymentTypeID = ?"), {f.types[1]}).toInt(), 0);
        QStringList types, amounts;
        bool orphanDeletable = false;
        whenShown<frmQuote>([&](frmQuote &d) {
            controls::Grid &g = *d.vsfPaymentSchedule;
            for (int row = 0; row < g.rowCount(); ++row) {
                types << g.text(row, g.colIndex(QStringLiteral("PaymentTypeID")));
                amounts << g.text(row, g.colIndex(QStringLiteral("Amount")));
            }
            // Row 0 is current when the dialog opens, so selecting it at once would change
            // nothing. Going to the final row first makes the button's state be worked out anew
            // for the orphan.
            g.setCurrentCell(2, g.colIndex(QStringLiteral("Amount")));
            g.setCurrentCell(0, g.colIndex(QStringLiteral("Amount")));
            orphanDeletable = d.cmdPayment[1]->isEnabled();
            d.cmdButtons[2]->click();
        });
        QVERIFY(f.edit(f.venue, QStringLiteral("Venue"), QStringLiteral("Payments")));
        const auto type = [&](int i) {
            return f.scalar(QStringLiteral("SELECT PaymentType FROM DefPaymentSchedule WHERE PaymentTypeID = ?"), {f.types[i]}).toString();
        };
        const auto cur = [](const char *a) { return controls::CurrencyField::format(money(a)); };
        // The payment without a type name comes first, followed by the others in schedule order.
        QCOMPARE(types, (QStringList{QString(), type(0), type(4)}));
        // The final row gets 1000 - 150 - 250 = 600. Had the orphan been left out of the sum, it
        // would show 750 and the schedule would add up to too much.
        QCOMPARE(amounts, (QStringList{cur("150"), cur("250"), cur("600")}));
        QVERIFY(orphanDeletable);
        // The stored amounts are checked as well: saving must write the remainder and leave the
        // orphan as it was.
        QCOMPARE(f.scalar(QStringLiteral("SELECT Amount FROM PaymentSchedule WHERE PaymentID = ?"), {last}).value<Currency>(), money("600"));
        QCOMPARE(f.scalar(QStringLiteral("SELECT Amount FROM PaymentSchedule WHERE PaymentID = ?"), {orphan}).value<Currency>(), money("150"));
    }

    // A category without a professional whose actual worksheet is missing:
    // the editor creates it with the event type's default items, inside its
    // transaction, so Cancel leaves nothing behind.
    void missingActualIsCreated_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("save");
        QTest::newRow("actual, cancelled") << QStringLiteral("Actual") << false;
        QTest::newRow("actual, saved") << QStringLiteral("Actual") << true;
        // Without a professional there is no payment schedule, so the Payments key leads to the
        // same actual worksheet as the Actual key.
        QTest::newRow("payments, saved") << QStringLiteral("Payments") << true;
    }
    void missingActualIsCreated()
    {
        QFETCH(QString, key);
        QFETCH(bool, save);
        Worksheets f;
        const qint32 cake = f.category(QStringLiteral("Cake"));
        f.defaultItem(f.defaultCategory(f.typeID, cake, false), QStringLiteral("Tiers"), 3);
        f.line(cake, false);
        // Cake gets its budget worksheet but no actual one, which is the gap the editor has to
        // fill.
        f.worksheet(cake, 0);
        QString title;
        QStringList items;
        int tab = -1;
        whenShown<frmQuote>([&](frmQuote &d) {
            title = d.windowTitle();
            tab = d.tabQuote->currentIndex();
            for (int row = 0; row < d.vsfItems->rowCount(); ++row)
                items << d.vsfItems->text(row, d.vsfItems->colIndex(QStringLiteral("Item")));
            // One handler serves both endings: button 2 saves, button 3 cancels.
            d.cmdButtons[save ? 2 : 3]->click();
        });
        QCOMPARE(f.edit(cake, QStringLiteral("Cake"), key), save);
        // The worksheet is created without asking or warning; the joined messages show up if that
        // ever fails.
        QVERIFY2(msgbox::script::prompts().isEmpty(), qPrintable(msgbox::script::prompts().join(u'\n')));
        QCOMPARE(title, QStringLiteral("Actual Costs for Cake"));
        QCOMPARE(tab, 0);
        QCOMPARE(items, QStringList{QStringLiteral("Tiers")});
        const QString actuals = QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE CategoryID = ? AND WorkSheetType = 1");
        // Saved, the new worksheet is there once; cancelled, it has gone with the transaction.
        QCOMPARE(f.scalar(actuals, {cake}).toInt(), save ? 1 : 0);
        // No transaction may stay open after either ending, or later writes would end up inside
        // it.
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    void closeBoxAsksOnlyAfterChanges()
    {
        Worksheets f;
        // Nothing was touched, so the close box acts as Cancel and no question comes up.
        whenShown<frmQuote>([&](frmQuote &d) { d.close(); });
        QVERIFY(!f.edit(f.music, QStringLiteral("Music"), QStringLiteral("Budget")));
        QVERIFY(msgbox::script::prompts().isEmpty());

        whenShown<frmQuote>([&](frmQuote &d) {
            d.tabQuote->setCurrentIndex(0);
            d.dblTax->setText(QStringLiteral("10"));
            // Queued before close(), which asks whether to save because the tax rate was changed.
            msgbox::script::answer(vbYes);
            d.close();
        });
        // Yes to the question counts as a save, so Edit() returns true just as it does after the
        // save button.
        QVERIFY(f.edit(f.music, QStringLiteral("Music"), QStringLiteral("Budget")));
        QCOMPARE(msgbox::script::prompts(), (QStringList{frmQuote::SaveQuestion}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT Tax FROM VendorAssignments WHERE VendorAssignmentID = ?"), {f.budget}).toDouble(), 10.0);
    }

    void actualWithoutChosenQuoteWarns()
    {
        Worksheets f;
        f.db->Execute(QStringLiteral("UPDATE VendorAssignments SET Selected = 0"));
        // No handler is registered, as no dialog is expected: without a chosen quote Venue has no
        // worksheet to show as actual, so Edit() gives the message and returns false.
        QVERIFY(!f.edit(f.venue, QStringLiteral("Venue"), QStringLiteral("Actual")));
        QCOMPARE(msgbox::script::prompts(), (QStringList{frmQuote::NoSelectedQuoteText.arg(QStringLiteral("Venue"))}));
        // The early way out must also leave no transaction open.
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    void savingAQuoteThatIsNotChosenLeavesTheMasterBudget()
    {
        Worksheets f;
        f.db->Execute(QStringLiteral("UPDATE VendorAssignments SET Selected = 0"));
        whenShown<frmQuote>([&](frmQuote &d) { d.cmdButtons[2]->click(); });
        // Saving the quote itself succeeds, so the result is true even though the budget line does
        // not change.
        QVERIFY(f.edit(f.venue, QStringLiteral("Venue"), QString(), f.quote));
        // The quote's 1000 must not reach the line while the quote is not the chosen one.
        QCOMPARE(f.lineMoney("Actual", f.venue), Currency());
        // The same save is repeated with the quote chosen, so the choice alone accounts for the
        // different result.
        f.db->Execute(QStringLiteral("UPDATE VendorAssignments SET Selected = -1"));
        whenShown<frmQuote>([&](frmQuote &d) { d.cmdButtons[2]->click(); });
        QVERIFY(f.edit(f.venue, QStringLiteral("Venue"), QString(), f.quote));
        QCOMPARE(f.lineMoney("Actual", f.venue), worksheetMoney("1000"));
    }
};

CELEBRIX_TEST_CLASS(WorksheetEditorTest)
#include "tst_WorksheetEditor.moc"
