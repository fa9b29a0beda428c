/*
 * Gives one event two payments on the same invoice, deletes the payment type of one of them, and
 * then runs the invoice and the payment schedule over that data. A single data-driven test serves
 * both reports: its rows name the report, the controls to read and the lines expected from them.
 * The data is built once for the class and the test does not change it, so the rows do not depend
 * on each other.
 */
#include "BudgetRows.h"
#include "EventRows.h"
#include "Fixtures.h"
#include "ReportDump.h"
#include "TestRegistry.h"
#include "reportslib/Report.h"

#include <QLocale>
#include <QTest>

using reportdump::linesWith;

// A professional's payment whose payment type was deleted from the setup
// list still prints on the invoice and in the payment schedule, and counts
// in their totals.
class DeletedPaymentTypeReportsTest : public QObject
{
    Q_OBJECT

    testsupport::TempDatabase *m_db = nullptr;
    ado::ConnectionPtr m_cnn;
    qint64 m_event = 0;
    qint64 m_invoice = 0;

private slots:
    void initTestCase()
    {
        // The expected amounts are written out as "$40.00" and the like, so the default locale is
        // fixed before a report formats anything.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_db = new testsupport::TempDatabase;
        m_cnn = m_db->open();
        using namespace budgetrows;
        m_event = eventrows::addEvent(*m_cnn, QStringLiteral("Gray Gala"));
        const qint64 tents = addCategory(*m_cnn, QStringLiteral("Zz Tents"));
        addBudgetCategory(*m_cnn, m_event, tents, true);
        const qint64 quote = addQuote(*m_cnn, m_event, tents, addVendor(*m_cnn, QStringLiteral("Tent Co")), true);
        m_invoice = addInvoice(*m_cnn, m_event, 3003);
        const qint64 kept = addPaymentType(*m_cnn, QStringLiteral("Zz Kept"));
        const qint64 gone = addPaymentType(*m_cnn, QStringLiteral("Zz Gone"));
        // The two payments share the quote and the invoice and differ in type, amount and date,
        // which lets the expected lines tell them apart.
        addPayment(*m_cnn, quote, {kept, "100", QDate(2026, 3, 1), {}, m_invoice});
        addPayment(*m_cnn, quote, {gone, "40", QDate(2026, 4, 1), {}, m_invoice});
        // Run after the payments are added, this leaves the 40 payment holding an id that no
        // longer matches a payment type.
        m_cnn->Execute(QStringLiteral("DELETE FROM DefPaymentSchedule WHERE PaymentTypeID = ?"), {gone});
    }
    void cleanupTestCase()
    {
        m_cnn.reset();
        delete m_db;
        // The default locale belongs to the whole process, so it is put back for whatever runs
        // next.
        QLocale::setDefault(QLocale::c());
    }

    void paymentStillPrints_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("typeField");
        QTest::addColumn<QString>("amountField");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QStringList>("amounts");
        // The invoice lists the orphan first, as the worksheet editor does;
        // the schedule goes by due date.
        QTest::newRow("invoice") << QStringLiteral("Invoice") << QStringLiteral("txtPaymentType") << QStringLiteral("txtAmount")
                                 << QStringList{QString(), "Zz Kept"} << QStringList{"$40.00", "$100.00"};
        // The schedule puts the payment of 1 March before that of 1 April, so the one without a
        // type name comes second here.
        QTest::newRow("payment schedule") << QStringLiteral("Event Pros - Payment Schedule") << QStringLiteral("txtPaymentType")
                                          << QStringLiteral("txtPaymentAmount") << QStringList{"Zz Kept", QString()}
                                          << QStringList{"$100.00", "$40.00"};
    }
    void paymentStillPrints()
    {
        QFETCH(QString, report);
        QFETCH(QString, typeField);
        QFETCH(QString, amountField);
        auto rpt = Report().GetNewReport(report);
        rpt->SetProperty(QStringLiteral("EventID"), m_event);
        // The invoice report also needs to know which invoice to print; the schedule is given the
        // event alone.
        if (rpt->Name() == QStringLiteral("rptInvoice"))
            rpt->SetProperty(QStringLiteral("InvoiceID"), m_invoice);
        rpt->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("MM/dd/yyyy"));
        rpt->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
        rpt->SetProperty(QStringLiteral("Title"), QStringLiteral("Gray Gala"));
        rpt->SetProperty(QStringLiteral("ConnectionString"), m_cnn->ConnectionString());
        rpt->SetProperty(QStringLiteral("SQLWhere"), QString());
        rpt->SetProperty(QStringLiteral("SQLOrderBy"), QString());
        rpt->SetProperty(QStringLiteral("Criteria"), QString());
        rpt->SetProperty(QStringLiteral("ReportName"), report);
        rpt->Run();
        const QString dump = rpt->Dump();
        // QTEST compares with the named column of the current data row. A deleted type is expected
        // as an empty line, not as a missing one.
        QTEST(linesWith(dump, typeField), "types");
        QTEST(linesWith(dump, amountField), "amounts");
        // The total is 100 + 40 = 140 in both reports. A join that dropped the payment without a
        // type would give $100.00.
        QCOMPARE(linesWith(dump, QStringLiteral("txtTotal")), QStringList{"$140.00"});
    }
};

CELEBRIX_TEST_CLASS(DeletedPaymentTypeReportsTest)
#include "tst_DeletedPaymentTypeReports.moc"
