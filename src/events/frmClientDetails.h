#pragma once

#include <QDate>
#include <QString>
#include "shell/Page.h"
#include "PartyFields.h"
#include "Currency.h"

#include <array>
#include <memory>
#include <optional>

class EventStore;
class GuestStore;

class CDBConnection;
class PageHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace controls {
class CurrencyField;
class DateField;
class Grid;
class NumberField;
class TimeField;
} // namespace controls

// The client details page: one event in full, its header fields above four
// tabs: the primary and the secondary client contact, the details of one
// sub-event and the journal. Every field is written when it is committed.
// The command bar reaches Add_Journal, Delete_Journal, email and
// PrintEventInfo.
class frmClientDetails : public Page
{
    Q_OBJECT
public:
    enum Tab : int { PrimaryContactTab = 0, SecondaryContactTab = 1, SubEventTab = 2, JournalTab = 3 };

    explicit frmClientDetails(PageHost &host, QWidget *parent = nullptr);
    ~frmClientDetails() override;

    // Opens the page on the event, with the event type the host holds.
    void Display(qint32 EventID);
    void Display(const QVariantList &arguments) override;
    void PrintEventInfo();
    // A new message to the contact of the open contact tab.
    void email();
    void Add_Journal();
    void Delete_Journal();

    // The journal's order in the event report: the grid's last sort.
    QString JournalOrder() const { return m_journalOrder; }
    qint32 EventID() const { return m_party.eventID; }

    // One contact tab's controls; index 0 the primary, 1 the secondary contact.
    struct ContactControls
    {
        QGroupBox *szrContactPic;
        QLabel *picture;
        QLabel *lblPicAdd;
        QLabel *lblPicClear;
        QComboBox *cboTitle;
        std::array<QLineEdit *, 3> txtName; // first, last, casual
        QComboBox *cboSuffix;
        QComboBox *cboRole;
        std::array<QWidget *, 3> txtAddress; // street (several lines), postal code, country
        QComboBox *cboCity;
        QComboBox *cboState;
        QLineEdit *txtEMail;
        QGroupBox *szrPhoneNumbers;
        std::array<QLineEdit *, 4> txtPhone; // home, work, mobile, fax
        QPlainTextEdit *txtNotes;
    };

    QLabel *lblHeader;
    QLabel *lblEventType;
    QLineEdit *txtEventName;
    QComboBox *cboEventStatus;
    QComboBox *cboSource;
    controls::DateField *dtmStart;
    controls::DateField *dtmEnd;
    controls::CurrencyField *cncBudget;
    QPushButton *cmdButton; // "&Open Folder"
    QTabWidget *tabClients;
    std::array<ContactControls, 2> contact;
    QComboBox *cboSubEvents;
    controls::DateField *dtmEventDate;
    controls::TimeField *dtmEventTime;
    // 0 Location (several lines), 1 Theme, 2 Colors, 3 Postal Code, 4 Country,
    // 5 Notes (several lines).
    std::array<QWidget *, 6> txtEventInfo;
    controls::NumberField *lngEstNumGuests;
    std::array<QComboBox *, 4> cboEventInfo; // 0 City, 1 State, 2 Style, 3 Food Service
    QCheckBox *chkPrintJournal;
    controls::Grid *vsfJournal;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildContactTab(int index);
    QWidget *buildSubEventTab();
    QWidget *buildJournalTab();
    void attachCommits();

    void Load();
    void ShowContact(int index);
    void EnableSecondaryContact(bool enabled);
    void CreateSecondaryContact();
    void ShowEventDetails();
    void showHeaderName(const QString &name);
    void fitHeaderName();
    void ShowSubEventDetails();
    void FillJournal(qint32 selectEntryID);
    void tabClients_Change(int tab);
    void setEMailTool(int index);

    bool commitEventName();
    bool commitStartDate();
    bool commitEndDate();
    bool commitBudget();
    bool commitSource();
    void cboEventStatus_Click();
    void chkPrintJournal_Click();
    bool commitContactName(int index, int box);
    bool commitContactCombo(int index, const QString &column);
    bool commitContactText(int index, const QString &column, const QWidget *box);
    void pictureAdd(int index);
    void pictureClear(int index);
    bool commitPartyText(int box);
    bool commitPartyCombo(int box);
    bool commitPartyDate();
    bool commitPartyTime();
    bool commitEstGuests();
    void validateJournalEdit(int row, int col, const QString &text, bool &cancel);
    void afterJournalEdit(int row, int col);

    // The contact's keys: 0 while the contact does not exist.
    struct ContactKeys
    {
        qint32 groupID = 0;
        qint32 guestID = 0;
    };
    void readContactKeys(int index);
    EventStore store() const;
    GuestStore guests() const;
    static int contactNumber(int index); // the contact tab's ContactNumber

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    // The event and the sub-event on show: partyID 0 while there is none.
    PartyFields::Shown m_party;
    QDate m_storedStart;
    std::optional<Currency> m_storedBudget;
    QDate m_storedPartyDate;
    std::array<ContactKeys, 2> m_contactKeys;
    QString m_dateFormat;
    QString m_headerName; // the event's name, whole, that the band shows
    QString m_gridTimeFormat;
    QString m_journalOrder = QStringLiteral("ORDER BY EntryDate ASC");
    int m_tab = SubEventTab;
    bool m_loading = false;
};
