/*
 * Checks how a report name becomes a report object, what the frame around a report prints, and how
 * filter literals and the attendance view behave in SQL. The name and time format tests need no
 * database. The others each open a temporary one, write their rows and read the result back from a
 * printed page or a query, so no test relies on rows left by another.
 */
#include "EventRows.h"
#include "Fixtures.h"
#include "Report.h"
#include "ReportFilter.h"
#include "ReportFrame.h"
#include "TestRegistry.h"
#include "reportengine/ValueFormat.h"
#include "userlocale.h"

#include <QTest>

namespace {

// Texts of the named item on every page.
QStringList textsOf(const reportengine::ReportDesign &report, const QString &name)
{
    QStringList texts;
    // Gives one entry per occurrence, in page order. A comparison with a one-element list
    // therefore also proves that the item is printed just once in the whole report, and an item
    // with empty text differs from a missing one.
    for (const reportengine::Page &page : report.Pages())
        for (const reportengine::DisplayItem &item : page.items)
            if (item.name == name)
                texts << item.text;
    return texts;
}

} // namespace

class ReportFactoryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initialiseProcess(); }

    void namesInTheirOrderAndOnlyBuiltDesignsAnswer()
    {
        const QStringList names = Report::ReportNames();
        QCOMPARE(names.size(), 36);
        QCOMPARE(names.first(), QStringLiteral("Master Budget Summary"));
        QCOMPARE(names.at(3), QStringLiteral("Checklist - Calendar"));
        QCOMPARE(names.last(), QStringLiteral("TableAssign2"));
        Report factory;
        for (const QString &name : names) {
            std::unique_ptr<ReportObject> report = factory.GetNewReport(name);
            // A listed name need not have a design: the factory then answers null, and HasDesign
            // must agree with it for each name. "Checklist - Calendar" is such a name, known to
            // IsReportName but without an object.
            QCOMPARE(report != nullptr, Report::HasDesign(name));
            QVERIFY(Report::IsReportName(name));
        }
        // The name asked for and the name of the object differ: "EventInfo" answers with
        // "rptEventInfo".
        QCOMPARE(factory.GetNewReport(QStringLiteral("SummaryOfEventsWithOutPics"))->Name(), QStringLiteral("rptEvents"));
        QCOMPARE(factory.GetNewReport(QStringLiteral("SummaryOfEventsWithPics"))->Name(), QStringLiteral("rptEventsWithPic"));
        QCOMPARE(factory.GetNewReport(QStringLiteral("EventInfo"))->Name(), QStringLiteral("rptEventInfo"));
        QVERIFY(!Report::HasDesign(QStringLiteral("Checklist - Calendar")));
    }

    void unknownNamesAnswerNoObject_data()
    {
        QTest::addColumn<QString>("name");
        // Names match exactly, so a change of case, an added blank or a mere prefix finds nothing.
        // The calendar row differs from these: its name is in the list but has no design.
        QTest::newRow("other case") << "eventinfo";
        QTest::newRow("trailing blank") << "EventInfo ";
        QTest::newRow("empty") << "";
        QTest::newRow("prefix") << "Event";
        QTest::newRow("calendar") << "Checklist - Calendar";
    }

    void unknownNamesAnswerNoObject()
    {
        QFETCH(QString, name);
        Report factory;
        factory.ConnectionString = QStringLiteral("Data Source=/nowhere");
        QVERIFY(factory.GetNewReport(name) == nullptr);
    }

    void twoCallsGiveTwoObjects()
    {
        Report factory;
        auto first = factory.GetNewReport(QStringLiteral("EventInfo"));
        auto second = factory.GetNewReport(QStringLiteral("EventInfo"));
        QVERIFY(first.get() != second.get());
        first->SetProperty(QStringLiteral("Title"), QStringLiteral("Changed"));
        // The second object still shows its own caption after the first one's title changed, so
        // the two share no state. The cast relies on this report being a ReportFrame.
        QCOMPARE(static_cast<ReportFrame &>(*second).lblTitle().Caption, QStringLiteral("Wedding name"));
        // A property the report does not have is an error, not silently ignored.
        QVERIFY_THROWS_EXCEPTION(ado::Error, first->SetProperty(QStringLiteral("NoSuchProperty"), 1));
    }

    void timeFormatsKeepAMPM_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("kept");
        QTest::newRow("AP") << "h:nn AP" << "h:nn AMPM";
        // Each "AP" in capitals becomes "AMPM", so two in a row give two. "AMPM" itself holds no
        // "AP" pair and passes unchanged, as does the lower case form.
        QTest::newRow("APAP") << "APAP" << "AMPMAMPM";
        QTest::newRow("lower case") << "h:nn ap" << "h:nn ap";
        QTest::newRow("AMPM") << "h:nn AMPM" << "h:nn AMPM";
    }

    void timeFormatsKeepAMPM()
    {
        QFETCH(QString, given);
        QFETCH(QString, kept);
        QCOMPARE(ReportFrame::KeptTimeFormat(given), kept);
    }

    void frameCaptionsPrintDateAndCompanyFooter()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        auto report = Report().GetNewReport(QStringLiteral("SummaryOfEventsWithOutPics"));
        // Only the connection is set, so the captions checked below are the ones the design starts
        // with.
        report->SetProperty(QStringLiteral("ConnectionString"), cnn->ConnectionString());
        report->Run();
        const QString dump = report->Dump();
        QVERIFY2(dump.contains(QStringLiteral("lblTitle: Wedding name\n")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("lblReportName: Report Name\n")));
        QVERIFY(dump.contains(QStringLiteral("lblCriteria: Criteria\n")));
        // Formatted with the user's own short date pattern, so the expected text holds under any
        // locale.
        const QString today = userlocale::Format(QDate::currentDate(), userlocale::ShortDatePattern());
        QCOMPARE(textsOf(*report, QStringLiteral("lblDatePrinted")), QStringList({QStringLiteral("Date Printed: ") + today}));
        QCOMPARE(textsOf(*report, QStringLiteral("txtPageNumber")), QStringList({"1"}));
        QCOMPARE(textsOf(*report, QStringLiteral("txtPageTtl")), QStringList({"1"}));
        // The footer item is on the page even before the company row is added, with empty text.
        QCOMPARE(textsOf(*report, QStringLiteral("txtCompanyFooter")), QStringList({QString()}));

        // -1 stands for yes in these columns and 0 for no, hence italic but not bold below.
        cnn->Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, MyCompany, ReportFooter, FontName, FontColor, FontItalic, FontBold, FontSize) "
                                    "VALUES ('Bells & Bows', -1, 'Bells & Bows, planners since 1999', 'Courier', 255, -1, 0, 12)"));
        // A new report is made after the insert, and it picks up the footer's text and its font
        // from the row.
        auto again = Report().GetNewReport(QStringLiteral("EventInfo"));
        again->SetProperty(QStringLiteral("ConnectionString"), cnn->ConnectionString());
        again->Run();
        for (const reportengine::DisplayItem &item : again->Pages().front().items)
            if (item.name == QLatin1String("txtCompanyFooter")) {
                QCOMPARE(item.text, QStringLiteral("Bells & Bows, planners since 1999"));
                QCOMPARE(item.font.name, QStringLiteral("Courier"));
                // The stored 255 has red in its lowest byte; read in the opposite order it would
                // come out blue.
                QCOMPARE(item.color, QColor(255, 0, 0));
                QVERIFY(item.font.italic);
                QVERIFY(!item.font.bold);
                QCOMPARE(item.font.size, 12.0);
            }
    }

    void filterLiteralsSelectExactlyTheirRows()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        const qint64 eventID = eventrows::addEvent(*cnn, QStringLiteral("Literal"));
        const qint64 party = eventrows::addParty(*cnn, eventID, {});
        // The values are bound as parameters and so stored as written. "MenuItem" is also the
        // column's name: taken as a column instead of a text, it would equal itself in all four
        // rows.
        for (const char *meal : {"MenuItem", "Chef's Choice", "Fish", "' OR 1=1 --"})
            cnn->Execute(QStringLiteral("INSERT INTO Menu (PartyID, MenuItem) VALUES (?, ?)"), {party, QString::fromUtf8(meal)});
        // The literal is joined straight into the statement, so its quoting alone decides which
        // rows are counted.
        auto count = [&](const QString &value) {
            return cnn->Scalar(QStringLiteral("SELECT Count(*) FROM Menu WHERE Menu.MenuItem = ") + ReportFilter::Text(value)).toInt();
        };
        QCOMPARE(count(QStringLiteral("MenuItem")), 1);
        QCOMPARE(count(QStringLiteral("Chef's Choice")), 1);
        // With its quote doubled the value is one text and finds one row. Undoubled, the quote
        // would end the text early and the rest would select all four.
        QCOMPARE(count(QStringLiteral("' OR 1=1 --")), 1);
        QCOMPARE(count(QStringLiteral("Steak")), 0);
        QCOMPARE(ReportFilter::Text(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
        QCOMPARE(ReportFilter::YesNo(true), QStringLiteral("-1"));
        QCOMPARE(ReportFilter::YesNo(false), QStringLiteral("0"));
        QCOMPARE(ReportFilter::Date(QDate(2010, 3, 7)), QStringLiteral("'2010-03-07'"));
        // Blanks around a number are dropped, while text that is more than a number throws instead
        // of reaching the statement.
        QCOMPARE(ReportFilter::Number(QStringLiteral(" 42 ")), QStringLiteral("42"));
        QVERIFY_THROWS_EXCEPTION(ado::Error, ReportFilter::Number(QStringLiteral("1 OR 1")));
        // The party was added without a date, so it is the one row found; Number takes an integer
        // key as well as text.
        QCOMPARE(cnn->Scalar(QStringLiteral("SELECT Count(*) FROM Parties WHERE Date IS NULL AND EventID = ") + ReportFilter::Number(eventID)).toInt(), 1);
    }

    void partyAttendanceViewHoldsOneRowPerAttendance()
    {
        testsupport::TempDatabase db;
        auto cnn = db.open();
        const qint64 event = eventrows::addEvent(*cnn, QStringLiteral("Attendance"));
        const qint64 ceremony = eventrows::addParty(*cnn, event, {.subEventID = 1});
        const qint64 dinner = eventrows::addParty(*cnn, event, {.subEventID = 3});
        eventrows::addContact(*cnn, event, 0, {.first = "Ann", .last = "Lee"});
        eventrows::addContact(*cnn, event, 0, {.first = "Bo", .last = "Ray", .suffix = "Sr."});
        // The lowest key is Ann's and the highest Bo's, so index 0 and 1 in the loop below mean
        // these two.
        const QVariantList guests = {cnn->Scalar(QStringLiteral("SELECT Min(GuestID) FROM GuestNames")),
                                     cnn->Scalar(QStringLiteral("SELECT Max(GuestID) FROM GuestNames"))};
        // Ann attends both parties and Bo declines the dinner: three invitations, of which the
        // view is to show two.
        for (const auto &[party, guest, attending] : {std::tuple{ceremony, 0, -1}, std::tuple{dinner, 0, -1}, std::tuple{dinner, 1, 0}})
            cnn->Execute(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) VALUES (?, ?, ?)"), {party, guests[guest], attending});
        ado::Recordset rs = cnn->Open(QStringLiteral("SELECT Name, SubEventName, Attending FROM GuestPartyAttendance WHERE EventID = ? "
                                                     "ORDER BY SubEventName"),
                                      {event});
        QCOMPARE(rs.RecordCount(), 2);
        // The recordset stands on its first row, which the sort by sub-event name makes the
        // engagement party.
        QCOMPARE(rs["Name"].toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(rs["SubEventName"].toString(), QStringLiteral("Engagement Party"));
        QCOMPARE(rs["Attending"].toInt(), -1);
    }
};

CELEBRIX_TEST_CLASS(ReportFactoryTest)
#include "tst_ReportFactory.moc"
