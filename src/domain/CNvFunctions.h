#pragma once

#include "NameConfiguration.h"

#include <QString>
#include <QtGlobal>

#include <array>

class CDBConnection;
namespace ado {
class Connection;
}

// The work on event data that several screens share: setting up a new event
// and its sub-events, rolling up the master budget, the name texts of guest
// groups and the attendance counts of a party.
//
// The class holds no state; one object serves any number of calls. The
// operations that take a CDBConnection work on the caller's connection and
// inside its transaction. Every other operation opens a connection of its own
// for the call: it sees only what the caller has committed, so callers commit
// their changes before they call it.
class CNvFunctions
{
public:
    // Gives a new event (already saved) the expense categories, budget and
    // actual worksheets and default items of its event type, in one
    // transaction. False: the user has seen why, and nothing was added.
    bool InitializeEvent(qint32 EventID, qint32 EventTypeID) const;
    // The same on the caller's connection, inside its transaction (a level of
    // its own, undone alone on failure), so that creating an event can be one
    // unit from its first row to its last set-up row.
    bool InitializeEvent(ado::Connection &db, qint32 EventID, qint32 EventTypeID) const;

    // Gives a new party its timeline stages, default stationery and its
    // default envelope and label sets, in one transaction. A failure is
    // shown, nothing of the set-up stays, and the result is false.
    bool InitializeSubEvent(qint32 PartyID, qint32 SubEventID) const;
    // The same on the caller's connection, inside its transaction.
    bool InitializeSubEvent(ado::Connection &db, qint32 PartyID, qint32 SubEventID) const;

    // Recomputes Budget, or Actual and PaymentsMade, of the event's category
    // from one worksheet (0: no quote chosen). Errors reach the caller.
    void UpdateMasterBudget(qint32 EventID, qint32 lngCategoryID, qint32 VendorAssignmentID) const;

    // Writes GroupIDs.Label of one group in the form Options chooses. Shows
    // its own errors and always returns normally.
    void CreateLabelForGroup(qint32 GroupID, qint32 Options, const QString &Separator, const QString &ShowChildNamesAs,
                             CDBConnection &cnnNuptiva) const;

    // The seven counts of a party: invitations, replies received, replies
    // outstanding, invitees, attending, not attending, people outstanding.
    // CategoryID 0 counts every group, another value only that guest category.
    void AttendanceSummary(qint32 lngPartyID, std::array<qint32, 7> &Results, CDBConnection &cnnNuptiva,
                           qint32 CategoryID = 0) const;

    // Rebuilds the merge-name rows of an envelope set, label set or
    // stationery item (frozen rows kept), or with PaperType 16 the formal
    // (PaperID 1) or casual names of every group invited to the party. The
    // rebuild is one transaction: after a failure the old rows are still there.
    void GetMergeNames(qint32 PartyID, qint32 PaperID, qint32 PaperType) const;

    // Rewrites the formal (PaperID 1) or casual name text of one group in
    // every party of the current event it is invited to. Shows its own errors.
    void UpdateFamilyNames(qint32 GroupID, qint32 PaperID) const;

private:
    void CreateFamilyMergeNames(ado::Connection &db, qint32 PartyID, qint32 PaperID,
                                const NameConfiguration &configuration, qint32 PaperType) const;
    void CreateIndividualMergeNames(ado::Connection &db, qint32 PartyID, qint32 PaperID,
                                    const NameConfiguration &configuration, qint32 PaperType) const;
};
