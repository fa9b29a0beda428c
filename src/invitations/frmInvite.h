#pragma once

#include "InvitationStore.h"
#include "shell/Page.h"

#include <QHash>
#include <QPixmap>
#include <QSet>

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QComboBox;
class QLabel;
namespace controls {
class Grid;
}

// "Invite Guests to the:": which guests of the event are invited to one of
// its parties. One row per family, one cell per member; a click on a member
// (or Space on the selected one) invites or un-invites that person and stores
// the family's invitations at once. The command bar's Invite all and
// Uninvite All reach InviteAll and UnInviteAll. When the page leaves a party
// whose invitations it changed, the party's formal and casual name texts are
// made anew.
class frmInvite : public Page
{
    Q_OBJECT
    // Set by the main window before it shows the page.
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
public:
    explicit frmInvite(PageHost &host, QWidget *parent = nullptr);
    ~frmInvite() override;

    qint32 EventID() const { return m_eventID; }
    void setEventID(qint32 eventID) { m_eventID = eventID; }

    // Fills the party and filter lists and shows the chosen party with all guests.
    void Load() override;
    // Makes the names of the party shown anew when it changed, then lets go
    // of the database.
    void Unload() override;

    // Shows the party's guests under the filter (a CategoryID or a
    // GuestFilter code), after the names of the party left are made anew.
    void ChangeView(qint32 PartyID, qint32 filter);
    // Invites every listed person.
    void InviteAll();
    // After a question, un-invites every listed person.
    void UnInviteAll();

    qint32 CurrentPartyID() const { return m_partyID; }
    int InvitedFamilies() const { return m_families; }
    int InvitedGuests() const { return m_guests; }
    // Whether the member cell shows the person as invited.
    bool isInvited(int row, int col) const;

    QLabel *lblHeader;
    QComboBox *cboParty;
    QLabel *lblShow;
    QComboBox *cboShow;
    std::array<QLabel *, 2> lblStats;     // "# Invitations:", "# Invitees:"
    std::array<QLabel *, 2> lblStatValue; // invited families, invited guests
    controls::Grid *vsfInvite;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cboParty_Click();
    void cboShow_Click();
    void FillInviteGrid(const QList<ListedGuest> &guests);
    // Stores the row's family; false when the user kept the family's reply.
    bool SaveFamilyInvitations(int row, bool bulk);
    void RefreshPartyNames(qint32 PartyID);
    // Toggles the member under the click or the cursor; false when the cell
    // is no member.
    bool toggleMember(int row, int col);
    bool isMember(int row, int col) const;
    void setInvited(int row, int col, bool invited);
    int invitedInRow(int row) const;
    qint64 familyOf(int row) const;
    void showCounts();
    // Counts the invited families and guests the grid shows.
    void recountRows();
    // Shows the database's state again after a failed write.
    void refill();
    qint32 selectedFilter() const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<InvitationStore> m_store;
    qint32 m_eventID = 0;
    qint32 m_eventTypeID = 0;
    qint32 m_partyID = 0;
    int m_families = 0;
    int m_guests = 0;
    // The families whose invitations changed since the grid was filled.
    QSet<qint64> m_changed;
    // The invited state of each listed person, by GuestID.
    QHash<qint64, bool> m_invited;
    QPixmap m_invitedPicture;
    QPixmap m_notInvitedPicture;
};
