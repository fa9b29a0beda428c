#pragma once

#include "CGuests.h"
#include "CTables.h"
#include "shell/Page.h"

#include <array>
#include <memory>

class CDBConnection;
class PageHost;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidgetItem;
class SeatingStore;
namespace controls {
class Grid;
class KeyedTree;
} // namespace controls

// "Table Assignments for:": the attending guests of one party seated by drag
// and drop between the unseated tree (families and their guests) and the
// seated tree (tables and their seats or chairs). A party is seated at its
// own numbered tables, held in memory and written back as one unit when
// another seating is loaded or the page closes, or at the tables of one of
// its room layouts, where every chair change is written at once. The grid
// lists the tables for renaming, renumbering and changing their seat counts;
// the command bar's Add and Delete reach AddTable and DeleteTable.
class frmTablesAssign : public Page
{
    Q_OBJECT
    // Set by the main window before it shows the page.
    Q_PROPERTY(qint32 EventID READ EventID WRITE setEventID)
public:
    explicit frmTablesAssign(PageHost &host, QWidget *parent = nullptr);
    ~frmTablesAssign() override;

    qint32 EventID() const { return m_eventID; }
    void setEventID(qint32 eventID) { m_eventID = eventID; }

    // Lists the event's parties and loads the party last chosen on any page.
    void Load() override;
    // Writes the loaded seating back, then lets go of it and the database.
    void Unload() override;

    // Built-in: a new table with one seat, kept until the write-back. Room
    // layout: a room or tables added through the dialog, then shown.
    void AddTable();
    // Built-in: the current row's table, its guests back among the unseated.
    // Room layout: the room or the current table, as the dialog is answered.
    void DeleteTable();

    bool RoomMode() const { return m_roomMode; }
    qint64 CurrentPartyID() const { return m_currentPartyID; }
    qint64 CurrentRoomID() const { return m_currentRoomID; }
    QString SortBy() const { return m_sortBy; }
    QString SortByDir() const { return m_sortByDir; }
    // The loaded seating; null when none is loaded.
    CGuests *SeatingGuests() const { return m_guests.get(); }
    CTables *SeatingTables() const { return m_tables.get(); }

    QLabel *lblHeader;
    QComboBox *cboParties;
    QLabel *lblRooms;
    QComboBox *cboRooms;
    QLabel *lblHighlight;
    QComboBox *cboHighlight;
    QLabel *lblNumGuests;
    QLineEdit *txtNumGuests;
    QGroupBox *vseTableSummary;
    std::array<QLabel *, 3> lblTableSummary; // "# of Tables:", "# of Seats:", "# Empty Seats:"
    QLineEdit *txtNumTables;
    QLineEdit *txtNumSeats;
    QLineEdit *txtNumAvailableSeats;
    controls::Grid *vsfTables;
    std::array<controls::KeyedTree *, 2> tvwGuests; // unseated, seated

private:
    // The highlight list, the guest count and the box of the tables grid.
    QWidget *m_tablesPanel = nullptr;
    int m_panelLeast = 0; // the least width of what stands above the grid

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Choosing a party or a room, by the user or by the page.
    void cboParties_Click();
    void cboRooms_Click();
    void cboHighlight_Click();

    // True when the party had no table and now uses room layouts.
    bool LoadPartyTables(qint64 PartyID);
    void LoadRoomTables(qint64 RoomID);
    // The loaded seating written back (a failure is told and the stored
    // seating stays as it was) and dropped.
    void WriteBackSeating();
    // Nothing loaded: no roots, no rows, counts at 0.
    void ShowNoSeating();
    void FillGrid();
    void FillTrees();
    void PlaceGuests();
    void FillHighlightList();
    void FinishLoad();
    void fillRooms(qint64 preferredRoomID);

    void UpdateTreeCaptions();
    void HighlightCategory(const QString &Category, bool ClearOnly);
    void UpdateSeatsAvailable();
    void UpdateTableTotals();
    // The count columns fitted to their values, and the panel of tables as
    // wide as the grid needs to show them whole, where the trees leave room.
    void fitTablesGrid();
    // The width the tree needs to show names of up to 40 characters whole.
    static int widthForNames(const controls::KeyedTree &tree);
    void RemoveGridRow();
    void PaintSeatsAvailable();

    // Tree pieces shared by the loaders, the drops and the grid.
    QString tableKey(qint64 TableID) const { return CTables::TableKey(TableID, m_roomMode); }
    QString seatText(const ::Seat &seat, const QString &guestName = {}) const;
    // A seat or chair a guest has just left: its number and a colon alone.
    QString leftSeatText(const ::Seat &seat) const;
    void addSeatNode(const QString &tableKey, const QString &seatKey, const ::Seat &seat);
    void addUnseatedNode(const CGuest &guest, bool scrollIntoView);
    void removeUnseatedNode(const CGuest &guest);
    // The guests at the table's seats, unseated and shown among the unseated.
    void unseatGuestsAt(const QList<qint64> &guestIDs);
    QList<qint64> guestsAt(CTable &table) const;

    // Drag and drop.
    void tree_MouseDown(int Index, Qt::MouseButton button, const QPoint &pos);
    void tree_DragStarting(int Index, const QString &key, bool &cancel);
    void tree_DragDrop(int Index, controls::KeyedTree *source, const QString &targetKey);
    void tree_NodeClick(int Index, QTreeWidgetItem *node);
    void dropOn(int Index, const QString &targetKey);
    void sendBack();
    void moveSeated(const QString &tableKey, const QString &seatKey);
    void seatFamily(const QString &tableKey);
    void seatGuest(const QString &tableKey, const QString &seatKey);
    // The key of the table's first free seat, in seat order; empty when none.
    QString firstFreeSeat(CTable &table) const;
    ::Seat &seatRecord(const QString &tableKey, const QString &seatKey) const;
    QString tableKeyOfSeat(const QString &seatKey) const;
    void forgetDrag();
    void finishDrop();

    // The tables grid.
    void vsfTables_BeforeEdit(int row, int col, bool &cancel);
    void vsfTables_ValidateEdit(int row, int col, const QString &text, bool &cancel);
    void vsfTables_AfterEdit(int row, int col);
    void vsfTables_BeforeSort(int col, bool &cancel);
    void vsfTables_AfterSort(int col, Qt::SortOrder order);
    void vsfTables_AfterRowColChange(int newRow);
    QString rowTableKey(int row) const;
    int rowOfTable(qint64 TableID) const;
    void setSeatCount(CTable &table, const QString &tableKey, int count);

    void AddPartyTable();
    void AddRoomOrTables();
    void DeleteCurrentTable(bool roomLayout);
    void DeleteRoom();

    SeatingStore &store() const { return *m_store; }

    PageHost &m_host;
    std::unique_ptr<CDBConnection> m_db;
    std::unique_ptr<SeatingStore> m_store;
    qint32 m_eventID = 0;
    qint64 m_currentPartyID = 0;
    qint64 m_currentRoomID = 0;
    bool m_roomMode = false;
    qint64 m_loadedPartyID = 0;
    qint64 m_loadedRoomID = 0;
    QString m_sortBy = QStringLiteral("ItemNumber");
    QString m_sortByDir = QStringLiteral("ASC");
    std::unique_ptr<CGuests> m_guests;
    std::unique_ptr<CTables> m_tables;

    // The drag under way: the node pressed last and its tree, the guest
    // dragged (none for a family).
    QString m_dragNode;
    int m_dragSourceIndex = 0;
    CGuest *m_dragGuest = nullptr;
    bool m_dragging = false;
    bool m_gridFocus = false;
};
