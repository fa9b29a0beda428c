#pragma once

#include "OverviewStore.h"
#include "shell/Page.h"
#include "ReminderFilter.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QCheckBox;
class QLabel;
class QVBoxLayout;
namespace controls {
class DateField;
class FloatingEditor;
class Grid;
class TabStrip;
} // namespace controls

// The home page: the planner's company and today's date, the active events
// and prospective clients with their links into the event's screens, the
// links panel, adding and deleting events, the reminders of tasks, payments
// and invoices that fall due (edited in place), and the print drop-down's
// summary of events and invoice.
class frmOverview : public Page
{
    Q_OBJECT
public:
    // Index of the two event lists.
    enum List : int { ActiveEvents = 0, ProspectiveClients = 1 };
    // Index of the link labels.
    enum Link : int {
        LinkEventProfessionals = 0,
        LinkMyChecklists = 1,
        LinkTutorials = 2,
        LinkSetup = 3,
        LinkUtilities = 4,
        LinkDeleteActive = 5,
        LinkAdd = 6,
        LinkDeleteProspect = 7,
        LinkCalendar = 8,
        LinkInvoices = 9,
    };

    explicit frmOverview(PageHost &host, QWidget *parent = nullptr);
    ~frmOverview() override;

    // Opens the page: settings restored, lists and reminders loaded.
    void Display(const QVariantList &arguments) override;
    void Unload() override;

    void DateFormat(const QString &format);
    void TimeFormat(const QString &format);
    void GridTimeFormat(const QString &format) { m_gridTimeFormat = format; }

    // Asks for a new event, creates it whole and opens its client page.
    void Add();
    // Deletes the event of the list's current row after the question.
    void Delete(controls::Grid *grdEvent);
    // The print band's invoice tool is usable only on a listed invoice.
    void PrintClicked();
    void PrintReport(const QString &ButtonName, bool WithPics);
    void LinkClicked(int index);

    QLabel *lblHeader;
    QLabel *lblToday;
    std::array<QLabel *, 4> lblLinks;  // 0 Links, 1 active heading, 2 prospects heading, 3 Reminders
    std::array<QLabel *, 10> lblLink;  // by Link
    std::array<QCheckBox *, 2> chkActiveInclude;   // 0 sub-events, 1 contacts
    std::array<QCheckBox *, 2> chkProspectInclude;
    std::array<controls::Grid *, 2> grdEvents;     // by List
    QCheckBox *chkHideReminders;
    QWidget *szrReminders;
    controls::TabStrip *tabReminder;
    std::array<QCheckBox *, 3> chkReminders;
    std::array<controls::DateField *, 3> dtmShowPast;
    controls::Grid *vsfChecklistItems;
    controls::Grid *vsfPayments;
    controls::Grid *vsfInvoices;
    std::array<controls::FloatingEditor *, 3> dtmDate;
    controls::FloatingEditor *dtmTime;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLayout();
    QWidget *buildEventList(int list);
    QWidget *buildLinks();
    QWidget *buildReminders();
    void buildReminderGrids();
    QLabel *makeLink(int index, const QString &caption);

    // The in-cell editors of the reminders' text columns hold at most what
    // their fields hold.
    void limitTextColumns();
    OverviewStore store() const;
    ado::Connection &db() const;

    // The event lists.
    void LoadActiveEvents();
    void LoadProspectiveClients(qint32 SelectEventID);
    void loadEventList(int list);
    void selectEvent(int list, qint32 eventID, bool firstWhenMissing);
    // What each shown column of the list needs, read at each load.
    void measureEventColumns(int list);
    // The list's columns as loaded where they fit its width; else each as
    // its texts need; else the names share what the links, dates, times
    // and phones leave.
    void fitEventColumns(int list, bool whileResizing = false);
    void includeClicked(int list, int box);
    void eventLinkActivated(int list, int row, int col);
    void changeStatus(int list, int row);

    // The reminders.
    ReminderFilter::Filter filterFor(ReminderFilter::Kind kind, const QDate &today);
    void LoadTaskReminders();
    void LoadPaymentReminders();
    void LoadInvoiceReminders();
    void loadReminder(int kind);
    void loadAllReminders();
    void setTabCaptions();
    // Overdue rows red, rows due today blue; today is read once per load.
    void colourByDueDate(controls::Grid *grid, int row, const QDate &due, const QDate &today);
    void remindersClicked(int kind);
    void showPastChanged(int kind);
    void hideRemindersClicked();
    void hideEditors();
    void followIntoEventLists(controls::Grid *grid, int row);
    void beforeReminderEdit(int kind, int row, int col, bool &cancel);
    void validateReminderEdit(int kind, int row, int col, const QString &text, bool &cancel);
    void floatingCommitted(int kind, int row, int col);
    void paymentLink(int row);
    void invoiceLink(int row);
    // A saved invoice changes both money lists and the tree's invoices.
    void invoiceSaved();
    controls::Grid *gridOf(int kind) const;
    // The key column of a reminder kind's rows.
    static QString keyColumnOf(int kind);

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    bool m_loading = false;
    bool m_suppressEdit = false;
    QString m_dateFormat = QStringLiteral("MM/dd/yyyy");
    QString m_timeFormat = QStringLiteral("h:nn AP");
    QString m_gridTimeFormat = QStringLiteral("h:mm AMPM");
    QVBoxLayout *m_rows = nullptr;
    // The key of each reminder grid's current row, kept over a sort.
    std::array<QString, 3> m_sortKey;
    struct EventColumn
    {
        int col = 0;
        int designed = 0; // as the load sized it
        int need = 0;     // its caption and texts whole
        int least = 0;    // the least a name column takes
        int weight = 1;
        bool text = false;
    };
    using EventColumns = QList<EventColumn>;
    std::array<EventColumns, 2> m_eventColumns;
    bool m_fittingEvents = false;
};
