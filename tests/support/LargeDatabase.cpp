/*
 * Writes a bulk set of events, guest families and guests into a database whose tables must already
 * exist, using the id of each inserted row as the key of the rows below it. That makes 1,000
 * events, 50,000 families and 100,000 guests.
 */
#include "LargeDatabase.h"

#include "ado/Connection.h"

namespace sampledata {

namespace {

constexpr int Events = 1000;
constexpr int FamiliesPerEvent = 50; // two guests each

} // namespace

void FillLargeDatabase(const QString &path)
{
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(path);
    // One transaction covers all 151,000 inserts, so they are committed once and not row by row.
    db->BeginTrans();
    for (int e = 0; e < Events; ++e) {
        db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID, EventStartDate) VALUES (?, 1, 2, '2025-06-14')"),
                    {QStringLiteral("Wedding %1").arg(e)});
        // Read before the family inserts below, which produce ids of their own.
        const qint64 eventId = db->LastInsertID();
        for (int f = 0; f < FamiliesPerEvent; ++f) {
            db->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, Address, City, State, PostalCode) VALUES (?, ?, 'Springfield', 'IL', '62704')"),
                        {eventId, QStringLiteral("%1 Orchard Lane").arg(f)});
            const qint64 groupId = db->LastInsertID();
            db->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName) VALUES (?, 0, 'Mr.', ?, 'Smith')"),
                        {groupId, QStringLiteral("John%1").arg(f)});
            db->Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GLName) VALUES (?, 1, 'Mrs.', ?, 'Smith')"),
                        {groupId, QStringLiteral("Jane%1").arg(f)});
        }
    }
    db->CommitTrans();
    db->Close();
}

} // namespace sampledata
