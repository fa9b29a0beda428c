/*
 * Builds vendor data in a test database on top of the budget fixture: professionals, their
 * contacts and their quotes for the event's flowers category. Member initialisers create the rows
 * in declaration order, each using IDs returned by earlier ones, so that order must be kept. The
 * builders return new IDs for later calls, and the two readers fetch stored values for checking.
 */
#pragma once

#include "../budget/BudgetFixture.h"

// The event's flowers category, which needs a professional, with its budget
// worksheet, and builders for professionals and their quotes.
struct EventProFixture : BudgetFixture
{
    qint32 flowers = category(QStringLiteral("Flowers"));
    qint32 flowersLine = line(flowers, true);
    qint32 flowersBudget = worksheet(flowers, 0);

    // A professional serving the categories, with its tax and tip rates.
    qint32 professional(const QString &company, const QList<qint32> &serves = {}, const QVariant &avgPrice = {},
                        const QVariant &perUnit = {}, const QVariant &specialties = {})
    {
        const qint32 id = insert(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany, AvgPrice, PerUnit, Specialties) "
                                                "VALUES (?, 0, 0, ?, ?, ?)"),
                                 {company, avgPrice, perUnit, specialties});
        // Links need the new vendor's ID, so they follow the insert. An empty list leaves the
        // professional without categories.
        for (const qint32 categoryID : serves)
            db->Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {categoryID, id});
        return id;
    }
    // A categoryID of 0 means flowers. So quote(blooms, 10, 0) becomes worksheet(flowers, 2,
    // blooms, 10, 0, false), with 2 where the budget worksheet passes 0.
    qint32 quote(qint32 vendorID, double tax = 0, double tip = 0, bool selected = false, qint32 categoryID = 0)
    {
        return worksheet(categoryID ? categoryID : flowers, 2, vendorID, tax, tip, selected);
    }
    qint32 contact(qint32 vendorID, const QString &first, const QString &last, const QString &email = {})
    {
        return insert(QStringLiteral("INSERT INTO VendorContacts (VendorID, FirstName, LastName, EMail) VALUES (?, ?, ?, ?)"),
                      {vendorID, first, last, email});
    }
    // A column name cannot be bound as a parameter, so it is put into the SQL text; the IDs are
    // bound.
    QString lineOf(qint32 categoryID, const char *column) const
    {
        return db->Open(QStringLiteral("SELECT %1 FROM SPCategories WHERE EventID = ? AND CategoryID = ?").arg(QLatin1String(column)),
                        {eventID, categoryID})
            .field(0)
            .toString();
    }
    // Any value but 0 counts as selected. IDs come in ascending order, so a test can compare the
    // list directly.
    QList<qint32> selectedQuotes(qint32 categoryID) const
    {
        QList<qint32> ids;
        ado::Recordset rs = db->Open(QStringLiteral("SELECT VendorAssignmentID FROM VendorAssignments WHERE CategoryID = ? "
                                                    "AND Selected <> 0 ORDER BY VendorAssignmentID"),
                                     {categoryID});
        for (; !rs.EOF_(); rs.MoveNext())
            ids << rs.field(0).toInt();
        return ids;
    }
};

// Three quotes of the flowers category compared with its budget: Blooms
// taxes its bouquets at 10 %, Petals tips its bouquets at 15 % and has a
// garland but no arch, Roses has no items yet.
struct ThreeQuotes : EventProFixture
{
    qint32 blooms = professional(QStringLiteral("Blooms"), {flowers});
    qint32 petals = professional(QStringLiteral("Petals"), {flowers});
    qint32 roses = professional(QStringLiteral("Roses"), {flowers});
    qint32 bloomsQuote = quote(blooms, 10, 0);
    qint32 petalsQuote = quote(petals, 0, 15);
    qint32 rosesQuote = quote(roses);

    // Items come last because they need the worksheet IDs. Before tax and tip, the budget is 2 x
    // 50 + 200 = 300, Blooms 2 x 40 + 150 = 230 and Petals 2 x 45 + 30 = 120.
    ThreeQuotes()
    {
        item(flowersBudget, QStringLiteral("Bouquet"), QStringLiteral("50"), 2);
        item(flowersBudget, QStringLiteral("Arch"), QStringLiteral("200"), 1);
        // Differs from the budget's "Bouquet" only in case.
        item(bloomsQuote, QStringLiteral("bouquet"), QStringLiteral("40"), 2, true);
        item(bloomsQuote, QStringLiteral("Arch"), QStringLiteral("150"), 1);
        item(petalsQuote, QStringLiteral("Bouquet"), QStringLiteral("45"), 2, false, true);
        item(petalsQuote, QStringLiteral("Garland"), QStringLiteral("30"), 1);
    }
};
