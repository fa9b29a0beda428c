/*
 * Checks how amounts are rounded to cents and how UpdateMasterBudget carries a worksheet's total
 * into the event's category row in SPCategories. event() fills the three money columns with 999,
 * so a column the call must leave alone can be told from one it sets to zero. worksheet() then
 * adds the lines and instalments, and the columns are compared as text after the call. The last
 * two tests cover a worksheet that belongs to another category and a category without a row.
 */
#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "Fixtures.h"
#include "RowBuilders.h"
#include "TestRegistry.h"
#include "domain/WorksheetMath.h"

#include <QLocale>
#include <QTest>

using testsupport::TempDatabase;

namespace {

// One worksheet line as the data rows give it: "price x qty" and its flags.
struct ItemLine
{
    // Must be text that Currency::fromInvariantText can parse, with a point as the decimal sign,
    // because worksheet() dereferences the result directly.
    QString price;
    double qty = 1;
    // The data rows fill these flags by position: {"50.00", 1, false, false, true} is a purchased
    // line without tax or tip.
    bool tax = false, tip = false, purchased = false;
};

// The 999 that event() stores, as the money columns print it, with four decimals. None of the
// expected totals has this value.
const QString Untouched = QStringLiteral("999.0000");

} // namespace

// Needed for QList<ItemLine> to travel through the test table as a column.
Q_DECLARE_METATYPE(ItemLine)

class MasterBudgetTest : public QObject
{
    Q_OBJECT
private slots:
    void toCents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("cents");
        // 10.125 is exact in binary and therefore a true tie, which goes to the even cent, 10.12.
        QTest::newRow("half down to even") << 10.125 << QStringLiteral("10.12");
        // The double nearest to 10.135 lies slightly below it, yet 10.14 is expected. The tie has
        // to be judged on the decimal value, not on the binary remainder.
        QTest::newRow("half up to even") << 10.135 << QStringLiteral("10.14");
        QTest::newRow("below half") << 17.3349 << QStringLiteral("17.33");
        QTest::newRow("tax on two lines of 0.05") << 0.10 * (10 * 0.01) << QStringLiteral("0.01");
        QTest::newRow("negative half") << -10.125 << QStringLiteral("-10.12");
    }
    void toCents()
    {
        QFETCH(double, amount);
        QFETCH(QString, cents);
        QCOMPARE(WorksheetMath::ToCents(amount).toInvariantText(2), cents);
        // Rounding the result again must change nothing, so no fraction of a cent may stay hidden
        // in it.
        QCOMPARE(WorksheetMath::ToCents(amount), WorksheetMath::ToCents(amount).rounded(2));
    }

    void rollUp_data()
    {
        QTest::addColumn<bool>("vendorRequired");
        QTest::addColumn<int>("worksheetType"); // -1: the worksheet identifier 0
        QTest::addColumn<double>("taxRate");
        QTest::addColumn<double>("tipRate");
        QTest::addColumn<QList<ItemLine>>("lines");
        QTest::addColumn<QStringList>("instalments"); // "amount" or "amount paid"
        QTest::addColumn<QString>("budget");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("paymentsMade");

        // The lines come to 200.00 + 10.12 + 50.00 = 260.12, with 10.125 rounded to even. Tax is
        // 8.25 % of the taxed 210.12, or 17.3349, rounded to 17.33, and the tip is 15 % of 200.00,
        // or 30.00; together 307.45. The purchased lines give 250.00 + 16.50 tax + 30.00 tip =
        // 296.50 as payments made.
        const QList<ItemLine> worked{{QStringLiteral("100.00"), 2, true, true, true},
                                     {QStringLiteral("10.125"), 1, true, false, false},
                                     {QStringLiteral("50.00"), 1, false, false, true}};
        // A type 0 worksheet feeds Budget alone; the same lines on type 1 below feed Actual and
        // PaymentsMade instead.
        QTest::newRow("worked example, budget worksheet")
            << false << 0 << 8.25 << 15.0 << worked << QStringList() << QStringLiteral("307.4500") << Untouched << Untouched;
        QTest::newRow("worked example, actual worksheet")
            << false << 1 << 8.25 << 15.0 << worked << QStringList() << Untouched << QStringLiteral("307.4500") << QStringLiteral("296.5000");
        // 10 % of 0.10 is 0.01, giving 0.11. Taxing the lines one by one would give 0.005 twice,
        // each rounded to 0.00, and a total of 0.10.
        QTest::newRow("tax on the sum of the taxed lines")
            << false << 0 << 10.0 << 0.0
            << QList<ItemLine>{{QStringLiteral("0.05"), 1, true}, {QStringLiteral("0.05"), 1, true}} << QStringList()
            << QStringLiteral("0.1100") << Untouched << Untouched;
        QTest::newRow("budget worksheet without items")
            << false << 0 << 8.25 << 15.0 << QList<ItemLine>() << QStringList() << QStringLiteral("0.0000") << Untouched << Untouched;
        QTest::newRow("actual worksheet without items")
            << false << 1 << 8.25 << 15.0 << QList<ItemLine>() << QStringList() << Untouched << QStringLiteral("0.0000") << QStringLiteral("0.0000");
        QTest::newRow("amount with one decimal")
            << false << 0 << 0.0 << 0.0 << QList<ItemLine>{{QStringLiteral("1234.5")}} << QStringList()
            << QStringLiteral("1234.5000") << Untouched << Untouched;
        // For a quote the payments come from the schedule: only the 500.00 instalment is marked as
        // paid. Going by the purchased line would give 1000.00.
        QTest::newRow("quote: paid instalments, not purchased lines")
            << true << 2 << 0.0 << 0.0 << QList<ItemLine>{{QStringLiteral("1000.00"), 1, false, false, true}}
            << QStringList{QStringLiteral("500.00 paid"), QStringLiteral("300.00"), QStringLiteral("200.00")}
            << Untouched << QStringLiteral("1000.0000") << QStringLiteral("500.0000");
        // Where a quote is required, having none resets Actual and PaymentsMade to zero and keeps
        // Budget. The next row shows that nothing is written when none is required.
        QTest::newRow("no quote chosen in a category that requires one")
            << true << -1 << 0.0 << 0.0 << QList<ItemLine>() << QStringList() << Untouched << QStringLiteral("0.0000") << QStringLiteral("0.0000");
        QTest::newRow("no worksheet in a category that requires none")
            << false << -1 << 0.0 << 0.0 << QList<ItemLine>() << QStringList() << Untouched << Untouched << Untouched;
    }
    void rollUp()
    {
        QFETCH(bool, vendorRequired);
        QFETCH(int, worksheetType);
        QFETCH(double, taxRate);
        QFETCH(double, tipRate);
        QFETCH(QList<ItemLine>, lines);
        QFETCH(QStringList, instalments);
        QFETCH(QString, budget);
        QFETCH(QString, actual);
        QFETCH(QString, paymentsMade);

        // German uses a comma as the decimal sign, so running the case under both locales exposes
        // a conversion that depends on the default locale.
        for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
            QLocale::setDefault(locale);
            TempDatabase database;
            CDBConnection db;
            const qint32 eventID = qint32(event(db));
            const qint32 sheet = worksheetType < 0 ? 0 : qint32(worksheet(db, eventID, worksheetType, taxRate, tipRate, lines, instalments));
            db->Execute(QStringLiteral("UPDATE SPCategories SET VendorRequired = ? WHERE EventID = ?"), {vendorRequired, eventID});

            CNvFunctions().UpdateMasterBudget(eventID, Category, sheet);
            CNvFunctions().UpdateMasterBudget(eventID, Category, sheet); // recomputed, not added up

            const ado::Recordset rs = db->Open(QStringLiteral("SELECT Budget, Actual, PaymentsMade FROM SPCategories WHERE EventID = ?"), {eventID});
            QCOMPARE(rs["Budget"].toString(), budget);
            QCOMPARE(rs["Actual"].toString(), actual);
            QCOMPARE(rs["PaymentsMade"].toString(), paymentsMade);
        }
        // The default locale applies to the whole process, so it is set back for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    // The worksheet holds a line of 10.00 but is moved to category 2 while the call names category
    // 1. Budget must stay at 999 and not take the foreign total.
    void worksheetOfAnotherCategoryWritesNothing()
    {
        TempDatabase database;
        CDBConnection db;
        const qint32 eventID = qint32(event(db));
        const qint64 sheet = worksheet(db, eventID, 0, 0, 0, {{QStringLiteral("10.00")}}, {});
        db->Execute(QStringLiteral("UPDATE VendorAssignments SET CategoryID = 2 WHERE VendorAssignmentID = ?"), {sheet});
        CNvFunctions().UpdateMasterBudget(eventID, Category, qint32(sheet));
        QCOMPARE(db->Open(QStringLiteral("SELECT Budget FROM SPCategories WHERE EventID = ?"), {eventID})["Budget"].toString(), Untouched);
    }

    // event() creates a row for category 1 only, so category 2 has none. The error must leave
    // UpdateMasterBudget as an exception that the caller can catch.
    void missingCategoryRowReachesTheCaller()
    {
        TempDatabase database;
        CDBConnection db;
        const qint32 eventID = qint32(event(db));
        try {
            CNvFunctions().UpdateMasterBudget(eventID, 2, 0);
            QFAIL("a category without its master budget row was rolled up");
        } catch (const ado::Error &e) {
            QCOMPARE(e.number(), ado::ErrorNumber::NoCurrentRecord);
        }
    }

private:
    static constexpr qint32 Category = 1;

    static qint64 event(CDBConnection &db)
    {
        const qint64 eventID = testsupport::addEvent(*db.DBConnection(), QStringLiteral("Budget Test"));
        db->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, Budget, Actual, PaymentsMade) VALUES (?, ?, ?, ?, ?)"),
                    {eventID, Category, QVariant::fromValue(Currency::fromUnits(999)), QVariant::fromValue(Currency::fromUnits(999)),
                     QVariant::fromValue(Currency::fromUnits(999))});
        return eventID;
    }

    // Stores a worksheet of the given type for the event, with its rates, lines and payment
    // schedule, and returns its id. The event must exist already.
    static qint64 worksheet(CDBConnection &db, qint64 eventID, int type, double tax, double tip, const QList<ItemLine> &lines,
                            const QStringList &instalments)
    {
        db->Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Tax, Tip) VALUES (?, 1, ?, ?, ?, ?)"),
                    {eventID, Category, type, tax, tip});
        const qint64 sheet = db->LastInsertID();
        int number = 0;
        for (const ItemLine &line : lines)
            db->Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Qty, Price, Tax, Tip, Purchased) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {sheet, QStringLiteral("Line %1").arg(++number), line.qty, QVariant::fromValue(*Currency::fromInvariantText(line.price)), line.tax, line.tip, line.purchased});
        // "500.00 paid" splits at the space into the amount and the paid mark. "300.00" has no
        // space, so the whole text is the amount and the instalment counts as unpaid.
        for (const QString &instalment : instalments)
            db->Execute(QStringLiteral("INSERT INTO PaymentSchedule (VendorAssignmentID, Amount, Paid) VALUES (?, ?, ?)"),
                        {sheet, QVariant::fromValue(*Currency::fromInvariantText(instalment.section(u' ', 0, 0))),
                         instalment.endsWith(QStringLiteral(" paid"))});
        return sheet;
    }
};

CELEBRIX_TEST_CLASS(MasterBudgetTest)
#include "tst_MasterBudget.moc"
