/*
 * Builds a small modal dialog that lists the event statuses, preselects the current one and writes
 * the one chosen to the event. Change() makes the dialog on the stack, runs it and returns
 * Result(). That flag, not the way the dialog closed, tells the caller whether anything was
 * written, since OK on an unchanged status closes with accept() too. The constructor and
 * cmdOK_Click() open their own short-lived connections, so none is held while the user chooses.
 */
#include "frmEventStatus.h"

#include "shell/PageWidgets.h"
#include "core/CDBConnection.h"
#include "shell/ErrorTrap.h"
#include "EventStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

frmEventStatus::frmEventStatus(qint32 EventID, const QString &EventName, qint32 CurrentStatus, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_eventID(EventID), m_currentStatus(CurrentStatus)
{
    setWindowTitle(QStringLiteral("Change Event Status"));
    lblEventStatus[0] = new QLabel(QStringLiteral("Event Name:"), this);
    lblEventName = new QLabel(EventName, this);
    lblEventStatus[1] = new QLabel(QStringLiteral("Event Status:"), this);
    cboEventStatus = new QComboBox(this);
    cboEventStatus->setEditable(false);
    lblEventStatus[1]->setBuddy(cboEventStatus);
    auto *buttons = PageWidgets::okCancelRow(this, cmdButton);
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblEventStatus[0], 0, 0);
    layout->addWidget(lblEventName, 0, 1);
    layout->addWidget(lblEventStatus[1], 1, 0);
    layout->addWidget(cboEventStatus, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // A fixed border, as wide as the event's name needs.
    setFixedSize(std::max(360, sizeHint().width()), sizeHint().height());
    // Esc is not the Cancel button's here; the window checks know it by this.
    setProperty("keepsEscape", true);

    int selected = 0;
    {
        CDBConnection db;
        for (const ListItem &status : EventStore(*db.DBConnection()).statuses()) {
            // The count before the item is added is the index it will get: a match on the third
            // status finds 2 items, so selected becomes 2. Without a match the first status is
            // shown.
            if (status.id == CurrentStatus)
                selected = cboEventStatus->count();
            cboEventStatus->addItem(status.text, status.id);
        }
    }
    if (cboEventStatus->count() > 0)
        cboEventStatus->setCurrentIndex(selected);

    connect(cmdButton[0], &QPushButton::clicked, this, &frmEventStatus::cmdOK_Click);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmEventStatus::reject);
}

bool frmEventStatus::Change(qint32 EventID, const QString &EventName, qint32 CurrentStatus, QWidget *parent)
{
    frmEventStatus dialog(EventID, EventName, CurrentStatus, parent);
    dialog.exec();
    return dialog.Result();
}

void frmEventStatus::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler would reject the dialog on Esc, so the key is taken here and the rest
    // go on to it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmEventStatus::cmdOK_Click()
{
    const qint32 chosen = cboEventStatus->currentData().toInt();
    // With an empty list there is no current index and chosen reads as 0, so the index is tested
    // to keep that 0 from being written. m_result stays false on this path.
    if (cboEventStatus->currentIndex() < 0 || chosen == m_currentStatus) {
        accept();
        return;
    }
    // A failed write is shown and the dialog stays open, so the caller never
    // hears of a change that did not happen.
    if (ErrorTrap::Run([&] {
            CDBConnection db;
            EventStore(*db.DBConnection()).setEventColumn(m_eventID, QStringLiteral("EventStatusID"), chosen);
        })) {
        m_result = true;
        accept();
    }
}
