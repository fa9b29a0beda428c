/*
 * Checks how PESQLHelper turns a recordset into chart tables: X values, Y values, point labels and
 * subset labels. One test runs the budget query on a temporary database; the rest use small
 * recordsets made by budgetRows. Loads share the recordset's position, so their order matters:
 * LoadPointLabels ends past the last record, and a value load after it needs MoveFirst. A loaded
 * table has one spare slot past its data, which reads as empty, and an index beyond that raises an
 * ado::Error.
 */
#include "Fixtures.h"
#include "TestRegistry.h"
#include "ado/Error.h"
#include "chartdata/PESQLHelper.h"
#include "RowBuilders.h"
#include "userlocale.h"

#include <QLocale>
#include <QTest>

namespace {

Currency money(const char *text) { return *Currency::fromInvariantText(QString::fromLatin1(text)); }

QVariant amount(const char *text) { return QVariant::fromValue(money(text)); }

// Columns: the category, then three amounts.
ado::Recordset budgetRows(std::vector<QVariantList> rows)
{
    return ado::Recordset({QStringLiteral("Category"), QStringLiteral("Suggested Budget"), QStringLiteral("Actual Budget"),
                           QStringLiteral("Actual Expenses")},
                          std::move(rows));
}

// Returns 0 if the work ends without an ado::Error. Other exceptions pass through and fail the
// test.
int errorNumberOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const ado::Error &e) {
        return e.number();
    }
    return 0;
}

// Three columns are read, 1 to 3. The last element only closes the list, which is why 4 may name
// no column.
const PESQLHelper::FieldList ThreeAmounts{1, 2, 3, 4};

} // namespace

class PESQLHelperTest : public QObject
{
    Q_OBJECT
private slots:
    // The default locale is used when texts such as 1,250.40 are read and amounts such as
    // $1,234.50 are written. It belongs to the whole process, so cleanupTestCase puts the system's
    // back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    // The master budget's chart query, as the budget page and the chart
    // reports run it.
    void budgetQueryGivesThreeSubsetsAndASpareOne()
    {
        testsupport::TempDatabase db;
        const ado::ConnectionPtr cnn = db.open();
        const qint64 eventID = testsupport::addEvent(*cnn, QStringLiteral("Smith Wedding"));
        // The rows are not in alphabetical order, so the query's ORDER BY decides the points:
        // Catering is 0, Flowers 1 and Zebra Rentals 2.
        const QList<QVariantList> lines{{QStringLiteral("Zebra Rentals"), amount("100"), amount("120.5"), amount("99.999")},
                                        {QStringLiteral("Flowers"), amount("2500"), amount("2400"), QVariant()},
                                        {QStringLiteral("Catering 12:00:00 PM"), amount("9000.125"), amount("0"), amount("8800")}};
        for (const QVariantList &line : lines) {
            cnn->Execute(QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"), {line.at(0)});
            cnn->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, ABudget, Budget, Actual) VALUES (?, ?, ?, ?, ?)"),
                         {eventID, cnn->LastInsertID(), line.at(1), line.at(2), line.at(3)});
        }
        ado::Recordset rs = cnn->Open(QStringLiteral(
            "SELECT DISTINCT ExpenseCategories.Category, SPCategories.ABudget AS [Suggested Budget], SPCategories.Budget AS [Actual Budget], "
            "SPCategories.Actual AS [Actual Expenses] FROM SPCategories INNER JOIN ExpenseCategories ON SPCategories.CategoryID = "
            "ExpenseCategories.CategoryID WHERE EventID = ? ORDER BY Category"),
            {eventID});

        PESQLHelper bar;
        bar.LoadYData(rs, ThreeAmounts, false);
        bar.LoadPointLabels(rs, 0, false);
        bar.LoadSubsetLabels(rs, ThreeAmounts, false);
        QCOMPARE(bar.MaxPoints(), 3);
        QCOMPARE(bar.MinPoints(), 1); // the Null actual of "Flowers"
        QCOMPARE(bar.PointLabelString(0), QStringLiteral("Catering 12:00:00 PM"));
        QCOMPARE(bar.PointLabelString(1), QStringLiteral("Flowers"));
        QCOMPARE(bar.PointLabelString(2), QStringLiteral("Zebra Rentals"));
        QCOMPARE(bar.PointLabelString(3), QString());
        QCOMPARE(bar.SubsetLabelString(0), QStringLiteral("Suggested Budget"));
        QCOMPARE(bar.SubsetLabelString(2), QStringLiteral("Actual Expenses"));
        QCOMPARE(bar.SubsetLabelString(3), QString());
        QCOMPARE(bar.YValues(0, 0), money("9000.125"));
        QCOMPARE(bar.YValues(2, 1), Currency());
        QCOMPARE(bar.YValues(2, 2), money("99.999"));
        for (int p = 0; p <= 3; ++p)
            QCOMPARE(bar.YValues(3, p), Currency());

        // The pie chart's values carry the currency's two decimals.
        rs.MoveFirst();
        PESQLHelper pie;
        pie.LoadXData(rs, ThreeAmounts, false, false);
        // The stored 9000.125 is exactly halfway between .12 and .13, so it goes to the even
        // digit.
        QCOMPARE(pie.XValues(0, 0), money("9000.12"));
        QCOMPARE(pie.XValues(2, 2), money("100"));
        QCOMPARE(pie.XValues(1, 2), money("120.5"));
        QCOMPARE(pie.MinPoints(), 1);
        // The reports' pie: one chosen amount, the list of two equal elements.
        rs.MoveFirst();
        PESQLHelper report;
        // Of the two elements only the first is read, so column 2 becomes subset 0 and subset 1 is
        // the spare one.
        report.LoadXData(rs, {2, 2}, false, false);
        report.LoadSubsetLabels(rs, {2, 2}, false);
        QCOMPARE(report.XValues(0, 2), money("120.5"));
        QCOMPARE(report.XValues(1, 2), Currency());
        QCOMPARE(report.SubsetLabelString(0), QStringLiteral("Actual Budget"));
        // The Null is in column 3, which this load does not read, so nothing counts as unreadable.
        QCOMPARE(report.MinPoints(), PESQLHelper::AllNumeric);
    }

    void valuesByKind_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<Currency>("x");
        QTest::addColumn<Currency>("y");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("amount rounded for x") << amount("1234.567") << money("1234.57") << money("1234.567") << true;
        QTest::newRow("half to even") << amount("0.125") << money("0.12") << money("0.125") << true;
        QTest::newRow("whole number") << QVariant(qint64(42)) << money("42") << money("42") << true;
        // The binary number nearest to 2.675 lies slightly below it. It becomes the amount 2.675
        // first and is rounded after that, to the even digit 8; rounding the binary number
        // directly would give 2.67.
        QTest::newRow("decimal number") << QVariant(2.675) << money("2.68") << money("2.675") << true;
        QTest::newRow("text of a number") << QVariant(QStringLiteral("1,250.40")) << money("1250.4") << money("1250.4") << true;
        QTest::newRow("other text") << QVariant(QStringLiteral("n/a")) << Currency() << Currency() << false;
        QTest::newRow("null") << QVariant() << Currency() << Currency() << false;
        // Beyond the range of Currency, the value counts as unreadable and reads as an empty
        // amount.
        QTest::newRow("too large") << QVariant(1e300) << Currency() << Currency() << false;
    }
    void valuesByKind()
    {
        QFETCH(QVariant, stored);
        ado::Recordset rs = budgetRows({{QStringLiteral("A"), amount("1"), stored, amount("1")}});
        PESQLHelper helper;
        // Only column 2 is read. The 0 closes the list; if it were read too, the text in column 0
        // would make every case unreadable.
        helper.LoadXData(rs, {2, 0}, false, false);
        QFETCH(bool, numeric);
        QTEST(helper.XValues(0, 0), "x");
        // There is one record, so an unreadable value can only be at point 0. Otherwise MinPoints
        // is AllNumeric, which is not 0.
        QCOMPARE(helper.MinPoints() == 0, !numeric);
        // No MoveFirst is needed between these value loads, unlike after LoadPointLabels.
        helper.LoadYData(rs, {2, 0}, false);
        QTEST(helper.YValues(0, 0), "y");
        // The whole table: every field, values as stored.
        helper.LoadXData(rs, {}, true, false);
        // With the whole table the subset is the column number, so the tested value is in subset
        // 2. No rounding applies, and it equals the expected y.
        QTEST(helper.XValues(2, 0), "y");
        QCOMPARE(helper.XValues(1, 0), money("1"));
    }

    void minPointsIsTheLowestPointOfAnyUnreadableValue()
    {
        ado::Recordset rs = budgetRows({{QStringLiteral("A"), amount("1"), amount("1"), amount("1")},
                                        {QStringLiteral("B"), amount("1"), QVariant(), amount("1")},
                                        {QStringLiteral("C"), QVariant(), amount("1"), QVariant()}});
        PESQLHelper helper;
        helper.LoadYData(rs, ThreeAmounts, false);
        // The Nulls are at point 1 in column 2 and at point 2 in columns 1 and 3; the lowest is 1.
        QCOMPARE(helper.MinPoints(), 1);
        // Each value load starts again.
        helper.LoadYData(rs, {1, 1}, false);
        QCOMPARE(helper.MinPoints(), 2);
        helper.LoadYData(rs, {0, 0}, false);
        QCOMPARE(helper.MinPoints(), 0);
        helper.LoadYData(rs, {}, true);
        QCOMPARE(helper.MinPoints(), 0);
    }

    void sameXCopiesTheFirstFieldToEverySubsetAndEndsAfterTheLastRecord()
    {
        ado::Recordset rs = budgetRows({{QStringLiteral("A"), amount("10.555"), amount("2"), amount("3")},
                                        {QStringLiteral("B"), amount("20"), amount("5"), amount("6")}});
        PESQLHelper helper;
        // The last argument makes column 1 fill all three subsets, and 10.555 is not rounded to
        // two decimals as in the X loads above that name their fields.
        helper.LoadXData(rs, ThreeAmounts, false, true);
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(helper.XValues(s, 0), money("10.555"));
            QCOMPARE(helper.XValues(s, 1), money("20"));
        }
        QVERIFY(rs.EOF_());
    }

    void pointLabels_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("dateTime");
        QTest::addColumn<QString>("label");
        // Day 0 of the count is 30 December 1899, so day 1 is the 31st. The expected texts are
        // built from the user's own patterns, which may differ between machines.
        const QString day = userlocale::Format(QDate(1899, 12, 31), userlocale::ShortDatePattern());
        const QString noon = userlocale::Format(QTime(12, 0), userlocale::TimePattern());
        QTest::newRow("text") << QVariant(QStringLiteral("Flowers")) << false << QStringLiteral("Flowers");
        QTest::newRow("amount") << amount("1234.5") << false << QStringLiteral("$1,234.50");
        QTest::newRow("null") << QVariant() << false << QString();
        QTest::newRow("null as date") << QVariant() << true << QString();
        QTest::newRow("whole number") << QVariant(qint64(7)) << false << QStringLiteral("7");
        QTest::newRow("decimal number") << QVariant(2.5) << false << QStringLiteral("2.5");
        QTest::newRow("day count") << QVariant(qint64(1)) << true << day;
        // The whole part is the day and the fraction the time: 0.5 is noon.
        QTest::newRow("day count and a half") << QVariant(1.5) << true << day + QLatin1Char(' ') + noon;
        QTest::newRow("text as date") << QVariant(QStringLiteral("Flowers")) << true << QStringLiteral("Flowers");
        QTest::newRow("stored date") << QVariant(QDate(2024, 6, 1)) << false
                                     << userlocale::Format(QDate(2024, 6, 1), userlocale::ShortDatePattern());
    }
    void pointLabels()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, dateTime);
        ado::Recordset rs = budgetRows({{stored, amount("1"), amount("1"), amount("1")}});
        PESQLHelper helper;
        helper.LoadPointLabels(rs, 0, dateTime);
        QTEST(helper.PointLabelString(0), "label");
        QCOMPARE(helper.MaxPoints(), 1);
    }

    void loadsAfterThePointLabelsMustReturnToTheFirstRecord()
    {
        ado::Recordset rs = budgetRows({{QStringLiteral("A"), amount("1"), amount("2"), amount("3")}});
        PESQLHelper helper;
        helper.LoadYData(rs, ThreeAmounts, false);
        helper.LoadPointLabels(rs, 0, false);
        QVERIFY(rs.EOF_());
        QCOMPARE(errorNumberOf([&] { helper.LoadYData(rs, ThreeAmounts, false); }), ado::ErrorNumber::NoCurrentRecord);
        rs.MoveFirst();
        helper.LoadYData(rs, ThreeAmounts, false);
        QCOMPARE(helper.YValues(2, 0), money("3"));
    }

    void emptyResultGivesZeroPoints()
    {
        ado::Recordset rs = budgetRows({});
        PESQLHelper helper;
        // Unlike a recordset that has been read to its end, one without records loads without an
        // error and gives zero points.
        helper.LoadXData(rs, ThreeAmounts, false, false);
        helper.LoadPointLabels(rs, 0, false);
        helper.LoadSubsetLabels(rs, ThreeAmounts, false);
        QCOMPARE(helper.MaxPoints(), 0);
        QCOMPARE(helper.MinPoints(), PESQLHelper::AllNumeric);
        QCOMPARE(helper.XValues(2, 0), Currency());
        QCOMPARE(helper.PointLabelString(0), QString());
        // The names come from the columns and exist without any record.
        QCOMPARE(helper.SubsetLabelString(1), QStringLiteral("Actual Budget"));
    }

    void readingPastTheSpareSlotFails()
    {
        ado::Recordset rs = budgetRows({{QStringLiteral("A"), amount("1"), amount("2"), amount("3")}});
        PESQLHelper helper;
        helper.LoadXData(rs, ThreeAmounts, false, false);
        helper.LoadPointLabels(rs, 0, false);
        helper.LoadSubsetLabels(rs, ThreeAmounts, false);
        constexpr int OutOfRange = 9;
        // Three subsets and the spare one are 0 to 3; one record and the spare point are 0 and 1.
        // The first index past each fails, and so does -1.
        QCOMPARE(errorNumberOf([&] { helper.XValues(4, 0); }), OutOfRange);
        QCOMPARE(errorNumberOf([&] { helper.XValues(0, 2); }), OutOfRange);
        QCOMPARE(errorNumberOf([&] { helper.XValues(-1, 0); }), OutOfRange);
        QCOMPARE(errorNumberOf([&] { helper.PointLabelString(2); }), OutOfRange);
        QCOMPARE(errorNumberOf([&] { helper.SubsetLabelString(4); }), OutOfRange);
        // A load replaces only its own table.
        QCOMPARE(helper.YValues(0, 0), Currency());
        // The Y table was never loaded: it holds a single empty value at subset 0 and point 0, so
        // point 1 is already out of range.
        QCOMPARE(errorNumberOf([&] { helper.YValues(0, 1); }), OutOfRange);
    }
};

CELEBRIX_TEST_CLASS(PESQLHelperTest)
#include "tst_PESQLHelper.moc"
