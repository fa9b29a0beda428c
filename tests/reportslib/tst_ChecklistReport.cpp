/*
 * Runs the tabular checklist report against a temporary database and checks where the columns land
 * when some are hidden, which values print in which order, and what happens when there are no
 * rows. The tests share one database and connection, and a helper returns a report whose common
 * properties are already set and whose rows come from a whole SELECT statement. A test adds its
 * own switches if it has some, calls Run, and then reads either the positions of the controls or
 * the text that Dump returns.
 */
#include "EventRows.h"
#include "Fixtures.h"
#include "ReportDump.h"
#include "reportslib/Report.h"
#include "TestRegistry.h"
#include "msgbox.h"
#include "reportengine/ValueFormat.h"
#include "userlocale.h"

#include <QTest>

using reportdump::linesWith;

namespace {

// Left and width of the visible headings and fields, in the order of the
// table's columns: event name, checklist, done mark, item, date, time,
// assigned to.
QStringList places(ReportObject &report, const char *const *names)
{
    // The result follows the order of the names, not the order of the controls in the report. A
    // hidden or unknown control adds no entry, so hiding a column shortens the list, and a wrong
    // name shows up as a missing entry.
    QStringList out;
    for (const char *const *name = names; *name; ++name) {
        // Headings are found in the page header and fields in the detail section. Looking in the
        // header first lets one function serve both lists.
        reportengine::Control *control = report.PageHeader().Find(QLatin1String(*name));
        if (!control)
            control = report.Detail().Find(QLatin1String(*name));
        // A control at 160 that is 1760 wide becomes "160+1760", so adding the two numbers gives
        // its right edge, 1920.
        if (control && control->Visible)
            out << QStringLiteral("%1+%2").arg(control->Left).arg(control->Width);
    }
    return out;
}

// The closing nullptr is what stops the loop in places(). The done mark has a field but no
// heading, so six headings stand against seven fields.
const char *const HeadingNames[] = {"lblEventName", "lblCheckList", "lblitem", "lblDate", "lblTime", "lblAssignedTo", nullptr};
const char *const FieldNames[] = {"txtEventName", "txtChecklist", "chkDone", "txtItem", "txtDate", "txtTime", "txtAssignedTo", nullptr};


} // namespace

class ChecklistReportTest : public QObject
{
    Q_OBJECT

    testsupport::TempDatabase *m_db = nullptr;
    ado::ConnectionPtr m_cnn;

    std::unique_ptr<ReportObject> report(const QString &sql)
    {
        auto rpt = Report().GetNewReport(QStringLiteral("Checklist - Tabular"));
        rpt->SetProperty(QStringLiteral("TimeFormat"), QStringLiteral("h:nn AP"));
        // The date column is expected in the General Date form, so this pattern must not show up
        // there. TimeFormat, by contrast, does shape the time column.
        rpt->SetProperty(QStringLiteral("DateFormat"), QStringLiteral("yy"));
        rpt->SetProperty(QStringLiteral("ConnectionString"), m_cnn->ConnectionString());
        rpt->SetProperty(QStringLiteral("SQLWhere"), sql);
        // This is not valid SQL, so a report that added it to the statement would fail in Run. The
        // row order has to come from the statement itself.
        rpt->SetProperty(QStringLiteral("SQLOrderBy"), QStringLiteral("ORDER BY nothing at all"));
        rpt->SetProperty(QStringLiteral("EventID"), 99);
        rpt->SetProperty(QStringLiteral("Title"), QStringLiteral("My Checklists"));
        rpt->SetProperty(QStringLiteral("ReportName"), QStringLiteral("Items To Do  (No Time Frame) "));
        rpt->SetProperty(QStringLiteral("Criteria"), QString());
        return rpt;
    }

private slots:
    void initTestCase()
    {
        m_db = new testsupport::TempDatabase;
        m_cnn = m_db->open();
    }
    void cleanupTestCase()
    {
        // The connection is released before the database it was opened on is deleted.
        m_cnn.reset();
        delete m_db;
    }

    // In the heading lists a column starts where the one before it ends, and the last one ends at
    // 10720 whatever is hidden. With nothing hidden, 160+1760 gives 1920, where the checklist
    // heading starts, and 9120+1600 gives 10720.
    void columnsCloseTheirGaps_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("none") << QStringList{}
                              << QStringList{"160+1760", "1920+1920", "3840+3200", "7040+1040", "8080+1040", "9120+1600"}
                              << QStringList{"160+1680", "1920+1840", "3920+240", "4160+2800", "7040+1040", "8080+1040", "9120+1600"};
        // The checklist heading moves to the left edge and grows to 2800, and the item heading
        // fills the rest up to the date: 160+2800 = 2960 and 2960+4080 = 7040. Date, time and
        // assigned to stay where they were.
        QTest::newRow("event name") << QStringList{"HideEventName"}
                                    << QStringList{"160+2800", "2960+4080", "7040+1040", "8080+1040", "9120+1600"}
                                    << QStringList{"160+2720", "2960+240", "3200+3680", "7040+1040", "8080+1040", "9120+1600"};
        QTest::newRow("checklist name") << QStringList{"HideChecklistName"}
                                        << QStringList{"160+1760", "1920+5120", "7040+1040", "8080+1040", "9120+1600"}
                                        << QStringList{"160+1680", "1920+240", "2160+4720", "7040+1040", "8080+1040", "9120+1600"};
        QTest::newRow("both names") << QStringList{"HideEventName", "HideChecklistName"}
                                    << QStringList{"160+6880", "7040+1040", "8080+1040", "9120+1600"}
                                    << QStringList{"160+240", "400+6480", "7040+1040", "8080+1040", "9120+1600"};
        // The assigned-to heading moves to 8080 and widens from 1600 to 2640, so it still ends at
        // 10720. Its field starts 40 further right, at 8120.
        QTest::newRow("time") << QStringList{"HideTime"}
                              << QStringList{"160+1760", "1920+1920", "3840+3200", "7040+1040", "8080+2640"}
                              << QStringList{"160+1680", "1920+1840", "3920+240", "4160+2800", "7040+1040", "8120+2640"};
        QTest::newRow("assigned to") << QStringList{"HideAssignedTo"}
                                     << QStringList{"160+1760", "1920+1920", "3840+4800", "8640+1040", "9680+1040"}
                                     << QStringList{"160+1680", "1920+1840", "3920+240", "4160+4480", "8640+1040", "9680+1040"};
        // The two hidden columns free 1040+1600 = 2640. The item heading takes all of it,
        // 3200+2640 = 5840, and the date heading shifts by the same amount, from 7040 to 9680.
        QTest::newRow("time and assigned to") << QStringList{"HideTime", "HideAssignedTo"}
                                              << QStringList{"160+1760", "1920+1920", "3840+5840", "9680+1040"}
                                              << QStringList{"160+1680", "1920+1840", "3920+240", "4160+5560", "9720+1040"};
        QTest::newRow("all four") << QStringList{"HideEventName", "HideChecklistName", "HideTime", "HideAssignedTo"}
                                  << QStringList{"160+9520", "9680+1040"} << QStringList{"160+240", "400+9320", "9720+1040"};
    }
    void columnsCloseTheirGaps()
    {
        QFETCH(QStringList, switches);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, fields);
        // One row of constants is enough here, since the layout depends on the switches and not on
        // stored data.
        auto rpt = report(QStringLiteral("SELECT 'Ball' AS EventName, 'Day' AS ChecklistName, 'Call' AS Item, -1 AS Done, "
                                         "NULL AS DueDate, NULL AS \"Time\", 'Ann' AS AssignedTo"));
        for (const QString &name : switches)
            rpt->SetProperty(name, true);
        rpt->Run();
        QCOMPARE(places(*rpt, HeadingNames), headings);
        QCOMPARE(places(*rpt, FieldNames), fields);
        const QString dump = rpt->Dump();
        QCOMPARE(linesWith(dump, QStringLiteral("txtItem")), QStringList{"Call"});
        // A hidden column must also print no text, so its name has to be absent from the dump as
        // well as from the positions.
        QCOMPARE(linesWith(dump, QStringLiteral("txtEventName")).size(), switches.contains(QStringLiteral("HideEventName")) ? 0 : 1);
        QCOMPARE(linesWith(dump, QStringLiteral("lblAssignedTo")).size(), switches.contains(QStringLiteral("HideAssignedTo")) ? 0 : 1);
    }

    void rowsPrintInTheStatementsOrder()
    {
        m_cnn->Execute(QStringLiteral("CREATE TEMP TABLE Tasks (EventName, ChecklistName, Item, Done, DueDate DATE, \"Time\" TIME, "
                                      "AssignedTo, Ord)"));
        // The rows go in as Ord 2, 1, 3, so the expected "First", "Second" can only come from the
        // ORDER BY in the statement.
        m_cnn->Execute(QStringLiteral("INSERT INTO Tasks VALUES ('Ball', 'Day', 'Second', 0, '2030-05-06', '18:30:00', NULL, 2)"));
        m_cnn->Execute(QStringLiteral("INSERT INTO Tasks VALUES ('Ball', 'Day', 'First', -1, NULL, NULL, 'Ann', 1)"));
        m_cnn->Execute(QStringLiteral("INSERT INTO Tasks VALUES ('Ball', 'Empty', NULL, NULL, NULL, NULL, NULL, 3)"));
        // The report opens its own connection: the rows live in a real table.
        m_cnn->Execute(QStringLiteral("CREATE TABLE ChecklistRows AS SELECT * FROM Tasks"));
        auto rpt = report(QStringLiteral("SELECT * FROM ChecklistRows ORDER BY Ord"));
        rpt->Run();
        const QString dump = rpt->Dump();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. The null item still prints a line, with empty text.
        QCOMPARE(linesWith(dump, QStringLiteral("txtItem")), (QStringList{"First", "Second", ""}));
        // Done is -1 for a ticked item, while both 0 and null print an empty box.
        QCOMPARE(linesWith(dump, QStringLiteral("chkDone")), (QStringList{"[x] ", "[ ] ", "[ ] "}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtDate")),
                 (QStringList{"", userlocale::GeneralDate(QDateTime(QDate(2030, 5, 6), QTime(0, 0))), ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtTime")), (QStringList{"", "6:30 PM", ""}));
        QCOMPARE(linesWith(dump, QStringLiteral("txtChecklist")), (QStringList{"Day", "Day", "Empty"}));
        QCOMPARE(linesWith(dump, QStringLiteral("lblTitle")), QStringList{"My Checklists"});
        QCOMPARE(linesWith(dump, QStringLiteral("lblReportName")), QStringList{"Items To Do  (No Time Frame) "});
        QVERIFY(linesWith(dump, QStringLiteral("lblDatePrinted")).value(0).startsWith(QStringLiteral("Date Printed: ")));
        m_cnn->Execute(QStringLiteral("DROP TABLE ChecklistRows"));
    }

    void noRowsIsNothingToPrint()
    {
        testsupport::ScriptedDialogs dialogs;
        auto rpt = report(QStringLiteral("SELECT 'x' AS EventName, '' AS ChecklistName, '' AS Item, 0 AS Done, NULL AS DueDate, "
                                         "NULL AS \"Time\", '' AS AssignedTo WHERE 1 = 0"));
        // The answer has to be queued before Run, because the message box comes up while the
        // report is running.
        msgbox::script::answer(vbOK);
        rpt->Run();
        QCOMPARE(msgbox::script::prompts(), QStringList{"Nothing to Print!"});
        QCOMPARE(msgbox::script::shown().last().title, QStringLiteral("Nuptiva"));
        QVERIFY(rpt->Pages().empty());
    }
};

CELEBRIX_TEST_CLASS(ChecklistReportTest)
#include "tst_ChecklistReport.moc"
