#pragma once

#include "controls/Help.h"
#include "shell/Page.h"

#include <memory>
#include <optional>

class CDBConnection;
class PageHost;
class QComboBox;
class QLabel;
class SetupStore;
namespace controls {
class Grid;
}

// One page for seven setup lists, chosen by their ObjectType code: the
// sub-events, event roles, guest categories and stationery types of an event
// type, the stationery of each sub-event, the default timeline stages of each
// sub-event, and the payment types of all event types. Cells are edited in
// place and each accepted edit is written at once.
class frmGenericEdit : public Page
{
    Q_OBJECT
public:
    explicit frmGenericEdit(PageHost &host, QWidget *parent = nullptr);
    ~frmGenericEdit() override;

    // Opens the page on the list kind; Parent and ParentID are the tree
    // node's text and id, kept for the caller.
    void Display(int ObjectType, const QString &Parent, qint32 ParentID);
    void Display(const QVariantList &arguments) override;
    void Unload() override;

    // The command bar's tools.
    void Add();
    void Delete();
    void ShowDetails();
    void Help();

    int ObjectType() const { return m_objectType; }
    qint32 CurrentID() const { return m_currentID; }
    // The help topic of the list shown; none for a list without a page.
    std::optional<help::Topic> HelpTopic() const;

    QLabel *lblHeader;
    QLabel *lblEventTypes;
    QComboBox *cboEventTypes;
    controls::Grid *vsfValues;

private:
    void Load() override;
    void cboEventTypes_Click();
    void loadList();
    void layOutGrid();
    void afterFill();
    void rowChanged(int row);
    void setStationeryTools(int row);
    qint32 chosenEventType() const;
    int rowOf(const QString &key, qint64 id, int from = 0) const;
    qint64 idOf(int row, const QString &key = QStringLiteral("ID")) const;
    bool isEmptyCell(int row, const QString &key) const;
    // Asks the question before a delete; true to go on.
    static bool confirm(const QString &question);

    void beforeEdit(int row, int col, bool &cancel);
    void validateEdit(int row, int col, const QString &text, bool &cancel);
    void afterEdit(int row, int col);
    void beforeSort(int col, bool &cancel);

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<SetupStore> m_store;
    int m_objectType = 0;
    QString m_parent;
    qint32 m_parentID = 0;
    qint32 m_currentID = 0;
    bool m_listLoaded = false;
    // What an edit puts back or does once the grid has taken the typed text.
    QString m_textBeforeEdit;
    bool m_restoreAfterEdit = false;
    bool m_reloadAfterEdit = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
