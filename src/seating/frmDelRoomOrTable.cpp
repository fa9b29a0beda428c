/*
 * Asks which of two things is to be deleted and returns the answer as a number, without deleting
 * anything itself. Delete runs the dialog modally and then reads the choice it left behind. The OK
 * handler is the one place that sets the choice.
 */
#include "frmDelRoomOrTable.h"

#include "controls/ColumnSpec.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

int frmDelRoomOrTable::Delete(QWidget *parent, const QString &RoomName, const QString &TableName)
{
    frmDelRoomOrTable dialog(RoomName, TableName, parent);
    // The result of exec() is not needed, because m_choice starts at DeleteNothing and so already
    // tells a cancelled dialog from a confirmed one.
    dialog.exec();
    return dialog.choice();
}

frmDelRoomOrTable::frmDelRoomOrTable(const QString &RoomName, const QString &TableName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Delete a Room or Table"));
    setMinimumWidth(controls::twipsToPixels(5100));
    optDelete = {new QRadioButton(QStringLiteral("Room: ") + RoomName, this), new QRadioButton(QStringLiteral("Table"), this)};
    if (!TableName.isEmpty()) {
        optDelete[1]->setText(QStringLiteral("Table Name: ") + TableName);
        optDelete[1]->setChecked(true);
        // The chosen button has the focus, and so is the one of the pair
        // that Tab stops at (the arrow keys move between them).
        optDelete[1]->setFocus();
    } else {
        optDelete[1]->setEnabled(false);
        optDelete[0]->setChecked(true);
    }
    cmdButton = {new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this),
                 new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancel"), this)};
    cmdButton[0]->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(optDelete[0]);
    layout->addWidget(optDelete[1]);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(cmdButton[0], &QPushButton::clicked, this, [this] {
        // The choice is set before accept() ends exec() in Delete. The two radio buttons share a
        // parent and exclude each other, so when the room is not checked the table is.
        m_choice = optDelete[0]->isChecked() ? DeleteRoom : DeleteTable;
        accept();
    });
    // Cancel, Escape and the close box all leave the choice at nothing.
    connect(cmdButton[1], &QPushButton::clicked, this, &QDialog::reject);
}
