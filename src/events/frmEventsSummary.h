#pragma once

#include "EventStore.h"
#include "shell/Page.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QCheckBox;
class QLabel;
class QPushButton;
namespace ado {
class Recordset;
}
namespace controls {
class DateField;
class Grid;
} // namespace controls

// The events list: all events or those of one status, edited in place. The
// command bar's Add, Delete and Print reach Add, Delete and
// PrintSummaryOfEvents.
class frmEventsSummary : public Page
{
    Q_OBJECT
public:
    explicit frmEventsSummary(PageHost &host, QWidget *parent = nullptr);
    ~frmEventsSummary() override;

    // Opens the list for all events (0) or for one EventStatusID.
    void Display(qint32 StatusFilter);
    void Display(const QVariantList &arguments) override;
    // Asks for a new event and creates it whole; the tree then opens its
    // client details page, which closes this page.
    void Add();
    // Deletes the selected events after the question, in one unit.
    void Delete();
    void PrintSummaryOfEvents();

    // "ORDER BY EventStartDate" until the user sorts the grid.
    QString PrintOrder() const { return m_printOrder; }
    bool GroupByStatus() const { return m_grouped; }

    QLabel *lblHeader;
    QCheckBox *chkGroupByStatus;
    std::array<QPushButton *, 2> cmdButton; // 0 "View Contact Info", 1 "View Event Details"
    controls::Grid *vsfSummary;
    controls::DateField *dtmDate;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillGrid();
    void fillRow(int row, const EventRow &event);
    EventStore store() const;
    void RebuildSources();
    void setTools();
    void fitColumns();
    qint32 eventIDOfRow(int row) const;
    qint32 eventTypeOfRow(int row) const;

    void beforeEdit(int row, int col, bool &cancel);
    void validateEdit(int row, int col, const QString &text, bool &cancel);
    void afterEdit(int row, int col);
    void afterSort(int col, Qt::SortOrder order);

    void openDateEditor(int row, int col, const QString &typed);
    bool commitDate();
    void closeDateEditor();

    void chkGroupByStatus_Click(bool checked);
    void cmdViewContactInfo_Click();
    void cmdViewEventDetails_Click();

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    qint32 m_statusFilter = 0;
    bool m_grouped = false;
    QString m_printOrder = QStringLiteral("ORDER BY EventStartDate");
    QList<ListItem> m_statuses;
    QList<ListItem> m_types;
    // The date cell the date editor was opened on, by event and column key.
    qint32 m_dateEventID = 0;
    QString m_dateColumn;
    QString m_dateOriginal;
};
