/*
 * Tests the store behind the quotes of event professionals, the table that compares those quotes
 * and the filter over professionals. A database test builds a fixture, adds the rows its case
 * needs, calls the store, then reads the result back with SQL or through the store itself. A
 * chosen quote matters beyond its own worksheet: its total and its paid amounts are carried into
 * the category's budget line, so several tests watch that line. The name and filter tests need no
 * database and run a table of cases through one function.
 */
#include "EventProFixture.h"
#include "TestRegistry.h"
#include "vendors/EventProStore.h"
#include "vendors/ProfessionalFilter.h"
#include "vendors/QuoteComparison.h"
#include "domain/WorksheetMath.h"

#include <QTest>

namespace {

// Turns a row into one text, so that a single comparison covers the item, the order of its columns
// and the gaps. A column without an amount becomes "-", which keeps it apart from a real zero,
// written as 0.00.
QString amounts(const QuoteComparison::Row &row)
{
    QStringList texts;
    for (const std::optional<Currency> &amount : row.amounts)
        texts << (amount ? amount->toInvariantText(2) : QStringLiteral("-"));
    return row.item + QLatin1Char(':') + texts.join(QLatin1Char(' '));
}

} // namespace

// QtTest runs the private slots as tests, except those ending in _data, which fill the table of
// cases for the slot named without that ending. The fixtures are locals, built anew in the test
// that uses them.
class EventProStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // The budget is the first column and the quotes follow by company name; the digit before the
    // dash is the worksheet type, 0 for the budget and 2 for a quote. A row appears for an item
    // found in any of the columns: Garland stands only in the quote of Petals. Roses keeps its
    // column although it has no amount at all.
    void comparisonPivotsBudgetAndQuotesByItem()
    {
        ThreeQuotes f;
        // A quote of another event and the actual worksheet stay out.
        f.item(f.worksheet(f.flowers, 1), QStringLiteral("Vase"), QStringLiteral("9"), 1);
        // Same category and same professional as an existing quote, so only the event tells the
        // two apart. A Vase row or a fifth column would show that the event was not checked.
        const qint32 other = f.event(QStringLiteral("Autumn Ball"));
        f.item(f.worksheet(f.flowers, 2, f.blooms, 0, 0, false, other), QStringLiteral("Vase"), QStringLiteral("9"), 1);

        const QuoteComparison c = QuoteComparison::Read(*f.db, f.eventID, f.flowers);
        QCOMPARE(c.columnNames, (QStringList{QStringLiteral("0-Budget"), QStringLiteral("2-Blooms"), QStringLiteral("2-Petals"),
                                             QStringLiteral("2-Roses")}));
        QCOMPARE(c.rows.size(), 3);
        QCOMPARE(amounts(c.rows[0]), QStringLiteral("Arch:200.00 150.00 - -"));
        // The amounts include tax: the 88.00 of Blooms is 80 plus 8 tax.
        QCOMPARE(amounts(c.rows[1]), QStringLiteral("Bouquet:100.00 88.00 103.50 -"));
        QCOMPARE(amounts(c.rows[2]), QStringLiteral("Garland:- - 30.00 -"));
        // A category without worksheets gives an empty table, not an error.
        QVERIFY(QuoteComparison::Read(*f.db, f.eventID, f.category(QStringLiteral("Cake"))).columnNames.isEmpty());
    }

    // Prices 48 to 53, two of each, come to 606, and 8.25 percent of that is 49.995, which rounds
    // to 50.00. Three of the single taxes end on half a cent (8.085, 8.415 and 8.745), so rounding
    // them one by one loses a cent. The comparison therefore has to keep the unrounded amounts,
    // and only the sum is rounded here.
    void aColumnAddsUpToItsWorksheetsTotal()
    {
        EventProFixture f;
        const qint32 quote = f.quote(f.professional(QStringLiteral("Blooms")), 8.25);
        std::vector<WorksheetMath::Line> lines;
        for (int i = 0; i < 6; ++i) {
            const QString price = QString::number(48 + i);
            f.item(quote, QStringLiteral("Item %1").arg(i), price, 2, true);
            lines.push_back({BudgetFixture::money(price), 2, true, false, false});
        }
        Currency sum;
        // Column 0 is the budget and column 1 the only quote. A missing amount counts as zero in
        // the sum.
        for (const QuoteComparison::Row &row : QuoteComparison::Read(*f.db, f.eventID, f.flowers).rows)
            sum += row.amounts.value(1).value_or(Currency());
        // Tax rounded item by item would give 49.99 in place of 50.00.
        QCOMPARE(sum.rounded(2), WorksheetMath::RollUp(lines, 8.25, 0, false).amount);
    }

    // Two other quotes are flagged beforehand, a state that choose() has to clean up: afterwards
    // only the given quote may be flagged, and the budget line must carry that quote's figures.
    void choosingAQuoteFlagsItAloneAndRollsUpTheMasterBudget()
    {
        ThreeQuotes f;
        f.db->Execute(QStringLiteral("UPDATE VendorAssignments SET Selected = -1 WHERE VendorAssignmentID IN (?, ?)"),
                      {f.petalsQuote, f.rosesQuote});
        // Only the first of the two payments is marked paid, so PaymentsMade must become 50 and
        // not 120. The flag is written as -1, and other queries of these tests look for any value
        // other than 0.
        const qint64 paid = f.payment(f.bloomsQuote, 1, QStringLiteral("50"), QDate(2027, 3, 1));
        f.payment(f.bloomsQuote, 5, QStringLiteral("70"), QDate(2027, 4, 1));
        f.db->Execute(QStringLiteral("UPDATE PaymentSchedule SET Paid = -1 WHERE PaymentID = ?"), {paid});
        EventProStore store(*f.db);

        store.choose(f.eventID, f.flowers, f.bloomsQuote);
        QCOMPARE(f.selectedQuotes(f.flowers), QList<qint32>{f.bloomsQuote});
        QCOMPARE(f.lineOf(f.flowers, "Actual"), QStringLiteral("238.0000")); // 80 + 8 tax + 150
        QCOMPARE(f.lineOf(f.flowers, "PaymentsMade"), QStringLiteral("50.0000"));

        // Zero stands for no quote: the flags are cleared and both figures of the line go back to
        // zero, rather than keeping those of the last choice.
        store.choose(f.eventID, f.flowers, 0);
        QVERIFY(f.selectedQuotes(f.flowers).isEmpty());
        QCOMPARE(f.lineOf(f.flowers, "Actual"), QStringLiteral("0.0000"));
        QCOMPARE(f.lineOf(f.flowers, "PaymentsMade"), QStringLiteral("0.0000"));

        // Clearing the choice deletes nothing; the three quotes can still be chosen.
        const QList<QuoteChoice> choices = store.choices(f.eventID, f.flowers);
        QCOMPARE(choices.size(), 3);
        QCOMPARE(choices[0].CompanyName, QStringLiteral("Blooms"));
    }

    // The line follows the chosen quote only. With Petals chosen it holds 103.50 + 30.00 = 133.50;
    // removing Blooms must not touch it, while removing Petals must bring it to zero.
    void removingTheChosenQuoteZeroesTheLineAnotherLeavesIt()
    {
        ThreeQuotes f;
        EventProStore store(*f.db);
        store.choose(f.eventID, f.flowers, f.petalsQuote);
        const QString actual = f.lineOf(f.flowers, "Actual");
        QCOMPARE(actual, QStringLiteral("133.5000"));
        QVERIFY(store.removeQuote(f.eventID, f.bloomsQuote));
        QCOMPARE(f.lineOf(f.flowers, "Actual"), actual);
        QVERIFY(store.removeQuote(f.eventID, f.petalsQuote));
        QCOMPARE(f.lineOf(f.flowers, "Actual"), QStringLiteral("0.0000"));
        // The result tells whether a quote was removed: false for one already gone, and false for
        // a worksheet of another type, which has to stay.
        QVERIFY(!store.removeQuote(f.eventID, f.petalsQuote));
        QVERIFY(!store.removeQuote(f.eventID, f.flowersBudget)); // the budget is no quote
        // The items go with their worksheet, so no rows are left that point to a missing one.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE VendorAssignmentID = ?"), {f.petalsQuote}).toInt(), 0);
    }

    // A second category with its own budget worksheet is there to show that the removal is limited
    // to the given one.
    void removingACategoryTakesItsLineAndEveryWorksheet()
    {
        ThreeQuotes f;
        const qint32 cake = f.category(QStringLiteral("Cake"));
        f.line(cake, true);
        const qint32 cakeBudget = f.worksheet(cake, 0);
        EventProStore store(*f.db);
        QCOMPARE(store.categories(f.eventID).size(), 2);
        store.removeCategory(f.eventID, f.flowers);
        QCOMPARE(store.categories(f.eventID).size(), 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE CategoryID = ?"), {f.flowers}).toInt(), 0);
        // The whole table can be counted because the cake worksheet was given no items; whatever
        // is left would belong to the removed category.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Items")).toInt(), 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE VendorAssignmentID = ?"), {cakeBudget}).toInt(), 1);
    }

    // Three quotes come from the fixture and one is added for music, which makes four; the fifth,
    // of the built-in vendor, is left out. The music quote is listed although categories() leaves
    // its category out, so the two lists must not be assumed to match.
    void quotesLeaveOutTheBuiltInVendorAndKeepOtherCategories()
    {
        ThreeQuotes f;
        const qint32 music = f.category(QStringLiteral("Music"));
        f.line(music, false);
        f.quote(f.blooms, 0, 0, false, music);
        f.quote(BudgetFixture::BuiltInVendor);
        EventProStore store(*f.db);
        const QList<EventProQuote> quotes = store.quotes(f.eventID);
        QCOMPARE(quotes.size(), 4);
        QCOMPARE(quotes[3].CategoryID, music);
        QCOMPARE(store.categories(f.eventID).size(), 1); // music needs no professional
    }

    // Assigning makes a new quote worksheet for each given professional. The worksheet takes Tax,
    // Tip and Notes from the professional, the items from the category's budget, and the payments
    // from the default types.
    void assignCopiesTheBudgetItemsAndTheDefaultPayments()
    {
        EventProFixture f;
        f.item(f.flowersBudget, QStringLiteral("Bouquet"), QStringLiteral("50"), 2, true, false, 0, QStringLiteral("white"));
        f.item(f.flowersBudget, QStringLiteral("Arch"), QStringLiteral("200"), 1, false, true);
        const qint32 blooms = f.professional(QStringLiteral("Blooms"), {f.flowers}, QVariant::fromValue(BudgetFixture::money(QStringLiteral("900"))));
        // The apostrophe in the name and the missing price and unit make this the plainest
        // candidate; its unit must come back as absent, not as an empty text.
        const qint32 daisy = f.professional(QStringLiteral("Daisy's"), {f.flowers});
        const qint32 busy = f.professional(QStringLiteral("Already There"), {f.flowers});
        f.professional(QStringLiteral("Cakes Only"), {f.category(QStringLiteral("Cake"))});
        f.worksheet(f.flowers, 1, busy); // any worksheet of the category keeps a professional out
        f.db->Execute(QStringLiteral("UPDATE Vendors SET Tax = 7.5, Tip = 12, Notes = 'call first' WHERE VendorID = ?"), {blooms});
        EventProStore store(*f.db);

        // Four professionals exist, but one already has a worksheet in the category and one serves
        // only Cake, which leaves two.
        const QList<AssignCandidate> listed = store.candidates(f.eventID, f.flowers);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed[0].CompanyName, QStringLiteral("Blooms"));
        QCOMPARE(*listed[0].AvgPrice, BudgetFixture::money(QStringLiteral("900")));
        QVERIFY(!listed[1].PerUnit);

        // The new worksheet numbers come back in the order of the professionals given, so made[0]
        // belongs to Blooms. The checks of Tax, Tip and Notes below depend on that.
        const QList<qint32> made = store.assign(f.eventID, f.flowers, {blooms, daisy});
        QCOMPARE(made.size(), 2);
        const ado::Recordset q = f.db->Open(QStringLiteral("SELECT * FROM VendorAssignments WHERE VendorAssignmentID = ?"), {made[0]});
        QCOMPARE(q["WorkSheetType"].toInt(), 2);
        QCOMPARE(q["Tax"].toDouble(), 7.5);
        QCOMPARE(q["Tip"].toDouble(), 12.0);
        QCOMPARE(q["Notes"].toString(), QStringLiteral("call first"));
        QVERIFY(!q["Selected"].toBool());
        for (const qint32 id : made) {
            ado::Recordset items = f.db->Open(QStringLiteral("SELECT Item, Description, Qty, Price, Tax, Tip FROM Items "
                                                            "WHERE VendorAssignmentID = ? ORDER BY ItemID"),
                                              {id});
            QCOMPARE(items.RecordCount(), 2);
            QCOMPARE(items["Item"].toString(), QStringLiteral("Bouquet"));
            QCOMPARE(items["Description"].toString(), QStringLiteral("white"));
            QCOMPARE(items["Qty"].toDouble(), 2.0);
            // The price is not copied: the budget's 50 is the planner's figure, and the quote
            // starts at zero until it is filled in. Quantity, description and the tax and tip
            // flags do carry over.
            QCOMPARE(items["Price"].toCurrency(), Currency());
            QVERIFY(items["Tax"].toBool());
            items.MoveNext();
            QVERIFY(items["Tip"].toBool());
            // The shipped default payment types: the deposit and the balance due.
            QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(PaymentTypeID) FROM PaymentSchedule WHERE VendorAssignmentID = ?"), {id})
                         .toString(),
                     QStringLiteral("1,5"));
        }
        // Both now have a worksheet in the category, so neither is offered a second time.
        QVERIFY(store.candidates(f.eventID, f.flowers).isEmpty());
    }

    // The valid professional stands before the unknown 9999, so whatever was written for it must
    // be undone when the second one fails. The three counts cover the worksheets, their copied
    // items and their payments.
    void aFailedAssignWritesNothing()
    {
        EventProFixture f;
        f.item(f.flowersBudget, QStringLiteral("Bouquet"), QStringLiteral("50"), 2);
        const qint32 blooms = f.professional(QStringLiteral("Blooms"), {f.flowers});
        const qint64 worksheets = f.count(QStringLiteral("VendorAssignments")), items = f.count(QStringLiteral("Items"));
        QVERIFY_THROWS_EXCEPTION(ado::Error, EventProStore(*f.db).assign(f.eventID, f.flowers, {blooms, 9999}));
        QCOMPARE(f.count(QStringLiteral("VendorAssignments")), worksheets);
        QCOMPARE(f.count(QStringLiteral("Items")), items);
        QCOMPARE(f.count(QStringLiteral("PaymentSchedule")), 0);
    }

    // A unit shared by two professionals is listed once, and one without a unit adds an empty
    // entry. The unit "tier" stays out, as its professional serves another category. The list is
    // sorted here so that the test does not depend on its order.
    void unitsOfTheCategorysProfessionals()
    {
        EventProFixture f;
        f.professional(QStringLiteral("A"), {f.flowers}, {}, QStringLiteral("hour"));
        f.professional(QStringLiteral("B"), {f.flowers}, {}, QStringLiteral("hour"));
        f.professional(QStringLiteral("C"), {f.flowers});
        f.professional(QStringLiteral("D"), {f.category(QStringLiteral("Cake"))}, {}, QStringLiteral("tier"));
        QStringList units = EventProStore(*f.db).units(f.flowers);
        units.sort();
        QCOMPARE(units, (QStringList{QString(), QStringLiteral("hour")}));
    }

    // The name is joined as the database joins texts with "+": a Null last
    // or first name leaves no name at all; a Null suffix or nickname only
    // leaves itself out.
    void contactName_data()
    {
        QTest::addColumn<QVariant>("last");
        QTest::addColumn<QVariant>("suffix");
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<QVariant>("nickname");
        QTest::addColumn<QString>("name");
        const QVariant null;
        const auto text = [](const char *t) { return QVariant(QString::fromLatin1(t)); };
        QTest::newRow("last and first") << text("Smith") << text("") << text("John") << text("") << "Smith, John";
        QTest::newRow("all parts") << text("Smith") << text("Jr.") << text("John") << text("Jack") << "Smith Jr., John Jack";
        // A first name of spaces counts as blank and takes the comma with it, but the nickname
        // stays. An empty last name, in the next case, keeps the comma.
        QTest::newRow("blank first name") << text("Smith") << text("") << text("  ") << text("Jack") << "Smith Jack";
        QTest::newRow("empty last name") << text("") << text("") << text("Ann") << text("") << ", Ann";
        QTest::newRow("nothing") << text("") << text("") << text("") << text("") << "";
        QTest::newRow("no last name") << null << text("") << text("Ann") << text("") << "";
        QTest::newRow("no first name") << text("Smith") << text("Jr.") << null << text("Jack") << "";
        QTest::newRow("no suffix nor nickname") << text("Smith") << null << text("John") << null << "Smith, John";
    }
    void contactName()
    {
        QFETCH(QVariant, last);
        QFETCH(QVariant, suffix);
        QFETCH(QVariant, first);
        QFETCH(QVariant, nickname);
        QFETCH(QString, name);
        QCOMPARE(EventProStore::ContactName(last, suffix, first, nickname), name);
    }

    // The contacts' list reads Null parts as Null.
    void contactsOfAProfessionalNameTheirContacts()
    {
        EventProFixture f;
        const qint32 vendor = f.professional(QStringLiteral("A"), {f.flowers});
        f.db->Execute(QStringLiteral("INSERT INTO VendorContacts (VendorID, FirstName, LastName) VALUES (?, 'Ann', NULL)"), {vendor});
        f.db->Execute(QStringLiteral("INSERT INTO VendorContacts (VendorID, FirstName, LastName) VALUES (?, 'Bo', 'Chan')"), {vendor});
        // The contact with a Null last name is still listed, with an empty name, so the list can
        // hold entries that show no text.
        QStringList names;
        for (const EventProContact &c : EventProStore(*f.db).contacts(vendor))
            names << c.ContactName;
        QCOMPARE(names, (QStringList{QString(), QStringLiteral("Chan, Bo")}));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("logic");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("priceAnd");
        QTest::addColumn<QString>("shown");
        // A: 100/hour "roses, lilies"; B: 300/hour "Tulips"; C: 300/day "o'hara orchids"; D: nothing stored.
        QTest::newRow("no filter") << "" << "0" << "" << "" << "AND" << "" << true << "ABCD";
        QTest::newRow("second without first is ignored") << "" << "0" << "" << "" << "OR" << "roses" << true << "ABCD";
        QTest::newRow("price alone") << ">" << "150" << "" << "" << "AND" << "" << true << "BC";
        // The unit is compared without its outer spaces and without regard to case. C costs enough
        // but is priced by the day.
        QTest::newRow("price with unit") << ">=" << "100" << " HOUR " << "" << "AND" << "" << true << "AB";
        QTest::newRow("unit without operator filters nothing") << "" << "0" << "day" << "" << "AND" << "" << true << "ABCD";
        // D has no price, and a missing price is not taken as 0: it fails the comparison instead.
        QTest::newRow("price compared with 0") << ">" << "0" << "" << "" << "AND" << "" << true << "ABC";
        QTest::newRow("first specialty, letter case ignored") << "" << "0" << "" << "TULIP" << "AND" << "" << true << "B";
        QTest::newRow("AND with an empty second") << "" << "0" << "" << "roses" << "AND" << "" << true << "A";
        // Without an operator the second text is ignored. Taken as AND it would leave nothing,
        // taken as OR it would add B.
        QTest::newRow("empty operator") << "" << "0" << "" << "roses" << "" << "tulips" << true << "A";
        QTest::newRow("AND of two") << "" << "0" << "" << "roses" << "AND" << "lilies" << true << "A";
        QTest::newRow("OR of two") << "" << "0" << "" << "roses" << "OR" << "tulips" << true << "AB";
        // An empty text is found in any stored text, so OR lets A, B and C through. D has no
        // specialties to search and stays out.
        QTest::newRow("OR with an empty second keeps every text") << "" << "0" << "" << "roses" << "OR" << "" << true << "ABC";
        QTest::newRow("price and specialty") << "<" << "200" << "" << "o" << "AND" << "" << true << "A";
        QTest::newRow("price or specialty") << "<" << "200" << "" << "tulips" << "AND" << "" << false << "AB";
        QTest::newRow("price and (OR)") << "=" << "300" << "" << "roses" << "OR" << "orchids" << true << "C";
        QTest::newRow("price or (OR)") << "=" << "100" << "" << "tulips" << "OR" << "orchids" << false << "ABC";
        // The unit belongs to the price test, so B at 300 an hour fails it and only C passes. A
        // comes in through its two specialties, which are joined before the OR with the price is
        // applied.
        QTest::newRow("price or (AND)") << ">" << "200" << "day" << "roses" << "AND" << "lilies" << false << "AC";
        QTest::newRow("an apostrophe is plain text") << "" << "0" << "" << "o'hara" << "AND" << "" << true << "C";
        // Taken as a pattern, the percent sign would match A, B and C; as plain text it is in none
        // of them.
        QTest::newRow("a wildcard is plain text") << "" << "0" << "" << "%" << "AND" << "" << true << "";
    }
    void filter()
    {
        QFETCH(QString, op);
        QFETCH(QString, amount);
        QFETCH(QString, unit);
        QFETCH(QString, first);
        QFETCH(QString, logic);
        QFETCH(QString, second);
        QFETCH(bool, priceAnd);
        QFETCH(QString, shown);
        // A nullptr leaves the field unset, which is how D gets neither price, unit nor
        // specialties.
        const auto candidate = [](const char *name, const char *price, const char *perUnit, const char *specialties) {
            AssignCandidate c;
            c.CompanyName = QString::fromLatin1(name);
            if (price)
                c.AvgPrice = BudgetFixture::money(QString::fromLatin1(price));
            if (perUnit)
                c.PerUnit = QString::fromLatin1(perUnit);
            if (specialties)
                c.Specialties = QString::fromLatin1(specialties);
            return c;
        };
        const QList<AssignCandidate> all{candidate("A", "100", "hour", "roses, lilies"), candidate("B", "300", "hour", "Tulips"),
                                         candidate("C", "300", "day", "o'hara orchids"), candidate("D", nullptr, nullptr, nullptr)};
        // The filter is filled by position, and its order differs from the table's columns: the
        // second text comes before the operator that joins the two.
        const ProfessionalFilter f{op, BudgetFixture::money(amount), unit, first, second, logic, priceAnd};
        QString matched;
        for (const AssignCandidate &c : all)
            if (f.matches(c))
                matched += c.CompanyName;
        QCOMPARE(matched, shown);
    }
};

// The class is declared in a .cpp file, so the .moc include has to follow it: that file holds the
// code Q_OBJECT asks for, and the program would not link without it.
CELEBRIX_TEST_CLASS(EventProStoreTest)
#include "tst_EventProStore.moc"
