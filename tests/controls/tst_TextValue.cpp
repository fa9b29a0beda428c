/*
 * Checks how typed text becomes amounts, dates, times and cell values, how values are shown as
 * text, and how text limits count characters. Most tests are tables: a _data function lists the
 * inputs with the expected results, and its partner runs the conversion once for each row.
 * Conversions are tried directly with an explicit locale, and some again through the fields or a
 * grid, which are given none. Those tests set the process-wide default locale first, and cleanup
 * puts it back.
 */
#include "controls/CellText.h"
#include "controls/ControlError.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "TestRegistry.h"
#include "TextLimit.h"
#include "controls/TextValue.h"
#include "core/frmAdd.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace controls;

namespace {
// Fixed locales keep the expected texts independent of the settings of the machine that runs the
// tests.
const QLocale us(QLocale::English, QLocale::UnitedStates);
const QLocale germany(QLocale::German, QLocale::Germany);
} // namespace

class TextValueTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, so a default locale set by
    // one cannot leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // Expected amounts are written in the invariant form: a point, four decimals, no groups or
    // symbol. So "($1,234.50)" is expected as "-1234.5000", the parentheses standing for the
    // minus.
    void amountsAsTyped_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount"); // empty: not an amount
        QTest::newRow("symbol and groups") << us << "$30,000" << "30000.0000";
        QTest::newRow("plain") << us << "30000" << "30000.0000";
        QTest::newRow("cents") << us << "1,250.5" << "1250.5000";
        QTest::newRow("parentheses") << us << "($1,234.50)" << "-1234.5000";
        QTest::newRow("minus before the symbol") << us << "-$5" << "-5.0000";
        QTest::newRow("code") << us << "USD 12" << "12.0000";
        QTest::newRow("C locale keeps the dollar") << QLocale::c() << "$30,000" << "30000.0000";
        // The separators swap their parts here: the point groups and the comma starts the
        // decimals.
        QTest::newRow("German") << germany << "30.000,50 €" << "30000.5000";
        QTest::newRow("words") << us << "a lot" << "";
        QTest::newRow("two points") << us << "1.2.3" << "";
        // The comma is the US group separator, so ",5" must not be read as a half or as five.
        QTest::newRow("a group before any digit") << us << ",5" << "";
        QTest::newRow("blank") << us << "  " << "";
    }
    void amountsAsTyped()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        // No value is turned into an empty text, which is how the table marks input that is not an
        // amount.
        const auto value = TextValue::toCurrency(typed, locale);
        QCOMPARE(value ? value->toInvariantText() : QString(), amount);
    }

    void fieldsTakeMoneyAndGroupedNumbers()
    {
        // The planner's own forms, refused by the fields before.
        QLocale::setDefault(QLocale::c());
        CurrencyField budget;
        budget.setText(QStringLiteral("$30,000"));
        QVERIFY(budget.isValidValue());
        QCOMPARE(budget.value(), Currency::fromUnits(30000));
        QLocale::setDefault(us);
        NumberField guests;
        // The range has to hold 30000, or the field could refuse the number for its size and not
        // for its comma.
        guests.setRange(0, 999999);
        guests.setText(QStringLiteral("30,000"));
        QCOMPARE(guests.text(), QStringLiteral("30,000"));
        QVERIFY(guests.isValidValue());
        QCOMPARE(guests.value(), 30000);
        guests.setText(QStringLiteral("12.5"));
        // A fraction makes a whole number field invalid; it is not rounded or cut.
        QVERIFY(!guests.isValidValue());
        DecimalField rate;
        rate.setText(QStringLiteral("1,000.25"));
        QCOMPARE(rate.value(), 1000.25);
    }

    // Each row gives the locale and pattern the user has, and a typed text that may stray from the
    // pattern. An invalid QDate as the expected value means the text must be refused.
    void datesAsTyped_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        // Taken from the clock, because a date typed without a year is expected in the current
        // one.
        const int year = QDate::currentDate().year();
        QTest::newRow("the pattern") << us << "MM/dd/yyyy" << "06/14/2025" << QDate(2025, 6, 14);
        QTest::newRow("short forms") << us << "MM/dd/yyyy" << "6/14/25" << QDate(2025, 6, 14);
        QTest::newRow("dashes in the user's order") << us << "MM/dd/yyyy" << "6-14-2025" << QDate(2025, 6, 14);
        QTest::newRow("no year") << us << "MM/dd/yyyy" << "6/14" << QDate(year, 6, 14);
        // Four digits in front settle the order, so the date is read year first although the
        // pattern starts with the month.
        QTest::newRow("year first") << us << "MM/dd/yyyy" << "2025-06-14" << QDate(2025, 6, 14);
        QTest::newRow("month name first") << us << "MM/dd/yyyy" << "June 14, 2025" << QDate(2025, 6, 14);
        QTest::newRow("day first, short name") << us << "MM/dd/yyyy" << "14 Jun 2025" << QDate(2025, 6, 14);
        QTest::newRow("with the weekday") << us << "MM/dd/yyyy" << "Saturday, June 14, 2025" << QDate(2025, 6, 14);
        QTest::newRow("picture with names") << us << "dd-MMM-yyyy" << "14-Jun-25" << QDate(2025, 6, 14);
        // 25 means 2025 in the rows above, but 30 means 1930, so the window for two-digit years
        // changes century between the two.
        QTest::newRow("two-digit year window") << us << "MM/dd/yyyy" << "1/2/30" << QDate(1930, 1, 2);
        QTest::newRow("German order") << germany << "dd.MM.yyyy" << "14.6.25" << QDate(2025, 6, 14);
        // Month names come from the locale, so this row needs the German one.
        QTest::newRow("German month") << germany << "dd.MM.yyyy" << "14. März 2025" << QDate(2025, 3, 14);
        QTest::newRow("C locale as the US") << QLocale::c() << "" << "6/14/2025" << QDate(2025, 6, 14);
        // A day past the end of the month is refused and does not roll over into March.
        QTest::newRow("no such day") << us << "MM/dd/yyyy" << "2/30/2025" << QDate();
        QTest::newRow("not a date") << us << "MM/dd/yyyy" << "soon" << QDate();
        QTest::newRow("a month and nothing") << us << "MM/dd/yyyy" << "June" << QDate();
    }
    void datesAsTyped()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, pattern);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QCOMPARE(TextValue::toDate(typed, pattern, locale), date);
        // The date field reads the same forms.
        QLocale::setDefault(locale);
        // Made after the default locale is set, as the field is given no locale of its own. The
        // format goes in before the text, and the row with an empty pattern gets the US picture,
        // since the field is to show one.
        DateField field;
        field.setDisplayFormat(pattern.isEmpty() ? QStringLiteral("MM/dd/yyyy") : pattern);
        field.setText(typed);
        QCOMPARE(field.date(), date);
    }

    // All rows are read against one 12-hour pattern, so "19:30", "7 AM" and the time with seconds
    // test forms that stray from it.
    void timesAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("time");
        QTest::newRow("the pattern") << "7:30 PM" << QTime(19, 30);
        QTest::newRow("no blank") << "7:30pm" << QTime(19, 30);
        QTest::newRow("24 hours") << "19:30" << QTime(19, 30);
        QTest::newRow("hour only") << "7 AM" << QTime(7, 0);
        QTest::newRow("seconds") << "7:30:15 PM" << QTime(19, 30, 15);
        QTest::newRow("dots") << "7:30 p.m." << QTime(19, 30);
        QTest::newRow("not a time") << "evening" << QTime();
    }
    void timesAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QTime, time);
        QCOMPARE(TextValue::toTime(typed, QStringLiteral("h:nn AP"), us), time);
    }

    // The data type travels as an int and is cast back in the test, so the enum needs no
    // registration as a meta type.
    void valuesShowInTheirFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("currency") << QVariant(1234.5) << int(DataType::Currency) << "Currency" << "$1,234.50";
        QTest::newRow("negative currency") << QVariant::fromValue(Currency::fromUnits(-5)) << int(DataType::Currency)
                                           << "Currency" << "($5.00)";
        QTest::newRow("grouped") << QVariant(30000) << int(DataType::Long) << "#,##0" << "30,000";
        // Rounding comes before grouping: 29999.6 becomes 30000 and then "30,000".
        QTest::newRow("rounded, grouped") << QVariant(29999.6) << int(DataType::Double) << "#,##0" << "30,000";
        QTest::newRow("two digits") << QVariant(5) << int(DataType::Integer) << "00" << "05";
        QTest::newRow("optional decimals") << QVariant(12.5) << int(DataType::Single) << "#,###.##" << "12.5";
        // With no decimals left to show the point goes too, so the text is "10" and not "10.".
        QTest::newRow("no bare separator") << QVariant(10) << int(DataType::Single) << "#,###.##" << "10";
        QTest::newRow("zero") << QVariant(0) << int(DataType::Single) << "#,###.##" << "0";
        // The value is multiplied by 100 before its one decimal is applied: 0.125 gives 12.5.
        QTest::newRow("percent") << QVariant(0.125) << int(DataType::Double) << "0.0%" << "12.5%";
        QTest::newRow("short date") << QVariant(QDate(2025, 6, 14)) << int(DataType::Date) << "Short Date" << "6/14/25";
        QTest::newRow("user's picture") << QVariant(QDate(2025, 6, 4)) << int(DataType::Date) << "MM/dd/yyyy" << "06/04/2025";
        // The value is a string, but the column type is Date, so it is read as a date first and
        // then put into the picture.
        QTest::newRow("a stored date") << QVariant(QStringLiteral("2025-06-04")) << int(DataType::Date) << "MM/dd/yyyy"
                                       << "06/04/2025";
        // The AMPM mark turns on the 12-hour clock, and mm after the hour means minutes: 19:05
        // shows as "7:05 PM".
        QTest::newRow("time") << QVariant(QTime(19, 5)) << int(DataType::Time) << "h:mm AMPM" << "7:05 PM";
        QTest::newRow("null") << QVariant() << int(DataType::Currency) << "Currency" << "";
    }
    void valuesShowInTheirFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(CellText::show(value, DataType(type), format, us), shown);
    }

    // The value column has three cases: an invalid QVariant means the grid must throw, one holding
    // nullptr means Null, and anything else is the value to get.
    void theGridsOneConversion_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value"); // invalid: a type mismatch
        QTest::newRow("whole number") << int(DataType::Long) << "" << "30,000" << QVariant(qint64(30000));
        QTest::newRow("letters for a number") << int(DataType::Long) << "" << "x" << QVariant();
        // The digits do form a number; it is the column's type that cannot hold it, which counts
        // as a mismatch as well.
        QTest::newRow("too big for Integer") << int(DataType::Integer) << "" << "70000" << QVariant();
        QTest::newRow("blank is Null") << int(DataType::Long) << "" << " " << QVariant::fromValue(nullptr);
        QTest::newRow("money") << int(DataType::Currency) << "Currency" << "$30,000"
                               << QVariant::fromValue(Currency::fromUnits(30000));
        QTest::newRow("date") << int(DataType::Date) << "MM/dd/yyyy" << "June 14, 2025" << QVariant(QDate(2025, 6, 14));
        QTest::newRow("no date") << int(DataType::Date) << "MM/dd/yyyy" << "soon" << QVariant();
        QTest::newRow("time") << int(DataType::Time) << "h:mm AMPM" << "7:30 PM" << QVariant(QTime(19, 30));
        QTest::newRow("yes") << int(DataType::Boolean) << "" << "True" << QVariant(true);
        // Text keeps its outer blanks, unlike the Long column above, where a lone blank becomes
        // Null.
        QTest::newRow("text as it stands") << int(DataType::Text) << "" << " Ann " << QVariant(QStringLiteral(" Ann "));
    }
    void theGridsOneConversion()
    {
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        Grid grid;
        grid.setColumns({{.key = "Value", .caption = "Value", .format = format, .type = DataType(type)}});
        // valueFromText takes no locale, so the default one is set for the texts with US groups,
        // dollar and month names.
        QLocale::setDefault(us);
        try {
            const QVariant read = grid.valueFromText(0, typed);
            // Reached only if nothing was thrown, so a row that expects a mismatch fails here.
            QVERIFY2(value.isValid(), "a mismatch must throw");
            // A QVariant holding nullptr is valid but null, which keeps Null apart from a
            // mismatch. Only isNull is asked of the result, so its exact type stays open.
            if (value.metaType() == QMetaType::fromType<std::nullptr_t>())
                QVERIFY(read.isNull());
            else
                QCOMPARE(read, value);
        } catch (const ado::Error &e) {
            // The other way round: an error on a row with a value fails the test and shows the
            // error's own description.
            QVERIFY2(!value.isValid(), qPrintable(e.description()));
            // The constant is too large for a positive 32-bit int, so the cast turns it into the
            // negative number that the signed error number is compared with.
            QCOMPARE(e.number(), std::int32_t(0x80020005u));
        }
    }

    void limitsCountCharactersNotUnits()
    {
        // This emoji lies outside the 16-bit range, so a QString stores it as two units: "ab" with
        // one cake is three characters but has a size() of 4.
        const QString cake = QStringLiteral("\U0001F382");
        QCOMPARE(textlimit::length(QStringLiteral("ab") + cake), 3);
        // Four characters go in and three come out. A cut after three units would end in the
        // middle of the first cake.
        QCOMPARE(textlimit::cut(QStringLiteral("ab") + cake + cake, 3), QStringLiteral("ab") + cake);
        QLineEdit line;
        textlimit::apply(&line, 3);
        // Text inserted in one go, as by pasting, must be shortened to what fits and not refused
        // as a whole.
        line.insert(QStringLiteral("ab") + cake + cake);
        QCOMPARE(line.text(), QStringLiteral("ab") + cake);
        QVERIFY(!line.text().toUtf8().contains('?'));
        // A box of three takes three emoji, which are six units.
        line.clear();
        line.insert(cake + cake + cake + cake);
        QCOMPARE(line.text(), cake + cake + cake);
        QPlainTextEdit notes;
        // The same rule for a box of several lines: "abc" and one cake make four characters in
        // five units, and the second cake is dropped.
        textlimit::apply(&notes, 4);
        notes.insertPlainText(QStringLiteral("abc") + cake + cake);
        QCOMPARE(notes.toPlainText(), QStringLiteral("abc") + cake);
        // A prompt of the program: an emoji at its limit of 100 characters
        // goes in whole, never as half a pair stored as "?".
        frmAdd prompt;
        // The limit is the form's own, as nothing here calls textlimit::apply on its field;
        // Prepare therefore comes before the insert.
        prompt.Prepare(frmAdd::EventRoles, {}, 0, 0, 0);
        // 99 letters and one cake are exactly 100 characters but 101 units, so a limit counted in
        // units would split the pair.
        prompt.txtValue->insert(QString(99, u'a') + cake + cake);
        QCOMPARE(prompt.txtValue->text(), QString(99, u'a') + cake);
        // Half a pair has no UTF-8 form and would come back changed, so an equal round trip shows
        // that the pair is whole.
        QCOMPARE(QString::fromUtf8(prompt.txtValue->text().toUtf8()), prompt.txtValue->text());
    }
};

CELEBRIX_TEST_CLASS(TextValueTest)
#include "tst_TextValue.moc"
