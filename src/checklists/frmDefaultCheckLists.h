#pragma once

#include "shell/Page.h"

#include <QString>

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;
namespace controls {
class Grid;
class KeyedTree;
} // namespace controls

// The default checklists of the event types, from which every event's
// checklists are made: the planner's own ("My Default Checklists") or those
// for clients. The tree on the left holds event types, their sub-events and
// the default checklists; the grid on the right the selected default
// checklist's tasks with their month, week and day offsets. A checklist is
// renamed by editing its label, copied and pasted from the tree's menu.
class frmDefaultCheckLists : public Page
{
    Q_OBJECT
public:
    explicit frmDefaultCheckLists(PageHost &host, QWidget *parent = nullptr);
    ~frmDefaultCheckLists() override;

    // Argument: whether the planner's own default checklists.
    void Display(const QVariantList &arguments) override;
    void Load() override;
    void Unload() override;

    void Add();
    void Delete();
    void FillChecklistTree();
    void FillChecklistItems();
    // The tree's menu on a node, as a right-click opens it; Copy and Paste.
    void RightClick(const QString &key);
    void Copy();
    void Paste();

    QLabel *lblHeader;
    QComboBox *cboEvents;
    controls::KeyedTree *tvwChecklists;
    QGroupBox *szrCheckListItems;
    std::array<QRadioButton *, 2> optSort; // ascending, descending
    controls::Grid *vsfCheckListItems;
    QMenu *mnuCheckLists;
    QAction *mnuPopUpCopy;
    QAction *mnuPopUpPaste;

    qint64 currentCheckList() const { return m_currentCheckList; }
    qint32 currentEventType() const { return m_currentEventType; }
    QString copiedKey() const { return m_copiedKey; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void comboChosen();
    void nodeClicked(const QString &key);
    void afterLabelEdit(const QString &key, QString &text, bool &cancel);
    void validateEdit(int row, int col, const QString &text, bool &cancel);
    bool pasteAllowed(const QString &target) const;
    static qint64 idOf(const QString &key);

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    bool m_mine = true;
    qint32 m_currentEventType = 0;
    qint64 m_currentCheckList = 0;
    QString m_copiedKey;
    QString m_copiedParentKey;
    QString m_copiedName;
    QString m_rightClicked;
    bool m_leftActive = true;
    bool m_filling = false;
};
