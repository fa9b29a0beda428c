/*
 * Lets the planner pick one sub-event kind that the event does not hold yet and gives back its ID,
 * or 0 on cancel. The constructor loads the kinds and wires the buttons; Add then sets the
 * callback, runs the dialog and reads the result. When a callback is given, the party is added
 * while the dialog is still open.
 */
#include "frmAddSubEvent.h"

#include "shell/PageWidgets.h"
#include "controls/StoreOnOK.h"
#include "core/CDBConnection.h"
#include "EventStore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAddSubEvent::frmAddSubEvent(qint32 EventID, qint32 EventTypeID, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Add Event \\ Party"));
    lblCaption[0] = new QLabel(QStringLiteral("Event \\ Party Name:"), this);
    cboSubEvents = new QComboBox(this);
    cboSubEvents->setEditable(false);
    lblCaption[0]->setBuddy(cboSubEvents);
    auto *buttons = PageWidgets::okCancelRow(this, cmdButton);
    cmdButton[0]->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption[0]);
    layout->addWidget(cboSubEvents);
    layout->addLayout(buttons);
    // As tall as its fields, with no gaps between them.
    setFixedSize(320, sizeHint().height());

    {
        CDBConnection db;
        for (const auto &item : EventStore(*db.DBConnection()).availableSubEvents(EventID, EventTypeID))
            cboSubEvents->addItem(item.text, item.id);
    }
    // With no kind left to add, OK stays disabled and the dialog can only be cancelled.
    if (cboSubEvents->count() > 0) {
        cboSubEvents->setCurrentIndex(0);
        cmdButton[0]->setEnabled(true);
    }

    connect(cmdButton[0], &QPushButton::clicked, this, [this] {
        const qint32 chosen = cboSubEvents->currentData().toInt();
        // A refused or failed add leaves the dialog open and m_result untouched; the choice
        // becomes the result only afterwards.
        if (m_addParty && !controls::RunStoreOnOK([&] { return m_addParty(chosen); }))
            return;
        m_result = chosen;
        accept();
    });
    connect(cmdButton[1], &QPushButton::clicked, this, &frmAddSubEvent::reject);
}

qint32 frmAddSubEvent::Add(qint32 EventID, qint32 EventTypeID, QWidget *parent, const AddParty &addParty)
{
    frmAddSubEvent dialog(EventID, EventTypeID, parent);
    dialog.m_addParty = addParty;
    dialog.exec();
    return dialog.Result();
}

void frmAddSubEvent::reject()
{
    m_result = 0;
    QDialog::reject();
}
