/*
 * Runs the quote comparison, estimates, contact sheet and vendor phone book reports against small
 * databases and compares what they print. The flow is the same in each test: get a report by its
 * catalogue name, set properties, call Run, then take Dump as text and pick out the lines of one
 * control by its name. Each class fills one database in initTestCase and its tests share those
 * rows, so one added row can change the expected lists of several tests. Tests that need another
 * number of companies open a temporary database of their own. Properties have to be set before
 * Run, and for the estimates the event has to be set before the filter.
 */
#include "BudgetRows.h"
#include "EventRows.h"
#include "Fixtures.h"
#include "ReportDatabase.h"
#include "ReportDump.h"
#include "SheetCells.h"
#include "TestRegistry.h"
#include "msgbox.h"
#include "reportslib/Report.h"
#include "reportengine/ReportExport.h"
#include "reportengine/ValueFormat.h"

#include <QColor>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using reportdump::linesWith;
using reportdump::placesOf;

namespace {

// Gives a report the full set of properties a caller passes, so a test states just the name, the
// event and the filter. The caller runs the report, which leaves room to set further properties or
// to script dialogs first.
std::unique_ptr<ReportObject> configured(const QString &name, const ado::Connection &cnn, qint64 eventID, const QString &where = {})
{
    auto rpt = Report().GetNewReport(name);
    // EventID goes in before SQLWhere on purpose: the estimates use the event held at the moment
    // the clause arrives, and print nothing when the order is reversed, as
    // eventHeldWhenTheClauseIsSet shows.
    rpt->SetProperty(QStringLiteral("EventID"), eventID);
    rpt->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
    rpt->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("MM/dd/yyyy"));
    rpt->SetProperty(QStringLiteral("Title"), QStringLiteral("Quote Dinner"));
    rpt->SetProperty(QStringLiteral("ConnectionString"), cnn.ConnectionString());
    rpt->SetProperty(QStringLiteral("SQLWhere"), where);
    // A descending order is passed although the tests expect items ascending, as in Band, Cake,
    // Topper. A report that started to follow this property would fail them.
    rpt->SetProperty(QStringLiteral("SQLOrderBy"), QStringLiteral("ORDER BY Item DESC"));
    rpt->SetProperty(QStringLiteral("Criteria"), QString());
    rpt->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Event Pros - Quote Comparison"));
    return rpt;
}

// Adds the user's own company, marked by MyCompany = -1. Its ReportFooter text is what the phone
// book prints as its title, and the company itself is listed there under P.
void addOwnCompany(ado::Connection &cnn)
{
    cnn.Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, MyCompany, ReportFooter) VALUES ('Planners Ltd', -1, 'Planners Ltd footer')"));
}

} // namespace

// Checks the report that sets items in rows against worksheets in columns: the figures in each
// cell, the filter, the page's orientation, the limit on columns and the message for a filter the
// database refuses.
class QuoteComparisonTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDatabase> m_data;
    // Shares the connection that m_data opened, so cleanupTestCase lets go of it before m_data.
    ado::ConnectionPtr m_cnn;
    qint64 m_event = 0;
    // Category id used inside a _data function. Qt Test runs initTestCase before the first _data
    // function, so the id is already set when the filter text is built.
    qint64 m_music = 0;

private slots:
    // Builds five worksheets for the event, which become five columns, plus one for another event
    // that must stay out.
    void initTestCase()
    {
        using namespace budgetrows;
        m_data = std::make_unique<ReportDatabase>();
        m_cnn = m_data->cnn;
        ado::Connection &cnn = *m_cnn;
        addOwnCompany(cnn);
        m_event = eventrows::addEvent(cnn, QStringLiteral("Quote Dinner"));
        const qint64 other = eventrows::addEvent(cnn, QStringLiteral("Other Party"));
        const qint64 cake = addCategory(cnn, QStringLiteral("Zz Cake"));
        m_music = addCategory(cnn, QStringLiteral("Zz Music"));
        // The first company worksheet holds 300 + 20 = 320 over two items and the second a single
        // item of 320. The equal totals come from different cells, so the cells have to be
        // compared as well.
        const qint64 budget = addCompanyWorksheet(cnn, m_event, cake, BudgetVendor, 0);
        addItem(cnn, budget, QStringLiteral("Cake"), 1, "300");
        addItem(cnn, budget, QStringLiteral("Topper"), 1, "20");
        addItem(cnn, addCompanyWorksheet(cnn, m_event, cake, BudgetVendor, 1), QStringLiteral("Cake"), 1, "320");
        // The company's rates count: 200 with 8% tax.
        addItem(cnn, addQuote(cnn, m_event, cake, addVendor(cnn, QStringLiteral("A-B Catering"), 8), false), QStringLiteral("Cake"), 2, "100", true);
        // Rates of 10% tax and 15% tip, with flags on each item saying which apply. The cake has
        // both: 250 + 25 + 37.50 = 312.50. The topper has the tip alone: 30 + 4.50 = 34.50.
        // Together they make the expected 347.00.
        const qint64 zed = addQuote(cnn, m_event, cake, addVendor(cnn, QStringLiteral("Zed Sweets"), 10, 15), true);
        addItem(cnn, zed, QStringLiteral("Cake"), 1, "250", true, true);
        // The small first letter is deliberate: this item has to land in the row of the budget's
        // Topper instead of opening a fourth row.
        addItem(cnn, zed, QStringLiteral("topper"), 1, "30", false, true);
        const qint64 beat = addVendor(cnn, QStringLiteral("Beat Co"));
        addItem(cnn, addQuote(cnn, m_event, m_music, beat, false), QStringLiteral("Band"), 1, "500");
        // Same company and category but another event. Were the event ignored, 999 would show up
        // beside or within the 500 of Beat Co.
        addItem(cnn, addQuote(cnn, other, m_music, beat, false), QStringLiteral("Band"), 1, "999");
    }
    // Drops the connection first, then the object it came from, so no handle outlives its
    // database.
    void cleanupTestCase()
    {
        m_cnn.reset();
        m_data.reset();
    }

    // Each inner list of cells is one column read from top to bottom, with an empty string where
    // that worksheet lacks the item. The budget's columns come first and the other companies
    // follow by name, which differs from the order in which the rows were added.
    void itemsAgainstEachWorksheet_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<QStringList>>("cells");
        QTest::addColumn<QStringList>("totals");
        // Budget and actual worksheets of the built-in company head two
        // columns alike; a hyphen in a company's name stays in its heading.
        QTest::newRow("all") << QString() << QStringList{"Budget @900", "Budget @900", "A-B Catering @900", "Beat Co @900", "Zed Sweets @900"}
                             << QStringList{"Band", "Cake", "Topper"}
                             << QList<QStringList>{{"", "$300.00", "$20.00"},
                                                   {"", "$320.00", ""},
                                                   {"", "$216.00", ""},
                                                   {"$500.00", "", ""},
                                                   {"", "$312.50", "$34.50"}}
                             << QStringList{"$320.00", "$320.00", "$216.00", "$500.00", "$347.00"};
        // With the filter on the music category one worksheet is left, and the item rows shrink
        // with it: Cake and Topper disappear instead of staying as blank rows.
        QTest::newRow("caller's filter") << QStringLiteral(" Where VendorAssignments.CategoryID = %1 ").arg(m_music)
                                         << QStringList{"Beat Co @900"} << QStringList{"Band"} << QList<QStringList>{{"$500.00"}}
                                         << QStringList{"$500.00"};
    }
    // Takes the number of columns from the cells of the data row and reads the numbered controls
    // of each column in turn. Controls count from 1 and the list from 0, hence cells[k - 1].
    void itemsAgainstEachWorksheet()
    {
        QFETCH(QString, where);
        QFETCH(QList<QStringList>, cells);
        auto rpt = configured(QStringLiteral("Event Pros - Quote Comparison"), *m_cnn, m_event, where);
        QCOMPARE(rpt->Name(), QStringLiteral("rptVendorSummary"));
        rpt->Run();
        const QString dump = rpt->Dump();
        QStringList headings, totals;
        for (int k = 1; k <= int(cells.size()); ++k) {
            headings << linesWith(dump, QStringLiteral("lblVendor%1").arg(k));
            QCOMPARE(linesWith(dump, QStringLiteral("txtQuote%1").arg(k)), cells[k - 1]);
            totals << linesWith(dump, QStringLiteral("txtTotal%1").arg(k));
        }
        QTEST(headings, "headings");
        QTEST(linesWith(dump, QStringLiteral("fldItem")), "items");
        QTEST(totals, "totals");
        // The control after the last expected column must print nothing: lblVendor6 for the five
        // worksheets, lblVendor2 for the filtered one. Without this an extra column would go
        // unnoticed by the loop.
        QVERIFY(linesWith(dump, QStringLiteral("lblVendor%1").arg(cells.size() + 1)).isEmpty());
        // Both data rows have five columns or fewer, so the page stays upright (1).
        QCOMPARE(rpt->Printer().Orientation, 1);
        // Looks in SQLite's own list of schema objects, so a VENDOR_SUMMARY table left in the
        // user's database after the run would be found even if it were empty.
        QCOMPARE(m_cnn->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'VENDOR_SUMMARY'")).toInt(), 0);
    }

    // The rows sit on both sides of each limit. Five columns still fit the upright page, six turn
    // it to landscape (2), and nine exceed the eight that can be shown, which also brings a
    // warning.
    void columnsTurnThePageAndStopAtEight_data()
    {
        QTest::addColumn<int>("quotes");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("warned");
        QTest::newRow("5 quotes") << 5 << 1 << 5 << false;
        QTest::newRow("6 quotes") << 6 << 2 << 6 << false;
        QTest::newRow("9 quotes") << 9 << 2 << 8 << true;
    }
    // Makes one company per quote in a database of its own, because the class's shared rows fix
    // the number of columns at five.
    void columnsTurnThePageAndStopAtEight()
    {
        using namespace budgetrows;
        QFETCH(int, quotes);
        QFETCH(int, orientation);
        QFETCH(int, shown);
        QFETCH(bool, warned);
        testsupport::TempDatabase db;
        testsupport::ScriptedDialogs dialogs;
        auto cnn = db.open();
        addOwnCompany(*cnn);
        const qint64 event = eventrows::addEvent(*cnn, QStringLiteral("Many Quotes"));
        const qint64 category = addCategory(*cnn, QStringLiteral("Zz Flowers"));
        for (int q = 1; q <= quotes; ++q)
            addItem(*cnn, addQuote(*cnn, event, category, addVendor(*cnn, QStringLiteral("Florist %1").arg(q)), false), QStringLiteral("Roses"), 1,
                    "10");
        // The answer has to be queued before Run, which is when the warning appears. It is given
        // just for the row that expects one.
        if (warned)
            msgbox::script::answer(vbOK);
        auto rpt = configured(QStringLiteral("Event Pros - Quote Comparison"), *cnn, event);
        rpt->Run();
        const QString dump = rpt->Dump();
        // Compares the whole list of prompts, so the rows with five and six quotes also prove that
        // no dialog appeared. The text is matched letter for letter.
        QCOMPARE(msgbox::script::prompts(),
                 warned ? QStringList{"You have more wedding profesionals than can be displyed on the report.  Some wedding proffesionals will not be shown."}
                        : QStringList());
        QCOMPARE(rpt->Printer().Orientation, orientation);
        // Positions in the dump are measured from the edge of the paper. Taking the margin off
        // gives the position within the printed area, which is what the layout numbers below refer
        // to.
        const int margin = rpt->LeftMargin;
        // Runs to 9 for each data row, so the columns that must be missing are checked as well: 6
        // to 9 for five quotes, 9 alone for nine quotes.
        for (int k = 1; k <= 9; ++k) {
            const QList<QPoint> heading = placesOf(dump, QStringLiteral("lblVendor%1").arg(k));
            const QStringList total = linesWith(dump, QStringLiteral("txtTotal%1").arg(k));
            if (k > shown) {
                QVERIFY(heading.isEmpty());
                QVERIFY(total.isEmpty());
                continue;
            }
            // One heading per column also means that the report did not spill onto a second page
            // with repeated headings. It guards the call to first() below, since a failed QCOMPARE
            // leaves the function.
            QCOMPARE(heading.size(), 1);
            // Columns start at 2970 twips and are 1400 apart whatever the orientation: column 1 at
            // 2970, column 5 at 8570, column 8 at 12770.
            QCOMPARE(heading.first().x() - margin, 2970 + 1400 * (k - 1));
            QCOMPARE(total, QStringList{"$10.00"});
        }
        const bool landscape = orientation == 2;
        // The title and the criteria line are widened with the page, from 10710 to 14400 twips.
        QCOMPARE(rpt->PageHeader()[QStringLiteral("lblTitle")].Width, landscape ? 14400 : 10710);
        QCOMPARE(rpt->PageHeader()[QStringLiteral("lblCriteria")].Width, landscape ? 14400 : 10710);
        // In landscape the company footer ends 50 twips inside the printable width.
        const int footerLeft = placesOf(dump, QStringLiteral("txtCompanyFooter")).value(0).x() - margin;
        // The footer is 4400 twips wide, so subtracting 4400 and 50 from the printable width gives
        // its left edge. On the upright page it stays at 6240. If no footer was printed, value(0)
        // yields a point at 0 and the comparison fails instead of crashing.
        QCOMPARE(footerLeft, landscape ? rpt->EffectivePrintWidth() - 4400 - 50 : 6240);
    }

    // A filter naming an unknown column makes the database raise an error during Run. The report
    // must turn it into one message, return normally and print no items. One answer is queued for
    // the one dialog expected.
    void refusedFilterIsSaidOnce()
    {
        testsupport::ScriptedDialogs dialogs;
        msgbox::script::answer(vbOK);
        auto rpt = configured(QStringLiteral("Event Pros - Quote Comparison"), *m_cnn, m_event, QStringLiteral(" Where NoSuchColumn = 1 "));
        rpt->Run();
        const QStringList prompts = msgbox::script::prompts();
        QCOMPARE(prompts.size(), 1);
        // Just the fixed parts of the message are compared. The error's number and description
        // come from the database layer and are left open.
        QVERIFY2(prompts.first().startsWith(QStringLiteral("An unexpected error has occured: \nError Number: ")), qPrintable(prompts.first()));
        QVERIFY(prompts.first().contains(QStringLiteral("\nError Description: ")));
        QVERIFY(linesWith(rpt->Dump(), QStringLiteral("fldItem")).isEmpty());
    }
};

CELEBRIX_TEST_CLASS(QuoteComparisonTest)

class EstimatesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDatabase> m_data;
    // Shared with m_data. The helpers below write through it, so they can be called only after
    // initTestCase has set it.
    ado::ConnectionPtr m_cnn;
    qint64 m_event = 0;

    // Adds a contact and returns its id for setContacts. The values must be eight, in the order of
    // the columns from Title to EMail, because the vendor's id is put in front and they are bound
    // by position. An empty QVariant is stored as NULL.
    qint64 contact(qint64 vendor, const QVariantList &values)
    {
        m_cnn->Execute(QStringLiteral("INSERT INTO VendorContacts (VendorID, Title, FirstName, LastName, Phone, Fax, Mobile, Pager, EMail) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       QVariantList{vendor} + values);
        return m_cnn->LastInsertID();
    }
    // Links a worksheet to its contacts. An id of 0 stands for no contact and has to print as an
    // empty name, as the first quote's second contact does.
    void setContacts(qint64 worksheet, qint64 primary, qint64 secondary)
    {
        m_cnn->Execute(QStringLiteral("UPDATE VendorAssignments SET PrimaryContactID = ?, SecondaryContactID = ? WHERE VendorAssignmentID = ?"),
                       {primary, secondary, worksheet});
    }

private slots:
    // Creates three quotes that must print, two for Bloom Co and one for Beat Co, and then
    // worksheets that each miss one condition for being listed.
    void initTestCase()
    {
        using namespace budgetrows;
        m_data = std::make_unique<ReportDatabase>();
        m_cnn = m_data->cnn;
        ado::Connection &cnn = *m_cnn;
        m_event = eventrows::addEvent(cnn, QStringLiteral("Quote Dinner"));
        const qint64 other = eventrows::addEvent(cnn, QStringLiteral("Other Party"));
        const qint64 flowers = addCategory(cnn, QStringLiteral("Zz Flowers"));
        const qint64 music = addCategory(cnn, QStringLiteral("Zz Music"));
        addBudgetCategory(cnn, m_event, flowers, true);
        addBudgetCategory(cnn, m_event, music, true);
        addBudgetCategory(cnn, other, music, true);
        const qint64 bloom = addVendor(cnn, QStringLiteral("Bloom Co"));
        // City is left unset so that the address has a gap between street and state.
        cnn.Execute(QStringLiteral("UPDATE Vendors SET Address = '1 Rose Way', State = 'NY', PostalCode = '10001', MainBusinessLine = '555-2000', "
                                   "WWW = 'bloom.example' WHERE VendorID = ?"),
                    {bloom});
        const qint64 ann = contact(bloom, {"Ms.", "Ann", "Lee", "1", "2", "3", "4", "ann@bloom.example"});
        // Has a name and a phone but no title, fax, mobile, pager or mail, to show that missing
        // parts print as nothing, with no blank in front of the name.
        const qint64 bob = contact(bloom, {QVariant(), "Bob", "Ray", "5", QVariant(), QVariant(), QVariant(), QVariant()});
        const qint64 deposit = addPaymentType(cnn, QStringLiteral("Deposit"));
        const qint64 final = addPaymentType(cnn, QStringLiteral("Final"));
        // Makes the types sort in the order of their ids, Deposit before Final. The first quote
        // gets its Final payment first, so printing in order of entry would fail.
        cnn.Execute(QStringLiteral("UPDATE DefPaymentSchedule SET SortOrder = PaymentTypeID WHERE PaymentTypeID IN (?, ?)"), {deposit, final});

        // Two quotes of one company for one category: each its own block.
        const qint64 first = addQuote(cnn, m_event, flowers, bloom, true);
        // The rates are set on this one worksheet, not on the company. The second quote of the
        // same company must therefore still print 0% for both tax and tip.
        cnn.Execute(QStringLiteral("UPDATE VendorAssignments SET Tax = 8.25, Tip = 15, DeliveryDate = '2026-06-20', DeliveryTime = '14:30:00', "
                                   "CancellationPolicy = 'No refunds' WHERE VendorAssignmentID = ?"),
                    {first});
        setContacts(first, ann, 0);
        // The bouquet is taxed but carries no tip, and the garland the reverse. Each rate thus
        // applies to part of the 150 subtotal, and applying it to the whole would give a different
        // figure.
        addItem(cnn, first, QStringLiteral("Bouquet"), 1, "100", true);
        addItem(cnn, first, QStringLiteral("Garland"), 1, "50", false, true);
        // The second date is the day of payment, and its presence is what prints Yes. The payments
        // without one print No.
        addPayment(cnn, first, {final, "100", QDate(2026, 6, 1), QDate(2026, 5, 30)});
        addPayment(cnn, first, {deposit, "50", QDate(2026, 3, 1)});
        // A payment of 0 with the earliest due date: if it were not dropped it would add a line to
        // each of the payment columns.
        addPayment(cnn, first, {deposit, "0", QDate(2026, 2, 1)});
        const qint64 second = addQuote(cnn, m_event, flowers, bloom, false);
        // Ann is the second contact here and the first on the other quote, so a report that took
        // contacts from the company instead of the worksheet would print the wrong names.
        setContacts(second, bob, ann);
        addItem(cnn, second, QStringLiteral("Arch"), 1, "200", true);
        addPayment(cnn, second, {deposit, "20", QDate(2026, 4, 1)});

        const qint64 beat = addVendor(cnn, QStringLiteral("Beat Co"));
        addItem(cnn, addQuote(cnn, m_event, music, beat, false), QStringLiteral("Band"), 1, "500");
        // Not quotes of the event with items: never listed.
        addQuote(cnn, m_event, music, addVendor(cnn, QStringLiteral("Empty Co")), true);
        addItem(cnn, addCompanyWorksheet(cnn, m_event, flowers, BudgetVendor, 0), QStringLiteral("Budgeted"), 1, "10");
        addItem(cnn, addQuote(cnn, other, music, beat, true), QStringLiteral("Elsewhere"), 1, "10");
    }
    void cleanupTestCase()
    {
        m_cnn.reset();
        m_data.reset();
    }

    // Most lists below have one entry per quote, in the order first Bloom quote, second Bloom
    // quote, Beat Co. The Beat Co quote has no contacts or payments and still yields an empty
    // string, which keeps the positions aligned.
    void quotesWithTheirOwnContactsPaymentsAndRates()
    {
        auto rpt = configured(QStringLiteral("Event Pros - Estimates"), *m_cnn, m_event);
        // The report always prints quotes.
        rpt->SetProperty(QStringLiteral("WorkSheetType"), 0);
        QCOMPARE(rpt->Name(), QStringLiteral("rptWPDetail"));
        rpt->Run();
        const QString dump = rpt->Dump();
        QCOMPARE(linesWith(dump, QStringLiteral("txtProf")), (QStringList{"Bloom Co", "Bloom Co", "Beat Co"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtExpense")), (QStringList{"Zz Flowers", "Zz Flowers", "Zz Music"}));
        // No city leaves no comma behind.
        QCOMPARE(linesWith(dump, QStringLiteral("txtAddress")).value(0), QStringLiteral("1 Rose Way\\nNY  10001"));
        // The blank at the end of each name is part of what the report prints and has to be kept
        // in the expected text.
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact1")), (QStringList{"Ms. Ann Lee ", "Bob Ray ", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact2")), (QStringList{"", "Ms. Ann Lee ", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtMobile1")), (QStringList{"3", "", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtPager2")), (QStringList{"", "4", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtEMail1")).value(0), QStringLiteral("ann@bloom.example"));
        // Payments in the order of their types, none of 0; Yes/No for paid.
        QCOMPARE(linesWith(dump, QStringLiteral("txtPaymentType")), (QStringList{"Deposit\\nFinal\\n", "Deposit\\n", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtAmount")), (QStringList{"$50.00\\n$100.00\\n", "$20.00\\n", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtPaid")), (QStringList{"No\\nYes\\n", "No\\n", ""}));
        // The expected dates are built with the report engine's own formatter. This checks which
        // date and which format are used without fixing how that format spells a date.
        QCOMPARE(linesWith(dump, QStringLiteral("txtDueDate")).value(0),
                 reportengine::FormatValue(QDate(2026, 3, 1), QStringLiteral("Short Date")) + QStringLiteral("\\n")
                     + reportengine::FormatValue(QDate(2026, 6, 1), QStringLiteral("Short Date")) + QStringLiteral("\\n"));
        // 50 + 100 = 150 for the first quote. A quote without payments still prints a total of
        // $0.00, although its list of amounts is empty.
        QCOMPARE(linesWith(dump, QStringLiteral("txtPayTtl")), (QStringList{"$150.00", "$20.00", "$0.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtDeliveryDate")).value(0),
                 reportengine::FormatValue(QDate(2026, 6, 20), QStringLiteral("General Date")));
        QCOMPARE(linesWith(dump, QStringLiteral("txtDeliveryTime")).value(0), reportengine::FormatValue(QTime(14, 30), QString()));
        // Items and totals of each quote at its own rates.
        QCOMPARE(linesWith(dump, QStringLiteral("txtItem")), (QStringList{"Bouquet", "Garland", "Arch", "Band"}));
        QCOMPARE(linesWith(dump, QStringLiteral("chkTax")), (QStringList{"[x] ", "[ ] ", "[x] ", "[ ] "}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtSubTtl")), (QStringList{"$150.00", "$200.00", "$500.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("lblTaxTtl")), (QStringList{"Tax (8.25%):", "Tax (0%):", "Tax (0%):"}));
        // Tax falls on the bouquet alone: 8.25% of 100 = 8.25. The tip falls on the garland alone:
        // 15% of 50 = 7.50. The grand total is 150 + 8.25 + 7.50 = 165.75.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTaxTtl")), (QStringList{"$8.25", "$0.00", "$0.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("lblTipTtl")), (QStringList{"Tip (15%):", "Tip (0%):", "Tip (0%):"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTipTtl")), (QStringList{"$7.50", "$0.00", "$0.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtGrandTtl")), (QStringList{"$165.75", "$200.00", "$500.00"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtCancellationPolicy")).value(0), QStringLiteral("No refunds"));
        // Each quote on a page of its own, and no empty page after the last.
        const QStringList pages = reportdump::pagesOf(dump);
        // Three quotes give three pages. A page break after the last quote would show here as a
        // fourth.
        QCOMPARE(pages.size(), 3);
        for (const QString &page : pages)
            QCOMPARE(linesWith(page, QStringLiteral("txtProf")).size(), 1);
    }

    // The filter may start with AND, with WHERE or with a WHERE after a blank, and in each form it
    // must narrow the event's quotes instead of replacing the condition on the event.
    void callersClauseWithOrWithoutItsWhere_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("companies");
        // Besides the first Bloom quote, the worksheets of Empty Co and of the other event were
        // added as selected too. They must stay out, the one for having no items and the other for
        // its event.
        QTest::newRow("leading and") << QStringLiteral(" AND Selected <> 0 ") << QStringList{"Bloom Co"};
        QTest::newRow("leading where") << QStringLiteral("Where Selected <> 0 ") << QStringList{"Bloom Co"};
        // A WHERE inside a literal is no keyword of the clause.
        QTest::newRow("where in a literal") << QStringLiteral(" AND Vendors.CompanyName <> 'Somewhere' ")
                                            << QStringList{"Bloom Co", "Bloom Co", "Beat Co"};
        // Beat Co also has a quote with an item in the other event. One line here, not two, shows
        // that the event still limits the result.
        QTest::newRow("catalogue filter") << QStringLiteral(" Where Vendors.CompanyName = 'Beat Co' ") << QStringList{"Beat Co"};
    }
    void callersClauseWithOrWithoutItsWhere()
    {
        QFETCH(QString, where);
        auto rpt = configured(QStringLiteral("Event Pros - Estimates"), *m_cnn, m_event, where);
        rpt->Run();
        QTEST(linesWith(rpt->Dump(), QStringLiteral("txtProf")), "companies");
    }

    // Sets the clause first and the event afterwards. The report uses the event it held when the
    // clause was set, so it prints no quotes although this event has three. Callers depend on that
    // order, and configured keeps to it.
    void eventHeldWhenTheClauseIsSet()
    {
        auto rpt = Report().GetNewReport(QStringLiteral("Event Pros - Estimates"));
        rpt->SetProperty(QStringLiteral("ConnectionString"), m_cnn->ConnectionString());
        rpt->SetProperty(QStringLiteral("SQLWhere"), QString());
        rpt->SetProperty(QStringLiteral("EventID"), m_event);
        rpt->Run();
        QVERIFY(linesWith(rpt->Dump(), QStringLiteral("txtProf")).isEmpty());
    }

    // Another catalogue name leads to the same report object, rptWPDetail, in a layout without
    // items, totals or cancellation policy. Companies and contacts have to match those of the
    // estimates.
    void contactSheetWithoutItemsOrBreaks()
    {
        auto rpt = configured(QStringLiteral("Event Pros - Contact Information"), *m_cnn, m_event);
        QCOMPARE(rpt->Name(), QStringLiteral("rptWPDetail"));
        rpt->Run();
        const QString dump = rpt->Dump();
        QCOMPARE(linesWith(dump, QStringLiteral("txtProf")), (QStringList{"Bloom Co", "Bloom Co", "Beat Co"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtContact1")), (QStringList{"Ms. Ann Lee ", "Bob Ray ", ""}));
        for (const char *hidden : {"txtItem", "lblItem", "txtSubTtl", "txtGrandTtl", "txtCancellationPolicy"})
            QVERIFY2(linesWith(dump, QLatin1String(hidden)).isEmpty(), hidden);
        // The blocks follow one another: the first page holds two.
        QCOMPARE(linesWith(reportdump::pagesOf(dump).first(), QStringLiteral("txtProf")).size(), 2);
    }
};

CELEBRIX_TEST_CLASS(EstimatesTest)

class PhoneBookTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportDatabase> m_data;
    ado::ConnectionPtr m_cnn;

    // Static and given its connection, because eachPageShowsItsFirstAndLastEntry runs it on a
    // database other than the class's own.
    static std::unique_ptr<ReportObject> phoneBook(const ado::Connection &cnn, const QString &groupBy)
    {
        auto rpt = Report().GetNewReport(QStringLiteral("VendorPhoneBook"));
        rpt->SetProperty(QStringLiteral("SQLGroupBy"), groupBy);
        rpt->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
        rpt->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("MM/dd/yyyy"));
        rpt->SetProperty(QStringLiteral("Title"), QStringLiteral("My Company"));
        rpt->SetProperty(QStringLiteral("ConnectionString"), cnn.ConnectionString());
        // The caller's filter, order and criteria change nothing.
        rpt->SetProperty(QStringLiteral("SQLWhere"), QStringLiteral(" Where 1 = 0 "));
        // Descending order, a filter that matches nothing and a criteria text are set so that the
        // tests would fail if the phone book obeyed one of them.
        rpt->SetProperty(QStringLiteral("SQLOrderBy"), QStringLiteral("ORDER BY CompanyName DESC"));
        rpt->SetProperty(QStringLiteral("Criteria"), QStringLiteral("Given criteria"));
        rpt->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Vendor Phonebook"));
        return rpt;
    }
    // Lists a company under a category. A company may be linked several times and is then printed
    // once under each category.
    void serves(qint64 vendor, qint64 category)
    {
        m_cnn->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {category, vendor});
    }
    // Adds a contact with its place in the printed list. Places from 1 up print in that order, and
    // 0 keeps the contact out. The ten values follow the columns from JobTitle to EMail and are
    // bound by position.
    void contact(qint64 vendor, int order, const QVariantList &values)
    {
        m_cnn->Execute(QStringLiteral("INSERT INTO VendorContacts (VendorID, ReportOrder, JobTitle, Title, FirstName, LastName, Nickname, Phone, Fax, "
                                      "Mobile, Pager, EMail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       QVariantList{vendor, order} + values);
    }

private slots:
    // Sets up companies that differ in one respect each: a missing city, a small first letter, a
    // blank street, no contacts. The user's own company gets no category, so it shows up by letter
    // but not by category.
    void initTestCase()
    {
        using namespace budgetrows;
        m_data = std::make_unique<ReportDatabase>();
        m_cnn = m_data->cnn;
        addOwnCompany(*m_cnn);
        const qint64 acme = addVendor(*m_cnn, QStringLiteral("Acme Bakery"));
        m_cnn->Execute(QStringLiteral("UPDATE Vendors SET Address = '1 Main', State = 'NY', PostalCode = '10001', MainBusinessLine = '555-1000', "
                                      "WWW = 'acme.example' WHERE VendorID = ?"),
                       {acme});
        // The small letter checks that sorting and grouping ignore case: it must come between Acme
        // and Bloom, under the heading A.
        const qint64 apex = addVendor(*m_cnn, QStringLiteral("apex Florals"));
        const qint64 bloom = addVendor(*m_cnn, QStringLiteral("Bloom Co"));
        // The street consists of blanks, which must count as missing, so the address starts with
        // the city.
        m_cnn->Execute(QStringLiteral("UPDATE Vendors SET Address = '  ', City = 'Salem', State = 'OR', PostalCode = '97301' WHERE VendorID = ?"),
                       {bloom});
        const qint64 cakes = addVendor(*m_cnn, QStringLiteral("Cakes Inc"));
        const qint64 bakers = addCategory(*m_cnn, QStringLiteral("Zz Bakers"));
        const qint64 flowers = addCategory(*m_cnn, QStringLiteral("Zz Flowers"));
        const qint64 sweets = addCategory(*m_cnn, QStringLiteral("Zz Sweets"));
        // Three categories for one company account for its three appearances in the list by
        // category.
        for (qint64 category : {bakers, flowers, sweets})
            serves(acme, category);
        serves(cakes, bakers);
        serves(apex, flowers);
        serves(bloom, flowers);
        // The built-in worksheet company never prints, whatever it serves.
        serves(BudgetVendor, bakers);
        // Entered in the order 2, 1, 0, so printing by order of entry would put Bob before Ann.
        contact(acme, 2, {QVariant(), QVariant(), "Bob", "Ray", "Bobby", QVariant(), QVariant(), "M2", "P2", QVariant()});
        contact(acme, 1, {"Florist", "Ms.", "Ann", "Lee", QVariant(), "1", "2", "3", "4", "ann@acme.example"});
        contact(acme, 0, {"Hidden", QVariant(), "Not", "Listed", QVariant(), "9", QVariant(), QVariant(), QVariant(), QVariant()});
    }
    void cleanupTestCase()
    {
        m_cnn.reset();
        m_data.reset();
    }

    // Only the exact text CompanyName groups by letter. An empty value or another letter case
    // falls back to categories, and both cases are covered so that the fallback stays as it is.
    void byLetterOrByCategory_data()
    {
        QTest::addColumn<QString>("groupBy");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("companies");
        QTest::addColumn<bool>("grey");
        const QStringList byCategory{"Acme Bakery", "Cakes Inc", "Acme Bakery", "apex Florals", "Bloom Co", "Acme Bakery"};
        const QStringList categories{"Zz Bakers", "Zz Flowers", "Zz Sweets"};
        QTest::newRow("by company") << "CompanyName" << "Vendor Phonebook by Company Name" << QStringList{"A", "B", "C", "P"}
                                    << QStringList{"Acme Bakery", "apex Florals", "Bloom Co", "Cakes Inc", "Planners Ltd"} << true;
        QTest::newRow("by category") << "ExpenseCategory" << "Vendor Phonebook by Expense Category" << categories << byCategory << false;
        QTest::newRow("nothing set") << "" << "Vendor Phonebook by Expense Category" << categories << byCategory << false;
        QTest::newRow("other letter case") << "companyname" << "Vendor Phonebook by Expense Category" << categories << byCategory << false;
    }
    void byLetterOrByCategory()
    {
        QFETCH(QString, groupBy);
        QFETCH(bool, grey);
        auto rpt = phoneBook(*m_cnn, groupBy);
        QCOMPARE(rpt->Name(), QStringLiteral("rptVendorPhoneBook"));
        rpt->Run();
        const QString dump = rpt->Dump();
        // The heading made from the grouping takes the place of the criteria text that phoneBook
        // passed in.
        QTEST(linesWith(dump, QStringLiteral("lblCriteria")).value(0), "heading");
        QTEST(linesWith(dump, QStringLiteral("txtNameChar")), "groups");
        QTEST(linesWith(dump, QStringLiteral("txtCompany")), "companies");
        // The title comes from the own company's footer text, not from the Title property, which
        // was set to another value.
        QCOMPARE(linesWith(dump, QStringLiteral("lblTitle")).value(0), QStringLiteral("Planners Ltd footer"));
        QVERIFY(linesWith(dump, QStringLiteral("lblReportName")).isEmpty());
        // Colour and width are read from the control itself after the run, in the section that
        // heads each group.
        const reportengine::Control &band = rpt->Sections(QStringLiteral("ghNameChar"))[QStringLiteral("txtNameChar")];
        // Letters have a grey band. For categories an invalid QColor is expected, meaning that no
        // background was set.
        QCOMPARE(band.BackColor, grey ? QColor(192, 192, 192) : QColor());
        // A category's heading is as wide as one of the two columns, half the printable width.
        if (!grey)
            QCOMPARE(band.Width, rpt->EffectivePrintWidth() / 2);
    }

    // Reads the details of the entries by company name. The address list has one string for each
    // of the five companies, empty where nothing is stored, while the contact lists hold just
    // Acme's two contacts.
    void entryWithItsContacts()
    {
        auto rpt = phoneBook(*m_cnn, QStringLiteral("CompanyName"));
        rpt->Run();
        const QString dump = rpt->Dump();
        // A missing or blank part leaves no separator behind: no lone comma, no empty first line.
        QCOMPARE(linesWith(dump, QStringLiteral("txtAddress")), (QStringList{"1 Main\\nNY  10001", "", "Salem, OR  97301", "", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("lblContacts")), QStringList{"Contacts:"});
        // The job title serves as the label in front of the name. Bob has none, so the label falls
        // back to "Name:".
        QCOMPARE(linesWith(dump, QStringLiteral("txtJobTitle")), (QStringList{"Florist:", "Name:"}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtName")), (QStringList{"Ms. Ann Lee", "Bob Ray  (Bobby)"}));
        // Each number carries a letter for its kind, two to a line. Bob has no phone or fax, so
        // his text starts with the mobile number and has no empty first line.
        QVERIFY(dump.contains(QStringLiteral("txtPhone: 1 (W)    2 (F)\\n3 (M)    4 (P)")));
        QVERIFY(dump.contains(QStringLiteral("txtPhone: M2 (M)    P2 (P)")));
        QVERIFY(dump.contains(QStringLiteral("txtEMail: ann@acme.example")));
        // Searches the whole dump for the last name of the contact with order 0, so it is found in
        // whichever control it might appear.
        QVERIFY(!dump.contains(QStringLiteral("Listed")));
        QVERIFY(!dump.contains(QStringLiteral("txtCompany: Budget")));
    }

    // An entry of the two across keeps, in a workbook, a row for each of its
    // contacts, each name in a cell of its own under the company's.
    void phoneBookAsASpreadsheet()
    {
        // A workbook is a zip archive, and the cells are read back from the written file.
        SKIP_WITHOUT_UNZIP();
        auto rpt = phoneBook(*m_cnn, QStringLiteral("CompanyName"));
        rpt->Run();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("phones.xlsx"));
        // Exports the pages that Run has laid out, so the report must have been run before.
        reportengine::ExportXlsx(rpt->Pages(), path);
        const testsupport::SheetCells sheet(path);
        // Each company once in its column (the page's header names the first and the last).
        const QStringList companies{"Acme Bakery", "apex Florals", "Bloom Co", "Cakes Inc"};
        // The page header can name the same company, so the last cell found is taken as the entry,
        // and its column becomes the one to search for the others.
        const QString column = testsupport::columnOf(sheet.find(companies.first()).last());
        QList<int> rows;
        for (const QString &company : companies) {
            QStringList inColumn = sheet.find(company);
            // Drops the cells outside that column, such as those of the header. What remains must
            // be exactly one cell for each company.
            inColumn.removeIf([&](const QString &reference) { return testsupport::columnOf(reference) != column; });
            QCOMPARE(inColumn.size(), 1);
            rows << testsupport::rowOf(inColumn.first());
        }
        const int ann = sheet.rowOfText(QStringLiteral("Ms. Ann Lee"));
        const int bob = sheet.rowOfText(QStringLiteral("Bob Ray  (Bobby)"));
        // Both contacts need rows of their own strictly between Acme's row and that of the next
        // company, Ann above Bob as their order demands.
        QVERIFY(rows[0] < ann && ann < bob && bob < rows[1]);
        QCOMPARE(sheet.columnOfText(QStringLiteral("Bob Ray  (Bobby)")), sheet.columnOfText(QStringLiteral("Ms. Ann Lee")));
    }

    // Checks the range of names printed on each page, using enough companies to fill several
    // pages. No own company is added, which keeps the count at 40.
    void eachPageShowsItsFirstAndLastEntry()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        // The letter changes every ten companies: 1 to 9 give A, 10 to 19 give B, and 40 gives E.
        // The number is padded to two digits, so sorting the names as text gives the same order as
        // counting.
        for (int i = 1; i <= 40; ++i)
            budgetrows::addVendor(*cnn, QStringLiteral("%1 Company %2").arg(QChar(u'A' + i / 10)).arg(i, 2, 10, QChar(u'0')));
        auto rpt = phoneBook(*cnn, QStringLiteral("CompanyName"));
        rpt->Run();
        const QStringList pages = reportdump::pagesOf(rpt->Dump());
        // More than two pages means that at least one lies between the first and the last.
        QVERIFY(pages.size() > 2);
        QStringList all;
        for (const QString &page : pages) {
            const QStringList companies = linesWith(page, QStringLiteral("txtCompany"));
            QVERIFY(!companies.isEmpty());
            // Reading order runs across the two columns; the range follows the printing order.
            all << companies;
            // The dump lists the names across the columns, so the first and last of the page are
            // found from a sorted copy.
            QStringList sorted = companies;
            sorted.sort();
            QCOMPARE(linesWith(page, QStringLiteral("lblFrom")), QStringList{sorted.first()});
            QCOMPARE(linesWith(page, QStringLiteral("lblTo")), QStringList{sorted.last()});
        }
        // Adding up the pages must give 40 again, so no company is lost or repeated at a page
        // break.
        QCOMPARE(all.size(), 40);
    }
};

CELEBRIX_TEST_CLASS(PhoneBookTest)
#include "tst_ProfessionalReports.moc"
