#include "frmAddEvent.h"

#include "shell/PageWidgets.h"
#include "appinfo.h"
#include "core/CDBConnection.h"
#include "msgbox.h"
#include "TextLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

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
    lblCaption[2]->setBuddy(lstSubEvents);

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
    resize(360, 380);

    // The event types, sorted by name as the list shows them.
    {
        CDBConnection db;
        QList<QPair<QString, qint32>> types;
        for (ado::Recordset rs = db->Open(QStringLiteral("SELECT EventTypeID, EventType FROM EventTypes")); !rs.EOF_();
             rs.MoveNext())
            types.append({rs["EventType"].toString(), rs["EventTypeID"].toInt()});
        std::stable_sort(types.begin(), types.end(), [](const auto &a, const auto &b) {
            return QString::localeAwareCompare(a.first.toCaseFolded(), b.first.toCaseFolded()) < 0;
        });
        for (const auto &[name, id] : types)
            cboEventTypes->addItem(name, id);
    }

    connect(txtEventName, &QLineEdit::textChanged, this, &frmAddEvent::updateOK);
    connect(lstSubEvents, &QListWidget::itemChanged, this, &frmAddEvent::updateOK);
    connect(cboEventTypes, &QComboBox::currentIndexChanged, this, &frmAddEvent::cboEventTypes_Click);
    connect(cmdButton[0], &QPushButton::clicked, this, &frmAddEvent::cmdOK_Click);
    connect(cmdButton[1], &QPushButton::clicked, this, &frmAddEvent::reject);
    if (cboEventTypes->count() > 0)
        cboEventTypes_Click();
}

QString frmAddEvent::Add(qint32 &EventTypeID, QString &SubEventIDs, QWidget *parent)
{
    frmAddEvent dialog(parent);
    dialog.exec();
    EventTypeID = dialog.EventTypeID();
    SubEventIDs = dialog.SubEventIDs();
    return dialog.EventName();
}

void frmAddEvent::cboEventTypes_Click()
{
    lstSubEvents->clear();
    if (cboEventTypes->currentIndex() >= 0) {
        CDBConnection db;
        for (ado::Recordset rs = db->Open(QStringLiteral("SELECT SubEventID, SubEventName FROM SubEvents "
                                                         "WHERE EventTypeID = ? ORDER BY SubEventID"),
                                          {cboEventTypes->currentData()});
             !rs.EOF_(); rs.MoveNext()) {
            auto *item = new QListWidgetItem(rs["SubEventName"].toString());
            item->setData(Qt::UserRole, rs["SubEventID"].toInt());
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            lstSubEvents->blockSignals(true);
            lstSubEvents->addItem(item);
            lstSubEvents->blockSignals(false);
        }
        if (lstSubEvents->count() > 0) {
            lstSubEvents->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        } else {
            MsgBox(QStringLiteral("You have not defined any sub-events for the event type ") + cboEventTypes->currentText() +
                       QStringLiteral(".  You must have at least one sub-event ") + QStringLiteral("for an event type."),
                   vbExclamation + vbOKOnly, appinfo::ProductName());
        }
    }
    updateOK();
}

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
    m_eventName = txtEventName->text().trimmed();
    m_eventTypeID = cboEventTypes->currentData().toInt();
    QStringList ids;
    for (int i = 0; i < lstSubEvents->count(); ++i) {
        if (lstSubEvents->item(i)->checkState() == Qt::Checked)
            ids.append(QString::number(lstSubEvents->item(i)->data(Qt::UserRole).toInt()));
    }
    m_subEventIDs = ids.join(u';');
    accept();
}

void frmAddEvent::reject()
{
    m_eventName.clear();
    m_eventTypeID = 0;
    m_subEventIDs.clear();
    QDialog::reject();
}
