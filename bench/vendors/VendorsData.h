/*
 * Fills a database with professionals, or with one event and its quotes, for timing and viewing
 * the pages. Rows go in parent first, because the ID that insert gives back is written into the
 * rows beneath. Names, prices and categories come from the loop counters, so equal arguments on
 * equal databases give equal rows. Each filler commits its own transaction at its end.
 */
#pragma once

#include "ado/Connection.h"
#include "Currency.h"

#include <QString>

// The rows the vendor benchmarks and the look-at window start from.
namespace VendorsData {

// The last ID belongs to the connection, so it is read right after the statement, before another
// insert can change it.
inline qint32 insert(ado::Connection &db, const QString &sql, const QVariantList &values = {})
{
    db.Execute(sql, values);
    return qint32(db.LastInsertID());
}

// professionals companies, each serving two of the shipped categories, with
// telephone numbers, a web site and specialties.
inline void professionals(ado::Connection &db, int professionals)
{
    db.BeginTrans();
    // Used as a divisor below, so the database must already hold at least one category.
    const qint32 categories = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ExpenseCategories")).toInt();
    for (int p = 0; p < professionals; ++p) {
        // Number 7 becomes Company 007 with telephone 555-1007, fax 555-5007 and a price of 107.
        const qint32 id = insert(db, QStringLiteral("INSERT INTO Vendors (CompanyName, MainBusinessLine, MainFaxLine, WWW, Specialties, "
                                                    "AvgPrice, PerUnit) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                 {QStringLiteral("Company %1").arg(p, 3, 10, QLatin1Char('0')), QStringLiteral("555-%1").arg(1000 + p),
                                  QStringLiteral("555-%1").arg(5000 + p), QStringLiteral("company%1.example").arg(p),
                                  QStringLiteral("weddings, parties and galas"), QVariant::fromValue(Currency::fromUnits(100 + p)),
                                  QStringLiteral("hour")});
        // Steps through the categories so that they are shared out evenly: with 20 of them, number
        // 15 gets offsets 15 and 22 % 20 = 2. The two differ unless the count is 1 or 7. The ORDER
        // BY keeps an offset on the same category every time.
        for (int c = 0; c < 2; ++c)
            db.Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) "
                                      "SELECT CategoryID, ? FROM ExpenseCategories ORDER BY CategoryID LIMIT 1 OFFSET ?"),
                       {id, (p + c * 7) % categories});
    }
    db.CommitTrans();
}

// An event with categories that need a professional, each with a budget of
// items and quotesPerCategory quotes of the same items priced, two contacts
// per professional; gives the event.
inline qint32 eventWithQuotes(ado::Connection &db, int categories, int quotesPerCategory, int items)
{
    // The type and the event go in ahead of the transaction and so do not depend on its commit.
    const qint32 type = insert(db, QStringLiteral("INSERT INTO EventTypes (EventType) VALUES ('Gala')"));
    const qint32 eventID = insert(db, QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Gala Ball', ?, 2)"),
                                  {type});
    db.BeginTrans();
    // bench_vendors asks for 20 categories with 3 quotes and expects 80 tree nodes, as many as the
    // 20 categories and 60 quotes together.
    for (int c = 0; c < categories; ++c) {
        // A new category each time, so the companies made by professionals do not serve it.
        const qint32 category = insert(db, QStringLiteral("INSERT INTO ExpenseCategories (Category) VALUES (?)"),
                                       {QStringLiteral("Service %1").arg(c, 2, 10, QLatin1Char('0'))});
        insert(db, QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID, VendorRequired) VALUES (?, ?, -1)"), {eventID, category});
        // The budget is an assignment too: it has vendor 1 and WorkSheetType 0, where the quotes
        // below have their own vendor and type 2.
        const qint32 budget = insert(db, QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType) "
                                                        "VALUES (?, 1, ?, 0)"),
                                     {eventID, category});
        for (int i = 0; i < items; ++i)
            insert(db, QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Price, Qty) VALUES (?, ?, ?, 2)"),
                   {budget, QStringLiteral("Item %1").arg(i), QVariant::fromValue(Currency::fromUnits(50 + i))});
        // Each quote gets a vendor of its own, entered for the category, so no professional quotes
        // twice.
        for (int q = 0; q < quotesPerCategory; ++q) {
            const qint32 vendor = insert(db, QStringLiteral("INSERT INTO Vendors (CompanyName, WWW) VALUES (?, ?)"),
                                         {QStringLiteral("Pro %1-%2").arg(c).arg(q), QStringLiteral("pro%1-%2.example").arg(c).arg(q)});
            db.Execute(QStringLiteral("INSERT INTO CategoriesToVendors (CategoryID, VendorID) VALUES (?, ?)"), {category, vendor});
            for (const char *first : {"Ann", "Bob"})
                insert(db, QStringLiteral("INSERT INTO VendorContacts (VendorID, FirstName, LastName, EMail) VALUES (?, ?, 'Lee', ?)"),
                       {vendor, QString::fromLatin1(first), QStringLiteral("%1@pro.example").arg(QString::fromLatin1(first))});
            // Only the first quote of a category is selected, with -1 for yes.
            const qint32 quote = insert(db, QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, "
                                                           "Tax, Tip, Selected) VALUES (?, ?, ?, 2, 8.25, 15, ?)"),
                                        {eventID, vendor, category, q == 0 ? -1 : 0});
            // The names repeat those of the budget, and the prices lie around it: Item 2 is
            // budgeted at 52 and quoted at 47, 50 and 53. Odd items have Tip set and even ones do
            // not.
            for (int i = 0; i < items; ++i)
                insert(db, QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Price, Qty, Tax, Tip) VALUES (?, ?, ?, 2, -1, ?)"),
                       {quote, QStringLiteral("Item %1").arg(i), QVariant::fromValue(Currency::fromUnits(45 + i + q * 3)), i % 2 ? -1 : 0});
        }
    }
    db.CommitTrans();
    return eventID;
}

} // namespace VendorsData
