/*
 * Asks for one value in a modal dialog, either typed text or a pick from a list, and can have it
 * stored before the dialog closes. Add builds a fresh dialog, has Prepare set it up for the kind
 * of entry, hands over the store callback and returns what OK left in the result. The kind
 * recorded by Prepare decides which of the two input fields is shown, filled and read, so Prepare
 * must run before the dialog is shown.
 */
#include "frmAdd.h"

#include "CDBConnection.h"
#include "TextLimit.h"
#include "controls/StoreOnOK.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Holds for every kind except TimelineStages, whose limit comes from the caller.
constexpr int DefaultTextLimit = 100;
// QLineEdit's own limit, which stands for "no limit".
constexpr int UnlimitedText = 32767;

struct Layout
{
    const char *title;
    const char *caption;
};

// The titles for SubEventStationery and TimelineStages end in a space because Prepare appends the
// parent text to them.
Layout layoutFor(int addType)
{
    switch (addType) {
    case frmAdd::SubEvents: return {"Add a Sub-Event", "Sub-Event:"};
    case frmAdd::EventRoles: return {"Add an Event Role", "Role Name:"};
    case frmAdd::GuestCategories: return {"Add a Guest Category", "Guest Category Name:"};
    case frmAdd::Payments: return {"Add a Payment", "Payment:"};
    case frmAdd::StationeryTypes: return {"Add a Stationery Type", "Stationery Name:"};
    case frmAdd::SubEventStationery: return {"Add a Stationery Type to ", "Stationery Type:"};
    case frmAdd::TimelineStages: return {"Add Event to Timeline for ", "Event Name:"};
    case frmAdd::StationeryTemplates: return {"Add a Stationery Template", "Template Name:"};
    default: return {"Add", "Name:"};
    }
}

} // namespace

frmAdd::frmAdd(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    lblCaption = new QLabel(this);
    txtValue = new QLineEdit(this);
    cboValue = new QComboBox(this);
    cboValue->setEditable(false);
    lblCaption->setBuddy(txtValue);

    cmdButton[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmdButton[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdButton[0]->setDefault(true);
    cmdButton[1]->setAutoDefault(false);
    for (int i = 0; i < 2; ++i)
        connect(cmdButton[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    // Blanks alone leave OK disabled, though the trimming is only for this test and the value is
    // passed on untrimmed.
    connect(txtValue, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdButton[0]->setEnabled(!text.trimmed().isEmpty()); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdButton[0]);
    buttons->addWidget(cmdButton[1]);
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblCaption, 0, 0);
    layout->addWidget(txtValue, 1, 0);
    // Both fields share one grid cell, since Prepare shows just one of them. Neither is hidden yet
    // at this point, so the height fixed below has room for the taller.
    layout->addWidget(cboValue, 1, 0);
    layout->addLayout(buttons, 2, 0);
    // As tall as its fields, with no gaps between them.
    setFixedSize(360, sizeHint().height());
}

QString frmAdd::Add(int addType, const QString &parent, qint32 parentID, qint32 eventTypeID, const QVariant &maxTextLength,
                    QWidget *parentWindow, const Store &store)
{
    frmAdd prompt(parentWindow);
    prompt.Prepare(addType, parent, parentID, eventTypeID, maxTextLength);
    prompt.setStore(store);
    prompt.exec();
    return prompt.Result();
}

void frmAdd::Prepare(int addType, const QString &parent, qint32 parentID, qint32 eventTypeID, const QVariant &maxTextLength)
{
    // Must come first: listMode reads the kind, and the visibility, the buddy and the filling
    // below depend on it.
    m_addType = addType;
    m_result.clear();
    // Needed even though the text handler sets this too, because clearing a field that is already
    // empty emits no textChanged.
    cmdButton[0]->setEnabled(false);
    txtValue->clear();
    cboValue->clear();

    const Layout layout = layoutFor(addType);
    QString title = QString::fromLatin1(layout.title);
    if (addType == SubEventStationery || addType == TimelineStages)
        title += parent;
    setWindowTitle(title);
    lblCaption->setText(QString::fromLatin1(layout.caption));

    txtValue->setVisible(!listMode());
    cboValue->setVisible(listMode());
    lblCaption->setBuddy(listMode() ? static_cast<QWidget *>(cboValue) : txtValue);

    int limit = DefaultTextLimit;
    if (addType == TimelineStages) {
        // A null variant converts to 0, and anything not above 0 lifts the limit: 50 gives 50,
        // null gives 32767.
        const int asked = int(maxTextLength.toLongLong());
        limit = asked > 0 ? asked : UnlimitedText;
    }
    textlimit::apply(txtValue, limit);

    if (listMode())
        fillStationeryTypes(parentID, eventTypeID);
}

void frmAdd::fillStationeryTypes(qint32 subEventID, qint32 eventTypeID)
{
    CDBConnection db;
    const ado::Recordset rs = db->Open(
        QStringLiteral("SELECT StationeryTypeID, Description FROM StationeryTypes WHERE EventTypeID = ? "
                       "AND StationeryTypeID NOT IN (SELECT StationeryTypeID FROM SubEventsToStationeryTypes WHERE SubEventID = ?)"),
        {eventTypeID, subEventID});
    // The connection serves only the query; the rows are read from the recordset after it is
    // closed.
    db.CloseConnection();
    QList<std::pair<QString, qint64>> entries;
    for (int row = 0; row < rs.RecordCount(); ++row)
        entries.append({rs.row(row).value(1).toString(), rs.row(row).value(0).toLongLong()});
    // The list keeps itself in alphabetical order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    // The ID travels as item data, which cmdButton_Click turns into the result. With no entries OK
    // stays disabled, as Prepare left it.
    for (const auto &[description, id] : entries)
        cboValue->addItem(description, id);
    if (cboValue->count() > 0) {
        cboValue->setCurrentIndex(0);
        cmdButton[0]->setEnabled(true);
    }
}

void frmAdd::cmdButton_Click(int index)
{
    if (index == 0) {
        QString value;
        if (!listMode())
            value = txtValue->text();
        else if (cboValue->currentIndex() >= 0)
            value = QString::number(cboValue->currentData().toLongLong());
        if (!value.isEmpty() && m_store && !controls::RunStoreOnOK([&] { return m_store(value); }))
            return;
        // Set only once the store has accepted the value, so a refused value followed by Cancel or
        // Esc still gives the empty text.
        m_result = value;
        accept();
        return;
    }
    m_result.clear();
    reject();
}
