/*
 * Checks the fixed-point money type: rounding, conversion from double, parsing of text in a
 * locale, running sums and the ends of the range. Amounts are judged either by their raw count of
 * ten-thousandths, held in a qint64, or by their text written to a fixed number of decimals. Where
 * a test has a table, the function ending in _data fills it first and the test body then runs once
 * per row. Input that cannot be read gives an empty optional, while arithmetic that leaves the
 * range throws CurrencyOverflow.
 */
#include "Currency.h"
#include "TestRegistry.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

class CurrencyTest : public QObject
{
    Q_OBJECT
private slots:
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        // With two decimals the step is 100 raw units. 10.125 is raw 101250, or 1012.5 steps, a
        // tie that goes to the even 1012; 10.135 gives 1013.5 steps and goes to 1014.
        QTest::newRow("10.125 down to even") << "10.125" << 2 << "10.1200";
        QTest::newRow("10.135 up to even") << "10.135" << 2 << "10.1400";
        // 1012.51 steps is no tie, so it goes to the nearer 1013 although 1012 is even.
        QTest::newRow("just above half") << "10.1251" << 2 << "10.1300";
        QTest::newRow("17.3349 tax") << "17.3349" << 2 << "17.3300";
        QTest::newRow("negative half") << "-10.125" << 2 << "-10.1200";
        QTest::newRow("negative odd half") << "-10.135" << 2 << "-10.1400";
        QTest::newRow("whole units") << "2.5" << 0 << "2.0000";
        QTest::newRow("whole units odd") << "3.5" << 0 << "4.0000";
        QTest::newRow("nothing to round") << "0.05" << 2 << "0.0500";
    }
    void roundsHalvesToEven()
    {
        QFETCH(QString, amount);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const auto value = Currency::fromInvariantText(amount);
        QVERIFY(value.has_value());
        // Four decimals are written even after rounding to fewer, so the zeros show that the value
        // itself was rounded and not just its text.
        QCOMPARE(value->rounded(decimals).toInvariantText(4), expected);
    }

    void fromDoubleKeepsFourDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("exact") << 307.45 << qint64(3074500);
        // Scaled by 10000 this is 0.5 raw units, a tie that goes to 0; the next row scales to 1.5
        // and goes to 2.
        QTest::newRow("fifth decimal half to even") << 0.00005 << qint64(0);
        QTest::newRow("fifth decimal half up to even") << 0.00015 << qint64(2);
        // The product is 17.3349, which fits four decimals, but binary doubles hold neither factor
        // exactly. Scaling has to round to 173349, since cutting off could lose a unit.
        QTest::newRow("tax product") << 210.12 * 0.0825 << qint64(173349);
        QTest::newRow("negative") << -1.23456 << qint64(-12346);
    }
    void fromDoubleKeepsFourDecimals()
    {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QCOMPARE(Currency::fromDouble(value).raw(), raw);
    }

    void sumsWithoutFloatingPointDrift()
    {
        // A tenth of a cent added a million times is exactly a thousand.
        Currency sum;
        // The step is raw 10, so a million additions make raw 10000000, which is 1000 units with
        // no remainder.
        const Currency step = *Currency::fromInvariantText(QStringLiteral("0.001"));
        for (int i = 0; i < 1000000; ++i)
            sum += step;
        QCOMPARE(sum, Currency::fromUnits(1000));
        QCOMPARE(sum.toInvariantText(2), QStringLiteral("1000.00"));
    }

    void parsesTheUsersText_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("us plain") << "en_US" << "1234.5" << "1234.5000";
        QTest::newRow("us grouped with symbol") << "en_US" << "$1,234.56" << "1234.5600";
        // Parentheses around an amount mean a negative one, as in bookkeeping.
        QTest::newRow("us parentheses") << "en_US" << "($12.00)" << "-12.0000";
        // The point groups and the comma separates decimals here, the reverse of en_US, so the
        // result depends on the locale passed in.
        QTest::newRow("german comma") << "de_DE" << "1.234,5" << "1234.5000";
        QTest::newRow("german symbol after") << "de_DE" << "12,50 €" << "12.5000";
        QTest::newRow("letters") << "en_US" << "abc" << "";
        QTest::newRow("empty") << "en_US" << "" << "";
        QTest::newRow("two points") << "en_US" << "1.2.3" << "";
        QTest::newRow("hundreds of billions") << "en_US" << "$123,456,789,012.34" << "123456789012.3400";
        // The largest amount is 922337203685477.5807, so this whole number is less than one unit
        // too big and must be refused, not clipped.
        QTest::newRow("past the range of money") << "en_US" << "$922,337,203,685,478" << "";
    }
    void parsesTheUsersText()
    {
        QFETCH(QString, localeName);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto value = Currency::parse(text, QLocale(localeName));
        if (expected.isEmpty()) {
            QVERIFY(!value.has_value());
        } else {
            QVERIFY(value.has_value());
            QCOMPARE(value->toInvariantText(4), expected);
        }
    }

    // Every operation that would leave the range of money fails with
    // error 6 rather than wrapping round (or taking the edge).
    void overflowIsRefusedByEveryOperation_data()
    {
        // Operations are stored and not run here, so that they throw inside the try block of the
        // test body. The rows wrap their lambdas explicitly because QTest wants a row's value to
        // have exactly the column's type.
        QTest::addColumn<std::function<Currency()>>("operation");
        const Currency largest = Currency::fromRaw(std::numeric_limits<qint64>::max());
        const Currency smallest = Currency::fromRaw(std::numeric_limits<qint64>::min());
        const Currency cent = *Currency::fromInvariantText(QStringLiteral("0.01"));
        // Capture by copy is needed: these locals are gone by the time the test body calls the
        // function.
        QTest::newRow("adding") << std::function<Currency()>([=] { return largest + cent; });
        QTest::newRow("adding to a sum") << std::function<Currency()>([=] {
            // Captured copies are const in a lambda that is not mutable, so the compound operators
            // work on a local.
            Currency sum = largest;
            return sum += cent;
        });
        QTest::newRow("taking away") << std::function<Currency()>([=] { return smallest - cent; });
        QTest::newRow("taking away from a sum") << std::function<Currency()>([=] {
            Currency sum = smallest;
            return sum -= cent;
        });
        // The negative side of qint64 reaches one further than the positive, so negating the
        // minimum has no result that fits.
        QTest::newRow("the opposite of the smallest") << std::function<Currency()>([=] { return -smallest; });
        // The left operand fits at raw 1e16; only the product, raw 1e20, passes the limit of about
        // 9.22e18.
        QTest::newRow("multiplying") << std::function<Currency()>([=] { return Currency::fromUnits(1000000000000) * 10000.0; });
        QTest::newRow("whole units") << std::function<Currency()>([] { return Currency::fromUnits(std::numeric_limits<qint64>::max() / 1000); });
        QTest::newRow("a stored 1e300") << std::function<Currency()>([] { return Currency::fromDouble(1e300); });
        QTest::newRow("not a number") << std::function<Currency()>([] { return Currency::fromDouble(std::nan("")); });
        // The fraction .5807 rounds up to 922337203685478 units, past the largest amount.
        QTest::newRow("rounding up past the end") << std::function<Currency()>([=] { return largest.rounded(0); });
    }
    void overflowIsRefusedByEveryOperation()
    {
        QFETCH(std::function<Currency()>, operation);
        try {
            // Reaching the line after this means nothing was thrown, and the failure then reports
            // the value that came back.
            const Currency result = operation();
            QFAIL(qPrintable(QStringLiteral("gave %1").arg(result.toInvariantText())));
        } catch (const CurrencyOverflow &e) {
            QCOMPARE(e.number(), 6);
            QVERIFY(!e.description().isEmpty());
        }
    }

    void theEdgesOfTheRangeStillWork()
    {
        const Currency largest = Currency::fromRaw(std::numeric_limits<qint64>::max());
        // Taking away first keeps the intermediate value in range; adding first would overflow.
        QCOMPARE((largest - Currency::fromRaw(1) + Currency::fromRaw(1)), largest);
        QCOMPARE(-largest + largest, Currency());
        QVERIFY(!Currency::fromDoubleInRange(1e300).has_value());
        QVERIFY(!largest.canRound(0));
        // Two decimals turn .5807 into .58, which goes down and stays in range, unlike rounding to
        // whole units.
        QVERIFY(largest.canRound(2));
        // Amounts above 92 billion, read from text as from a double.
        QCOMPARE(Currency::fromDouble(-900000000000000.0), -Currency::fromUnits(900000000000000));
        // The raw value would be 9223372036854761234.5, and the tie goes to the even 4. Doubles of
        // this size lie 1024 apart, so the digits survive only if the text is not read through a
        // double.
        QCOMPARE(Currency::fromInvariantText(QStringLiteral("922337203685476.12345"))->raw(), qint64(9223372036854761234));
    }

    void invariantTextIgnoresLocale()
    {
        const Currency amount = *Currency::fromInvariantText(QStringLiteral("1234.5"));
        // German writes a decimal comma, so text that followed the default locale would come out
        // as 1234,50.
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(amount.toInvariantText(2), QStringLiteral("1234.50"));
        QLocale::setDefault(QLocale::c());
    }
};

CELEBRIX_TEST_CLASS(CurrencyTest)
#include "tst_Currency.moc"
