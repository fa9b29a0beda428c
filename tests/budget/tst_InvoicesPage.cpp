/*
 * Tests the page that lists invoices, for one event or for all, inside a fake host that records
 * which tools the page enables. Each test builds an Invoices fixture, opens the page through
 * open() and works on its grid by mouse, by cell editing or by the page's commands. The checks
 * then compare the grid with the tables, because a change to an invoice must also reach the items,
 * payments and category totals behind it. Add opens the modal invoice editor, so its handler is
 * registered before the call.
 */
#include "BudgetFixture.h"
#include "FakeHost.h"
#include "TestRegistry.h"
#include "controls/FloatingEditor.h"
#include "controls/Grid.h"
#include "ModalHelper.h"
#include "budget/frmEventInvoices.h"
#include "budget/frmInvoiceDetails.h"
#include "msgbox.h"
#include "settings.h"
#include "appinfo.h"
#include "events/EventReports.h"
#include "reportslib/Report.h"
#include "reportslib/ReportPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Invoices of two active events and of a cancelled one; the first invoice
// bills an item of an actual worksheet and a payment of a chosen quote.
struct Invoices : BudgetFixture
{
    // Members are destroyed in reverse order, so the page, declared last, goes before the host and
    // settings it works with. Keep it below them.
    testsupport::TempSettings settings;
    FakeHost host;
    qint32 other = event(QStringLiteral("Autumn Fair"));
    qint32 cancelled = event(QStringLiteral("Zoo Night"));
    qint32 music = category(QStringLiteral("Music"));
    qint32 venue = category(QStringLiteral("Venue"));
    qint32 musicLine = line(music, false);
    qint32 venueLine = line(venue, true);
    qint32 actual = worksheet(music, 1);
    qint32 quote = worksheet(venue, 2, vendor(QStringLiteral("Grand Hall")), 0, 0, true);
    qint32 first = invoice(eventID, 1001);
    qint32 second = invoice(eventID, 1002);
    qint32 elsewhere = invoice(other, 1003);
    qint32 gone = invoice(cancelled, 1004);
    // The first invoice bills 200 for the band and 300 for the deposit, 500 in all. The two lie in
    // different categories, so a test can see that each category gets its own share.
    qint64 band = item(actual, QStringLiteral("Band"), QStringLiteral("200"), 1, false, false, first);
    qint64 deposit = payment(quote, 1, QStringLiteral("300"), QDate(2026, 5, 1), first);
    std::unique_ptr<frmEventInvoices> page;

    Invoices()
    {
        // Status 4 takes the third event out of the list of all events; its invoice 1004 stays in
        // the table and still counts in plain queries.
        db->Execute(QStringLiteral("UPDATE Events SET EventStatusID = 4 WHERE EventID = ?"), {cancelled});
        // A set flag is stored as -1, not 1. The second invoice starts as paid, which gives the
        // unpaid filter something to hide.
        db->Execute(QStringLiteral("UPDATE Invoices SET PaymentReceived = -1 WHERE InvoiceID = ?"), {second});
    }
    // Event 0 lists the invoices of all events. Each call makes a new page but keeps the host and
    // the settings, so a second call shows what a page takes over from the one before. A failed
    // check in here leaves only this function and not the test that called it.
    void open(qint32 event, const QString &name = {})
    {
        page = std::make_unique<frmEventInvoices>(host);
        page->resize(1200, 400);
        page->Display({event, name});
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // The reference belongs to the current page, so do not keep it across another call of open().
    controls::Grid &grid() const { return *page->vsfInvoices; }
    // Looks a column up by key because positions differ between the two lists: the event column
    // exists only in the list of all events. A key that is absent gives -1.
    int col(const char *key) const { return grid().colIndex(QString::fromLatin1(key)); }
    QStringList numbers() const
    {
        QStringList n;
        for (int row = 0; row < grid().rowCount(); ++row)
            n << grid().text(row, col("InvoiceNumber"));
        return n;
    }
    QVariant value(const QString &sql, qint64 id) const { return scalar(sql, {id}); }
};

} // namespace

class InvoicesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void oneEventAndAllEvents()
    {
        Invoices f;
        // A page shown before may have left Add disabled; one event's list offers it.
        f.host.DisableTool(QStringLiteral("btnAdd"));
        f.open(f.eventID, QStringLiteral("Spring Ball"));
        QVERIFY(f.host.isEnabled(QStringLiteral("btnAdd")));
        QCOMPARE(f.page->lblHeader->text(), QStringLiteral("Invoices for Spring Ball"));
        QCOMPARE(f.numbers(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
        QCOMPARE(f.col("EventName"), -1);
        // The host adds to its list of masks with every page, so the last entry is the one of the
        // page just opened.
        QCOMPARE(f.host.masks.last(), 138);
        QCOMPARE(f.host.toolTips.value(QStringLiteral("btnAdd")), QStringLiteral("Create an Invoice"));
        QVERIFY(f.host.isEnabled(QStringLiteral("btnDelete")));

        f.open(0);
        QCOMPARE(f.page->lblHeader->text(), QStringLiteral("Invoices"));
        QCOMPARE(f.host.masks.last(), 136);
        QVERIFY(f.col("EventName") > 0);
        // Autumn Fair comes before Spring Ball, so 1003 stands ahead of 1001 and 1002. Invoice
        // 1004 is missing because its event is cancelled.
        QCOMPARE(f.numbers(), (QStringList{QStringLiteral("1003"), QStringLiteral("1001"), QStringLiteral("1002")}));
        // The four payment columns alone are editable.
        QVERIFY(f.grid().cellBackColor(0, f.col("DueDate")) != f.grid().cellBackColor(0, f.col("PaymentReceived")));
    }

    void unpaidFilterIsKept()
    {
        Invoices f;
        f.open(f.eventID, QStringLiteral("Spring Ball"));
        // Of the event's two invoices 1002 is paid, so 1001 alone remains.
        f.page->chkShowNotPaid->click();
        QCOMPARE(f.numbers(), (QStringList{QStringLiteral("1001")}));
        QCOMPARE(GetSetting(appinfo::SettingsName(), QStringLiteral("Options"), frmEventInvoices::UnpaidSetting), QStringLiteral("1"));
        // A new page has to read the setting back, tick the box and apply the filter to the other
        // list too.
        f.open(0);
        QVERIFY(f.page->chkShowNotPaid->isChecked());
        QCOMPARE(f.numbers(), (QStringList{QStringLiteral("1003"), QStringLiteral("1001")}));
        // A value the page never writes shows every invoice.
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), frmEventInvoices::UnpaidSetting, QStringLiteral("yes"));
        // With "yes" in the setting the filter is off, and the paid invoice 1002 is back beside
        // 1003 and 1001.
        f.open(0);
        QCOMPARE(f.numbers().size(), 3);
    }

    void paidIsCarriedAndRolledUp()
    {
        Invoices f;
        f.open(f.eventID, QStringLiteral("Spring Ball"));
        controls::Grid &g = f.grid();
        const QRect cell = g.cellRect(0, f.col("PaymentReceived"));
        // The cell's rectangle is in the grid's coordinates while the click goes to its viewport,
        // so the point is converted. One click on the cell is enough to toggle the flag.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.viewport()->mapFrom(&g, cell.center()));
        QCOMPARE(f.value(QStringLiteral("SELECT PaymentReceived FROM Invoices WHERE InvoiceID = ?"), f.first).toInt(), -1);
        QCOMPARE(f.value(QStringLiteral("SELECT Purchased FROM Items WHERE ItemID = ?"), f.band).toInt(), -1);
        QCOMPARE(f.value(QStringLiteral("SELECT Paid FROM PaymentSchedule WHERE PaymentID = ?"), f.deposit).toInt(), -1);
        // Marking the invoice paid adds the band's 200 to Music and the deposit's 300 to Venue.
        // Each category gets only what it has on the invoice.
        QCOMPARE(f.value(QStringLiteral("SELECT PaymentsMade FROM SPCategories WHERE CategoryID = ?"), f.music).value<Currency>(),
                 BudgetFixture::money(QStringLiteral("200")));
        QCOMPARE(f.value(QStringLiteral("SELECT PaymentsMade FROM SPCategories WHERE CategoryID = ?"), f.venue).value<Currency>(),
                 BudgetFixture::money(QStringLiteral("300")));
        // Ticking "paid" must not fill in a date of payment by itself.
        QVERIFY(f.value(QStringLiteral("SELECT PaymentDate FROM Invoices WHERE InvoiceID = ?"), f.first).isNull());

        // The second click takes everything back: the item is no longer purchased and the
        // category's payments return to zero.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.viewport()->mapFrom(&g, cell.center()));
        QCOMPARE(f.value(QStringLiteral("SELECT Purchased FROM Items WHERE ItemID = ?"), f.band).toInt(), 0);
        QCOMPARE(f.value(QStringLiteral("SELECT PaymentsMade FROM SPCategories WHERE CategoryID = ?"), f.venue).value<Currency>(), Currency());
    }

    void datePaidAndMethodAreStored()
    {
        Invoices f;
        f.open(f.eventID, QStringLiteral("Spring Ball"));
        controls::Grid &g = f.grid();
        g.setCurrentCell(0, f.col("PaymentDate"));
        g.startEdit(0, f.col("PaymentDate"));
        // The date is not edited in the grid's own editor but in a separate field the page lays
        // over the cell.
        QVERIFY(f.page->dtmDatePaid->isOpen());
        f.page->dtmDatePaid->field()->setText(QStringLiteral("06/14/2026"));
        // Moving to another cell is what stores the date, both on the invoice and on the payment
        // it bills.
        g.setCurrentCell(0, f.col("PaymentMethod"));
        QCOMPARE(f.value(QStringLiteral("SELECT PaymentDate FROM Invoices WHERE InvoiceID = ?"), f.first).toDate(), QDate(2026, 6, 14));
        QCOMPARE(f.value(QStringLiteral("SELECT PaymentDate FROM PaymentSchedule WHERE PaymentID = ?"), f.deposit).toDate(),
                 QDate(2026, 6, 14));

        g.startEdit(0, f.col("PaymentMethod"));
        auto *editor = g.activeEditor();
        QVERIFY(editor);
        // The text is set through the property and, where the editor has a line edit inside, there
        // as well, so the test does not depend on the editor's exact class.
        editor->setProperty("currentText", QStringLiteral("Wire"));
        if (auto *line = editor->findChild<QLineEdit *>())
            line->setText(QStringLiteral("Wire"));
        QVERIFY(g.commitEditor());
        QCOMPARE(f.value(QStringLiteral("SELECT PaymentMethod FROM Invoices WHERE InvoiceID = ?"), f.first).toString(), QStringLiteral("Wire"));
        // Grey cells are not edited.
        g.startEdit(0, f.col("Amount"));
        QVERIFY(!g.isEditing());
    }

    // A date paid that is no date: the message, nothing stored, the old text
    // in the cell; leaving the cell or Enter keep the field open on it, a
    // scroll puts the old text back and does not happen.
    void datePaidThatIsNoDateIsRefused_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("leaving the cell") << QStringLiteral("leave") << true;
        QTest::newRow("enter") << QStringLiteral("enter") << true;
        QTest::newRow("scroll") << QStringLiteral("scroll") << false;
    }
    void datePaidThatIsNoDateIsRefused()
    {
        QFETCH(QString, how);
        QFETCH(bool, stillOpen);
        Invoices f;
        // Every invoice gets the same date, so the count of four further down shows that no row
        // was changed, the cancelled event's included.
        f.db->Execute(QStringLiteral("UPDATE Invoices SET PaymentDate = ?"), {QDate(2026, 1, 2)});
        f.open(0);
        // The page is made too low for its rows so that the grid can scroll at all. The pending
        // events are processed first, as the scroll range is right only after the new layout.
        f.page->resize(1200, 110);
        QCoreApplication::processEvents();
        controls::Grid &g = f.grid();
        QVERIFY(g.verticalScrollBar()->maximum() > 0);
        const int date = f.col("PaymentDate");
        const QString before = g.text(0, date);
        g.setCurrentCell(0, date);
        g.startEdit(0, date);
        // The date is typed in its own field alone, which has the keyboard.
        QVERIFY(f.page->dtmDatePaid->isOpen());
        QVERIFY(!g.isEditing());
        QVERIFY(f.page->dtmDatePaid->field()->hasFocus());
        // Neither 13 nor 45 can be a month, so the text is no date in whatever order day and month
        // are read.
        f.page->dtmDatePaid->field()->setText(QStringLiteral("13/45/2026"));
        // The answer must be ready before the step that triggers the message, because the box
        // comes up in the middle of that step.
        msgbox::script::answer(vbOK);
        if (how == QStringLiteral("leave"))
            g.setCurrentCell(0, f.col("PaymentMethod"));
        else if (how == QStringLiteral("enter"))
            QTest::keyClick(f.page->dtmDatePaid->field(), Qt::Key_Return);
        else
            g.verticalScrollBar()->setValue(1);
        // Exactly one message may appear, although a refused move also puts the current cell back.
        QCOMPARE(msgbox::script::prompts(), QStringList{QStringLiteral("Invalid data.  Please enter a valid value for this field.")});
        QCOMPARE(msgbox::script::shown().first().buttons, vbExclamation);
        QCOMPARE(f.page->dtmDatePaid->isOpen(), stillOpen);
        QCOMPARE(g.currentColumn(), date);
        // In the scroll case the bar was set to 1 and must be back at 0; in the other two it never
        // moved.
        QCOMPARE(g.verticalScrollBar()->value(), 0);
        QCOMPARE(g.text(0, date), before);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoices WHERE PaymentDate = ?"), {QDate(2026, 1, 2)}).toInt(), 4);
        // The deposit had no date of payment and must not have received one from the refused edit.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM PaymentSchedule WHERE PaymentDate IS NOT NULL")).toInt(), 0);
        if (!stillOpen)
            return;
        // Corrected, it is stored as the cell is left.
        f.page->dtmDatePaid->field()->setText(QStringLiteral("06/14/2026"));
        g.setCurrentCell(0, f.col("PaymentMethod"));
        QVERIFY(!f.page->dtmDatePaid->isOpen());
        // Asks the page which invoice the current row belongs to, since the list of all events
        // starts with an invoice of the other event.
        const qint32 invoice = f.page->currentInvoice();
        QCOMPARE(f.value(QStringLiteral("SELECT PaymentDate FROM Invoices WHERE InvoiceID = ?"), invoice).toDate(), QDate(2026, 6, 14));
    }

    void printInvoiceShowsTheCurrentInvoice()
    {
        std::vector<std::unique_ptr<ReportObject>> shown;
        // The handler takes the report in place of the preview window. It holds a reference to the
        // local list, so it is removed again as soon as the command has run.
        ReportPreview::Set([&shown](std::unique_ptr<ReportObject> report, qint32) { shown.push_back(std::move(report)); });
        Invoices f;
        f.open(0);
        QVERIFY(f.host.isEnabled(QStringLiteral("btnPrint")));
        // Rows carry the invoice's id as 64-bit data, which is why the id is cast before the
        // search. Event name and total in the report must be those of this row.
        f.grid().setCurrentCell(f.grid().findRowByData(qint64(f.first)), f.col("InvoiceNumber"));
        f.page->invoke(QStringLiteral("PrintInvoice"), QStringLiteral("btnPrint"));
        ReportPreview::Set(nullptr);
        QCOMPARE(shown.size(), size_t(1));
        ReportObject &report = *shown.front();
        QCOMPARE(report.Name(), QStringLiteral("rptInvoice"));
        report.Run();
        const QString dump = report.Dump();
        // The expected amount is formatted with the default locale, so the check does not depend
        // on one currency format. The total is the band's 200 plus the deposit's 300.
        const auto printed = [](const char *amount) { return currencyText(BudgetFixture::money(QString::fromLatin1(amount)), QLocale()); };
        for (const QString &line : {QStringLiteral("txtInvoiceNumber: 1001"), QStringLiteral("txtEventName: Spring Ball"),
                                    QStringLiteral("txtTotal: ") + printed("500")})
            QVERIFY2(dump.contains(line), qPrintable(line + QLatin1Char('\n') + dump));
    }

    void addSelectsTheNewInvoiceAndCancelTheFormerOne()
    {
        Invoices f;
        f.open(f.eventID, QStringLiteral("Spring Ball"));
        // Row 1 is invoice 1002. It is chosen instead of the first row so that a list falling back
        // to its top after Cancel would be noticed.
        f.grid().setCurrentCell(1, f.col("InvoiceNumber"));
        whenShown<frmInvoiceDetails>([](frmInvoiceDetails &d) { d.cmdButton[3]->click(); });
        f.page->Add();
        QCOMPARE(f.numbers().size(), 2);
        QCOMPARE(f.page->currentInvoice(), f.second);

        whenShown<frmInvoiceDetails>([](frmInvoiceDetails &d) { d.cmdButton[2]->click(); });
        f.page->Add();
        QCOMPARE(f.numbers().size(), 3);
        // The new invoice's id is not known beforehand, so it is enough that the current one is
        // neither of the two that were there.
        QVERIFY(f.page->currentInvoice() != f.first && f.page->currentInvoice() != f.second);
    }

    void deleteReleasesItemsAndPayments()
    {
        Invoices f;
        f.open(f.eventID, QStringLiteral("Spring Ball"));
        f.grid().setCurrentCell(0, f.col("InvoiceNumber"));
        f.page->Delete();
        // The page's Delete asks nothing itself: no message box may have appeared.
        QVERIFY(msgbox::script::prompts().isEmpty());
        QCOMPARE(f.numbers(), (QStringList{QStringLiteral("1002")}));
        // The item and the payment lose their invoice. A NULL InvoiceID reads as 0 here, so both
        // ways of storing "none" pass.
        QCOMPARE(f.value(QStringLiteral("SELECT InvoiceID FROM Items WHERE ItemID = ?"), f.band).toInt(), 0);
        QCOMPARE(f.value(QStringLiteral("SELECT InvoiceID FROM PaymentSchedule WHERE PaymentID = ?"), f.deposit).toInt(), 0);
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM Invoices WHERE InvoiceID = ?"), f.first).toInt(), 0);
        // Deleting the last invoice leaves the list empty, and the page must then disable the
        // Delete tool in the host.
        f.page->Delete();
        QVERIFY(!f.host.isEnabled(QStringLiteral("btnDelete")));
    }
};

CELEBRIX_TEST_CLASS(InvoicesPageTest)
#include "tst_InvoicesPage.moc"
