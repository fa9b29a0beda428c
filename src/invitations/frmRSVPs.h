#pragma once

#include "InvitationStore.h"
#include "shell/Page.h"

#include <QString>

#include <array>
#include <memory>

class CDBConnection;
class CNvFunctions;
class PageHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QLineEdit;
namespace controls {
class DateField;
class Grid;
class TabStrip;
class TimeField;
} // namespace controls

// "RSVPs for the:": the replies to the invitations of one party. The planner
// picks a family of the party, records whether its reply has arrived, who
// of its invited people attends and what each has chosen from the party's
// menu, and keeps its travel, hotel and note details; two summaries count
// the party's invitations, replies and attendance. Every change is stored
// as it is made; showing a family stores nothing. The command bar's Menu
// reaches MenuSelections.
class frmRSVPs : public Page
{
    Q_OBJECT
    // Set by the main window before it shows the page.
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
    Q_PROPERTY(QString DateFormat READ dateFormat WRITE DateFormat)
    Q_PROPERTY(QString TimeFormat READ timeFormat WRITE TimeFormat)
public:
    explicit frmRSVPs(PageHost &host, QWidget *parent = nullptr);
    ~frmRSVPs() override;

    qint32 EventID() const { return m_eventID; }
    void setEventID(qint32 eventID) { m_eventID = eventID; }
    // The date fields show dates in this pattern, the time fields times in that.
    void DateFormat(const QString &format);
    void TimeFormat(const QString &format);
    QString dateFormat() const;
    QString timeFormat() const;

    // Fills the lists and shows the chosen party, all guests and its first family.
    void Load() override;
    void Unload() override;
    // The Menu tool: edits the party's menu, then offers its new choices.
    void MenuSelections();

    qint32 CurrentPartyID() const { return m_partyID; }
    qint64 CurrentFamily() const { return m_family; }
    bool MenuRequired() const { return m_menuRequired; }

    QLabel *lblHeader;
    QComboBox *cboParties;
    QListWidget *lstInvitees;
    QComboBox *cboShowCtgry;
    QLabel *lblInvitees;
    QCheckBox *chkRSVP;
    controls::Grid *vsfRSVPDetail;
    QGroupBox *fraRSVPTotals;
    QGroupBox *szrInviteeSummary;
    std::array<QLabel *, 2> lblSummary;
    std::array<QLabel *, 7> lblRSVPTotals;
    std::array<QLabel *, 7> lblValue;
    controls::TabStrip *tabRSVPInfo;

    // The travel, hotel and note fields of the family shown.
    controls::DateField *dtmADate;
    controls::TimeField *dtmATime;
    controls::DateField *dtmDDate;
    controls::TimeField *dtmDTime;
    std::array<controls::DateField *, 2> dtmCheckInOut;
    std::array<QCheckBox *, 2> chkTravel;   // "Requires Pickup?", "Requires Drop off?"
    std::array<QComboBox *, 5> cboTravel;   // arrival location, carrier, departure location, carrier, hotel
    std::array<QLineEdit *, 2> txtCarrierNo;
    std::array<QPlainTextEdit *, 2> txtRSVPInfo; // hotel notes, RSVP note
    std::array<QPushButton *, 2> cmdRooms;  // "Add Room", "Delete Room"
    controls::Grid *vsfRooms;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTravelTab();
    void buildHotelTab();
    void connectFields();

    void cboParties_Click();
    void cboShowCtgry_Click();
    void LoadInvitees(qint32 PartyID);
    void ReadMenuSettings();
    void LoadFamily();
    void ShowPersons();
    void ShowReply();
    void ShowRooms();
    void chkRSVP_Click();
    void personBeforeEdit(int row, int col, bool &cancel);
    void personAfterEdit(int row, int col);
    void RecountTotals();
    // The guests' names take the width the other columns leave, sharing it
    // with the menu choices where it is short.
    void shareGuestColumns();
    void ShowTotals(const std::array<qint32, 7> &Results);
    // Alt+Up (-1) and Alt+Down (+1).
    void moveFamily(int step);
    void selectFamily(int row);

    bool storeCombo(int index);
    bool storeText(InvitationStore::ReplyColumn column, const QString &text);
    bool storeDate(controls::DateField *field, InvitationStore::ReplyColumn column);
    bool storeTime(controls::TimeField *field, InvitationStore::ReplyColumn column);
    bool storeValue(InvitationStore::ReplyColumn column, const QVariant &value);
    void AddRoom();
    void DeleteRoom();
    void RemoveGridRow();
    void roomEdited(int row, int col);

    qint32 categoryKey() const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<InvitationStore> m_store;
    std::unique_ptr<CNvFunctions> m_functions;
    qint32 m_eventID = 0;
    qint32 m_eventTypeID = 0;
    qint32 m_partyID = 0;
    qint64 m_family = 0;
    bool m_menuRequired = false;
    QString m_menuList;
    const QString m_roomTypes =
        QStringLiteral("|Double|Queen|King|Jr. Suite|Suite|Executive Suite|Presidential Suite");
};
