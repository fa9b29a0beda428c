/*
 * Checks the conversions between locale formats, date patterns and values. Table-driven tests
 * compare the short date and time patterns of some locales and translate pattern codes into those
 * Qt understands. Another formats and parses dates and times with such patterns under a fixed US
 * locale, so the machine's own locale does not matter. The last one changes the time zone of the
 * whole process for a moment and puts it back before it checks anything.
 */
#include "TestRegistry.h"
#include "userlocale.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include <ctime>

class UserLocaleTest : public QObject
{
    Q_OBJECT
private slots:
    void patternsOfALocaleInWindowsSyntax_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("time");
        QTest::newRow("United States") << "en_US" << "M/d/yy" << "h:mm:ss tt";
        QTest::newRow("Germany") << "de_DE" << "dd.MM.yy" << "HH:mm:ss";
        QTest::newRow("United Kingdom") << "en_GB" << "dd/MM/yyyy" << "HH:mm:ss";
    }
    void patternsOfALocaleInWindowsSyntax()
    {
        QFETCH(QString, localeName);
        QFETCH(QString, shortDate);
        QFETCH(QString, time);
        QCOMPARE(userlocale::ShortDatePattern(QLocale(localeName)), shortDate);
        QCOMPARE(userlocale::TimePattern(QLocale(localeName)), time);
    }

    void formatCodesToQt_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("qt");
        QTest::newRow("date") << "MM/dd/yyyy" << "MM/dd/yyyy";
        // Here n stands for minutes, which Qt writes as m. An m is ambiguous: after an hour it
        // stays minutes, while on its own it is the month and becomes M, as the rows further down
        // show.
        QTest::newRow("minutes as n") << "h:nn AP" << "h:mm AP";
        QTest::newRow("AMPM") << "h:mm AMPM" << "h:mm AP";
        QTest::newRow("tt") << "hh:mm:ss tt" << "hh:mm:ss AP";
        QTest::newRow("AM/PM") << "h:nn AM/PM" << "h:mm AP";
        QTest::newRow("m after hour is minutes") << "hh:mm" << "hh:mm";
        QTest::newRow("m alone is month") << "m/d/yyyy" << "M/d/yyyy";
        QTest::newRow("quoted literal") << "d 'de' MMMM" << "d 'de' MMMM";
        // Qt might read a bare letter as a code, so it is put in quotes, while the full stop after
        // it stays outside them.
        QTest::newRow("bare letters become literal") << "dd.MM.yyyy г." << "dd.MM.yyyy 'г'.";
    }
    void formatCodesToQt()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, qt);
        QCOMPARE(userlocale::ToQtPattern(pattern), qt);
    }

    void formatsAndReadsValues()
    {
        const QLocale us(QStringLiteral("en_US"));
        QCOMPARE(userlocale::Format(QTime(19, 5), QStringLiteral("h:nn AP"), us), QStringLiteral("7:05 PM"));
        QCOMPARE(userlocale::Format(QDate(2027, 2, 7), QStringLiteral("MM/dd/yyyy"), us), QStringLiteral("02/07/2027"));
        // An invalid date formats as empty text, not as an error.
        QCOMPARE(userlocale::Format(QDate(), QStringLiteral("MM/dd/yyyy"), us), QString());
        QCOMPARE(userlocale::ParseDate(QStringLiteral("02/07/2027"), QStringLiteral("MM/dd/yyyy"), us), QDate(2027, 2, 7));
        // Reading is looser than the pattern: single digits and a two-digit year pass for
        // MM/dd/yyyy. The year 27 becomes 2027 but 45, in the next line, becomes 1945, so the turn
        // of the century lies somewhere between them.
        QCOMPARE(userlocale::ParseDate(QStringLiteral("2/7/27"), QStringLiteral("MM/dd/yyyy"), us), QDate(2027, 2, 7));
        QCOMPARE(userlocale::ParseDate(QStringLiteral("2/7/45"), QStringLiteral("MM/dd/yyyy"), us), QDate(1945, 2, 7));
        QVERIFY(!userlocale::ParseDate(QStringLiteral("13/45/2027"), QStringLiteral("MM/dd/yyyy"), us).isValid());
        QCOMPARE(userlocale::ParseTime(QStringLiteral("7:05 PM"), QStringLiteral("h:nn AP"), us), QTime(19, 5));
    }

    // A stored day count gives the clock time it holds in local time too, on
    // a day the clocks change: 0.75 of 10 March 2024 is 18:00 in New York,
    // where 2 o'clock that night did not exist.
    void dayCountsKeepTheClockTimeWhenTheClocksChange()
    {
        if (!QFile::exists(QStringLiteral("/usr/share/zoneinfo/America/New_York")))
            QSKIP("the time zone data (tzdata) are not installed");
        // A null value means that TZ was not set at all, which differs from set but empty, and the
        // restore below keeps the two apart.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        // The C library takes over a changed TZ when tzset is called, so the call follows both the
        // change and the restore.
        tzset();
        // Noon in July and noon in January have different offsets from UTC only if the zone data
        // know summer time. Without that the test would prove nothing.
        const bool changes = QDateTime(QDate(2024, 7, 1), QTime(12, 0)).offsetFromUtc() !=
                             QDateTime(QDate(2024, 1, 1), QTime(12, 0)).offsetFromUtc();
        const QDateTime evening = userlocale::FromDayCount(45361.75);
        // 0.125 of a day is 3 hours. Counting 3 elapsed hours from midnight would give 4:00, since
        // the clocks jump from 2:00 to 3:00 that night; the expected answer is 3:00.
        const QDateTime morning = userlocale::FromDayCount(45361.125);
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        // The checks wait until TZ is restored, because a failed one returns at once and would
        // leave the other tests in the New York zone.
        QVERIFY2(changes, "the clocks of America/New_York do not change in the time zone data");
        QCOMPARE(evening.date(), QDate(2024, 3, 10));
        QCOMPARE(evening.time(), QTime(18, 0));
        QCOMPARE(morning.time(), QTime(3, 0));
    }
};

CELEBRIX_TEST_CLASS(UserLocaleTest)
#include "tst_UserLocale.moc"
