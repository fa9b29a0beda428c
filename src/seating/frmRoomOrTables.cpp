/*
 * Collects either a room name or a quantity and a table type, and writes the result to the
 * database when OK is pressed. The radio buttons decide which fields are open, updateOK keeps the
 * OK button in step with what is typed, and cmdOK_Click writes and closes. The static Add wraps
 * the dialog and hands the room's name and id back to the caller. Database connections are opened
 * for single steps and not held while the dialog waits.
 */
#include "frmRoomOrTables.h"

#include "SeatingStore.h"

#include "appinfo.h"
#include "controls/ColumnSpec.h"
#include "controls/Fields.h"
#include "core/CDBConnection.h"
#include "msgbox.h"
#include "shell/ErrorTrap.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

bool frmRoomOrTables::Add(QWidget *parent, qint64 PartyID, QString &RoomName, qint64 &RoomID)
{
    frmRoomOrTables dialog(PartyID, RoomName, RoomID, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's variables are written only here, so a cancelled dialog leaves both as they
    // were.
    RoomName = dialog.roomName();
    RoomID = dialog.roomID();
    return true;
}

frmRoomOrTables::frmRoomOrTables(qint64 PartyID, const QString &RoomName, qint64 RoomID, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_partyID(PartyID), m_roomName(RoomName), m_roomID(RoomID)
{
    setWindowTitle(QStringLiteral("Add a Room or Tables"));
    setMinimumWidth(controls::twipsToPixels(7200));
    optForm = {new QRadioButton(QStringLiteral("&Room"), this), new QRadioButton(QStringLiteral("&Tables and Chairs"), this)};
    lblRoomName = new QLabel(QStringLiteral("Room Name:"), this);
    txtRoomName = new QLineEdit(this);
    txtRoomName->setMaxLength(255);
    lblRoomName->setBuddy(txtRoomName);
    lblQty = new QLabel(QStringLiteral("Qty.:"), this);
    lngQty = new controls::NumberField(this);
    lngQty->setRange(0, 32767);
    lngQty->setValue(0);
    lblQty->setBuddy(lngQty);
    lblType = new QLabel(QStringLiteral("Table Type:"), this);
    cboTableType = new QComboBox(this);
    lblType->setBuddy(cboTableType);
    cmdButton = {new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this),
                 new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"), this)};
    cmdButton[0]->setDefault(true);
    cmdButton[0]->setEnabled(false);

    auto *grid = new QGridLayout;
    grid->addWidget(optForm[0], 0, 0, 1, 4);
    grid->addWidget(lblRoomName, 1, 0);
    grid->addWidget(txtRoomName, 1, 1, 1, 3);
    grid->addWidget(optForm[1], 2, 0, 1, 4);
    grid->addWidget(lblQty, 3, 0);
    grid->addWidget(lngQty, 3, 1);
    grid->addWidget(lblType, 3, 2);
    grid->addWidget(cboTableType, 3, 3);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    {
        CDBConnection db;
        for (const SeatingChoice &kind : SeatingStore(*db.DBConnection()).tableKinds())
            cboTableType->addItem(kind.name, kind.id);
    }
    // A combo box selects its first entry as soon as one is added. Clearing that makes the user
    // pick a type, and updateOK keeps OK disabled until then.
    cboTableType->setCurrentIndex(-1);

    if (!m_roomName.isEmpty()) {
        txtRoomName->setText(m_roomName);
        // setChecked() does not emit clicked, so optForm_Click is called by hand to open the right
        // fields and set the OK button.
        optForm[1]->setChecked(true);
        optForm_Click(1);
    } else {
        optForm[0]->setChecked(true);
        optForm_Click(0);
        optForm[1]->setEnabled(false);
        lngQty->setEnabled(false);
        cboTableType->setEnabled(false);
    }
    // The dialog opens in the first field of what it adds.
    (m_roomName.isEmpty() ? static_cast<QWidget *>(txtRoomName) : lngQty)->setFocus();

    connect(optForm[0], &QRadioButton::clicked, this, [this] { optForm_Click(0); });
    connect(optForm[1], &QRadioButton::clicked, this, [this] { optForm_Click(1); });
    connect(txtRoomName, &QLineEdit::textChanged, this, [this] { updateOK(); });
    connect(lngQty, &QLineEdit::textChanged, this, [this] { updateOK(); });
    connect(cboTableType, &QComboBox::currentIndexChanged, this, [this] { updateOK(); });
    connect(cmdButton[0], &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdButton[1], &QPushButton::clicked, this, &QDialog::reject);
}

void frmRoomOrTables::optForm_Click(int index)
{
    // The fields of the other kind are disabled but keep their contents, so switching back and
    // forth loses nothing; updateOK then judges the fields now open.
    const bool room = index == 0;
    txtRoomName->setEnabled(room);
    lngQty->setEnabled(!room);
    cboTableType->setEnabled(!room);
    updateOK();
}

void frmRoomOrTables::updateOK()
{
    // A name of blanks trims to nothing and leaves OK disabled. For tables, a quantity of 0, which
    // is the starting value, does the same, as does a missing type.
    if (optForm[0]->isChecked())
        cmdButton[0]->setEnabled(!txtRoomName->text().trimmed().isEmpty());
    else
        cmdButton[0]->setEnabled(lngQty->isValidValue() && lngQty->value() > 0 && cboTableType->currentIndex() >= 0);
}

void frmRoomOrTables::cmdOK_Click()
{
    if (!cmdButton[0]->isEnabled())
        return;
    // Becomes true as the last step of the lambda. The return for a name already taken leaves only
    // the lambda, and an exception skips the rest of it, so in both cases this stays false.
    bool added = false;
    ErrorTrap::Run([&] {
        CDBConnection db;
        SeatingStore store(*db.DBConnection());
        if (optForm[0]->isChecked()) {
            // The trimmed name is the one checked, stored and given back, so "Hall " and "Hall"
            // count as the same name here.
            const QString name = txtRoomName->text().trimmed();
            if (store.hasRoomNamed(m_partyID, name)) {
                MsgBox(QStringLiteral("A room named ") + name + QStringLiteral(" already exists."), vbExclamation,
                       appinfo::ProductName());
                return;
            }
            m_roomID = store.addRoom(m_partyID, name);
            m_roomName = name;
        } else {
            // The cast to int cannot lose anything, as the field's range ends at 32767. m_roomID
            // and m_roomName stay as they came in, since the tables go into the room already
            // shown.
            store.addTables(m_roomID, cboTableType->currentData().toLongLong(), int(lngQty->value()));
        }
        added = true;
    });
    // A refused name or a failed write keeps the dialog open as it was.
    if (added)
        accept();
}
