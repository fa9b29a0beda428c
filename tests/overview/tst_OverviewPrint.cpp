/*
 * Checks which report a print button's name leads to and which properties OverviewPrint then sets
 * on it. The data function pairs button names with the expected report, criteria, WHERE and ORDER
 * BY texts, and Qt Test runs the test function once for each row. The test function compares the
 * report name first, then configures a new RecordedReport and reads the properties back by name.
 */
#include "../events/RecordedReport.h"
#include "overview/OverviewPrint.h"
#include "TestRegistry.h"

#include <QTest>

class OverviewPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void eachToolGivesItsReport_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("withPics");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("order");
        // The WHERE texts end in a space and are compared exactly, so a change of spacing in
        // OverviewPrint fails these rows.
        const QString active = QStringLiteral("WHERE Events.EventStatusID = 2 ");
        const QString prospects = QStringLiteral("WHERE Events.EventStatusID = 1 ");
        const QString both = QStringLiteral("WHERE Events.EventStatusID = 2 OR Events.EventStatusID = 1 ");
        const QString plain = QStringLiteral("SummaryOfEventsWithOutPics"), pics = QStringLiteral("SummaryOfEventsWithPics");
        const QString byDate = QStringLiteral("ORDER BY EventStartDate"), byName = QStringLiteral("ORDER BY EventName");
        struct Band { const char *tool; const char *criteria; QString where; QString order; };
        const Band bands[] = {
            {"btnEventActiveDate", "Active Events by Start Date", active, byDate},
            {"btnEventActiveName", "Active Events by Name", active, byName},
            {"btnEventProspDate", "Prospective Clients by Start Date", prospects, byDate},
            {"btnEventProspName", "Prospective Clients by Name", prospects, byName},
            {"btnEventActiveProspDate", "Active Events & Prospective Clients by Start Date", both, byDate},
            {"btnEventActiveProspName", "Active Events & Prospective Clients by Name", both, byName},
        };
        for (const Band &band : bands) {
            const QString tool = QString::fromLatin1(band.tool);
            // The flag is the opposite of what the suffix says: btnEventActiveDateWithoutPic comes
            // with true and still expects the report without pictures. A suffix in the name has to
            // win over the flag.
            QTest::newRow(band.tool) << tool + QStringLiteral("WithoutPic") << true << plain
                                     << QString::fromLatin1(band.criteria) << band.where << band.order;
            // The temporary text behind qPrintable lives until the end of this statement, which is
            // enough because newRow copies the tag.
            QTest::newRow(qPrintable(tool + QStringLiteral("WithPic"))) << tool + QStringLiteral("WithPic") << false << pics
                                                                        << QString::fromLatin1(band.criteria) << band.where << band.order;
        }
        // Another name lists every event in the report chosen by pictures; names differ in case.
        QTest::newRow("unknown") << QStringLiteral("btnOther") << true << pics << QString() << QString() << QString();
        // This lower-case spelling must not select the invoice. It falls to the default instead,
        // where false gives the report without pictures.
        QTest::newRow("case") << QStringLiteral("btnprintinvoice") << false << plain << QString() << QString() << QString();
        QTest::newRow("invoice") << QStringLiteral("btnPrintInvoice") << false << QStringLiteral("Invoice") << QString()
                                 << QStringLiteral("WHERE InvoiceID = 77 ") << QString();
    }
    void eachToolGivesItsReport()
    {
        QFETCH(QString, tool);
        QFETCH(bool, withPics);
        QFETCH(QString, report);
        QFETCH(QString, criteria);
        QFETCH(QString, where);
        QFETCH(QString, order);
        QCOMPARE(OverviewPrint::ReportNameFor(tool, withPics), report);
        RecordedReport recorded;
        // The values are matched by position: 12 comes back as EventID and 77 appears in the
        // invoice's WHERE text, so swapping the two breaks the invoice row. The title keeps its
        // outer spaces.
        OverviewPrint::Configure(recorded, tool, {QStringLiteral("h:nn AP"), QStringLiteral("MM/dd/yyyy"), QStringLiteral("Data Source=x"),
                                                  QStringLiteral("  Bright Day  "), 12, 77});
        QCOMPARE(recorded.Property(QStringLiteral("Criteria")).toString(), criteria);
        QCOMPARE(recorded.Property(QStringLiteral("SQLWhere")).toString(), where);
        QCOMPARE(recorded.Property(QStringLiteral("SQLOrderBy")).toString(), order);
        QCOMPARE(recorded.Property(QStringLiteral("Title")).toString(), QStringLiteral("  Bright Day  "));
        QCOMPARE(recorded.Property(QStringLiteral("ReportName")).toString(), QStringLiteral("Summary Of Events"));
        QCOMPARE(recorded.Property(QStringLiteral("ConnectionString")).toString(), QStringLiteral("Data Source=x"));
        QCOMPARE(recorded.Property(QStringLiteral("TimeFormat")).toString(), QStringLiteral("h:nn AP"));
        // Only the invoice row expects the event number 12; the summaries must read 0, although
        // they were given the same 12.
        QCOMPARE(recorded.Property(QStringLiteral("EventID")).toInt(), report == QStringLiteral("Invoice") ? 12 : 0);
    }
};

CELEBRIX_TEST_CLASS(OverviewPrintTest)
#include "tst_OverviewPrint.moc"
