/*
 * Checks BudgetStore directly on the fixture's database, without dialogs: numbering invoices,
 * listing what is on an invoice or could go on one, adding categories with their worksheets,
 * parsing ID lists and computing shares. A test inserts rows through BudgetFixture, calls the
 * store on the same connection, and compares the returned rows or what a query then finds. Rows
 * that must be left out are often inserted beside the expected ones, so that a filter that is too
 * loose shows up as an extra result.
 */
#include "BudgetFixture.h"
#include "budget/BudgetStore.h"
#include "TestRegistry.h"
#include "ado/Error.h"

#include <QTest>


namespace {
Currency storeMoney(const char *text) { return BudgetFixture::money(QString::fromLatin1(text)); }
} // namespace

class BudgetStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // A new invoice takes the highest stored number plus one, and 1000 if no number is stored.
    // Where the highest plus one would still be below 1000, it takes its own key plus 1000
    // instead.
    void invoiceNumbers_data()
    {
        QTest::addColumn<QVariantList>("earlier"); // numbers of invoices already stored, first of another event
        QTest::addColumn<int>("offsetFromKey");    // 0: the number below is absolute
        QTest::addColumn<int>("number");
        QTest::newRow("first invoice") << QVariantList{} << 0 << 1000;
        QTest::newRow("unnumbered invoices only") << QVariantList{QVariant()} << 0 << 1000;
        // 998 + 1 is 999, still below 1000, so the number follows the key: an invoice with ID 3
        // gets 1003. In the next row 999 + 1 reaches 1000 and is used as it is.
        QTest::newRow("highest 998") << QVariantList{500, 998} << 1000 << 0;
        QTest::newRow("highest 999") << QVariantList{999} << 0 << 1000;
        // 1200 is stored last but 1500 is the highest, and both belong to the other event. Neither
        // the latest invoice nor the event's own invoices decide the number.
        QTest::newRow("another event's 1500") << QVariantList{1500, 1200} << 0 << 1501;
    }
    void invoiceNumbers()
    {
        QFETCH(QVariantList, earlier);
        QFETCH(int, offsetFromKey);
        QFETCH(int, number);
        BudgetFixture f;
        const qint32 other = f.event(QStringLiteral("Other"));
        for (const QVariant &n : earlier)
            f.invoice(other, n);
        BudgetStore store(*f.db);
        const qint32 id = store.addInvoice(f.eventID, QDate(2026, 3, 4));
        const InvoiceRow row = *store.invoice(id);
        QCOMPARE(row.InvoiceNumber, offsetFromKey ? id + offsetFromKey : number);
        QCOMPARE(row.EventID, f.eventID);
        QCOMPARE(row.InvoiceDate, QDate(2026, 3, 4));
    }

    void invoiceLinesCarryTaxTipAndOrder()
    {
        BudgetFixture f;
        const qint32 music = f.category(QStringLiteral("Music")), cake = f.category(QStringLiteral("Cake"));
        f.line(music, false);
        f.line(cake, true);
        // 8 is the tax and 15 the tip, in percent. They belong to the worksheet, while the two
        // flags on an item decide which of them apply to it.
        const qint32 actual = f.worksheet(music, 1, BudgetFixture::BuiltInVendor, 8, 15);
        const qint32 invoice = f.invoice(f.eventID, 1000);
        // After the quantity come the tax flag, the tip flag, the invoice and a text that is
        // appended to the item's name, giving "Band live" below.
        const qint64 taxed = f.item(actual, QStringLiteral("Band"), QStringLiteral("10"), 3, true, false, invoice, QStringLiteral(" live"));
        const qint64 plain = f.item(actual, QStringLiteral("Amplifier"), QStringLiteral("10"), 3, false, false, invoice);
        const qint64 both = f.item(actual, QStringLiteral("DJ"), QStringLiteral("100"), 1, true, true, invoice);
        f.item(actual, QStringLiteral("Not invoiced"), QStringLiteral("5"), 1);
        const qint32 bakery = f.vendor(QStringLiteral("Bakery"));
        const qint32 quote = f.worksheet(cake, 2, bakery, 0, 0, true);
        // The balance is stored before the deposit although it is due later, so the expected order
        // cannot come from the order of insertion.
        const qint64 balance = f.payment(quote, 5, QStringLiteral("250"), QDate(2026, 6, 1), invoice);
        const qint64 deposit = f.payment(quote, 1, QStringLiteral("100"), QDate(2026, 2, 1), invoice);
        // The budget worksheet's items never show on an invoice.
        f.item(f.worksheet(music, 0), QStringLiteral("Budget line"), QStringLiteral("1"), 1, false, false, invoice);

        const QList<InvoiceLine> lines = BudgetStore(*f.db).invoiceLines(invoice, f.eventID);
        // Two payments and three items. "Not invoiced" has no invoice, and "Budget line" is on a
        // worksheet of type 0, so neither is listed.
        QCOMPARE(lines.size(), 5);
        // A payment's ID is returned in ItemID as well; the Payment flag tells the two kinds of
        // line apart.
        QCOMPARE(lines[0].ItemID, deposit);
        QVERIFY(lines[0].Payment);
        QCOMPARE(lines[0].CompanyName, QStringLiteral("Bakery"));
        QCOMPARE(lines[0].PaymentType, QStringLiteral("Deposit"));
        QCOMPARE(lines[0].DueDate, QDate(2026, 2, 1));
        QCOMPARE(lines[1].ItemID, balance);
        // The items come after the payments, ordered by name: Amplifier, Band, DJ. With neither
        // flag set the amount is price times quantity, 10 × 3.
        QCOMPARE(lines[2].ItemID, plain);
        QCOMPARE(lines[2].Amount, storeMoney("30"));
        QCOMPARE(lines[2].CompanyName, QStringLiteral("Line Item"));
        QCOMPARE(lines[3].ItemID, taxed);
        QCOMPARE(lines[3].PaymentType, QStringLiteral("Band live"));
        // 10 × 3 is 30, and 8% tax adds 2.40.
        QCOMPARE(lines[3].Amount, storeMoney("32.40"));
        QCOMPARE(lines[4].ItemID, both);
        // Tax and tip are each taken from the untaxed amount: 100 + 8 + 15 is 123. A tip on the
        // taxed amount would give 124.20.
        QCOMPARE(lines[4].Amount, storeMoney("123"));
    }

    void candidatesLeaveOutWhatCannotBeInvoiced()
    {
        BudgetFixture f;
        const qint32 flowers = f.category(QStringLiteral("Flowers")), venue = f.category(QStringLiteral("Venue"));
        f.line(flowers, false);
        f.line(venue, true);
        const qint32 actual = f.worksheet(flowers, 1);
        const qint64 roses = f.item(actual, QStringLiteral("Roses"), QStringLiteral("2"), 10);
        const qint64 lilies = f.item(actual, QStringLiteral("Lilies"), QStringLiteral("3"), 1);
        // No invoice 99 is stored; having an invoice ID is enough to keep the item out.
        f.item(actual, QStringLiteral("Invoiced"), QStringLiteral("1"), 1, false, false, 99);
        // Items of a vendor-required line, and the budget worksheet's, are never offered.
        f.item(f.worksheet(venue, 1), QStringLiteral("Old actual"), QStringLiteral("1"), 1);
        f.item(f.worksheet(flowers, 0), QStringLiteral("Budgeted"), QStringLiteral("1"), 1);
        const qint32 chosen = f.worksheet(venue, 2, f.vendor(QStringLiteral("Hall")), 0, 0, true);
        // A quote for the same category that was not chosen, so its payment of 400 must not be
        // offered.
        const qint32 other = f.worksheet(venue, 2, f.vendor(QStringLiteral("Barn")), 0, 0, false);
        const qint64 deposit = f.payment(chosen, 1, QStringLiteral("500"), QDate(2026, 1, 1));
        const qint64 balance = f.payment(chosen, 5, QStringLiteral("900"), QDate(2026, 5, 1));
        f.payment(other, 1, QStringLiteral("400"), QDate(2026, 1, 1));
        // Another event's rows stay out.
        const qint32 otherEvent = f.event(QStringLiteral("Other"));
        f.line(flowers, false, 0, {}, otherEvent);
        f.item(f.worksheet(flowers, 1, BudgetFixture::BuiltInVendor, 0, 0, false, otherEvent), QStringLiteral("Tulips"));

        BudgetStore store(*f.db);
        QList<qint64> ids;
        for (const InvoiceLine &line : store.invoiceCandidates(f.eventID, {}, {}))
            ids << line.ItemID;
        // Items come first, by name, then payments by due date. Lilies lead although they were
        // stored after Roses.
        QCOMPARE(ids, (QList<qint64>{lilies, roses, deposit, balance}));
        ids.clear();
        // The two lists, item IDs and payment IDs, name lines to leave out in addition to those
        // already invoiced.
        for (const InvoiceLine &line : store.invoiceCandidates(f.eventID, {roses}, {deposit}))
            ids << line.ItemID;
        QCOMPARE(ids, (QList<qint64>{lilies, balance}));
    }

    // A payment type deleted from the setup lists leaves its scheduled
    // payments offered, without a type name.
    void paymentsOfADeletedTypeAreStillOffered()
    {
        BudgetFixture f;
        const qint32 venue = f.category(QStringLiteral("Venue"));
        f.line(venue, true);
        const qint32 chosen = f.worksheet(venue, 2, f.vendor(QStringLiteral("Hall")), 0, 0, true);
        const qint64 second = f.payment(chosen, 2, QStringLiteral("300"), QDate(2026, 2, 1));
        // The payment keeps its type ID 2 while the row that names the type is gone. A query that
        // insisted on a matching type row would lose the payment.
        f.db->Execute(QStringLiteral("DELETE FROM DefPaymentSchedule WHERE PaymentTypeID = 2"));
        const QList<InvoiceLine> lines = BudgetStore(*f.db).invoiceCandidates(f.eventID, {}, {});
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().ItemID, second);
        QCOMPARE(lines.first().PaymentType, QString());
    }

    void putAndTakeOffInvoice()
    {
        BudgetFixture f;
        const qint32 flowers = f.category(QStringLiteral("Flowers"));
        f.line(flowers, false);
        const qint64 roses = f.item(f.worksheet(flowers, 1), QStringLiteral("Roses"), QStringLiteral("2"), 10);
        BudgetStore store(*f.db);
        // No invoice 7 is stored, so the call must work without finding one. An empty payment list
        // has to be accepted too.
        store.putOnInvoice(7, {roses}, {});
        QCOMPARE(f.scalar(QStringLiteral("SELECT InvoiceID FROM Items WHERE ItemID = ?"), {roses}).toInt(), 7);
        store.takeOffInvoice({roses}, {});
        // toInt gives 0 for NULL as well, so either value counts as being off the invoice.
        QCOMPARE(f.scalar(QStringLiteral("SELECT InvoiceID FROM Items WHERE ItemID = ?"), {roses}).toInt(), 0);
    }

    void addCategoryMakesWorksheetsWithDefaultItems_data()
    {
        QTest::addColumn<bool>("vendorRequired");
        QTest::addColumn<int>("worksheets");
        QTest::newRow("built-in actual costs") << false << 2;
        QTest::newRow("needs a professional") << true << 1;
    }
    void addCategoryMakesWorksheetsWithDefaultItems()
    {
        QFETCH(bool, vendorRequired);
        QFETCH(int, worksheets);
        BudgetFixture f;
        const qint32 photo = f.category(QStringLiteral("Photography"));
        const qint32 def = f.defaultCategory(f.typeID, photo, vendorRequired);
        f.defaultItem(def, QStringLiteral("Album"), 2, true);
        f.defaultItem(def, QStringLiteral("Prints"));
        // The same category as a default of another type, with other items and flag.
        db_otherType(f, photo, !vendorRequired);

        BudgetStore(*f.db).addCategory(f.eventID, f.typeID, photo);
        QCOMPARE(f.scalar(QStringLiteral("SELECT VendorRequired FROM SPCategories WHERE EventID = ? AND CategoryID = ?"),
                          {f.eventID, photo}).toInt(),
                 vendorRequired ? -1 : 0);
        QCOMPARE(f.count(QStringLiteral("VendorAssignments")), worksheets);
        // Each worksheet gets both default items: four in all for two worksheets, two for one.
        // Taking in the other type's item as well would raise the count.
        QCOMPARE(f.count(QStringLiteral("Items")), 2 * worksheets);
        // Quantity and tax flag must be copied from the default item along with its name, on every
        // worksheet made.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE Item = 'Album' AND Qty = 2 AND Tax = -1")).toInt(), worksheets);
        // The budget worksheet, type 0, is made in both cases and belongs to vendor 1. The vendor
        // flag only decides whether a second worksheet is added.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE VendorID = 1 AND WorkSheetType = 0")).toInt(), 1);
    }

    void addCategoryWithoutBuiltInVendorWritesNothing()
    {
        BudgetFixture f;
        const qint32 photo = f.category(QStringLiteral("Photography"));
        f.defaultCategory(f.typeID, photo, false);
        f.db->Execute(QStringLiteral("UPDATE Vendors SET System = 0"));
        BudgetStore store(*f.db);
        // 0 means that there is no built-in vendor. addCategory must throw in that case rather
        // than store worksheets for a vendor 0.
        QCOMPARE(store.systemVendorID(), 0);
        QVERIFY_THROWS_EXCEPTION(ado::Error, store.addCategory(f.eventID, f.typeID, photo));
        // Counts cannot be negative, so a sum of 0 means that both tables are empty.
        QCOMPARE(f.count(QStringLiteral("SPCategories")) + f.count(QStringLiteral("VendorAssignments")), 0);
        // The exception must not leave a transaction open, or later writes on this connection
        // would become part of it.
        QCOMPARE(f.db->TransactionLevel(), 0);
    }

    void categoriesToAddAreTheTypesDefaultsNotYetOnTheBudget()
    {
        BudgetFixture f;
        const qint32 music = f.category(QStringLiteral("Music")), cake = f.category(QStringLiteral("Cake")),
                     venue = f.category(QStringLiteral("Venue"));
        f.defaultCategory(f.typeID, music, false);
        f.defaultCategory(f.typeID, venue, true);
        f.defaultCategory(f.typeID, cake, false);
        f.line(music, false);
        QStringList names;
        for (const CategoryChoice &c : BudgetStore(*f.db).categoriesToAdd(f.eventID, f.typeID))
            names << c.Category;
        // Venue was made a default before Cake, yet Cake comes first, so the list does not follow
        // the order of the defaults. Music is missing because it has a budget line.
        QCOMPARE(names, (QStringList{QStringLiteral("Cake"), QStringLiteral("Venue")}));
    }

    void paymentTypesLeaveOutTheUsedOnes()
    {
        BudgetFixture f;
        BudgetStore store(*f.db);
        QCOMPARE(store.paymentTypes({}).size(), 5);
        // The argument holds the type IDs already used. Taking 1 and 5 from the five types leaves
        // three, led by Second Payment.
        const QList<PaymentTypeChoice> left = store.paymentTypes({1, 5});
        QCOMPARE(left.size(), 3);
        QCOMPARE(left.first().PaymentType, QStringLiteral("Second Payment"));
        QVERIFY(store.paymentTypes({1, 2, 3, 4, 5}).isEmpty());
    }

    void idLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QList<qint64>>("ids");
        // Empty or blank text is a valid list without IDs, but an empty element between two commas
        // is an error and is not skipped.
        QTest::newRow("empty") << QString() << true << QList<qint64>{};
        QTest::newRow("blanks") << QStringLiteral("  ") << true << QList<qint64>{};
        // The IDs keep the order of the text; they are not sorted.
        QTest::newRow("numbers") << QStringLiteral("12,7,9") << true << QList<qint64>{12, 7, 9};
        QTest::newRow("sql") << QStringLiteral("1) OR (1=1") << false << QList<qint64>{};
        QTest::newRow("empty element") << QStringLiteral("1,,2") << false << QList<qint64>{};
        QTest::newRow("decimal") << QStringLiteral("1.5") << false << QList<qint64>{};
    }
    void idLists()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Rows with invalid text end here, so their empty ids column is never compared.
        if (!valid) {
            QVERIFY_THROWS_EXCEPTION(ado::Error, BudgetStore::parseIds(text));
            return;
        }
        QTEST(BudgetStore::parseIds(text), "ids");
    }

    void percentOfIsExact_data()
    {
        QTest::addColumn<Currency>("total");
        QTest::addColumn<double>("percent");
        QTest::addColumn<Currency>("share");
        QTest::newRow("12.5 of 20000") << storeMoney("20000") << 12.5 << storeMoney("2500");
        QTest::newRow("10 of 30000") << storeMoney("30000") << 10.0 << storeMoney("3000");
        // The exact product is 33.333333, which is rounded to four decimals.
        QTest::newRow("33.33 of 100.01") << storeMoney("100.01") << 33.33 << storeMoney("33.3333");
        // Half of the smallest unit, 0.0001, lies midway between 0 and 0.0001. Rounding half to
        // even gives 0, where rounding half up would give 0.0001.
        QTest::newRow("half to even") << storeMoney("0.0001") << 50.0 << storeMoney("0");
        // Counted in units of 0.0001 the total is 5 × 10^14. Multiplied by 72500, which is 7.25 at
        // the same scale, that is about 3.6 × 10^19, beyond the 9.2 × 10^18 a signed 64-bit
        // integer can hold.
        QTest::newRow("product past 64 bits") << storeMoney("50000000000") << 7.25 << storeMoney("3625000000");
    }
    void percentOfIsExact()
    {
        QFETCH(Currency, total);
        QFETCH(double, percent);
        QFETCH(Currency, share);
        // Comparing the raw values makes a difference in the last decimal count.
        QCOMPARE(BudgetStore::percentOf(total, percent).raw(), share.raw());
    }

private:
    // Makes the category a default of a second event type too. The caller passes the opposite
    // flag, so a lookup that ignored the event type would show in the stored flag or the item
    // count.
    static void db_otherType(BudgetFixture &f, qint32 categoryID, bool vendorRequired)
    {
        f.db->Execute(QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Picnic')"));
        // Read straight after the insert, before the fixture adds more rows and the last ID
        // becomes that of another table.
        const auto other = qint32(f.db->LastInsertID());
        f.defaultItem(f.defaultCategory(other, categoryID, vendorRequired), QStringLiteral("Other type's item"));
    }
};

CELEBRIX_TEST_CLASS(BudgetStoreTest)
#include "tst_BudgetStore.moc"
