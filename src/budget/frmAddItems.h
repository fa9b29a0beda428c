#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
namespace ado {
class Connection;
}

// "Add Expense Item" and "Delete Expense Item" of the worksheet editor.
class frmAddItems : public QDialog
{
    Q_OBJECT
public:
    // Asks for an item's name and inserts it on OK, on the caller's
    // connection (inside its transaction), into the worksheet or, with the
    // check box, into every worksheet of the event's category; a worksheet
    // that has the name already is skipped with a warning. An item the one
    // worksheet refuses is told and keeps the dialog open with what was
    // typed. Gives the trimmed name, empty after Cancel.
    static QString Add(const QString &Category, qint32 EventID, qint32 CategoryID, qint32 VendorAssignmentID,
                       ado::Connection &cnnNuptiva, QWidget *parent = nullptr);
    // Confirms the deletion of an item; DeleteAll takes the check box. It
    // deletes nothing itself.
    static bool Delete(const QString &Category, qint32 EventID, qint32 CategoryID, qint32 VendorID, const QString &Item,
                       bool &DeleteAll, QWidget *parent = nullptr);

    enum class Mode { Add, Delete };
    frmAddItems(Mode mode, const QString &item, QWidget *parent = nullptr);

    QLineEdit *txtItem;
    QCheckBox *chkAll;
    std::array<QPushButton *, 2> cmdButton; // 0 OK, 1 Cancel

protected:
    void changeEvent(QEvent *event) override;

private:
    void cmdButton_Click(int index);
    // Inserts the item into every worksheet of the category, warning about
    // those that have it already.
    static void addToAll(const QString &item, qint32 EventID, qint32 CategoryID, ado::Connection &db);

    Mode m_mode;
    // What OK inserts (the trimmed name, the check box) before closing; false
    // keeps the dialog open.
    std::function<bool(const QString &item, bool all)> m_store;
    QString m_item;
    bool m_all = false;
    bool m_ok = false;
};
