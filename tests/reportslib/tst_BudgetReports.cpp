/*
 * Runs the budget, payment, invoice and professional reports against one temporary database and
 * compares what they print with figures worked out by hand. initTestCase fills the database once,
 * giving groups of tests an event of their own, and the tests then share those rows. Each test
 * gets a report from report(), runs it, and reads the result back from the page dump, a workbook
 * or an HTML page. Since the rows are shared, a change to one amount in the fixture can move
 * expected figures in several tests.
 */
#include "BudgetRows.h"
#include "EventRows.h"
#include "Fixtures.h"
#include "ReportDump.h"
#include "SheetCells.h"
#include "TestRegistry.h"
#include "reportslib/Report.h"
#include "reportslib/ReportMoney.h"
#include "reportengine/ReportExport.h"
#include "reportengine/ValueFormat.h"

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>

using reportdump::linesWith;

// The fixture also plants rows that must not be printed: other events' rows, quotes not chosen,
// worksheets of the wrong type. Their amounts would change a list or a total if a report let them
// in, so keep them when editing the setup.
class BudgetReportsTest : public QObject
{
    Q_OBJECT

    testsupport::TempDatabase *m_db = nullptr;
    ado::ConnectionPtr m_cnn;
    // The event of the master budget tests, and the one report() falls back on when no event is
    // given. The other event IDs below keep each report's rows apart, so that adding rows for one
    // test leaves the totals of the others alone.
    qint64 m_event = 0;
    qint64 m_worksheetEvent = 0;
    qint64 m_chosenQuoteEvent = 0;
    qint64 m_paymentEvent = 0;
    // Set by addInvoiceLines: the invoice numbered 2002 of m_paymentEvent. The invoice test
    // selects by this row ID, not by the printed number.
    qint64 m_invoice = 0;
    qint64 m_prosEvent = 0;
    qint64 m_detailEvent = 0;

    // Sets up a report by its catalogue name without running it, so a test can still set further
    // properties, such as InvoiceID, before Run(). An eventID of 0 means m_event.
    std::unique_ptr<ReportObject> report(const QString &name, const QString &where = {}, const QString &orderBy = {}, qint64 eventID = 0)
    {
        auto rpt = Report().GetNewReport(name);
        rpt->SetProperty(QStringLiteral("EventID"), eventID ? eventID : m_event);
        rpt->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
        rpt->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("MM/dd/yyyy"));
        rpt->SetProperty(QStringLiteral("Title"), QStringLiteral("Smith Wedding"));
        // The report is given the connection string, not the connection object, so it has to reach
        // the same temporary database through that text.
        rpt->SetProperty(QStringLiteral("ConnectionString"), m_cnn->ConnectionString());
        // The clauses are passed on exactly as the test wrote them, with or without blanks around
        // them, because how a report copes with such clauses is part of what is tested.
        rpt->SetProperty(QStringLiteral("SQLWhere"), where);
        rpt->SetProperty(QStringLiteral("SQLOrderBy"), orderBy);
        rpt->SetProperty(QStringLiteral("Criteria"), QString());
        rpt->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Financial Summary"));
        return rpt;
    }

    // The report run and written as an HTML page, read back.
    static QString htmlOf(ReportObject &rpt, const QString &folder)
    {
        rpt.Run();
        reportengine::ExportHtml(rpt.Pages(), folder, QStringLiteral("report.htm"));
        QFile file(QDir(folder).filePath(QStringLiteral("report.htm")));
        // A file that cannot be opened gives an empty text; the caller then finds no rows and
        // fails when it compares the figures.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The report run and written as a workbook, read back.
    testsupport::SheetCells spreadsheetOf(ReportObject &rpt)
    {
        rpt.Run();
        // QTemporaryDir removes its folder when this function returns, so the workbook is gone by
        // the time the caller looks at the cells.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.xlsx"));
        reportengine::ExportXlsx(rpt.Pages(), path);
        return testsupport::SheetCells(path);
    }

    // Fills the payment event and then calls the three functions that fill the invoice, the
    // professionals and the detail worksheets. The other event is needed just for a payment that
    // must stay out of the schedule.
    void addPayments(qint64 other)
    {
        using namespace budgetrows;
        m_paymentEvent = eventrows::addEvent(*m_cnn, QStringLiteral("Green Wedding"));
        const qint64 category = addCategory(*m_cnn, QStringLiteral("Zz Payments"));
        const qint64 deposit = addPaymentType(*m_cnn, QStringLiteral("Zz Deposit"));
        const qint64 final = addPaymentType(*m_cnn, QStringLiteral("Zz Final"));
        const qint64 bloom = addQuote(*m_cnn, m_paymentEvent, category, addVendor(*m_cnn, QStringLiteral("Bloom Co")), true);
        const qint64 cakes = addQuote(*m_cnn, m_paymentEvent, category, addVendor(*m_cnn, QStringLiteral("Cakes Inc")), true);
        // This quote is not chosen. Its payment of 50 is due on 1 January, before the others, so
        // it would head the schedule if the report let it in.
        const qint64 sound = addQuote(*m_cnn, m_paymentEvent, category, addVendor(*m_cnn, QStringLiteral("Sound Ltd")), false);
        // Chosen, but at another event, so its payment of 40 tests the filter by event rather than
        // the one by choice.
        const qint64 elsewhere = addQuote(*m_cnn, other, category, addVendor(*m_cnn, QStringLiteral("Far Away")), true);
        // The one payment with a paid date and an invoice: it prints a tick with the day and the
        // invoice number 1001, where the others print an open box and "N / A".
        addPayment(*m_cnn, bloom, {deposit, "200", QDate(2026, 3, 1), QDate(2026, 2, 20), addInvoice(*m_cnn, m_paymentEvent, 1001)});
        // Stored with a third decimal to test rounding: it prints as $300.55, and the total 200 +
        // 300.554 + 75 = 575.554 prints as $575.55.
        addPayment(*m_cnn, bloom, {final, "300.554", QDate(2026, 5, 1)});
        // A payment of zero is not listed. Its due date falls between those of the printed lines,
        // so it would show up in the middle of the expected companies.
        addPayment(*m_cnn, bloom, {final, "0", QDate(2026, 4, 1)});
        addPayment(*m_cnn, cakes, {deposit, "75", QDate(2026, 4, 15)});
        addPayment(*m_cnn, sound, {deposit, "50", QDate(2026, 1, 1)});
        addPayment(*m_cnn, elsewhere, {deposit, "40", QDate(2026, 1, 1)});
        addInvoiceLines(deposit);
        addProfessionals();
        addDetailWorksheets();
    }
    // Two categories with different rates, so that the totals and the rates in their labels can be
    // told apart. Linen comes to 30 + 20 + 10 = 60, with 8% tax on the chairs (2.40) and 15% tip
    // on the napkins (1.50), in all 63.90. Lights comes to 100 with 8.25% tax, in all 108.25.
    void addDetailWorksheets()
    {
        using namespace budgetrows;
        m_detailEvent = eventrows::addEvent(*m_cnn, QStringLiteral("Detail Dinner"));
        const qint64 linen = addCategory(*m_cnn, QStringLiteral("Zz Linen"));
        const qint64 lights = addCategory(*m_cnn, QStringLiteral("Zz Lights"));
        addBudgetCategory(*m_cnn, m_detailEvent, linen, false);
        addBudgetCategory(*m_cnn, m_detailEvent, lights, false);
        const qint64 budget = addWorksheet(*m_cnn, m_detailEvent, linen, 0, 8, 15);
        addItem(*m_cnn, budget, QStringLiteral("Chairs"), 3, "10", true);
        addItem(*m_cnn, budget, QStringLiteral("Tables"), 1, "20");
        addItem(*m_cnn, budget, QStringLiteral("Napkins"), 1, "10", false, true);
        // An actual worksheet of the same category. The report keeps to budget worksheets, so
        // neither this item nor its 999 may appear.
        addItem(*m_cnn, addWorksheet(*m_cnn, m_detailEvent, linen, 1, 8, 15), QStringLiteral("Extra"), 1, "999", true);
        const qint64 lamps = addWorksheet(*m_cnn, m_detailEvent, lights, 0, 8.25);
        addItem(*m_cnn, lamps, QStringLiteral("Lamp"), 1, "100", true);
        m_cnn->Execute(QStringLiteral("INSERT INTO EventRoles (EventTypeID, Role) VALUES (1, 'Zz Bride')"));
        // LastInsertID() is read while the arguments are built, so it is still the ID of the role
        // inserted just above. An insert placed between the two statements would put a different
        // ID into PaidBy.
        m_cnn->Execute(QStringLiteral("UPDATE Items SET PaidBy = ? WHERE VendorAssignmentID = ?"), {m_cnn->LastInsertID(), lamps});
    }
    // Music needs a professional and food does not, and the report lists just the categories that
    // do. So Food Inc is left out although its quote is chosen, while Beat Co is listed although
    // its quote is not.
    void addProfessionals()
    {
        using namespace budgetrows;
        m_prosEvent = eventrows::addEvent(*m_cnn, QStringLiteral("Pros Party"));
        const qint64 music = addCategory(*m_cnn, QStringLiteral("Zz Music"));
        const qint64 food = addCategory(*m_cnn, QStringLiteral("Zz Food"));
        addBudgetCategory(*m_cnn, m_prosEvent, music, true);
        addBudgetCategory(*m_cnn, m_prosEvent, food, false);
        const qint64 acme = addVendor(*m_cnn, QStringLiteral("Acme Music"));
        const qint64 beat = addVendor(*m_cnn, QStringLiteral("Beat Co"));
        // Beat Co's quote names no contact, so the report falls back on these two numbers of the
        // company itself, "555-1000 (W)    555-1001 (F)".
        m_cnn->Execute(QStringLiteral("UPDATE Vendors SET MainBusinessLine = '555-1000', MainFaxLine = '555-1001' WHERE VendorID = ?"), {beat});
        // The vendor's ID is put in front of the given values, so a caller passes exactly eight of
        // them, in the order of the columns from JobTitle to Pager, with an empty QVariant where
        // one is missing.
        auto contact = [this](qint64 vendor, const QVariantList &values) {
            m_cnn->Execute(QStringLiteral("INSERT INTO VendorContacts (VendorID, JobTitle, Title, FirstName, LastName, Phone, Fax, Mobile, Pager) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           QVariantList{vendor} + values);
            return m_cnn->LastInsertID();
        };
        // Ann has every field and prints in full, her four numbers on two lines. Bob lacks a job
        // title, a phone and a mobile, so he prints as "Name:Bob Ray" with just "F2 (F)    P2
        // (P)", leaving no gaps for the missing numbers.
        const qint64 ann = contact(acme, {"Florist", "Ms.", "Ann", "Lee", "1", "2", "3", "4"});
        const qint64 bob = contact(acme, {QVariant(), QVariant(), "Bob", "Ray", QVariant(), "F2", QVariant(), "P2"});
        const qint64 chosen = addQuote(*m_cnn, m_prosEvent, music, acme, true);
        // addQuote has no arguments for contacts, so they are set afterwards. Both contacts must
        // already be inserted, as their IDs go in here.
        m_cnn->Execute(QStringLiteral("UPDATE VendorAssignments SET PrimaryContactID = ?, SecondaryContactID = ? WHERE VendorAssignmentID = ?"),
                       {ann, bob, chosen});
        addQuote(*m_cnn, m_prosEvent, music, beat, false);
        addQuote(*m_cnn, m_prosEvent, food, addVendor(*m_cnn, QStringLiteral("Food Inc")), true);
    }
    // An invoice of the payment event with two items of its actual worksheet
    // and one payment of a quote, beside rows that carry its id and never print.
    void addInvoiceLines(qint64 deposit)
    {
        using namespace budgetrows;
        const qint64 category = addCategory(*m_cnn, QStringLiteral("Zz Decor"));
        addBudgetCategory(*m_cnn, m_paymentEvent, category, false);
        // Not chosen, which keeps its payment of 100 out of the payment schedule; the invoice
        // prints that payment all the same, because the payment carries the invoice's ID.
        const qint64 quote = addQuote(*m_cnn, m_paymentEvent, category, addVendor(*m_cnn, QStringLiteral("Decor Co")), false);
        m_invoice = addInvoice(*m_cnn, m_paymentEvent, 2002, QVariant(), QStringLiteral("1 Main St"));
        // The rates of 8% and 15% apply only to items flagged for them. Each invoiced item is 2 x
        // 10 = 20: the bouquet with tax prints 21.60, the ribbon with neither 20.00, and the vase
        // with both 20 + 1.60 + 3.00 = 24.60, the tip being taken on the price before tax.
        const qint64 actual = addWorksheet(*m_cnn, m_paymentEvent, category, 1, 8, 15);
        addItem(*m_cnn, actual, QStringLiteral("Bouquet"), 2, "10", true, false, m_invoice, QStringLiteral("Roses"));
        addItem(*m_cnn, actual, QStringLiteral("Vase"), 2, "10", true, true, m_invoice);
        addItem(*m_cnn, actual, QStringLiteral("Ribbon"), 2, "10", false, false, m_invoice);
        // Without an invoice ID this item stays off the invoice, though it is on the same
        // worksheet as the printed ones.
        addItem(*m_cnn, actual, QStringLiteral("Not invoiced"), 1, "99");
        // This one does carry the invoice's ID but sits on a budget worksheet, so it must not
        // print either.
        addItem(*m_cnn, addWorksheet(*m_cnn, m_paymentEvent, category, 0), QStringLiteral("Budgeted"), 1, "99", false, false, m_invoice);
        addPayment(*m_cnn, quote, {deposit, "100", QDate(2026, 6, 1), {}, m_invoice});
        const qint64 me = addVendor(*m_cnn, QStringLiteral("Planners Ltd"));
        // The city is left out on purpose: the company block then has to read "NY  10001" on its
        // last line, with no stray comma before the state.
        m_cnn->Execute(QStringLiteral("UPDATE Vendors SET MyCompany = -1, Address = '9 High St', State = 'NY', PostalCode = '10001' WHERE VendorID = ?"),
                       {me});
        // Width and height differ, so the "picture 8x4" expected in the dump would also show the
        // two being swapped.
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        m_cnn->Execute(QStringLiteral("INSERT INTO ImageLibrary (VendorID, ImageBLOB) VALUES (?, ?)"), {me, png});
    }

    // Builds two events for the budget summary with the same band, one where no quote is chosen
    // and one where the second quote is. In a category that needs a professional the actual cost
    // comes from the chosen quote; in the others it comes from the actual worksheet.
    void addWorksheets(qint64 other)
    {
        using namespace budgetrows;
        m_worksheetEvent = eventrows::addEvent(*m_cnn, QStringLiteral("Brown Gala"));
        const qint64 flowers = addCategory(*m_cnn, QStringLiteral("Zz Flowers"));
        const qint64 band = addCategory(*m_cnn, QStringLiteral("Zz Band"));
        const qint64 cake = addCategory(*m_cnn, QStringLiteral("Zz Cake"));
        addBudgetCategory(*m_cnn, m_worksheetEvent, flowers, false);
        addBudgetCategory(*m_cnn, m_worksheetEvent, band, true);
        addBudgetCategory(*m_cnn, m_worksheetEvent, cake, false);
        addItem(*m_cnn, addWorksheet(*m_cnn, m_worksheetEvent, flowers, 0), QStringLiteral("Bouquets"), 1, "100");
        // Two at 50 with 8% tax make 108.00, against a budget of 100, so flowers is the one
        // category over budget.
        addItem(*m_cnn, addWorksheet(*m_cnn, m_worksheetEvent, flowers, 1, 8), QStringLiteral("Bouquets"), 2, "50", true);
        addItem(*m_cnn, addWorksheet(*m_cnn, m_worksheetEvent, band, 0), QStringLiteral("Band"), 1, "500");
        // The band needs a professional, so this actual worksheet does not count; its 999 would be
        // plain to see in the totals if it did.
        addItem(*m_cnn, addWorksheet(*m_cnn, m_worksheetEvent, band, 1), QStringLiteral("Band"), 1, "999");
        // Rates are 5% tax and 10% tip, but the set is flagged for tip alone: 300 + 30 + 0.0123 =
        // 330.0123. The quote is not chosen here, so at this event the band's actual cost prints
        // as $0.00.
        const qint64 quote = addWorksheet(*m_cnn, m_worksheetEvent, band, 2, 5, 10);
        addItem(*m_cnn, quote, QStringLiteral("Set"), 1, "300", false, true);
        addItem(*m_cnn, quote, QStringLiteral("Sound"), 1, "0.0123");
        addItem(*m_cnn, addWorksheet(*m_cnn, m_worksheetEvent, band, 2), QStringLiteral("Set"), 1, "200");
        addItem(*m_cnn, addWorksheet(*m_cnn, m_worksheetEvent, cake, 0), QStringLiteral("Cake"), 1, "75.50");
        // Another event's worksheet of the same category counts nowhere.
        addItem(*m_cnn, addWorksheet(*m_cnn, other, flowers, 0), QStringLiteral("Bouquets"), 1, "7");

        // The same band at another event, where the second quote is chosen.
        m_chosenQuoteEvent = eventrows::addEvent(*m_cnn, QStringLiteral("Blue Gala"));
        addBudgetCategory(*m_cnn, m_chosenQuoteEvent, band, true);
        addItem(*m_cnn, addWorksheet(*m_cnn, m_chosenQuoteEvent, band, 0), QStringLiteral("Band"), 1, "500");
        addItem(*m_cnn, addWorksheet(*m_cnn, m_chosenQuoteEvent, band, 1), QStringLiteral("Band"), 1, "999");
        // The quote that is not chosen goes in first, so a report that took the first quote it met
        // would print 200 instead of 330.01.
        addItem(*m_cnn, addWorksheet(*m_cnn, m_chosenQuoteEvent, band, 2), QStringLiteral("Set"), 1, "200");
        const qint64 chosen = addWorksheet(*m_cnn, m_chosenQuoteEvent, band, 2, 5, 10);
        addItem(*m_cnn, chosen, QStringLiteral("Set"), 1, "300", false, true);
        addItem(*m_cnn, chosen, QStringLiteral("Sound"), 1, "0.0123");
        // addWorksheet does not set Selected, so the choice is written here, as -1 for true.
        m_cnn->Execute(QStringLiteral("UPDATE VendorAssignments SET Selected = -1 WHERE VendorAssignmentID = ?"), {chosen});
    }

private slots:
    void initTestCase()
    {
        // The expected texts have the dollar sign and comma grouping of US English, so the default
        // locale is set before any report is run.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_db = new testsupport::TempDatabase;
        m_cnn = m_db->open();
        using budgetrows::addBudgetLine;
        using budgetrows::addCategory;
        m_event = eventrows::addEvent(*m_cnn, QStringLiteral("Smith Wedding"));
        const qint64 other = eventrows::addEvent(*m_cnn, QStringLiteral("Jones Party"));
        // The four texts are the suggested amount, the budget, the actual cost and the payments
        // made, in the order of the fields of Figures.
        addBudgetLine(*m_cnn, m_event, addCategory(*m_cnn, QStringLiteral("Zz Over")), {"900", "1000", "1200", "500"});
        addBudgetLine(*m_cnn, m_event, addCategory(*m_cnn, QStringLiteral("Zz Under")), {"0", "1000", "800", "0"});
        // The empty text stores Null for the actual amount, which is not the same as 0: the line
        // must leave its actual, balance and over/under blank.
        addBudgetLine(*m_cnn, m_event, addCategory(*m_cnn, QStringLiteral("Zz Open")), {"0", "300", "", "100"});
        // Amounts with three decimals, chosen so that working from printed amounts and from stored
        // ones gives different results.
        addBudgetLine(*m_cnn, m_event, addCategory(*m_cnn, QStringLiteral("Zz Cents")), {"0", "10.004", "10.126", "0"});
        addBudgetLine(*m_cnn, other, addCategory(*m_cnn, QStringLiteral("Zz Elsewhere")), {"5", "5", "5", "5"});
        addWorksheets(other);
        addPayments(other);
    }
    void cleanupTestCase()
    {
        // The connection is released before the database it was opened on is deleted. The default
        // locale belongs to the whole process, so it is put back to C for whatever runs after this
        // class.
        m_cnn.reset();
        delete m_db;
        QLocale::setDefault(QLocale::c());
    }

    // The difference is a minus b, worked out on printed texts and given back as one. A negative
    // result stands in parentheses, and when either side is blank or cannot be read the result is
    // blank rather than zero.
    void moneyTextsReadBack_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("difference");
        QTest::newRow("over") << "$1,200.00" << "$1,000.00" << "$200.00";
        QTest::newRow("under is negative") << "$800.00" << "$1,000.00" << "($200.00)";
        QTest::newRow("blank is blank") << "" << "$1.00" << "";
        QTest::newRow("unreadable is blank") << "$1.00" << "n/a" << "";
    }
    void moneyTextsReadBack()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, difference);
        QCOMPARE(ReportMoney::Difference(a, b), difference);
    }

    void masterBudgetLinesFromPrintedAmounts()
    {
        // A catalogue filter and sort order do not change the report.
        auto rpt = report(QStringLiteral("Master Budget Summary"), QStringLiteral(" Where 1 = 0 "), QStringLiteral(" ORDER BY Actual DESC"));
        QCOMPARE(rpt->Name(), QStringLiteral("rptMasterBudget"));
        rpt->Run();
        const QString dump = rpt->Dump();
        // Sorted by name, not in the order of insertion, which was Over, Under, Open, Cents. The
        // lists below follow the same order of lines.
        QCOMPARE(linesWith(dump, QStringLiteral("txtCategory")), (QStringList{"Zz Cents", "Zz Open", "Zz Over", "Zz Under"}));
        QCOMPARE(linesWith(dump, QStringLiteral("cncTallyo")), (QStringList{"$0.00", "$0.00", "$900.00", "$0.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("cncBudget")), (QStringList{"$10.00", "$300.00", "$1,000.00", "$1,000.00"}));
        // The stored 10.126 prints as $10.13, and the Null amount of Zz Open leaves an empty text
        // in its place, so the list still has four entries.
        QCOMPARE(linesWith(dump, QStringLiteral("cncActual")), (QStringList{"$10.13", "", "$1,200.00", "$800.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("cncPayments")), (QStringList{"$0.00", "$100.00", "$500.00", "$0.00"}));
        // 10.13 - 10.00 as printed, not 10.126 - 10.004; blank without an actual amount.
        QCOMPARE(linesWith(dump, QStringLiteral("cncBalance")), (QStringList{"$10.13", "", "$700.00", "$800.00"}));
        // Actual minus budget, so an overrun is positive: 1,200 - 1,000 gives $200.00. For Zz
        // Cents the stored amounts would give 0.122 and print $0.12, whereas the printed ones give
        // $0.13.
        QCOMPARE(linesWith(dump, QStringLiteral("cncOverUnder")), (QStringList{"$0.13", "", "$200.00", "($200.00)"}));
        // Totals: exact sums of the stored amounts, balance and over/under from the printed totals.
        QCOMPARE(linesWith(dump, QStringLiteral("cncTallyoTtl")), QStringList{"$900.00"});
        // 10.004 + 300 + 1,000 + 1,000 = 2,310.004, rounded once after adding.
        QCOMPARE(linesWith(dump, QStringLiteral("cncBudgetTtl")), QStringList{"$2,310.00"});
        QCOMPARE(linesWith(dump, QStringLiteral("cncActualTtl")), QStringList{"$2,010.13"});
        QCOMPARE(linesWith(dump, QStringLiteral("cncPaymentsTtl")), QStringList{"$600.00"});
        QCOMPARE(linesWith(dump, QStringLiteral("cncBalanceTtl")), QStringList{"$1,410.13"});
        // The printed totals 2,010.13 - 2,310.00. Adding up the over/under column instead would
        // give 0.13 + 200 - 200 = 0.13, because the line without an actual amount is blank there.
        QCOMPARE(linesWith(dump, QStringLiteral("cncOverUnderTtl")), QStringList{"($299.87)"});
        QCOMPARE(linesWith(dump, QStringLiteral("lblTotal")), QStringList{"Totals:"});
        QCOMPARE(linesWith(dump, QStringLiteral("lblReportName")), QStringList{"Financial Summary"});
        QCOMPARE(linesWith(dump, QStringLiteral("lblTitle")), QStringList{"Smith Wedding"});
    }

    // Here over/under is budget minus actual, the reverse of the master budget: flowers with a
    // budget of 100 and a cost of 108 gives ($8.00), and the band with no cost yet gives $500.00.
    void budgetSummaryFromWorksheetItems_data()
    {
        QTest::addColumn<qint64>("event");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("budget");
        QTest::addColumn<QStringList>("actual");
        QTest::addColumn<QStringList>("overUnder");
        QTest::addColumn<QStringList>("totals");
        // No quote of the band is chosen: it has no actual cost yet, whatever its actual worksheet holds.
        QTest::newRow("all") << m_worksheetEvent << QString() << QStringList{"Zz Band", "Zz Cake", "Zz Flowers"}
                             << QStringList{"$500.00", "$75.50", "$100.00"} << QStringList{"$0.00", "$0.00", "$108.00"}
                             << QStringList{"$500.00", "$75.50", "($8.00)"} << QStringList{"$675.50", "$108.00", "$567.50"};
        // The filter also has to reach the totals, which cover the one remaining category and not
        // the whole event.
        QTest::newRow("one category") << m_worksheetEvent << QStringLiteral(" Where BUDGET_REPORT.Category = 'Zz Flowers' ")
                                      << QStringList{"Zz Flowers"} << QStringList{"$100.00"} << QStringList{"$108.00"}
                                      << QStringList{"($8.00)"} << QStringList{"$100.00", "$108.00", "($8.00)"};
        // The chosen quote with its tip (330.0123), not the other one as well.
        QTest::newRow("one of two quotes chosen") << m_chosenQuoteEvent << QString() << QStringList{"Zz Band"} << QStringList{"$500.00"}
                                                  << QStringList{"$330.01"} << QStringList{"$169.99"}
                                                  << QStringList{"$500.00", "$330.01", "$169.99"};
    }
    void budgetSummaryFromWorksheetItems()
    {
        QFETCH(qint64, event);
        QFETCH(QString, where);
        auto rpt = report(QStringLiteral("Budget Summary"), where, QString(), event);
        QCOMPARE(rpt->Name(), QStringLiteral("rptBudgetSummary"));
        rpt->Run();
        const QString dump = rpt->Dump();
        QTEST(linesWith(dump, QStringLiteral("txtCategory")), "categories");
        QTEST(linesWith(dump, QStringLiteral("cncBudget")), "budget");
        QTEST(linesWith(dump, QStringLiteral("cncActual")), "actual");
        QTEST(linesWith(dump, QStringLiteral("cncOverUnder")), "overUnder");
        // Joined in the order budget, actual, over/under to match the data column. A total that is
        // missing or printed twice changes the length of the list and fails the comparison.
        const QStringList totals = linesWith(dump, QStringLiteral("cncBudgetTtl")) + linesWith(dump, QStringLiteral("cncActualTtl"))
                                   + linesWith(dump, QStringLiteral("cncOverUnderTtl"));
        QTEST(totals, "totals");
        // Nothing was written to the file.
        QCOMPARE(m_cnn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'BUDGET_REPORT'")).toInt(), 0);
    }

    void paymentsOfChosenQuotesByDueDate_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("companies");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("invoices");
        QTest::addColumn<QString>("total");
        // In order of due date: 1 March, 15 April, 1 May. Bloom Co therefore appears twice with
        // Cakes Inc between.
        QTest::newRow("all") << QString() << QStringList{"Bloom Co", "Cakes Inc", "Bloom Co"}
                             << QStringList{"$200.00", "$75.00", "$300.55"} << QStringList{"1001", "N / A", "N / A"} << "$575.55";
        // The caller's filter is added to the report's own: the zero payment of Bloom Co still
        // stays out, and the total shrinks to 200 + 300.554, printed as $500.55.
        QTest::newRow("caller's filter") << QStringLiteral("Where Vendors.CompanyName = 'Bloom Co' ") << QStringList{"Bloom Co", "Bloom Co"}
                                         << QStringList{"$200.00", "$300.55"} << QStringList{"1001", "N / A"} << "$500.55";
    }
    void paymentsOfChosenQuotesByDueDate()
    {
        QFETCH(QString, where);
        // The caller's sort order is passed in to show that it has no effect: by amount
        // descending, $300.55 would come before $200.00, but the expected lists stay in due date
        // order.
        auto rpt = report(QStringLiteral("Event Pros - Payment Schedule"), where, QStringLiteral("ORDER BY Amount DESC"), m_paymentEvent);
        QCOMPARE(rpt->Name(), QStringLiteral("rptPayment"));
        rpt->Run();
        const QString dump = rpt->Dump();
        QTEST(linesWith(dump, QStringLiteral("txtCompanyName")), "companies");
        QTEST(linesWith(dump, QStringLiteral("txtPaymentAmount")), "amounts");
        QTEST(linesWith(dump, QStringLiteral("Field5")), "invoices");
        const QStringList total = linesWith(dump, QStringLiteral("txtTotal"));
        QCOMPARE(total.size(), 1);
        QTEST(total.first(), "total");
        const QStringList paid = linesWith(dump, QStringLiteral("chkPaid"));
        // The expected date goes through FormatValue as well, so the test does not depend on how
        // the locale writes a date. An open payment prints the empty box with nothing after it.
        QCOMPARE(paid.first(), QStringLiteral("[x] ") + reportengine::FormatValue(QDate(2026, 2, 20), QStringLiteral("General Date")));
        QCOMPARE(paid.last(), QStringLiteral("[ ] "));
        QCOMPARE(linesWith(dump, QStringLiteral("txtDate")).first(), reportengine::FormatValue(QDate(2026, 3, 1), QStringLiteral("General Date")));
    }

    // The payment schedule as a workbook: the paid tick TRUE or FALSE in the
    // column of its caption, the day it was paid a date in a column of its
    // own beside it, and none for a payment still open.
    void paymentScheduleAsASpreadsheet()
    {
        SKIP_WITHOUT_UNZIP();
        auto rpt = report(QStringLiteral("Event Pros - Payment Schedule"), {}, {}, m_paymentEvent);
        const testsupport::SheetCells sheet = spreadsheetOf(*rpt);
        using testsupport::SheetCell;
        const QString ticks = sheet.columnOfText(QStringLiteral("Paid"));
        const QString dues = sheet.columnOfText(QStringLiteral("Due Date"));
        const QString amounts = sheet.columnOfText(QStringLiteral("Amount"));
        QVERIFY(!ticks.isEmpty() && !dues.isEmpty() && !amounts.isEmpty());
        // A workbook stores a date as a count of days, which matches days since 30 December 1899
        // for dates from March 1900 on: 1 March 2026 is 46082.
        const auto days = [](const QDate &date) { return double(QDate(1899, 12, 30).daysTo(date)); };
        const struct
        {
            // The amounts expected are the printed ones, so the third payment is 300.55 although
            // 300.554 is stored.
            double amount;
            QDate due, paidOn;
        } payments[] = {{200, QDate(2026, 3, 1), QDate(2026, 2, 20)}, {75, QDate(2026, 4, 15), {}}, {300.55, QDate(2026, 5, 1), {}}};
        // The day paid stands right of the tick, in a column of its own.
        const int first = sheet.rowOfText(QStringLiteral("Bloom Co"));
        const std::vector<std::pair<QString, SheetCell>> paidRow = sheet.row(first);
        const auto tick = std::find_if(paidRow.begin(), paidRow.end(), [&](const auto &cell) { return cell.first == ticks; });
        QVERIFY(tick != paidRow.end() && tick + 1 != paidRow.end());
        const QString paidDays = (tick + 1)->first;
        // The cell after the tick is taken as the paid day. Had that date not been exported, the
        // next filled cell could be the invoice number, and this check catches that.
        QVERIFY(paidDays != sheet.columnOfText(QStringLiteral("Invoice No.")));
        for (int i = 0; i < 3; ++i) {
            const int row = first + i;
            QCOMPARE(sheet.at(amounts, row).number, payments[i].amount);
            const SheetCell due = sheet.at(dues, row);
            QCOMPARE(int(due.kind), int(SheetCell::Kind::Number));
            QCOMPARE(due.number, days(payments[i].due));
            const SheetCell ticked = sheet.at(ticks, row);
            QCOMPARE(int(ticked.kind), int(SheetCell::Kind::Boolean));
            QCOMPARE(ticked.number, payments[i].paidOn.isValid() ? 1.0 : 0.0);
            if (payments[i].paidOn.isValid()) {
                const SheetCell paid = sheet.at(paidDays, row);
                QCOMPARE(int(paid.kind), int(SheetCell::Kind::Number));
                QCOMPARE(paid.number, days(payments[i].paidOn));
                // The paid day has to look like a date too, not just hold the right number, so it
                // must share the format of the due date.
                QCOMPARE(paid.numberFormat, due.numberFormat);
            } else {
                // For an open payment the cell must not exist at all; an empty text there would
                // fail as well.
                QVERIFY2(!sheet.has(paidDays, row), qPrintable(sheet.at(paidDays, row).text));
            }
        }
        QCOMPARE(sheet.find(QStringLiteral("Grand Total:")).size(), 1);
    }

    void invoiceOfItemsAndPayments()
    {
        // The invoice is named twice, in the caller's clause and in the InvoiceID property set on
        // the next line.
        auto rpt = report(QStringLiteral("Invoice"), QStringLiteral("WHERE InvoiceID = %1 ").arg(m_invoice), QString(), m_paymentEvent);
        rpt->SetProperty(QStringLiteral("InvoiceID"), m_invoice);
        QCOMPARE(rpt->Name(), QStringLiteral("rptInvoice"));
        rpt->Run();
        const QString dump = rpt->Dump();
        // Line items before the professional's payment (category, then company), each with tax and tip where flagged.
        QCOMPARE(linesWith(dump, QStringLiteral("txtCompany")), (QStringList{"Decor Co", "Line Item", "Line Item", "Line Item"}));
        // The bouquet has a description and the dump shows it joined to the item's name; items
        // without one print the name alone.
        QCOMPARE(linesWith(dump, QStringLiteral("txtPaymentType")), (QStringList{"Zz Deposit", "BouquetRoses", "Ribbon", "Vase"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAmount")), (QStringList{"$100.00", "$21.60", "$20.00", "$24.60"}));
        // 100.00 + 21.60 + 20.00 + 24.60. The two items of 99 that must not print would show up
        // here as well.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTotal")), QStringList{"$166.20"});
        QCOMPARE(linesWith(dump, QStringLiteral("txtInvoiceNote")), QStringList{"Thank you"});
        QCOMPARE(linesWith(dump, QStringLiteral("txtInvoiceNumber")), QStringList{"2002"});
        QCOMPARE(linesWith(dump, QStringLiteral("txtTerms")), QStringList{"Net 30"});
        QCOMPARE(linesWith(dump, QStringLiteral("txtEventName")), QStringList{"Green Wedding"});
        // A Null bill-to name leaves the address alone; no city leaves no comma.
        QCOMPARE(linesWith(dump, QStringLiteral("txtBillTo")), QStringList{"1 Main St"});
        QCOMPARE(linesWith(dump, QStringLiteral("txtMyCompany")), QStringList{"Planners Ltd\\n9 High St\\nNY  10001"});
        QCOMPARE(linesWith(dump, QStringLiteral("imgLogo")), QStringList{"picture 8x4"});
        // report() sets a title for every report, but the invoice does not print it.
        QVERIFY(linesWith(dump, QStringLiteral("lblTitle")).isEmpty());
    }

    // There are more names than companies, because Acme Music's quote has a primary and a
    // secondary contact and each prints a name and a block of numbers. The letters W, F, M and P
    // mark the Phone, Fax, Mobile and Pager columns.
    void oneLineProfessionalsWithTheirContacts_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("companies");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("phones");
        // Only categories that need a professional; a quote naming no contact shows the company's lines.
        QTest::newRow("all") << QString() << QStringList{"Acme Music", "Beat Co"}
                             << QStringList{"Florist: Ms. Ann Lee", "Name:Bob Ray", "(No Contact Name Specified)"}
                             << QStringList{"1 (W)    2 (F)\\n3 (M)    4 (P)", "F2 (F)    P2 (P)", "555-1000 (W)    555-1001 (F)"};
        // Only the leading keyword of the caller's clause changes: the quoted text keeps its case.
        QTest::newRow("chosen") << QStringLiteral(" Where VendorAssignments.Selected = -1 and Vendors.CompanyName <> 'where' ")
                                << QStringList{"Acme Music"} << QStringList{"Florist: Ms. Ann Lee", "Name:Bob Ray"}
                                << QStringList{"1 (W)    2 (F)\\n3 (M)    4 (P)", "F2 (F)    P2 (P)"};
    }
    void oneLineProfessionalsWithTheirContacts()
    {
        QFETCH(QString, where);
        auto rpt = report(QStringLiteral("Event Pros - One Line Report"), where, QStringLiteral("ORDER BY CompanyName"), m_prosEvent);
        rpt->SetProperty(QStringLiteral("DisplayNotes"), true);
        QCOMPARE(rpt->Name(), QStringLiteral("rptVendorOneLine"));
        rpt->Run();
        const QString dump = rpt->Dump();
        QTEST(linesWith(dump, QStringLiteral("txtCompanyName")), "companies");
        // Acme Music and Beat Co both quote for music, so just the first service text is compared.
        QCOMPARE(linesWith(dump, QStringLiteral("txtService")).value(0), QStringLiteral("Zz Music"));
        QTEST(linesWith(dump, QStringLiteral("txtName")), "names");
        QTEST(linesWith(dump, QStringLiteral("txtPhone")), "phones");
    }

    // The worksheets as a workbook: prices, amounts and totals are amounts in
    // the currency format and quantities numbers, each in the column of its
    // heading through the report; the tax marks are TRUE or FALSE.
    void worksheetsAsASpreadsheet()
    {
        SKIP_WITHOUT_UNZIP();
        auto rpt = report(QStringLiteral("Budget Worksheets"), {}, {}, m_detailEvent);
        const testsupport::SheetCells sheet = spreadsheetOf(*rpt);
        using testsupport::SheetCell;
        const int chairs = sheet.rowOfText(QStringLiteral("Chairs"));
        const auto line = sheet.numbers(chairs);
        // Exactly three numbers in the row: the tax mark is a Boolean cell and does not count
        // among them. Their columns are kept in price, qty and amount and used for the headings
        // and totals below.
        QCOMPARE(line.size(), size_t(3));
        const QString price = line[0].first, qty = line[1].first, amount = line[2].first;
        QCOMPARE(line[0].second.number, 10.0);
        QCOMPARE(line[1].second.number, 3.0);
        QCOMPARE(line[2].second.number, 30.0);
        const QString currency = line[0].second.numberFormat;
        QVERIFY2(currency.contains(QLatin1String("\"$\"#,##0.00")), qPrintable(currency));
        QCOMPARE(line[2].second.numberFormat, currency);
        // A quantity is a plain number without a format of its own, so it does not show as
        // dollars.
        QVERIFY(line[1].second.numberFormat.isEmpty());
        QCOMPARE(sheet.columnOfText(QStringLiteral("Price")), price);
        QCOMPARE(sheet.columnOfText(QStringLiteral("Qty.")), qty);
        QCOMPARE(sheet.columnOfText(QStringLiteral("Amount")), amount);
        const SheetCell taxed = sheet.at(sheet.columnOfText(QStringLiteral("Tax")), chairs);
        QCOMPARE(int(taxed.kind), int(SheetCell::Kind::Boolean));
        QCOMPARE(taxed.number, 1.0);

        // Each category's totals under the items' amounts, their labels in one column.
        const auto totals = [&](const QString &label) {
            QList<double> found;
            for (const QString &reference : sheet.find(label))
                found << sheet.at(amount, testsupport::rowOf(reference)).number;
            return found;
        };
        for (const QString &reference : sheet.find(QStringLiteral("Grand Total:")))
            QCOMPARE(sheet.at(amount, testsupport::rowOf(reference)).numberFormat, currency);
        // Lights comes before Linen, as in the printed report. The tax and tip labels contain the
        // rate, so asking for 8% or 15% finds Linen's line alone.
        QCOMPARE(totals(QStringLiteral("Sub Total:")), (QList<double>{100, 60}));
        QCOMPARE(totals(QStringLiteral("Tax (8%):")), QList<double>{2.4});
        QCOMPARE(totals(QStringLiteral("Tip (15%):")), QList<double>{1.5});
        QCOMPARE(totals(QStringLiteral("Grand Total:")), (QList<double>{108.25, 63.9}));
        const QString labels = sheet.columnOfText(QStringLiteral("Sub Total:"));
        // Labels with different rates have different lengths, yet they must all start in the same
        // column of the sheet.
        for (const char *label : {"Tax (8.25%):", "Tax (8%):", "Tip (0%):", "Tip (15%):", "Grand Total:"})
            QCOMPARE(sheet.columnOfText(QLatin1String(label)), labels);
    }

    // The master budget as a workbook: every figure a number, the totals in
    // the columns of the lines; a line without an actual amount has no
    // figures where the report prints none.
    void masterBudgetAsASpreadsheet()
    {
        SKIP_WITHOUT_UNZIP();
        auto rpt = report(QStringLiteral("Master Budget Summary"));
        const testsupport::SheetCells sheet = spreadsheetOf(*rpt);
        // Gives the columns and the values of the numbers in the row where the text stands. Blank
        // figures are simply missing from both lists, so a gap shows as a column that is skipped.
        const auto figures = [&](const QString &text) {
            QStringList columns;
            QList<double> values;
            for (const auto &[column, cell] : sheet.numbers(sheet.rowOfText(text))) {
                columns << column;
                values << cell.number;
            }
            return std::pair{columns, values};
        };
        const auto [lineColumns, line] = figures(QStringLiteral("Zz Over"));
        // Suggested, budget, actual, payments, then balance 1,200 - 500 = 700 and over/under 1,200
        // - 1,000 = 200.
        QCOMPARE(line, (QList<double>{900, 1000, 1200, 500, 700, 200}));
        const auto [totalColumns, totals] = figures(QStringLiteral("Totals:"));
        // The workbook holds the totals as printed, 2310 and 2010.13, and not the longer sums
        // 2310.004 and 2010.126. A negative amount is a negative number here, without parentheses.
        QCOMPARE(totals, (QList<double>{900, 2310, 2010.13, 600, 1410.13, -299.87}));
        QCOMPARE(totalColumns, lineColumns);
        const auto [openColumns, open] = figures(QStringLiteral("Zz Open"));
        // Positions 0, 1 and 3 are suggested, budget and payments. The actual amount is Null, and
        // the balance and over/under that depend on it have no cells either.
        QCOMPARE(openColumns, (QStringList{lineColumns[0], lineColumns[1], lineColumns[3]}));
        QCOMPARE(open, (QList<double>{0, 300, 100}));
    }

    // The master budget as an HTML page reads in order wherever it is
    // opened: its lines are the rows of a table, each figure in the column of
    // its heading, and an office suite lays it out on the one page it prints on.
    void masterBudgetAsAnHtmlPage()
    {
        auto rpt = report(QStringLiteral("Master Budget Summary"));
        QTemporaryDir dir;
        const QString html = htmlOf(*rpt, dir.path());
        // Lines placed by coordinates would not read in order everywhere, so the page must not use
        // CSS positions.
        QVERIFY(!html.contains(QLatin1String("position:")));
        // The rows of the table with their cells, tags left out.
        QList<QStringList> rows;
        // The patterns match the markup this export writes: a row tag without attributes, and each
        // row and cell on one line, since the dot does not match a line break. They are static so
        // that they are compiled once.
        static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>")), cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>")),
            tag(QStringLiteral("<[^>]+>"));
        for (const QRegularExpressionMatch &r : row.globalMatch(html)) {
            QStringList cells;
            for (const QRegularExpressionMatch &c : cell.globalMatch(r.captured(1)))
                cells << c.captured(1).remove(tag);
            rows << cells;
        }
        // Finds a row by the text of its first cell. No match gives an empty list, whose values
        // are empty texts, so the comparisons of figures fail instead of reading out of range.
        const auto rowOf = [&](const QString &first) {
            for (const QStringList &cells : rows)
                if (cells.value(0) == first)
                    return cells;
            return QStringList();
        };
        const QStringList headings = rowOf(QStringLiteral("Expense Category"));
        const QStringList over = rowOf(QStringLiteral("Zz Over"));
        // Equal lengths allow a figure to be looked up by the position of its heading in the lines
        // that follow.
        QCOMPARE(over.size(), headings.size());
        for (const auto &[heading, figure] : {std::pair{"Budget", "$1,000.00"}, {"Actual", "$1,200.00"}, {"Payments", "$500.00"}, {"Balance", "$700.00"},
                                              {"Over/Under", "$200.00"}})
            QCOMPARE(over.value(headings.indexOf(QLatin1String(heading))), QLatin1String(figure));
        QCOMPARE(rowOf(QStringLiteral("Totals:")).value(headings.indexOf(QLatin1String("Over/Under"))), QStringLiteral("($299.87)"));
        // Lines come in the report's order.
        QVERIFY(html.indexOf(QLatin1String("Zz Cents")) < html.indexOf(QLatin1String("Zz Over")));
        QVERIFY(html.indexOf(QLatin1String("Zz Under")) < html.indexOf(QLatin1String("Totals:")));

        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // The checks of the HTML itself are done by now, so a machine without the office suite
        // skips just the layout part.
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed, so the page is not laid out by an office suite here");
        QProcess convert;
        convert.setWorkingDirectory(dir.path());
        // Opened as a text document, as a planner opens it in the word processor.
        convert.start(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                                QStringLiteral("--infilter=HTML (StarWriter)"), QStringLiteral("--convert-to"), QStringLiteral("pdf:writer_pdf_Export"),
                                QStringLiteral("--outdir"), dir.path(), dir.filePath(QStringLiteral("report.htm"))});
        QVERIFY(convert.waitForFinished(120000));

        QProcess info;
        // pdfinfo reports the page count of the converted file. If it is not installed,
        // findExecutable gives an empty name, the process does not start and the wait below
        // returns false.
        info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {dir.filePath(QStringLiteral("report.pdf"))});
        QVERIFY(info.waitForFinished(20000));
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(pages));
    }

    void worksheetsWithTaxAndTip_data()
    {
        QTest::addColumn<QString>("where");
        // Without a filter the report keeps to its budget worksheets.
        QTest::newRow("no filter") << QString();
        // The report list's filters, which end without a blank.
        QTest::newRow("budget filter") << QStringLiteral("WHERE WorksheetType = 0");
        // The same filter with and without a blank at its end: the report must keep whatever it
        // adds after the clause separate from it. The three rows expect the same output.
        QTest::newRow("filter ending in a blank") << QStringLiteral("WHERE WorksheetType = 0 ");
    }
    void worksheetsWithTaxAndTip()
    {
        QFETCH(QString, where);
        // The caller's order by price would put Tables at 20 before Chairs at 10. The expected
        // items are in name order within each category, so that order is not used.
        auto rpt = report(QStringLiteral("Budget Worksheets"), where, QStringLiteral("ORDER BY Items.Price DESC"), m_detailEvent);
        QCOMPARE(rpt->Name(), QStringLiteral("rptBudgetDetail"));
        rpt->Run();
        const QString dump = rpt->Dump();
        QCOMPARE(linesWith(dump, QStringLiteral("txtCategory")), (QStringList{"Zz Lights", "Zz Linen"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtItem")), (QStringList{"Lamp", "Chairs", "Napkins", "Tables"}));
        // Quantity times price before tax and tip, so three chairs at 10 give $30.00; the tax
        // comes in the totals.
        QCOMPARE(linesWith(dump, QStringLiteral("txtAmount")), (QStringList{"$100.00", "$30.00", "$10.00", "$20.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtPaidBy")), (QStringList{"Zz Bride", "", "", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("chkTax")), (QStringList{"[x] ", "[x] ", "[ ] ", "[ ] "}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSubTtl")), (QStringList{"$100.00", "$60.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("lblTaxTtl")), (QStringList{"Tax (8.25%):", "Tax (8%):"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTaxTtl")), (QStringList{"$8.25", "$2.40"}));
        // A rate of 0 still prints its label and a $0.00 amount, so each category has the same set
        // of total lines.
        QCOMPARE(linesWith(dump, QStringLiteral("lblTipTtl")), (QStringList{"Tip (0%):", "Tip (15%):"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTipTtl")), (QStringList{"$0.00", "$1.50"}));
        // 100 + 8.25 + 0 and 60 + 2.40 + 1.50.
        QCOMPARE(linesWith(dump, QStringLiteral("txtGrandTtl")), (QStringList{"$108.25", "$63.90"}));
    }
};

// The .moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
CELEBRIX_TEST_CLASS(BudgetReportsTest)
#include "tst_BudgetReports.moc"
