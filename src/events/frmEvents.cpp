/*
 * Shows and edits the sub-events of one event: a sorted list, the fields of the selected sub-event
 * beside it and its attendance totals. Display() sets the event, opens the connection and calls
 * reloadParties(), whose selection of a row runs lstParties_Click() and then showParty(). Edits
 * are written field by field to the party held in m_party, so its keys must match the selected
 * row. m_filling mutes the list and guest count handlers while code changes the controls.
 * Display() has to run before anything that uses store(), as it creates the connection.
 */
#include "frmEvents.h"

#include "core/CDBConnection.h"
#include "checklists/CheckListGeneration.h"
#include "domain/CNvFunctions.h"
#include "shell/ErrorTrap.h"
#include "printing/frmConfigureNames2.h"
#include "EventStore.h"
#include "EventTexts.h"
#include "controls/Fields.h"
#include "frmAddSubEvent.h"
#include "invitations/frmMenu.h"
#include "checklists/frmTimeline.h"
#include "core/Module1.h"
#include "checklists/Module1Checklists.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "PartyFields.h"
#include "core/Screen.h"
#include "TextLimit.h"
#include "controls/Validation.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The Parties column of each text box, by its index.
const std::array<const char *, 7> textColumns{"GivenBy", "Theme", "Address", "PostalCode", "Country", "Colors", "Notes"};
// The indexes here and in textColumns are those of cboPInfo and txtPInfo, and the same index
// serves when a control is built, shown and committed. Index 2 is Style, for example, so
// cboPInfo[2] gets the caption "Style:" and commitCombo(2) passes the Style column. Reordering an
// entry means changing the captions and the tab order in buildLayout() too.
const std::array<const char *, 4> comboColumns{"City", "State", "Style", "FoodService"};

} // namespace

frmEvents::frmEvents(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmEvents"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Sub-Events"));
    buildLayout();
    // The handlers are hooked onto existing controls, so buildLayout() has to come first.
    attachCommits();
    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { Delete(); });
    setOperation(QStringLiteral("MenuSelections"), [this](const QString &) { MenuSelections(); });
    setOperation(QStringLiteral("Melodyx"), [this](const QString &) { Melodyx(); });
}

// Defined where CNvFunctions and CDBConnection are complete types, as destroying the objects made
// in Display() requires.
frmEvents::~frmEvents() = default;

void frmEvents::buildLayout()
{
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Sub-Events"), this);
    vseBackground = new QWidget(this);
    lstParties = new QListWidget(vseBackground);
    // The list places items by their text, so a row number says nothing about the order in which
    // the store returned the parties. The party's ID travels with its item under Qt::UserRole
    // instead.
    lstParties->setSortingEnabled(true);
    lstParties->setToolTip(QStringLiteral("Sub-Events (Alt + Up/Down)"));

    for (size_t i = 0; i < txtPInfo.size(); ++i)
        txtPInfo[i] = PartyFields::MakeTextBox(QString::fromLatin1(textColumns[i]), vseBackground);
    dtmEventDate = new controls::DateField(vseBackground);
    dtmEventTime = new controls::TimeField(vseBackground);
    lngEstNumGuests = new controls::NumberField(vseBackground);
    lngEstNumGuests->setRange(0, 999999);
    for (size_t i = 0; i < cboPInfo.size(); ++i)
        cboPInfo[i] = PartyFields::MakeCombo(QString::fromLatin1(comboColumns[i]), vseBackground);
    cmdConfig[0] = new QPushButton(QStringLiteral("Guest(s) Name && Address"), vseBackground);
    cmdConfig[1] = new QPushButton(QStringLiteral("Casual Name(s)"), vseBackground);
    // The party is read from m_party at the time of the click, not when the button is built. The
    // second argument counts from 1: the name and address button passes 1, the casual names button
    // 2.
    for (int i = 0; i < 2; ++i)
        connect(cmdConfig[size_t(i)], &QPushButton::clicked, this,
                [this, i] { frmConfigureNames2::EditPartyNames(m_party.partyID, i + 1, this); });

    fraRSVPTotals = new QGroupBox(vseBackground);
    szrInviteeSummary = new QGroupBox(vseBackground);
    const QStringList totals{QStringLiteral("Invitations Sent:"), QStringLiteral("Received:"),
                             QStringLiteral("Outstanding:"),      QStringLiteral("Invitees:"),
                             QStringLiteral("Attending:"),        QStringLiteral("Not Attending:"),
                             QStringLiteral("Outstanding:")};
    auto *rsvpLayout = new QGridLayout(fraRSVPTotals);
    auto *inviteeLayout = new QGridLayout(szrInviteeSummary);
    // One index runs through both boxes: 0 to 2 go to the first and 3 to 6 to the second, where
    // the rows restart at 0, so index 5, "Not Attending:", lands in row 2. showParty() relies on
    // this order when it fills lblValue.
    for (int i = 0; i < 7; ++i) {
        QGroupBox *box = i < 3 ? fraRSVPTotals : szrInviteeSummary;
        QGridLayout *grid = i < 3 ? rsvpLayout : inviteeLayout;
        lblRSVPTotals[size_t(i)] = new QLabel(totals[i], box);
        lblValue[size_t(i)] = new QLabel(QStringLiteral("0"), box);
        lblValue[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int row = i < 3 ? i : i - 3;
        grid->addWidget(lblRSVPTotals[size_t(i)], row, 0);
        grid->addWidget(lblValue[size_t(i)], row, 1);
    }

    auto *fields = new QGridLayout;
    // A logical row takes two grid rows, the caption at row * 2 and the field below it: the date,
    // in row 1, has its caption in grid row 2 and its field in grid row 3.
    auto place = [&](const QString &text, QWidget *field, int row, int col, int span = 1) {
        fields->addWidget(PageWidgets::fieldLabel(text, field, vseBackground), row * 2, col, 1, span);
        // The notes take the height the other fields leave; the date, time
        // and count keep their own width.
        const bool value = field == dtmEventDate || field == dtmEventTime || field == lngEstNumGuests;
        fields->addWidget(field, row * 2 + 1, col, 1, span,
                          field == txtPInfo[6] ? Qt::Alignment() : value ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignTop);
    };
    place(QStringLiteral("Given By:"), txtPInfo[0], 0, 0, 2);
    place(QStringLiteral("Theme:"), txtPInfo[1], 0, 2, 2);
    // The count's long caption spans two columns, so that no column is as
    // wide as it on a narrow page.
    place(QStringLiteral("Date:"), dtmEventDate, 1, 0);
    place(QStringLiteral("Time:"), dtmEventTime, 1, 1);
    place(QStringLiteral("Colors:"), txtPInfo[5], 1, 2, 2);
    place(QStringLiteral("Location:"), txtPInfo[2], 2, 0, 2);
    place(QStringLiteral("Style:"), cboPInfo[2], 2, 2);
    place(QStringLiteral("Food Service:"), cboPInfo[3], 2, 3);
    place(QStringLiteral("City:"), cboPInfo[0], 3, 0, 2);
    place(QStringLiteral("State:"), cboPInfo[1], 3, 2, 2);
    place(QStringLiteral("Postal Code:"), txtPInfo[3], 4, 0);
    place(QStringLiteral("Country:"), txtPInfo[4], 4, 1);
    place(QStringLiteral("Estimated # of Guests:"), lngEstNumGuests, 4, 2, 2);
    for (int col = 0; col < 4; ++col)
        fields->setColumnStretch(col, 1);
    auto *config = new QHBoxLayout;
    config->addWidget(cmdConfig[0]);
    config->addWidget(cmdConfig[1]);
    config->addStretch();
    // Grid row 10 is where logical row 5 would begin, so place() must not be given a 5. The notes
    // follow as logical row 6, with their caption in grid row 12 and their box in 13, the row that
    // gets the stretch.
    fields->addLayout(config, 10, 0, 1, 4);
    place(QStringLiteral("Notes:"), txtPInfo[6], 6, 0, 4);
    fields->setRowStretch(13, 1);
    txtPInfo[2]->setMaximumHeight(70);
    // The order follows the page from left to right and top to bottom, not the array indexes:
    // Colors, index 5, comes before Location, index 2.
    PageWidgets::setTabOrder({lstParties, txtPInfo[0], txtPInfo[1], dtmEventDate, dtmEventTime, txtPInfo[5], txtPInfo[2],
                              cboPInfo[2], cboPInfo[3], cboPInfo[0], cboPInfo[1], txtPInfo[3], txtPInfo[4], lngEstNumGuests,
                              cmdConfig[0], cmdConfig[1], txtPInfo[6]});

    auto *totalsColumn = new QVBoxLayout;
    totalsColumn->addWidget(fraRSVPTotals);
    totalsColumn->addWidget(szrInviteeSummary);
    totalsColumn->addStretch();

    auto *body = new QHBoxLayout(vseBackground);
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(PageWidgets::fieldLabel(QStringLiteral("Sub-Events"), lstParties, vseBackground));
    listColumn->addWidget(lstParties);
    lstParties->setMaximumWidth(220);
    body->addLayout(listColumn);
    body->addLayout(fields, 1);
    body->addLayout(totalsColumn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblHeader);
    layout->addWidget(vseBackground, 1);

    connect(lstParties, &QListWidget::currentItemChanged, this,
            [this] { ErrorTrap::Run([this] { lstParties_Click(); }); });
    // The page sees Alt+Up and Alt+Down before its controls do.
    qApp->installEventFilter(this);
}

void frmEvents::attachCommits()
{
    for (int i = 0; i < 7; ++i)
        controls::Validation::attach(txtPInfo[size_t(i)], [this, i] { return commitText(i); });
    for (int i = 0; i < 4; ++i)
        controls::Validation::attach(cboPInfo[size_t(i)], [this, i] { return commitCombo(i); });
    controls::Validation::attach(dtmEventDate, [this] { return commitDate(); });
    controls::Validation::attach(dtmEventTime, [this] { return commitTime(); });
    // The guest count has no commit callback; it is saved as its text changes. The trap is needed
    // because Qt calls this slot directly, and an exception must not escape into Qt.
    connect(lngEstNumGuests, &QLineEdit::textChanged, this, [this] { ErrorTrap::Run([this] { estGuestsChanged(); }); });
}

// The field itself holds the format and dateFormat() reads it back from there, so there is no
// second copy to keep in step. The time format works the same way.
void frmEvents::DateFormat(const QString &format)
{
    dtmEventDate->setDisplayFormat(format);
}

void frmEvents::TimeFormat(const QString &format)
{
    dtmEventTime->setDisplayFormat(format);
}

QString frmEvents::dateFormat() const
{
    return dtmEventDate->displayFormat();
}

QString frmEvents::timeFormat() const
{
    return dtmEventTime->displayFormat();
}

// The arguments are not used: the event already held in m_party is loaded again, with a fresh
// connection.
void frmEvents::Display(const QVariantList &)
{
    Display(m_party.eventID);
}

void frmEvents::Display(qint32 EventID)
{
    Screen::SetBusy(true);
    m_party.eventID = EventID;
    m_party.eventTypeID = m_host.EventTypeID();
    DateFormat(m_host.DateFormat());
    TimeFormat(m_host.TimeFormat());
    // This object and the connection must be in place before reloadParties(), because selecting a
    // row there leads to showParty(), which reads the fields through the connection and the totals
    // through m_functions.
    m_functions = std::make_unique<CNvFunctions>();
    m_db = std::make_unique<CDBConnection>();
    ado::Connection &db = *m_db->DBConnection();
    PageWidgets::fillSorted(cboPInfo[0], EventStore(db).partyCities());
    PageWidgets::fillSorted(cboPInfo[1], EventStore(db).partyStates());
    reloadParties();
    Screen::SetBusy(false);
    show();
}

void frmEvents::reloadParties()
{
    // Clearing the list can emit currentItemChanged. With m_filling set, lstParties_Click()
    // returns at once and leaves the name the host remembers alone.
    m_filling = true;
    lstParties->clear();
    m_filling = false;
    const QList<PartyRow> parties = store().parties(m_party.eventID);
    if (parties.isEmpty()) {
        // Without a party both keys drop to 0, which also stops estGuestsChanged() from writing to
        // the party shown before.
        m_party.partyID = m_party.subEventID = 0;
        clearFields();
        setTools();
        return;
    }
    {
        // Signals are blocked just while the items are added. The blocker ends with this block, so
        // that setCurrentRow() further down can emit and load the chosen party.
        const QSignalBlocker quiet(lstParties);
        for (const PartyRow &party : parties) {
            auto *item = new QListWidgetItem(party.PartyName);
            item->setData(Qt::UserRole, party.PartyID);
            lstParties->addItem(item);
        }
    }
    // The sub-event chosen last anywhere in the program, else the first.
    int selected = 0;
    const QString remembered = m_host.CurrentParty();
    for (int i = 0; i < lstParties->count(); ++i) {
        // This is a prefix match that ignores case, and the first hit in list order wins: with
        // "Dinner" remembered, both "Dinner" and "Dinner Dance" would qualify. The empty name is
        // ruled out first because any text starts with an empty string.
        if (!remembered.isEmpty() && lstParties->item(i)->text().startsWith(remembered, Qt::CaseInsensitive)) {
            selected = i;
            break;
        }
    }
    lstParties->setCurrentRow(selected);
    setTools();
}

void frmEvents::setTools()
{
    // The last sub-event is not to be deleted, so the delete tool goes off at 1 as well as at 0,
    // and Delete() makes the same test. vseBackground holds the list, the fields and the totals,
    // so they are disabled together when there is no sub-event.
    const int count = lstParties->count();
    vseBackground->setEnabled(count > 0);
    if (count == 1 || count == 0)
        m_host.DisableTool(QStringLiteral("btnDelete"));
    else
        m_host.EnableTool(QStringLiteral("btnDelete"));
    // The menu and the timeline belong to a sub-event.
    for (const QString &tool : {QStringLiteral("btnMenu"), QStringLiteral("btnTimeline")}) {
        if (count == 0)
            m_host.DisableTool(tool);
        else
            m_host.EnableTool(tool);
    }
    m_host.RecalcLayout();
}

void frmEvents::clearFields()
{
    // Emptying the guest count changes its text. Without m_filling, estGuestsChanged() would take
    // that for an edit and write it to the current party.
    m_filling = true;
    for (QWidget *box : txtPInfo)
        PageWidgets::setText(box, QString());
    for (QComboBox *combo : cboPInfo)
        combo->setEditText(QString());
    dtmEventDate->clear();
    dtmEventTime->clear();
    lngEstNumGuests->clear();
    for (QLabel *value : lblValue)
        value->setText(QStringLiteral("0"));
    m_storedDate = QDate();
    m_filling = false;
}

// Runs when the current row changes, whether by mouse, key or code, and is also called directly by
// Delete(). The key in m_party must be set before showParty(), which looks the party up by it.
void frmEvents::lstParties_Click()
{
    QListWidgetItem *item = lstParties->currentItem();
    if (!item || m_filling)
        return;
    Screen::SetBusy(true);
    // The host keeps the name rather than the ID, so reloadParties() can find a sub-event of the
    // same name in another event.
    m_host.SetCurrentParty(item->text());
    m_party.partyID = item->data(Qt::UserRole).toInt();
    showParty();
    Screen::SetBusy(false);
}

EventStore frmEvents::store() const
{
    return EventStore(*m_db->DBConnection());
}

void frmEvents::showParty()
{
    std::optional<PartyRow> party;
    // The parties are read again on each selection, so the fields show what is stored now, not
    // what was stored when the list was filled.
    for (const PartyRow &row : store().parties(m_party.eventID)) {
        if (row.PartyID == m_party.partyID)
            party = row;
    }
    if (!party) {
        clearFields();
        return;
    }
    m_filling = true;
    // Delete() passes this key along with the party's own, so it has to change with the selection.
    m_party.subEventID = party->SubEventID;
    for (size_t i = 0; i < txtPInfo.size(); ++i)
        PartyFields::Show(txtPInfo[i], PartyFields::Text(*party, QString::fromLatin1(textColumns[i])));
    for (size_t i = 0; i < cboPInfo.size(); ++i)
        PartyFields::Show(cboPInfo[i], PartyFields::Text(*party, QString::fromLatin1(comboColumns[i])));
    m_storedDate = party->Date;
    dtmEventDate->setDate(m_storedDate);
    dtmEventTime->setTime(party->Time);
    lngEstNumGuests->setValue(party->EstGuests);
    m_filling = false;

    std::array<qint32, 7> totals{};
    m_functions->AttendanceSummary(m_party.partyID, totals, *m_db, 0);
    const QLocale locale;
    // Totals and labels are paired by index, so totals[4] appears beside "Attending:". The locale
    // adds its own grouping: 1200 reads 1,200 in US English.
    for (size_t i = 0; i < totals.size(); ++i)
        lblValue[i]->setText(locale.toString(totals[i]));
}

// ------------------------------------------------------------- commits

bool frmEvents::commitText(int index)
{
    return PartyFields::CommitText(*m_db->DBConnection(), m_party, QString::fromLatin1(textColumns[size_t(index)]),
                                   txtPInfo[size_t(index)]);
}

bool frmEvents::commitCombo(int index)
{
    return PartyFields::CommitCombo(*m_db->DBConnection(), m_party, QString::fromLatin1(comboColumns[size_t(index)]),
                                    cboPInfo[size_t(index)]);
}

// Writes while the user types, so entering 125 can store 1, then 12, then 125. A blank box passes
// the test and is written too, while other text that is not a valid value is held back.
void frmEvents::estGuestsChanged()
{
    if (m_filling || m_party.partyID == 0 || (!lngEstNumGuests->isBlank() && !lngEstNumGuests->isValidValue()))
        return;
    store().setPartyColumn(m_party.partyID, QStringLiteral("EstGuests"),
                                   qlonglong(lngEstNumGuests->value()));
}

bool frmEvents::commitTime()
{
    return PartyFields::CommitTime(*m_db->DBConnection(), m_party, *dtmEventTime);
}

bool frmEvents::commitDate()
{
    // The date showParty() loaded goes in beside the field, because the field already holds the
    // new entry.
    return PartyFields::CommitDate(*m_db->DBConnection(), m_party, *dtmEventDate, m_storedDate, PartyFields::RefusedDate::PutBack);
}

// ------------------------------------------------------------ commands

void frmEvents::Add()
{
    // Selecting the new row replaces the fields on show, so an edit in the focused field is
    // validated first. If that fails, nothing is added.
    if (!controls::Validation::validateFocused(this))
        return;
    ErrorTrap::Run([this] {
        qint32 partyID = 0;
        // The party is created inside the callback, once the dialog hands over the chosen
        // sub-event, and partyID carries its key out. A result of 0 leaves the list as it is.
        const qint32 subEventID = frmAddSubEvent::Add(m_party.eventID, m_party.eventTypeID, this, [&](qint32 chosen) {
            partyID = store().addParty(*m_db, m_party.eventID, chosen);
            return true;
        });
        if (subEventID != 0) {
            auto *item = new QListWidgetItem(store().subEventName(subEventID));
            // The ID has to be on the item before setCurrentItem(), whose signal makes
            // lstParties_Click() read it and load the new party.
            item->setData(Qt::UserRole, partyID);
            lstParties->addItem(item);
            lstParties->setCurrentItem(item);
        }
    });
    // This stands outside the trap, so the tools are matched to the list even after an error was
    // caught above.
    if (lstParties->count() > 0)
        setTools();
}

void frmEvents::Delete()
{
    QListWidgetItem *item = lstParties->currentItem();
    if (!item || lstParties->count() < 2 || !controls::Validation::validateFocused(this))
        return;
    const QString name = item->text();
    if (MsgBox(EventTexts::DeleteQuestion(name), vbYesNo + vbQuestion, appinfo::ProductName()) != vbYes)
        return;
    // The store is changed before the list: on an error the message is shown and the list keeps
    // its row.
    try {
        store().deleteParty(m_party.eventID, m_party.subEventID, item->data(Qt::UserRole).toInt());
    } catch (const ado::Error &e) {
        MsgBox(e.description(), vbOKOnly);
        return;
    }
    const int position = lstParties->row(item);
    {
        // Taking out the current item makes the view move to another one, and its signal would
        // load that party before the row to show is settled.
        const QSignalBlocker quiet(lstParties);
        delete lstParties->takeItem(position);
    }
    m_party.partyID = 0;
    if (lstParties->count() > 0) {
        // The row above takes over: deleting row 3 selects row 2, and deleting row 0 selects the
        // new row 0. The view may already have moved there while signals were blocked, in which
        // case setCurrentRow() emits nothing, so lstParties_Click() is called directly.
        lstParties->setCurrentRow(position == 0 ? 0 : position - 1);
        lstParties_Click();
    } else {
        clearFields();
    }
    setTools();
}

void frmEvents::moveSelection(int step)
{
    // The selection does not wrap at either end. The current row is tested on its own because it
    // is -1 when there is none, and a step of 1 would then give row 0 and pass the range check.
    const int row = lstParties->currentRow() + step;
    if (lstParties->currentRow() < 0 || row < 0 || row >= lstParties->count())
        return;
    lstParties->setCurrentRow(row);
}

bool frmEvents::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application and sees events for other windows and objects too, so
    // whatever is not Alt with Up or Down, sent to this page or a widget inside it, is passed on.
    if (event->type() != QEvent::KeyPress || !isVisible())
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!(key->modifiers() & Qt::AltModifier) || !widget || (widget != this && !isAncestorOf(widget)))
        return QWidget::eventFilter(watched, event);
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
        return QWidget::eventFilter(watched, event);
    QWidget *focused = QApplication::focusWidget();
    // From here on the key is consumed even if the selection stays put, so a combo box does not
    // drop its list on Alt+Down.
    if (!focused || !isAncestorOf(focused))
        return true;
    if (controls::Validation::validateFocused(this))
        moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
    // Focus goes back to the control the user was in, whether or not the row changed, so the same
    // field can be worked through party by party. If it is disabled, the Given By box takes the
    // focus.
    if (focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
    else
        txtPInfo[0]->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmEvents::MenuSelections()
{
    QListWidgetItem *item = lstParties->currentItem();
    if (!item)
        return;
    // The item's text and m_party.partyID describe the same sub-event, because lstParties_Click()
    // sets the key on each selection. The page's own connection is shared with the menu.
    frmMenu::EditSelections(item->text(), m_party.partyID, m_db->DBConnection(), this);
}

void frmEvents::Melodyx()
{
    QListWidgetItem *item = lstParties->currentItem();
    if (!item)
        return;
    frmTimeline timeline(this);
    // Both formats come from the host, not from this page's fields, and are set before Edit() is
    // called for the party.
    timeline.TimeFormat(m_host.TimeFormat());
    timeline.GridTimeFormat(m_host.GridTimeFormat());
    timeline.Edit(m_party.partyID, item->text(), m_db->DBConnection());
}
