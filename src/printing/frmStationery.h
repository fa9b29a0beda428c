#pragma once

#include "StationeryStore.h"
#include "shell/Page.h"

#include <QList>

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QComboBox;
class QHBoxLayout;
class QSpacerItem;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace controls {
class Grid;
class TabStrip;
} // namespace controls
namespace richtext {
class TextControl;
}

// "Stationery": the stationery items of one sub-event of the event - their
// documents shown at 50 %, the names merged into them with their print
// marks on the "Mail Merge" tab - with adding, deleting, the designer for an
// item's document or template, the name format, and printing: several
// copies to a sheet of card stock through the stationery report, or one page
// per name through the single-page preview. Edits of the names are written
// at once; the page has no save command.
class frmStationery : public Page
{
    Q_OBJECT
    // Set by the main window before it shows the page.
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
public:
    explicit frmStationery(PageHost &host, QWidget *parent = nullptr);
    ~frmStationery() override;

    qint32 EventID() const { return m_eventID; }
    void setEventID(qint32 eventID) { m_eventID = eventID; }

    void Load() override;
    void Unload() override;

    // The command bar's tools.
    void Add();
    void Delete();
    void PrintStationery();

    // What the page shows (for its tests).
    qint32 SelectedPartyID() const { return m_partyID; }
    bool AttendingOnly() const { return m_attendingOnly; }
    // The shown item's StationeryID, 0 when none is shown.
    qint32 ShownStationeryID() const;
    bool NamesLoaded() const { return m_namesLoaded; }
    bool HasMergeFields() const;

    QLabel *lblHeader;
    QLabel *lblParties;
    QComboBox *cboParties;
    QGroupBox *vseEnvelopeSetup;
    QListWidget *lstStationery;
    std::array<QPushButton *, 2> cmdSetup{};
    controls::TabStrip *tabPreview;
    QWidget *vsePreview;
    QLabel *lblNoDocument;
    richtext::TextControl *txcDoc;
    QWidget *vseNames;
    QGroupBox *vseFormat;
    std::array<QRadioButton *, 2> optFormat{};
    std::array<QPushButton *, 2> cmdSelect{};
    QPushButton *cmdConfigure;
    QLabel *lblSelected;
    QLabel *lblCount;
    controls::Grid *vsfNames;

private:
    void cboParties_Click();
    // Fills the list for the chosen sub-event and shows its first item, or
    // puts the page into its empty state.
    void FillStationeryList();
    // The list's entries from the sub-event's items, sorted by text.
    void fillList();
    // The column of sub-events and stationery as wide as their longest names.
    void fitColumn();
    void lstStationery_Click();
    void ShowItem(qint32 stationeryID);
    void chooseEntry(qint32 stationeryID);
    void tabPreview_Switch(int toIndex);
    // Regenerates the shown item's names by its format and lists them.
    void ShowMergeNames();
    void dropNames();
    void fillNameGrid();
    // Writes an edit of the names grid to its row; a failure refuses it.
    void nameEdited(int row, int col, const QString &text);
    void cmdSelect_Click(int index);
    void cmdConfigure_Click();
    void optFormat_Click(int index);
    void cmdSetup_Click(int index);
    const StationeryItem *shownItem() const;

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<StationeryStore> m_store;
    qint32 m_eventID = 0;
    qint32 m_partyID = 0;
    bool m_attendingOnly = false;
    // The chosen sub-event's items, and the one shown (0 none).
    QList<StationeryItem> m_items;
    qint32 m_shownID = 0;
    bool m_namesLoaded = false;
    QList<StationeryName> m_names;
    QHBoxLayout *m_partyRow = nullptr;
    QSpacerItem *m_columnWidth = nullptr;
};
