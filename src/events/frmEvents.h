#pragma once

#include <QDate>
#include <QString>
#include "shell/Page.h"
#include "PartyFields.h"

#include <array>
#include <memory>

class EventStore;

class CDBConnection;
class CNvFunctions;
class PageHost;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
namespace controls {
class DateField;
class NumberField;
class TimeField;
} // namespace controls

// The sub-events page: the parties of the current event and the details of
// the selected one, each field written the moment it is committed. The
// command bar's Add, Delete and Menu reach Add, Delete and MenuSelections.
class frmEvents : public Page
{
    Q_OBJECT
    // Set by the main window before it shows the page.
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
    Q_PROPERTY(QString DateFormat READ dateFormat WRITE DateFormat)
    Q_PROPERTY(QString TimeFormat READ timeFormat WRITE TimeFormat)
public:
    explicit frmEvents(PageHost &host, QWidget *parent = nullptr);
    ~frmEvents() override;

    // Loads the event's parties, with the host's date and time formats, and
    // shows the page.
    void Display(qint32 EventID);
    // Loads the page for the EventID set before.
    void Display(const QVariantList &arguments) override;
    qint32 EventID() const { return m_party.eventID; }
    void setEventID(qint32 eventID) { m_party.eventID = eventID; }
    void DateFormat(const QString &format);
    void TimeFormat(const QString &format);
    QString dateFormat() const;
    QString timeFormat() const;

    void Add();
    void Delete();
    // Opens the menu editor of the selected sub-event on the page's connection.
    void MenuSelections();
    // Opens the timeline editor of the selected sub-event on the page's connection.
    void Melodyx();

    qint32 CurrentPartyID() const { return m_party.partyID; }

    QLabel *lblHeader;
    QWidget *vseBackground;
    QListWidget *lstParties;
    // 0 Given By, 1 Theme, 2 Location (several lines), 3 Postal Code,
    // 4 Country, 5 Colors, 6 Notes (several lines).
    std::array<QWidget *, 7> txtPInfo;
    controls::DateField *dtmEventDate;
    controls::TimeField *dtmEventTime;
    controls::NumberField *lngEstNumGuests;
    std::array<QComboBox *, 4> cboPInfo; // 0 City, 1 State, 2 Style, 3 Food Service
    std::array<QPushButton *, 2> cmdConfig;
    QGroupBox *fraRSVPTotals;
    QGroupBox *szrInviteeSummary;
    std::array<QLabel *, 7> lblRSVPTotals;
    std::array<QLabel *, 7> lblValue;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void attachCommits();
    void reloadParties();
    void lstParties_Click();
    void showParty();
    void clearFields();
    void setTools();
    void moveSelection(int step);

    EventStore store() const;
    bool commitText(int index);
    bool commitCombo(int index);
    bool commitDate();
    bool commitTime();
    void estGuestsChanged();

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<CNvFunctions> m_functions;
    // The event and the sub-event on show: partyID 0 while there is none.
    PartyFields::Shown m_party;
    QDate m_storedDate;
    bool m_filling = false;
};
