/*
 * Checks the vendor store against a budget database: the own company's row, field writes, category
 * links, contacts, pictures, and removal with its effect on the master budget. Each test that
 * needs data builds its own BudgetFixture, so nothing carries over and the tests can run in any
 * order. Rows are often prepared or counted with plain SQL, so the store is not judged only by its
 * own readers. Much of what is checked is the return value, by which the store tells a change made
 * from one refused or not needed.
 */
#include "../budget/BudgetFixture.h"
#include "vendors/VendorStore.h"
#include "domain/CNvFunctions.h"
#include "TestRegistry.h"
#include "ado/Error.h"
#include "ado/StorageError.h"

#include <limits>

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {
// Encodes a 4 by 3 red image in memory. The tests call it once to store a picture and again to
// compare, so it must give the same bytes every time, and the store must hand them back unaltered.
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

class VendorStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // The second call has to find the existing row and return the same number, leaving one own
    // company and one ImageLibrary row for its logo.
    void ownCompanyCreatedOnceWithItsLogoRow()
    {
        BudgetFixture f;
        VendorStore store(*f.db);
        const qint32 id = store.ensureMyCompany();
        QCOMPARE(store.ensureMyCompany(), id);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Vendors WHERE MyCompany <> 0")).toInt(), 1);
        QCOMPARE(store.vendor(id)->CompanyName, QStringLiteral("My Company"));
        QVERIFY(*store.isMyCompany(id));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM ImageLibrary WHERE VendorID = ?"), {id}).toInt(), 1);
    }

    void aNewVendorPastTheLargestNumberIsToldSo()
    {
        BudgetFixture f;
        // Takes the largest 64-bit number as a VendorID, so there is no higher one left for the
        // next vendor.
        f.db->Execute(QStringLiteral("INSERT INTO Vendors (VendorID, CompanyName, System, MyCompany) VALUES (?, 'Last', 0, 0)"),
                      {std::numeric_limits<qint64>::max()});
        VendorStore store(*f.db);
        try {
            store.addVendor(QStringLiteral("Florist"), {});
            // Reached only if addVendor did not throw; the expected path goes straight to the
            // handler.
            QFAIL("the vendor was added");
        } catch (const ado::Error &e) {
            QCOMPARE(e.description(), ado::LargestNumberText(QStringLiteral("Vendors")));
        }
        // The failed call must not leave a row behind.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Vendors WHERE CompanyName = 'Florist'")).toInt(), 0);
    }

    // Two rows are flagged as the own company, with -1 as the stored true. The one inserted first
    // has the lower number and stays the own company; afterwards no other row carries the flag,
    // and the ordinary vendor is still there.
    void ownCompanyKeepsTheLowestOfSeveral()
    {
        BudgetFixture f;
        const qint32 first = f.insert(QStringLiteral("INSERT INTO Vendors (CompanyName, MyCompany) VALUES ('A', -1)"), {});
        f.insert(QStringLiteral("INSERT INTO Vendors (CompanyName, MyCompany) VALUES ('B', -1)"), {});
        const qint32 pro = f.vendor(QStringLiteral("Florist"));
        VendorStore store(*f.db);
        QCOMPARE(store.ensureMyCompany(), first);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Vendors WHERE MyCompany <> 0")).toInt(), 1);
        QVERIFY(store.vendor(pro));
        QVERIFY(!*store.isMyCompany(pro));
        // The row was inserted by plain SQL without a logo row, so ensureMyCompany has to add the
        // missing one.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM ImageLibrary WHERE VendorID = ?"), {first}).toInt(), 1);
    }

    void fieldsAreWrittenTrimmedAndAGoneRowIsReported()
    {
        BudgetFixture f;
        const qint32 id = f.vendor(QStringLiteral("Florist"));
        VendorStore store(*f.db);
        // Each write changes one column and returns true when the vendor exists. The blanks around
        // the city must be gone when it is read back.
        QVERIFY(store.write(id, VendorStore::Field::City, QStringLiteral("  Boston ")));
        QVERIFY(store.write(id, VendorStore::Field::AvgPrice, QVariant::fromValue(BudgetFixture::money(QStringLiteral("12.50")))));
        QVERIFY(store.write(id, VendorStore::Field::Tax, 8.25));
        QVERIFY(store.write(id, VendorStore::Field::FontBold, true));
        const VendorRow row = *store.vendor(id);
        QCOMPARE(row.City, QStringLiteral("Boston"));
        QCOMPARE(row.AvgPrice, BudgetFixture::money(QStringLiteral("12.50")));
        QCOMPARE(row.Tax, 8.25);
        QVERIFY(row.FontBold);
        // True is stored as -1, not 1, so SQL on these flags should test for <> 0, as the own
        // company queries here do.
        QCOMPARE(f.scalar(QStringLiteral("SELECT FontBold FROM Vendors WHERE VendorID = ?"), {id}).toInt(), -1);
        QVERIFY(store.distinctValues(VendorStore::Field::City).contains(QStringLiteral("Boston")));

        // With the row gone, write reports false instead of throwing, and vendor gives an empty
        // result.
        f.db->Execute(QStringLiteral("DELETE FROM Vendors WHERE VendorID = ?"), {id});
        QVERIFY(!store.write(id, VendorStore::Field::City, QStringLiteral("Salem")));
        QVERIFY(!store.vendor(id));
    }

    // The result of setServed says whether a link was really added or removed. Asking for the
    // state that already holds returns false, so a repeated request makes no second link.
    void servedCategoriesAddAndRemoveOneLink()
    {
        BudgetFixture f;
        const qint32 id = f.vendor(QStringLiteral("Florist"));
        const qint32 flowers = f.category(QStringLiteral("Flowers")), cake = f.category(QStringLiteral("Cake"));
        VendorStore store(*f.db);
        QVERIFY(!store.setServed(id, flowers, false));
        QVERIFY(store.setServed(id, flowers, true));
        QVERIFY(!store.setServed(id, flowers, true)); // already there
        QVERIFY(store.setServed(id, cake, true));
        QCOMPARE(store.servedCategories(id).size(), 2);
        QVERIFY(store.setServed(id, flowers, false));
        // Taking flowers away must leave the cake link of the same vendor alone.
        QCOMPARE(store.servedCategories(id), QList<qint32>{cake});
        QVERIFY(!store.categories().isEmpty());
    }

    void contactsAndTheirPictures()
    {
        BudgetFixture f;
        const qint32 id = f.vendor(QStringLiteral("Florist"));
        VendorStore store(*f.db);
        const qint32 zed = store.addContact(id, QStringLiteral("Ms."), QStringLiteral("Ann"), QStringLiteral("Zed"), {});
        // Added second but listed first, since contacts come sorted by name and Abel precedes Zed.
        // The blanks around Bob are trimmed, which the display name below shows.
        const qint32 abel = store.addContact(id, {}, QStringLiteral(" Bob "), QStringLiteral("Abel"), QStringLiteral("Jr."));
        QList<VendorContactRow> list = store.contacts(id);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].ContactID, abel);
        QCOMPARE(list[0].displayName(), QStringLiteral("Abel Jr., Bob"));
        QVERIFY(store.writeContact(zed, VendorStore::ContactField::EMail, QStringLiteral(" ann@example.org ")));
        QCOMPARE(store.contact(zed)->EMail, QStringLiteral("ann@example.org"));

        // Bytes that are not an image are refused and nothing is stored.
        QVERIFY(!store.setContactPicture(zed, QByteArrayLiteral("not an image")));
        QVERIFY(store.contactPicture(zed).isEmpty());
        QVERIFY(store.setContactPicture(zed, pngBytes()));
        QCOMPARE(store.contactPicture(zed), pngBytes());
        // Empty bytes are no refusal: they clear the picture and the call returns true.
        QVERIFY(store.setContactPicture(zed, {}));
        QVERIFY(store.contactPicture(zed).isEmpty());

        QVERIFY(store.removeContact(abel));
        // The contact is already gone, so a second removal returns false.
        QVERIFY(!store.removeContact(abel));
        QCOMPARE(store.contacts(id).size(), 1);
    }

    // The name is built as last name and suffix, a comma and a space, then title, first name and
    // the nickname in brackets. The comma stays even when one side is empty, giving ", Ann" or
    // "Lee, ", and parts made only of blanks count as empty.
    void contactDisplayName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("shown");
        QTest::newRow("title, first, last") << "Mr." << "John" << "Smith" << "" << "" << "Smith, Mr. John";
        QTest::newRow("every part") << "Mr." << "John" << "Smith" << "Jr." << "Jack" << "Smith Jr., Mr. John (Jack)";
        QTest::newRow("first name alone") << "" << "Ann" << "" << "" << "" << ", Ann";
        QTest::newRow("title without a last name") << "Mr." << "Ann" << "" << "" << "" << ", Mr. Ann";
        QTest::newRow("blank parts") << " " << "" << "Lee" << "  " << " " << "Lee, ";
    }
    void contactDisplayName()
    {
        VendorContactRow c;
        QFETCH(QString, title);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, suffix);
        QFETCH(QString, nickname);
        c.Title = title;
        c.FirstName = first;
        c.LastName = last;
        c.Suffix = suffix;
        c.Nickname = nickname;
        QTEST(c.displayName(), "shown");
    }

    void picturesRefuseWhatIsNotAnImage()
    {
        BudgetFixture f;
        const qint32 id = f.vendor(QStringLiteral("Florist"));
        VendorStore store(*f.db);
        // A refused picture gives 0 in place of a row number, and the table stays empty.
        QCOMPARE(store.addPicture(id, QStringLiteral("notes.txt"), {}, QByteArrayLiteral("plain text")), 0);
        QCOMPARE(f.count(QStringLiteral("VendorPics")), 0);
        const qint32 pic = store.addPicture(id, QStringLiteral("table.png"), QStringLiteral("Centrepiece"), pngBytes());
        QVERIFY(pic > 0);
        QCOMPARE(store.pictures(id).size(), 1);
        QCOMPARE(store.pictures(id)[0].PicDescription, QStringLiteral("Centrepiece"));
        QCOMPARE(store.picture(pic), pngBytes());
        QVERIFY(store.removePicture(pic));
        QVERIFY(store.pictures(id).isEmpty());

        // The own company comes first because the logo is kept in the ImageLibrary row created
        // with it. The logo passes the same image check as the other pictures.
        const qint32 own = store.ensureMyCompany();
        QVERIFY(!store.setLogo(own, QByteArrayLiteral("xx")));
        QVERIFY(store.setLogo(own, pngBytes()));
        QCOMPARE(store.logo(own), pngBytes());
    }

    // Two categories each have a chosen worksheet. Removing the florist must take its worksheet,
    // items and links along and bring the flowers line back to zero, while the cake line keeps its
    // figures.
    void deletingAChosenProfessionalRollsTheMasterBudgetUp()
    {
        BudgetFixture f;
        const qint32 flowers = f.category(QStringLiteral("Flowers")), cake = f.category(QStringLiteral("Cake"));
        f.line(flowers, true);
        f.line(cake, true);
        const qint32 florist = f.vendor(QStringLiteral("Florist")), bakery = f.vendor(QStringLiteral("Bakery"));
        const qint32 chosen = f.worksheet(flowers, 2, florist, 0, 0, true);
        // Five at 40 make the 200.0000 expected in the flowers line before the removal.
        f.item(chosen, QStringLiteral("Roses"), QStringLiteral("40"), 5);
        f.payment(chosen, 1, QStringLiteral("50"), QDate(2026, 5, 1));
        // Marks the scheduled payment as paid, so that the PaymentsMade check at the end concerns
        // money already paid.
        f.db->Execute(QStringLiteral("UPDATE PaymentSchedule SET Paid = -1"));
        const qint32 cakeQuote = f.worksheet(cake, 2, bakery, 0, 0, true);
        f.item(cakeQuote, QStringLiteral("Tiers"), QStringLiteral("300"), 1);
        const CNvFunctions nv;
        nv.UpdateMasterBudget(f.eventID, flowers, chosen);
        nv.UpdateMasterBudget(f.eventID, cake, cakeQuote);
        // Linked by plain SQL, so that the removal has a category link to delete.
        f.db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {flowers, florist});
        QCOMPARE(column(f, "Actual", flowers),
                 QStringLiteral("200.0000"));

        VendorStore store(*f.db);
        QVERIFY(store.removeVendor(florist));
        QVERIFY(!store.vendor(florist));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM CategoriesToVendors WHERE VendorID = ?"), {florist}).toInt(), 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM VendorAssignments WHERE VendorID = ?"), {florist}).toInt(), 0);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM Items WHERE VendorAssignmentID = ?"), {chosen}).toInt(), 0);

        // Every line equals what a fresh roll-up of the remaining worksheets gives.
        const QString before = masterBudget(f);
        // Passes 0 because flowers has no chosen worksheet left. If removeVendor had left the line
        // out of date, this roll-up would change it and the snapshots would differ.
        nv.UpdateMasterBudget(f.eventID, flowers, 0);
        nv.UpdateMasterBudget(f.eventID, cake, cakeQuote);
        QCOMPARE(masterBudget(f), before);
        QCOMPARE(column(f, "Actual", flowers),
                 QStringLiteral("0.0000"));
        QCOMPARE(column(f, "PaymentsMade", flowers),
                 QStringLiteral("0.0000"));
        QCOMPARE(column(f, "Actual", cake),
                 QStringLiteral("300.0000"));
    }

    // The built-in vendor is refused with false and its row stays.
    void theSystemVendorIsNeverRemoved()
    {
        BudgetFixture f;
        VendorStore store(*f.db);
        QVERIFY(!store.removeVendor(BudgetFixture::BuiltInVendor));
        QVERIFY(store.vendor(BudgetFixture::BuiltInVendor));
    }

private:
    // Reads one column of a category's budget line as text, so amounts are compared with their
    // four decimals. The line must exist, since the first row is read without a check.
    static QString column(const BudgetFixture &f, const char *name, qint32 categoryID)
    {
        return f.db->Open(QStringLiteral("SELECT * FROM SPCategories WHERE CategoryID = ?"), {categoryID})[QLatin1String(name)].toString();
    }
    // Puts all budget lines into one string, each as category:budget/actual/payments and separated
    // by spaces. The fixed order by CategoryID makes two snapshots equal exactly when their
    // figures are.
    static QString masterBudget(const BudgetFixture &f)
    {
        QStringList parts;
        ado::Recordset rs = f.db->Open(QStringLiteral("SELECT CategoryID, Budget, Actual, PaymentsMade FROM SPCategories ORDER BY CategoryID"));
        for (; !rs.EOF_(); rs.MoveNext())
            parts << rs.field(0).toString() + QLatin1Char(':') + rs.field(1).toString() + QLatin1Char('/') + rs.field(2).toString()
                         + QLatin1Char('/') + rs.field(3).toString();
        return parts.join(QLatin1Char(' '));
    }
};

CELEBRIX_TEST_CLASS(VendorStoreTest)
#include "tst_VendorStore.moc"
