/*
 * Runs the dialog that collects a new event's name, type and ticked sub-events. Choosing a type
 * reloads the sub-event list, and each change of name, ticks or type passes through updateOK,
 * which decides whether OK is available. OK copies the choices into the members and calls the
 * caller's create function while the dialog is still open; the dialog closes only if that
 * succeeds. Cancelling clears the members, so Add can read its results from them without looking
 * at how the dialog ended.
 */
#include "frmAddEvent.h"

#include "controls/DialogSize.h"
#include "controls/StoreOnOK.h"
#include "shell/PageWidgets.h"
#include "appinfo.h"
#include "core/CDBConnection.h"
#include "EventStore.h"
#include "msgbox.h"
#include "TextLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

frmAddEvent::frmAddEvent(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Add an Event"));
    lblCaption[0] = new QLabel(QStringLiteral("Event  Name:"), this);
    txtEventName = new QLineEdit(this);
    textlimit::apply(txtEventName, 100);
    lblCaption[1] = new QLabel(QStringLiteral("Event Type:"), this);
    cboEventTypes = new QComboBox(this);
    cboEventTypes->setEditable(false);
    lblCaption[2] = new QLabel(QStringLiteral("Sub - Event:"), this);
    lstSubEvents = new QListWidget(this);
    lblCaption[0]->setBuddy(txtEventName);
    lblCaption[1]->setBuddy(cboEventTypes);
    PageWidgets::nameBy(lblCaption[2], lstSubEvents);

    auto *buttons = PageWidgets::okCancelRow(this, cmdButton);
    cmdButton[0]->setEnabled(false);
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblCaption[0], 0, 0);
    layout->addWidget(txtEventName, 1, 0);
    layout->addWidget(lblCaption[1], 2, 0);
    layout->addWidget(cboEventTypes, 3, 0);
    layout->addWidget(lblCaption[2], 4, 0);
    layout->addWidget(lstSubEvents, 5, 0);
    layout->addLayout(buttons, 6, 0);
    controls::rememberSize(this, QSize(360, 380));

    // The event types, sorted by name as the list shows them.
    {
        // The connection lives only for this block and is not held while the dialog waits for the
        // planner.
        CDBConnection db;
        QList<ListItem> types = EventStore(*db.DBConnection()).eventTypes();
        // Names are compared without regard to case in the user's locale; names that compare equal
        // keep the order in which the store gave them.
        std::stable_sort(types.begin(), types.end(), [](const ListItem &a, const ListItem &b) {
            return QString::localeAwareCompare(a.text.toCaseFolded(), b.text.toCaseFolded()) < 0;
        });
        for (const ListItem &type : types)
            cboEventTypes->addItem(type.text, type.id);
    }

    connect(txtEventName, &QLineEdit::textChanged, this, &frmAddEvent::updateOK);
    connect(lstSubEvents, &QListWidget::itemChanged, this, &frmAddEvent::updateOK);
    // Connected after the combo is filled, because adding the first type selects it and would load
    // the sub-events at once. The explicit call below does that first load a single time.
    connect(cboEventTypes, &QComboBox::currentIndexChanged, this, &frmAddEvent::cboEventTypes_Click);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmAddEvent::cmdOK_Click);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmAddEvent::reject);
    if (cboEventTypes->count() > 0)
        cboEventTypes_Click();
}

QString frmAddEvent::Add(qint32 &EventTypeID, QString &SubEventIDs, QWidget *parent, const Create &create)
{
    frmAddEvent dialog(parent);
    // Has to be set before exec, since OK looks at it when clicked; the constructor does not use
    // it.
    dialog.m_create = create;
    dialog.exec();
    EventTypeID = dialog.EventTypeID();
    SubEventIDs = dialog.SubEventIDs();
    return dialog.EventName();
}

void frmAddEvent::cboEventTypes_Click()
{
    // Deletes the old items with their ticks, so ticks do not carry over from one type to another,
    // even when the planner returns to the first.
    lstSubEvents->clear();
    if (cboEventTypes->currentIndex() >= 0) {
        CDBConnection db;
        const QList<ListItem> subEvents = EventStore(*db.DBConnection()).subEvents(cboEventTypes->currentData().toInt());
        for (const ListItem &subEvent : subEvents) {
            auto *item = new QListWidgetItem(subEvent.text);
            item->setData(Qt::UserRole, subEvent.id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // Keeps the list's own signals quiet while a row goes in; updateOK runs once at the
            // end instead.
            const QSignalBlocker quiet(lstSubEvents);
            lstSubEvents->addItem(item);
        }
        if (lstSubEvents->count() > 0) {
            // Makes the first row current for the keyboard without selecting it.
            lstSubEvents->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        } else {
            MsgBox(QStringLiteral("You have not defined any sub-events for the event type ") + cboEventTypes->currentText() +
                       QStringLiteral(".  You must have at least one sub-event ") + QStringLiteral("for an event type."),
                   vbExclamation + vbOKOnly, appinfo::ProductName());
        }
    }
    updateOK();
}

// OK needs a tick and a name that is more than blanks. The scan stops at the first ticked row, as
// one is enough.
void frmAddEvent::updateOK()
{
    bool ticked = false;
    for (int i = 0; i < lstSubEvents->count() && !ticked; ++i)
        ticked = lstSubEvents->item(i)->checkState() == Qt::Checked;
    cmdButton[0]->setEnabled(ticked && !txtEventName->text().trimmed().isEmpty());
}

void frmAddEvent::cmdOK_Click()
{
    if (!cmdButton[0]->isEnabled())
        return;
    // The members are filled before create runs because the call below reads them. If create
    // refuses, they stay filled while the dialog remains open, and the next OK overwrites them.
    m_eventName = txtEventName->text().trimmed();
    m_eventTypeID = cboEventTypes->currentData().toInt();
    QStringList ids;
    for (int i = 0; i < lstSubEvents->count(); ++i) {
        // With rows 4, 7 and 9 of which 4 and 9 are ticked, the result is "4;9". The enabled check
        // above means that at least one ID is present.
        if (lstSubEvents->item(i)->checkState() == Qt::Checked)
            ids.append(QString::number(lstSubEvents->item(i)->data(Qt::UserRole).toInt()));
    }
    m_subEventIDs = ids.join(u';');
    if (m_create && !controls::RunStoreOnOK([this] { return m_create(m_eventName, m_eventTypeID, m_subEventIDs); }))
        return;
    accept();
}

// Cancel, Esc and the close box all arrive here. Clearing matters after a refused create, which
// leaves the choices in the members; Add would otherwise report a cancelled event as chosen.
void frmAddEvent::reject()
{
    m_eventName.clear();
    m_eventTypeID = 0;
    m_subEventIDs.clear();
    QDialog::reject();
}
