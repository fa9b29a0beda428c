// Times the domain services a planner waits on: the merge names of a large
// guest list (2,000 families, 6,000 guests) and the master budget roll-up of
// a long worksheet.
#include "BenchFigures.h"
#include "domain/CNvFunctions.h"
#include "core/DatabaseBuilder.h"
#include "core/SubMain.h"
#include "ado/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace LabelConfiguration;

namespace {

} // namespace

// Fills a temporary database with one event, its party, 2,000 families and a worksheet, then times
// name merging and the budget roll-up against it. The ids returned by the inserts run through the
// whole function: later rows hang off the event, party, group and worksheet ids, and the timed
// calls take the same ids again. The bulk of the rows goes in as one transaction, which is
// committed before the first timing. The merge results are dropped, since just the elapsed time is
// wanted.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    DatabaseBuilder::CreateDatabase(dir.path());
    SubMain::DatabaseFolder = dir.path();
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(SubMain::DatabasePath());

    db->Execute(QStringLiteral("INSERT INTO Events (EventName, EventTypeID, EventStatusID) VALUES ('Benchmark Wedding', 1, 2)"));
    // LastInsertID speaks for the latest insert on this connection, so it has to be read before
    // the next insert replaces it.
    const qint64 eventID = db->LastInsertID();
    db->Execute(QStringLiteral("INSERT INTO Parties (EventID, SubEventID) VALUES (?, 5)"), {eventID});
    const qint64 partyID = db->LastInsertID();

    constexpr int Families = 2000;
    // One transaction spans all the bulk rows. A family alone takes eight inserts (group, party
    // details, three guests, three invitees), so the loop makes 16,000, which would normally each
    // be committed separately.
    db->BeginTrans();
    const QString guest = QStringLiteral("INSERT INTO GuestNames (GroupID, Type, GTitle, GFName, GCName, GLName, Age) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString invitee = QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (?, ?, ?)");
    for (int i = 0; i < Families; ++i) {
        db->Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, Address, City, State, PostalCode, Country, ChildFlag) VALUES (?, ?, 'Springfield', 'IL', '62704', '', -1)"),
                    {eventID, QStringLiteral("%1 Orchard Lane").arg(i)});
        const qint64 groupID = db->LastInsertID();
        db->Execute(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (?, ?)"), {partyID, groupID});
        const QString last = QStringLiteral("Family%1").arg(i);
        // The values bind by position and must keep the column order of the guest statement:
        // group, Type, title, GFName, GCName, last name, age. The nine-year-old of Type 2 has no
        // title.
        const QVariantList people[] = {{groupID, 0, QStringLiteral("Mr."), QStringLiteral("John"), QStringLiteral("Johnny"), last, 40},
                                       {groupID, 1, QStringLiteral("Mrs."), QStringLiteral("Mary"), QStringLiteral("Mare"), last, 38},
                                       {groupID, 2, QString(), QStringLiteral("Tom"), QStringLiteral("Tommy"), last, 9}};
        // True for the first person only, so each family gets exactly one primary invitee.
        bool primary = true;
        for (const QVariantList &person : people) {
            db->Execute(guest, person);
            // The id is read while the arguments are built, before the invitee insert runs, so it
            // is still that of the guest just added.
            db->Execute(invitee, {partyID, db->LastInsertID(), primary});
            primary = false;
        }
    }
    // The options are or-ed into one integer for the LabelConfiguration column; the timed call is
    // given the row's id, not the options.
    const int perFamily = PerFamily | FormalNames | Titles | FirstNames | SharedLastName | LastNames | IncludeChildren
                          | ChildrenNamesWhenEntered | IncludeAddress | IncludeCountry;
    const int perGuest = PerGuest | FormalNames | Titles | FirstNames | LastNames | IncludeChildren | IncludeAddress;
    db->Execute(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID, LabelConfiguration) VALUES (?, 1, ?)"), {partyID, perFamily});
    const qint32 envelopeID = qint32(db->LastInsertID());
    db->Execute(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID, LabelConfiguration) VALUES (?, 1, ?)"), {partyID, perGuest});
    const qint32 labelID = qint32(db->LastInsertID());

    constexpr int Lines = 500;
    db->Execute(QStringLiteral("INSERT INTO SPCategories (EventID, CategoryID) VALUES (?, 1)"), {eventID});
    db->Execute(QStringLiteral("INSERT INTO VendorAssignments (EventID, VendorID, CategoryID, WorkSheetType, Tax, Tip) VALUES (?, 1, 1, 1, 8.25, 15)"),
                {eventID});
    const qint32 worksheetID = qint32(db->LastInsertID());
    for (int i = 0; i < Lines; ++i)
        db->Execute(QStringLiteral("INSERT INTO Items (VendorAssignmentID, Item, Qty, Price, Tax, Tip, Purchased) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {worksheetID, QStringLiteral("Item %1").arg(i), 1 + i % 7, QVariant::fromValue(Currency::fromRaw(101250 + i * 37)),
                     i % 2 == 0, i % 3 == 0, i % 5 == 0});
    // Other connections can see the rows only once they are committed.
    db->CommitTrans();

    const CNvFunctions functions;
    // The last argument goes with the id before it: 1 with the envelope row, 2 with the label row.
    bench::Report("GetMergeNames, envelopes per family (2,000 families, 6,000 guests)",
           bench::Time(5, [&] { functions.GetMergeNames(qint32(partyID), envelopeID, 1); }));
    bench::Report("GetMergeNames, labels per guest (6,000 guests)", bench::Time(5, [&] { functions.GetMergeNames(qint32(partyID), labelID, 2); }));
    bench::Report("GetMergeNames, formal party names (2,000 families)", bench::Time(5, [&] { functions.GetMergeNames(qint32(partyID), 1, 16); }));
    bench::Report("UpdateMasterBudget, actual worksheet of 500 lines",
           bench::Time(50, [&] { functions.UpdateMasterBudget(qint32(eventID), 1, worksheetID); }));
    return 0;
}
