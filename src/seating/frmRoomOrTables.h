#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace controls {
class NumberField;
}

// "Add a Room or Tables": a new room of the party, or a number of tables of
// one kind of the catalogue, each with its empty chairs, added to the room
// shown. What OK adds is written at once, all of it or none.
class frmRoomOrTables : public QDialog
{
    Q_OBJECT
public:
    // Shows the dialog over the page. True after OK: RoomName and RoomID then
    // name the new room, or stay as they came when tables were added to it.
    // A party without rooms (empty RoomName) can only add a room.
    static bool Add(QWidget *parent, qint64 PartyID, QString &RoomName, qint64 &RoomID);

    frmRoomOrTables(qint64 PartyID, const QString &RoomName, qint64 RoomID, QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> optForm; // "&Room", "&Tables and Chairs"
    QLabel *lblRoomName;
    QLineEdit *txtRoomName;
    QLabel *lblQty;
    controls::NumberField *lngQty;
    QLabel *lblType;
    QComboBox *cboTableType;
    std::array<QPushButton *, 2> cmdButton; // "&OK", "&Cancel"

    QString roomName() const { return m_roomName; }
    qint64 roomID() const { return m_roomID; }

private:
    void optForm_Click(int index);
    void updateOK();
    void cmdOK_Click();

    qint64 m_partyID;
    QString m_roomName;
    qint64 m_roomID;
};
