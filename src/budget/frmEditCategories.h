#pragma once

#include "controls/StoreOnOK.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QPushButton;

// "Add Expense Category": adds one of the event type's default expense
// categories that the event does not have yet to its master budget, with
// the built-in vendor's worksheets and the category's default items.
class frmEditCategories : public QDialog
{
    Q_OBJECT
public:
    // The message when the database has lost its built-in vendor.
    static const QString NoBuiltInVendorText;

    // EventTypeID is the type of the event (the main window's current one).
    // OK adds the category while the dialog is open; a refused one is told
    // and keeps the dialog open. True when the category was added,
    // CategoryID then holding it; false after Cancel or a failure shown to
    // the user, with nothing written.
    static bool Add(qint32 EventID, qint32 EventTypeID, qint32 &CategoryID, QWidget *parent = nullptr);

    explicit frmEditCategories(QWidget *parent = nullptr);

    QComboBox *cboCategories;
    std::array<QPushButton *, 2> cmdButton; // 0 OK, 1 Cancel

private:
    void cmdButton_Click(int index);

    bool m_ok = false;
    controls::StoreOnOK m_store; // what OK adds before the dialog closes
};
