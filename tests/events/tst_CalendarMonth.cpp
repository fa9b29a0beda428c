/*
 * Checks how a month is laid out in week rows, what text its cells hold, which entries are read
 * for it and how its print job is named. The layout tests hand their entries straight to Build and
 * need no database; readsTheMonthByStatus fills a temporary one and calls ReadMonth. Entry joins
 * the two halves, being what ReadMonth returns and what Build takes.
 */
#include "core/CDBConnection.h"
#include "events/CalendarMonth.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "TestRegistry.h"

#include <QTest>

using testsupport::TempDatabase;

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

class CalendarMonthTest : public QObject
{
    Q_OBJECT

private slots:
    void weekRows_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("weeks");
        // Column of the 1st, counted from 0 for Sunday. The number of rows follows from it: in
        // March 2013, 5 blank cells and 31 days make 36 cells, which need 6 rows.
        QTest::addColumn<int>("firstColumn");
        // February 2015 starts on a Sunday and has 28 days: exactly four weeks.
        QTest::newRow("Feb 2015, four weeks") << 2015 << 2 << 4 << 0;
        QTest::newRow("Feb 2016, leap year from Monday") << 2016 << 2 << 5 << 1;
        QTest::newRow("Mar 2013, 31 days from Friday") << 2013 << 3 << 6 << 5;
        QTest::newRow("Aug 2015, 31 days from Saturday") << 2015 << 8 << 6 << 6;
        QTest::newRow("Sep 2018, 30 days from Saturday") << 2018 << 9 << 6 << 6;
        QTest::newRow("Apr 2018, 30 days from Sunday") << 2018 << 4 << 5 << 0;
        QTest::newRow("Mar 2005") << 2005 << 3 << 5 << 2;
    }
    void weekRows()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, weeks);
        QFETCH(int, firstColumn);
        const CalendarMonth::Grid grid = CalendarMonth::Build(year, month, {}, QStringLiteral("h:mm AMPM"));
        QCOMPARE(grid.weeks(), weeks);
        QCOMPARE(grid.cells[0][firstColumn], QStringLiteral(" 1"));
        for (int c = 0; c < firstColumn; ++c)
            QCOMPARE(grid.cells[0][c], QString());
        // Every day exactly once, in order, week rows starting on Sunday.
        int expected = 1;
        const int days = QDate(year, month, 1).daysInMonth();
        for (int w = 0; w < grid.weeks(); ++w) {
            for (int c = 0; c < 7; ++c) {
                if (grid.cells[w][c].isEmpty())
                    continue;
                QCOMPARE(grid.cells[w][c], QStringLiteral(" %1").arg(expected));
                // fWeekNum counts from 1 and the grid's rows from 0. Both must place a day in the
                // same week.
                QCOMPARE(CalendarMonth::fWeekNum(QDate(year, month, expected)), w + 1);
                ++expected;
            }
        }
        // A day missing at the end of the grid would pass the loop unnoticed; the count shows that
        // the last day was reached.
        QCOMPARE(expected, days + 1);
    }

    void weekOfADate()
    {
        // In a month whose 1st is a Friday, the 2nd is in week 1, the 3rd in 2, the 31st in 6.
        QCOMPARE(CalendarMonth::fWeekNum(QDate(2013, 3, 2)), 1);
        QCOMPARE(CalendarMonth::fWeekNum(QDate(2013, 3, 3)), 2);
        QCOMPARE(CalendarMonth::fWeekNum(QDate(2013, 3, 31)), 6);
    }

    void cellTexts()
    {
        // The April entry has the same day number as 1 March, so matching by day alone would put
        // it in that cell.
        const QList<CalendarMonth::Entry> entries{
            {1, QStringLiteral("Smith:Reception"), QTime(19, 0), QDate(2013, 3, 7)},
            {2, QStringLiteral("Jones:Ceremony"), QTime(), QDate(2013, 3, 7)},
            {2, QString(), QTime(10, 30), QDate(2013, 3, 31)},
            {2, QStringLiteral("Elsewhere:Brunch"), QTime(9, 0), QDate(2013, 4, 1)},
        };
        const CalendarMonth::Grid grid = CalendarMonth::Build(2013, 3, entries, QStringLiteral("h:mm AMPM"));
        // An entry starts on a new line, and a time adds a line break after it. Jones has no time,
        // so neither brackets nor a closing break follow. Status 1 gets the (P) mark, status 2
        // gets none.
        QCOMPARE(grid.cells[1][4], QStringLiteral(" 7") + CrLf + QStringLiteral("(P)Smith:Reception(7:00 PM)") + CrLf +
                                       CrLf + QStringLiteral("Jones:Ceremony"));
        // A missing name leaves only the time; the 31st is in row 6 under Sunday.
        QCOMPARE(grid.cells[5][0], QStringLiteral(" 31") + CrLf + QStringLiteral("(10:30 AM)") + CrLf);
        QCOMPARE(grid.cells[0][5], QStringLiteral(" 1"));
    }

    void readsTheMonthByStatus_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("active") << int(CalendarMonth::Active) << QStringList{QStringLiteral("Active:Ceremony")};
        QTest::newRow("prospective") << int(CalendarMonth::Prospective) << QStringList{QStringLiteral("Prospect:Ceremony")};
        QTest::newRow("both") << int(CalendarMonth::ActiveAndProspective)
                              << QStringList{QStringLiteral("Active:Ceremony"), QStringLiteral("Prospect:Ceremony")};
    }
    void readsTheMonthByStatus()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, expected);
        TempDatabase temp;
        CDBConnection db;
        // Makes an event with one sub-event, at 2 PM in each case, so that name, status and date
        // are what tells the entries apart.
        auto event = [&](const QString &name, int status, const QVariant &date) {
            const qint32 id = testsupport::addEvent(*db.DBConnection(), name, status);
            testsupport::addParty(*db.DBConnection(), id, 4, {{QStringLiteral("Date"), date}, {QStringLiteral("Time"), QTime(14, 0)}});
        };
        // The 29th and the 1st are the two ends of a leap February, with 31 January and 1 March
        // just outside it. Status 3 belongs to none of the three filters, and an event without a
        // date belongs to no month.
        event(QStringLiteral("Active"), 2, QDate(2024, 2, 29));
        event(QStringLiteral("Prospect"), 1, QDate(2024, 2, 1));
        event(QStringLiteral("Complete"), 3, QDate(2024, 2, 10));
        event(QStringLiteral("March"), 2, QDate(2024, 3, 1));
        event(QStringLiteral("January"), 2, QDate(2024, 1, 31));
        event(QStringLiteral("Undated"), 2, QVariant());

        const QList<CalendarMonth::Entry> entries = CalendarMonth::ReadMonth(*db.DBConnection(), 2024, 2, filter);
        QStringList names;
        for (const auto &e : entries) {
            names.append(e.EventInfo);
            QCOMPARE(e.Time, QTime(14, 0));
        }
        // Sorted because the test sets no rule for the order in which entries are read; the
        // expected lists are alphabetical.
        names.sort();
        QCOMPARE(names, expected);
    }

    void printJobName()
    {
        QCOMPARE(CalendarMonth::PrintJobName(QStringLiteral("Bright Day"), QStringLiteral("March"), 2025),
                 QStringLiteral("Bright Day Calendar of Events: March 2025"));
        // The space before "Calendar" stays when the business name is empty.
        QCOMPARE(CalendarMonth::PrintJobName(QString(), QStringLiteral("May"), 2025),
                 QStringLiteral(" Calendar of Events: May 2025"));
    }
};

CELEBRIX_TEST_CLASS(CalendarMonthTest)
#include "tst_CalendarMonth.moc"
