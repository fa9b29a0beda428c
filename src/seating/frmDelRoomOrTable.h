#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;

// "Delete a Room or Table": whether the room shown or the current table goes.
class frmDelRoomOrTable : public QDialog
{
    Q_OBJECT
public:
    enum Choice { DeleteNothing = 0, DeleteRoom = 1, DeleteTable = 2 };

    // Shows the dialog over the page; the table can be chosen only when one
    // is named, and is then preselected. Cancel or the close box: nothing.
    static int Delete(QWidget *parent, const QString &RoomName, const QString &TableName);

    frmDelRoomOrTable(const QString &RoomName, const QString &TableName, QWidget *parent = nullptr);

    std::array<QRadioButton *, 2> optDelete; // the room, the table
    std::array<QPushButton *, 2> cmdButton;  // "&OK", "&Cancel"

    int choice() const { return m_choice; }

private:
    int m_choice = DeleteNothing;
};
