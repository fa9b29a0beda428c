#pragma once

#include "CheckListStore.h"
#include "shell/Page.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
namespace controls {
class CheckListBox;
class DateField;
class FloatingEditor;
class Grid;
class KeyedTree;
class TimeField;
} // namespace controls

// What the print command hands to the checklist report: the grid's own
// statement, the captions and the columns left out.
struct ChecklistPrint
{
    QString Title;
    QString ReportName;
    QString Criteria;
    QString SQLWhere;
    qint32 EventID = 0;
    bool HideEventName = false;
    bool HideChecklistName = false;
    bool HideTime = false;
    bool HideAssignedTo = false;
};

// The dated checklists page: the planner's own checklists of every
// prospective and active event ("My CheckLists"), or every checklist of one
// event ("Client's CheckLists"). The ticked checklists of the tree on the
// left choose the tasks the grid on the right lists, narrowed by a due-date
// window and a done filter; every cell the planner edits is written to its
// task at once. Add, Delete and Print come from the command bar.
class frmMyChecklists : public Page
{
    Q_OBJECT
public:
    explicit frmMyChecklists(PageHost &host, QWidget *parent = nullptr);
    ~frmMyChecklists() override;

    // Arguments: whether the planner's own checklists, and the event (0 in
    // the planner's mode). Loads the page and activates it.
    void Display(const QVariantList &arguments) override;
    void Load() override;
    void Unload() override;

    void Add();
    void Delete();
    void PrintChecklist();
    // What Print hands to the report; Title empty when nothing is listed.
    ChecklistPrint PrintSettings() const;
    // "All Items " and the like, then the time frame.
    QString SelectionText() const;

    void FillChecklistTree();
    void FillChecklistItems();

    QLabel *lblHeader;
    controls::KeyedTree *tvwMyCheckLists;
    std::array<controls::DateField *, 2> dtmTimeFrame; // From, To
    QPushButton *cmdRefresh;
    std::array<QRadioButton *, 3> optChkLstDisplay; // All, To do, Completed
    controls::CheckListBox *lstColumns;
    controls::Grid *vsfChecklistItems;
    controls::DateField *dtmDate; // the popup fields of the due-date and time cells
    controls::TimeField *dtmTime;

    // The statement of the grid's last fill; empty while nothing is ticked.
    const QString &statement() const { return m_statement; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void activate();
    // Done, the due date and the time as wide as their values and captions,
    // the merged names as their blocks need, then the task and whom it is
    // assigned to sharing what is left.
    void fitColumns();
    // The text columns (the merged names, the task, the assignee) share the
    // grid's room: each whole where it holds them, else by weight, the task
    // counting twice and taking what is left.
    void shareTextColumns();
    // The width the grid needs to show every column whole.
    int gridNeed() const;
    int captionWidth(int col) const;
    // The tree as wide as its names, up to a third of the page.
    void fitTree();
    void nodeChecked(const QString &key, bool checked);
    void nodeClicked(const QString &key);
    void addTreeRow(const CheckListStore::TreeRow &row, bool showChecklist);
    void afterRefresh();
    void applyHiddenColumns();
    void beforeEdit(int row, int col, bool &cancel);
    void beforeCellMove(int oldRow, int oldCol, int newRow, int newCol, bool &cancel);
    void validateEdit(int row, int col, const QString &text, bool &cancel);
    // Writes the cell into its task; false on a value of the wrong type.
    bool storeCell(int row, int col, const QVariant &value);
    // The same for a cell's text, read as a value of its column's type.
    bool storeText(int row, int col, const QString &text);
    void setEditorsSuppressed(bool suppressed);
    void hidePopups();
    bool isTaskRow(int row) const;
    qint64 itemAt(int row) const;
    int column(const char *key) const;
    QDate windowDate(int index) const;
    void restoreWindow();
    void placeNewCheckList(qint64 checkListID, qint32 eventID, qint32 subEventID, const QString &name);
    void selectRow(int row);

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    controls::FloatingEditor *m_datePopup;
    controls::FloatingEditor *m_timePopup;
    bool m_mine = true;
    qint32 m_eventID = 0;
    QString m_statement;
    qint64 m_selectedItemID = 0;
    bool m_editorsSuppressed = false;
    bool m_loading = false;
    bool m_filling = false;
    bool m_fitting = false;
    bool m_treeWidthChosen = false;
    QSplitter *m_splitter = nullptr;
    // What each text column needs to show its texts whole, by column.
    QList<QPair<int, int>> m_textNeeds;
    QString m_dateFormat;
    QString m_gridTimeFormat;
};
