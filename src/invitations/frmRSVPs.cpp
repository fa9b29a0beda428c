/*
 * Lets the planner record what each family of a party replied: who attends, meals, travel, hotel
 * rooms and notes. A choice of party or category leads to LoadInvitees, which lists the families
 * and hands the first to LoadFamily; that sets m_family and fills the guests, the reply fields and
 * the rooms from it. Edits go straight to the database through m_store, one value at a time, keyed
 * by m_family, m_partyID or the id of the edited row. Load creates the connection and the store
 * that these handlers use, so it has to run before them, and Unload drops both.
 */
#include "frmRSVPs.h"

#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "controls/CellText.h"
#include "shell/ErrorTrap.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "core/Module1.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "controls/WholeTextTip.h"
#include "core/Screen.h"
#include "controls/TabStrip.h"
#include "PartyCombo.h"
#include "TextLimit.h"
#include "controls/Validation.h"
#include "frmMenu.h"
#include "msgbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using Column = InvitationStore::ReplyColumn;

// Column keys of the two grids. The same constants define the columns in setColumns and find them
// again through colIndex, so a column can move without the handlers changing, as long as both uses
// share the constant.
const QString colGuestID = QStringLiteral("GuestID");
const QString colGuestName = QStringLiteral("GuestName");
const QString colAttending = QStringLiteral("Attending");
const QString colMenu = QStringLiteral("MenuSelection");
const QString colRoomType = QStringLiteral("RoomType");
const QString colNights = QStringLiteral("NumNights");
const QString colNonSmoking = QStringLiteral("NonSmoking");

// Shown by storeDate and storeTime when the field's text cannot be read; the value is then left
// unstored.
const QString InvalidDate = QStringLiteral("You did not enter a valid date.  Please re-enter a valid date.");
const QString InvalidTime = QStringLiteral("You did not enter a valid time.  Please re-enter a valid time.");

// The column of each travel and hotel combo.
const std::array<Column, 5> ComboColumns{Column::ALocation, Column::ACarrier, Column::DLocation, Column::DCarrier, Column::Hotel};

// Makes a box that offers known names but accepts a new one. NoInsert keeps Qt from adding typed
// text on Enter; storeCombo adds it instead, so that the lists of the same kind stay alike.
QComboBox *suggestionCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    // Has to come before the lineEdit() call below, since a combo that is not editable has no line
    // edit and returns null.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxCount(100000);
    combo->lineEdit()->setMaxLength(255);
    // A place's or carrier's name longer than the box shows whole in its tip.
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [combo](const QString &text) { combo->setToolTip(text); });
    return combo;
}

// Each suggestion shows whole in its tip, where the list is narrower than it.
void tipEntries(QComboBox *combo)
{
    // Entries that already have a tip are passed over, so the function can run again after each
    // addition and fill in the new entry alone.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, Qt::ToolTipRole).isNull())
            combo->setItemData(i, combo->itemText(i), Qt::ToolTipRole);
}

// The menu column's choices: every row of the party, each standing for its MenuID.
QString mappedMenuList(const QList<MenuChoice> &choices)
{
    // Joins the choices as "#id;text" parts with a bar between them: MenuID 12 "Beef" and 15
    // "Fish" give "#12;Beef|#15;Fish". ShowPersons puts the bare MenuID in the cell, which the
    // grid matches to its text by this list. No choices give an empty string.
    QStringList parts;
    for (const MenuChoice &choice : choices)
        parts << QStringLiteral("#%1;%2").arg(choice.MenuID).arg(choice.MenuItem);
    return parts.join(u'|');
}

// A field set by the page: no handler of the user's edits runs.
template <typename Widget, typename Setter>
void setQuietly(Widget *widget, Setter set)
{
    // Blocks the signals of this widget alone and restores the former state when the function
    // returns. Children and other widgets still emit, so whatever a blocked signal would have
    // updated must be set by the caller, as ShowReply does with the tips.
    const QSignalBlocker quiet(widget);
    set(widget);
}

} // namespace

// Builds the widgets and their wiring without touching the database; the lists and values come
// with Load. The two tab builders and connectFields rely on what was created before them, so the
// order of the calls matters.
frmRSVPs::frmRSVPs(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmRSVPs"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("RSVPs"));
    lblHeader = PageWidgets::headerLabel(QStringLiteral("RSVPs for the:"), this);
    cboParties = partyCombo(lblHeader, 2205, 2880);

    lstInvitees = new QListWidget(this);
    // The list orders its items itself, so a row number does not match the position in the
    // families read from the store. Each item therefore carries its PartyGroupID.
    lstInvitees->setSortingEnabled(true);
    cboShowCtgry = new QComboBox(this);
    lblInvitees = new QLabel(this);
    lblInvitees->setFrameShape(QFrame::Box);
    lblInvitees->setMinimumHeight(300 / 15);
    chkRSVP = new QCheckBox(QStringLiteral("RSVP Received?"), this);

    vsfRSVPDetail = new controls::Grid(this);
    vsfRSVPDetail->setColumns({QString(), colGuestID, colGuestName, colAttending, colMenu},
                              {QString(), QStringLiteral("GuestID"), QStringLiteral("Guest's name"), QStringLiteral("Attending?"),
                               QStringLiteral("Menu Selection")});
    vsfRSVPDetail->setColumnReadOnly(0, true);
    vsfRSVPDetail->setColumnHidden(vsfRSVPDetail->colIndex(colGuestID), true);
    vsfRSVPDetail->setColumnReadOnly(vsfRSVPDetail->colIndex(colGuestName), true);
    vsfRSVPDetail->setColumnCheckBox(vsfRSVPDetail->colIndex(colAttending), true);
    // Stays hidden until ShowPersons finds that the party's guests must choose a meal.
    vsfRSVPDetail->setColumnHidden(vsfRSVPDetail->colIndex(colMenu), true);
    vsfRSVPDetail->setEditable(true);
    PageWidgets::nameView(vsfRSVPDetail, QStringLiteral("RSVP Information"));
    vsfRSVPDetail->setFillColumn(vsfRSVPDetail->colIndex(colGuestName), 0, false);

    fraRSVPTotals = new QGroupBox(QStringLiteral("RSVP Summary"), this);
    szrInviteeSummary = new QGroupBox(QStringLiteral("Invitee Summary"), this);
    // The order of these captions is the order of the seven results in ShowTotals. The first three
    // belong to the RSVP frame, the other four to the invitee frame; "Outstanding:" appears once
    // in each.
    const std::array<const char *, 7> captions{"Invitations:", "Received:", "Outstanding:", "Invitees:",
                                               "Attending:", "Not Attending:", "Outstanding:"};
    std::array<QFormLayout *, 2> frames{new QFormLayout(fraRSVPTotals), new QFormLayout(szrInviteeSummary)};
    for (int i = 0; i < 2; ++i) {
        lblSummary[i] = new QLabel(QStringLiteral("For:"), i == 0 ? fraRSVPTotals : szrInviteeSummary);
        lblSummary[i]->setAlignment(Qt::AlignCenter);
        lblSummary[i]->setFrameShape(QFrame::Box);
        QFont bold = lblSummary[i]->font();
        bold.setBold(true);
        lblSummary[i]->setFont(bold);
        frames[i]->addRow(lblSummary[i]);
        frames[i]->setLabelAlignment(Qt::AlignRight);
    }
    // Index 2 still goes to the first frame and index 3 starts the second. Moving a caption means
    // moving its place in the results too.
    for (int i = 0; i < 7; ++i) {
        QWidget *frame = i < 3 ? fraRSVPTotals : szrInviteeSummary;
        lblRSVPTotals[i] = new QLabel(QString::fromLatin1(captions[i]), frame);
        lblValue[i] = new QLabel(QStringLiteral("0"), frame);
        frames[i < 3 ? 0 : 1]->addRow(lblRSVPTotals[i], lblValue[i]);
    }

    // Created before the tab builders run, since each of them adds its finished page to it. The
    // order of the calls is the order of the tabs: travel, hotel, note.
    tabRSVPInfo = new controls::TabStrip(this);
    tabRSVPInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    buildTravelTab();
    buildHotelTab();
    txtRSVPInfo[1] = PageWidgets::multiLineBox(nullptr, 0);
    tabRSVPInfo->addTab(txtRSVPInfo[1], QStringLiteral("RS&VP Note"));
    // Takes the caption of the tab added last, so it must directly follow that addTab call.
    PageWidgets::nameView(txtRSVPInfo[1], tabRSVPInfo->tabText(tabRSVPInfo->count() - 1));

    auto *left = new QVBoxLayout;
    auto *inviteesCaption = new QLabel(QStringLiteral("&Invitees:"), this);
    PageWidgets::nameBy(inviteesCaption, lstInvitees);
    auto *filterCaption = new QLabel(QStringLiteral("Show by &Category:"), this);
    filterCaption->setBuddy(cboShowCtgry);
    left->addWidget(inviteesCaption);
    left->addWidget(lstInvitees, 1);
    left->addWidget(filterCaption);
    left->addWidget(cboShowCtgry);
    auto *middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("RSVP Information for..."), this));
    middle->addWidget(lblInvitees);
    middle->addWidget(chkRSVP);
    middle->addWidget(vsfRSVPDetail, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(fraRSVPTotals);
    right->addWidget(szrInviteeSummary);
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(middle, 1);
    top->addLayout(right);
    auto *work = new QVBoxLayout;
    work->addLayout(top, 1);
    work->addWidget(tabRSVPInfo);
    auto *body = new QHBoxLayout;
    body->setSpacing(4);
    // The families' list takes a quarter of the width, never more than its
    // names need; the reply and its details the rest.
    body->addLayout(left, 1);
    body->addLayout(work, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblHeader);
    layout->addLayout(body, 1);

    // Comes after both tab builders because it connects widgets that they create.
    connectFields();
    setOperation(QStringLiteral("MenuSelections"), [this](const QString &) { MenuSelections(); });
}

frmRSVPs::~frmRSVPs() = default;

// Builds arrival and departure as two boxes of the same layout. Index 0 stands for arrival and 1
// for departure in the arrays of boxes, check boxes and carrier numbers.
void frmRSVPs::buildTravelTab()
{
    auto *page = new QWidget;
    auto *frames = new QHBoxLayout(page);
    // The fields take the tab's width: no more margin than a frame needs.
    frames->setContentsMargins(0, 0, 0, 0);
    frames->setSpacing(2);
    std::array<QGroupBox *, 2> box{new QGroupBox(QStringLiteral("Arrival"), page), new QGroupBox(QStringLiteral("Departure"), page)};
    dtmADate = new controls::DateField(box[0]);
    dtmATime = new controls::TimeField(box[0]);
    dtmDDate = new controls::DateField(box[1]);
    dtmDTime = new controls::TimeField(box[1]);
    chkTravel[0] = new QCheckBox(QStringLiteral("Requires Pickup?"), box[0]);
    chkTravel[1] = new QCheckBox(QStringLiteral("Requires Drop off?"), box[1]);
    // Two combos to a box, location before carrier: 0 and 1 belong to the arrival, 2 and 3 to the
    // departure. The layout below finds them as i * 2 and i * 2 + 1, and ComboColumns and
    // storeCombo depend on the same order.
    for (int i = 0; i < 4; ++i)
        cboTravel[i] = suggestionCombo(box[i / 2]);
    for (int i = 0; i < 2; ++i) {
        txtCarrierNo[i] = new QLineEdit(box[i]);
        textlimit::apply(txtCarrierNo[i], 15);
        // A flight or train number shown whole: its 15 characters, digits
        // and capitals, with the box's frame and margins.
        const QFontMetrics metrics = txtCarrierNo[i]->fontMetrics();
        txtCarrierNo[i]->setMinimumWidth(15 * std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(u'0')) + 12);
        QLineEdit *number = txtCarrierNo[i];
        connect(number, &QLineEdit::textChanged, number, [number](const QString &text) { number->setToolTip(text); });
    }
    const std::array<QWidget *, 2> dates{dtmADate, dtmDDate}, times{dtmATime, dtmDTime};
    for (int i = 0; i < 2; ++i) {
        auto *grid = new QGridLayout(box[i]);
        grid->setContentsMargins(1, grid->contentsMargins().top(), 1, 2);
        grid->setHorizontalSpacing(4);
        grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Date:"), dates[i], box[i]), 0, 0);
        grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Time:"), times[i], box[i]), 0, 1);
        grid->addWidget(dates[i], 1, 0);
        grid->addWidget(times[i], 1, 1);
        // The location across the box: a place's name is longer than a time.
        grid->addWidget(chkTravel[i], 2, 0, 1, 2);
        grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Location:"), cboTravel[i * 2], box[i]), 3, 0, 1, 2);
        grid->addWidget(cboTravel[i * 2], 4, 0, 1, 2);
        grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Carrier:"), cboTravel[i * 2 + 1], box[i]), 5, 0);
        grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Carrier #:"), txtCarrierNo[i], box[i]), 5, 1);
        grid->addWidget(cboTravel[i * 2 + 1], 6, 0);
        grid->addWidget(txtCarrierNo[i], 6, 1);
        // The fields packed at the top of a tab as high as the hotel's; the
        // times and numbers as wide as they need, the dates and carriers
        // the rest.
        grid->setRowStretch(7, 1);
        grid->setColumnStretch(0, 1);
        frames->addWidget(box[i]);
        // Through the arrival, then through the departure, each row by row.
        PageWidgets::setTabOrder({dates[i], times[i], chkTravel[i], cboTravel[i * 2], cboTravel[i * 2 + 1], txtCarrierNo[i]});
    }
    // The loop orders each box on its own; this joins the end of the arrival to the start of the
    // departure.
    PageWidgets::setTabOrder({txtCarrierNo[0], dtmDDate});
    tabRSVPInfo->addTab(page, QStringLiteral("&Travel Info."));
}

// Builds the hotel tab. The hotel's combo is the fifth in cboTravel, at index 4, which lets it
// share the wiring and storing of the travel combos while keeping a list of its own.
void frmRSVPs::buildHotelTab()
{
    auto *page = new QWidget;
    cboTravel[4] = suggestionCombo(page);
    dtmCheckInOut[0] = new controls::DateField(page);
    dtmCheckInOut[1] = new controls::DateField(page);
    cmdRooms[0] = new QPushButton(QStringLiteral("Add Room"), page);
    cmdRooms[1] = new QPushButton(QStringLiteral("Delete Room"), page);
    txtRSVPInfo[0] = PageWidgets::multiLineBox(page, 0);
    txtRSVPInfo[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Integer arithmetic: 2 * 690 / 15 caps the notes at 92 pixels.
    txtRSVPInfo[0]->setMaximumHeight(2 * 690 / 15);

    vsfRooms = new controls::Grid(page);
    vsfRooms->setColumns({QString(), QStringLiteral("PartyGroupID"), colRoomType, colNights, colNonSmoking},
                         {QString(), QStringLiteral("PartyGroupID"), QStringLiteral("Room Type"), QStringLiteral("# Nights"),
                          QStringLiteral("Non Smoking?")});
    vsfRooms->setColumnDataType(vsfRooms->colIndex(colNights), controls::DataType::Integer);
    vsfRooms->setColumnReadOnly(0, true);
    // Holds the family's id, which ShowRooms writes to each row; the planner does not see it.
    vsfRooms->setColumnHidden(1, true);
    vsfRooms->setColumnCheckBox(vsfRooms->colIndex(colNonSmoking), true);
    vsfRooms->setEditable(true);
    PageWidgets::nameView(vsfRooms, QStringLiteral("Rooms"));
    vsfRooms->setFillColumn(vsfRooms->colIndex(colRoomType), 0, false);
    // 1320 / 15 is 88, and with 40 more the grid grows to 128 pixels at most, which leaves height
    // for the notes.
    vsfRooms->setMaximumHeight(1320 / 15 + 40);

    // The hotel and its dates in a row, the rooms under them across the
    // tab with their buttons beside them, then the notes under both.
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Hotel:"), cboTravel[4], page), 0, 0);
    grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Check-in Date:"), dtmCheckInOut[0], page), 0, 1);
    grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Check-out Date:"), dtmCheckInOut[1], page), 0, 2);
    grid->addWidget(cboTravel[4], 1, 0);
    grid->addWidget(dtmCheckInOut[0], 1, 1);
    grid->addWidget(dtmCheckInOut[1], 1, 2);
    grid->addWidget(vsfRooms, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdRooms[0]);
    buttons->addWidget(cmdRooms[1]);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 2);
    grid->addWidget(PageWidgets::fieldLabel(QStringLiteral("Hotel Notes:"), txtRSVPInfo[0], page), 3, 0, 1, 3);
    grid->addWidget(txtRSVPInfo[0], 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    PageWidgets::setTabOrder({cboTravel[4], dtmCheckInOut[0], dtmCheckInOut[1], vsfRooms, cmdRooms[0], cmdRooms[1], txtRSVPInfo[0]});
    tabRSVPInfo->addTab(page, QStringLiteral("H&otel"));
}

// Wires two kinds of controls. Choices and buttons run their handler inside ErrorTrap::Run, while
// the reply's fields are attached to a store function whose bool result says whether the content
// is acceptable. The combos and the check box use activated and clicked, which Qt emits for the
// user's actions and not when code sets a value.
void frmRSVPs::connectFields()
{
    connect(cboParties, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboParties_Click(); }); });
    connect(cboShowCtgry, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboShowCtgry_Click(); }); });
    // Unlike activated and clicked, this signal also fires when code changes the row. Code that
    // fills the list or selects a family blocks it for that reason.
    connect(lstInvitees, &QListWidget::currentRowChanged, this, [this] { ErrorTrap::Run([this] { LoadFamily(); }); });
    connect(chkRSVP, &QCheckBox::clicked, this, [this] { ErrorTrap::Run([this] { chkRSVP_Click(); }); });
    connect(vsfRSVPDetail, &controls::Grid::beforeEdit, this, &frmRSVPs::personBeforeEdit);
    connect(vsfRSVPDetail, &controls::Grid::afterEdit, this, &frmRSVPs::personAfterEdit);
    connect(vsfRooms, &controls::Grid::afterEdit, this, &frmRSVPs::roomEdited);
    connect(cmdRooms[0], &QPushButton::clicked, this, [this] { ErrorTrap::Run([this] { AddRoom(); }); });
    connect(cmdRooms[1], &QPushButton::clicked, this, [this] { ErrorTrap::Run([this] { DeleteRoom(); }); });

    using controls::Validation::attach;
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value, since the loop variable is gone by the time the function
        // runs.
        attach(cboTravel[i], [this, i] { return storeCombo(i); });
        cboTravel[i]->installEventFilter(this);
    }
    attach(txtCarrierNo[0], [this] { return storeText(Column::ACarrierNo, txtCarrierNo[0]->text()); });
    attach(txtCarrierNo[1], [this] { return storeText(Column::DCarrierNo, txtCarrierNo[1]->text()); });
    attach(txtRSVPInfo[0], [this] { return storeText(Column::AccNote, txtRSVPInfo[0]->toPlainText()); });
    attach(txtRSVPInfo[1], [this] { return storeText(Column::RSVPNote, txtRSVPInfo[1]->toPlainText()); });
    attach(chkTravel[0], [this] { return storeValue(Column::Pickup, chkTravel[0]->isChecked()); });
    attach(chkTravel[1], [this] { return storeValue(Column::DropOff, chkTravel[1]->isChecked()); });
    attach(dtmADate, [this] { return storeDate(dtmADate, Column::ADate); });
    attach(dtmDDate, [this] { return storeDate(dtmDDate, Column::DDate); });
    attach(dtmCheckInOut[0], [this] { return storeDate(dtmCheckInOut[0], Column::CheckInDate); });
    attach(dtmCheckInOut[1], [this] { return storeDate(dtmCheckInOut[1], Column::CheckOutDate); });
    attach(dtmATime, [this] { return storeTime(dtmATime, Column::ATime); });
    attach(dtmDTime, [this] { return storeTime(dtmDTime, Column::DTime); });
    // Alt+Up and Alt+Down reach the page before any of its controls.
    qApp->installEventFilter(this);
}

// The four date fields take the format together, because dateFormat reports that of the arrival
// date for all of them. A new date field on the page belongs in this list.
void frmRSVPs::DateFormat(const QString &format)
{
    for (controls::DateField *field : {dtmADate, dtmDDate, dtmCheckInOut[0], dtmCheckInOut[1]})
        field->setDisplayFormat(format);
}

void frmRSVPs::TimeFormat(const QString &format)
{
    dtmATime->setDisplayFormat(format);
    dtmDTime->setDisplayFormat(format);
}

QString frmRSVPs::dateFormat() const
{
    // Any of the four would do, as DateFormat sets them alike.
    return dtmADate->displayFormat();
}

QString frmRSVPs::timeFormat() const
{
    // Stands for both time fields, which TimeFormat sets together.
    return dtmATime->displayFormat();
}

// ------------------------------------------------------------ Loading

void frmRSVPs::Load()
{
    // Opens the data and fills the lists in the order they depend on one another: connection,
    // store, suggestions, parties, categories, and at last the families.
    const Screen::BusyScope busy;
    m_functions = std::make_unique<CNvFunctions>();
    m_db = std::make_unique<CDBConnection>();
    // Built on the connection of the line before, so the two cannot change places.
    m_store = std::make_unique<InvitationStore>(*m_db->DBConnection());
    m_eventTypeID = m_host.EventTypeID();

    // The suggestion lists first: showing a family fills the combos' texts.
    const QStringList locations = m_store->locations(), carriers = m_store->carriers();
    // Even indexes hold locations and odd ones carriers. A combo that was empty selects its first
    // entry as items are added; setting the index to -1 takes that back, so no place seems chosen.
    for (int i : {0, 2})
        setQuietly(cboTravel[i], [&](QComboBox *c) { c->addItems(locations); c->setCurrentIndex(-1); });
    for (int i : {1, 3})
        setQuietly(cboTravel[i], [&](QComboBox *c) { c->addItems(carriers); c->setCurrentIndex(-1); });
    setQuietly(cboTravel[4], [&](QComboBox *c) { c->addItems(m_store->hotels()); c->setCurrentIndex(-1); });
    for (QComboBox *combo : cboTravel)
        tipEntries(combo);

    {
        const QSignalBlocker quiet(cboParties);
        cboParties->clear();
        int chosen = -1;
        for (const PartyChoice &party : m_store->parties(m_eventID)) {
            cboParties->addItem(party.PartyName, party.PartyID);
            if (party.PartyName == m_host.CurrentParty())
                chosen = cboParties->count() - 1;
        }
        // Falls back to the first party when the host's current one is not in the list: chosen is
        // then -1 and std::max gives 0. With no parties at all the index stays -1.
        cboParties->setCurrentIndex(cboParties->count() > 0 ? std::max(chosen, 0) : -1);
    }
    // On a first load this passes the party to the host but loads no families, because
    // LoadInvitees returns while the category combo has no entry. The families follow from the
    // cboShowCtgry_Click call at the end.
    if (cboParties->currentIndex() >= 0)
        cboParties_Click();

    {
        const QSignalBlocker quiet(cboShowCtgry);
        cboShowCtgry->clear();
        QList<QPair<QString, qint32>> entries;
        for (const GuestCategoryChoice &category : m_store->categories(m_eventTypeID))
            entries.append({category.Category, category.CategoryID});
        // The two fixed filters carry codes from GuestFilter in place of a CategoryID. They are
        // added before the sort and so take their alphabetical place among the event's categories.
        entries.append({QStringLiteral("Guests with Roles"), GuestFilter::GuestsWithRoles});
        entries.append({QStringLiteral("All Guests"), GuestFilter::AllGuests});
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
        for (const auto &[text, code] : entries)
            cboShowCtgry->addItem(text, code);
        // Found by its code, since sorting leaves its position open.
        cboShowCtgry->setCurrentIndex(cboShowCtgry->findData(GuestFilter::AllGuests));
    }
    // Setting the index by code emits no activated signal, so the handler is called directly. It
    // loads the families and writes the filter's name over both summaries.
    cboShowCtgry_Click();

    show();
}

// The filter on the application sees the key events of every window, so it is removed here. The
// store goes before the connection it was built on.
void frmRSVPs::Unload()
{
    Page::Unload();
    qApp->removeEventFilter(this);
    m_store.reset();
    m_db.reset();
}

void frmRSVPs::cboParties_Click()
{
    // With nothing selected currentData is invalid and toInt gives 0, which counts as no party.
    const qint32 party = cboParties->currentData().toInt();
    if (cboParties->currentIndex() < 0 || party == 0)
        return;
    // The host learns of the choice before the families load. Load looks for this same name to
    // select the party again.
    m_host.SetCurrentParty(cboParties->currentText());
    LoadInvitees(party);
}

void frmRSVPs::cboShowCtgry_Click()
{
    const qint32 party = cboParties->currentData().toInt();
    if (cboParties->currentIndex() >= 0 && party != 0)
        LoadInvitees(party);
    // Set even when there is no party, so the headings agree with the filter in any case.
    for (QLabel *heading : lblSummary)
        heading->setText(cboShowCtgry->currentText());
}

qint32 frmRSVPs::categoryKey() const
{
    // Turns the filter into the key that RecountTotals passes on. The two fixed filters both
    // become 0, so "Guests with Roles" gets the same totals as "All Guests"; a real category keeps
    // its own id.
    const qint32 filter = cboShowCtgry->currentData().toInt();
    return filter == GuestFilter::AllGuests || filter == GuestFilter::GuestsWithRoles ? 0 : filter;
}

void frmRSVPs::LoadInvitees(qint32 PartyID)
{
    const Screen::BusyScope busy;
    // Without a filter there is nothing to ask for, and m_partyID and the display stay as they
    // were.
    if (cboShowCtgry->currentIndex() < 0)
        return;
    // Has to be set before ReadMenuSettings, which reads the settings of this party. Those in turn
    // must be in place before selectFamily, since ShowPersons uses them to show or hide the menu
    // column.
    m_partyID = PartyID;
    ReadMenuSettings();
    const QList<RepliedFamily> families = m_store->families(PartyID, cboShowCtgry->currentData().toInt());
    {
        // Clearing and filling would otherwise move the current row and run LoadFamily on a
        // half-filled list.
        const QSignalBlocker quiet(lstInvitees);
        lstInvitees->clear();
        for (const RepliedFamily &family : families) {
            auto *item = new QListWidgetItem(family.ListText);
            item->setData(Qt::UserRole, family.PartyGroupID);
            lstInvitees->addItem(item);
        }
        lstInvitees->setCurrentRow(-1);
    }
    // Wide enough for the longest name, both frame edges, a scroll bar and 4 pixels more, but not
    // below the list's minimum. A name of 150 pixels with a 1 pixel frame and a 16 pixel scroll
    // bar gives 150 + 2 + 16 + 4 = 172.
    lstInvitees->setMaximumWidth(std::max(lstInvitees->minimumSizeHint().width(),
                                          lstInvitees->sizeHintForColumn(0) + 2 * lstInvitees->frameWidth() +
                                              style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstInvitees) + 4));
    tabRSVPInfo->setCurrentIndex(0);
    if (!families.isEmpty()) {
        selectFamily(0);
        chkRSVP->setEnabled(true);
        tabRSVPInfo->setEnabled(true);
        lstInvitees->setEnabled(true);
    } else {
        // Zero means no family. The store functions of the reply's fields and AddRoom return at
        // once on it, so nothing is written for the family shown before.
        m_family = 0;
        vsfRSVPDetail->clearRows();
        vsfRooms->clearRows();
        setQuietly(chkRSVP, [](QCheckBox *c) { c->setChecked(false); });
        chkRSVP->setEnabled(false);
        tabRSVPInfo->setEnabled(false);
        lblInvitees->clear();
        lstInvitees->setEnabled(false);
    }
    // Runs for an empty list too, so the figures of the former party or filter do not remain.
    RecountTotals();
}

void frmRSVPs::ReadMenuSettings()
{
    // Emptied first, so a party that requires no choice ends with an empty list whatever the last
    // party offered.
    m_menuList.clear();
    m_menuRequired = m_store->menuSelectionRequired(m_partyID);
    if (!m_menuRequired)
        return;
    m_menuList = mappedMenuList(m_store->menuChoices(m_partyID));
    // Set also when empty, so that no other party's choices stay offered.
    vsfRSVPDetail->setColumnComboList(vsfRSVPDetail->colIndex(colMenu), m_menuList);
}

// The signal is blocked and LoadFamily called directly, so a family loads exactly once. It also
// loads when the row was already the current one, where Qt would emit nothing.
void frmRSVPs::selectFamily(int row)
{
    {
        const QSignalBlocker quiet(lstInvitees);
        lstInvitees->setCurrentRow(row);
    }
    LoadFamily();
}

void frmRSVPs::LoadFamily()
{
    const Screen::BusyScope busy;
    const QListWidgetItem *item = lstInvitees->currentItem();
    // Set before the Show methods, which all read the family from here. Without a current item it
    // becomes 0 and the name above the guests is cleared.
    m_family = item ? item->data(Qt::UserRole).toLongLong() : 0;
    lblInvitees->setText(item ? Module1::GetPartyDisplayName(m_family, m_db->DBConnection()) : QString());
    ShowPersons();
    ShowReply();
    ShowRooms();
}

// Rebuilds the guests' rows from the database. personAfterEdit also calls it when a change could
// not be stored, which puts the stored values back on the screen.
void frmRSVPs::ShowPersons()
{
    controls::Grid &g = *vsfRSVPDetail;
    g.beginRefresh();
    g.clearRows();
    const int attending = g.colIndex(colAttending), menu = g.colIndex(colMenu), name = g.colIndex(colGuestName);
    for (const ReplyPerson &person : m_store->persons(m_family)) {
        const int row = g.addRow();
        g.setText(row, colGuestID, QString::number(person.GuestID));
        // The row's id, which personAfterEdit reads back through rowId to know whose answer
        // changed.
        g.setRowData(row, person.GuestID);
        g.setText(row, name, person.Name);
        // Button colours set the name, which cannot be edited, apart from the cells that can.
        g.setCellBackColor(row, name, palette().color(QPalette::Button));
        g.setCellForeColor(row, name, palette().color(QPalette::ButtonText));
        g.setChecked(row, attending, person.Attending);
        g.setCellValue(row, menu, person.MenuID);
    }
    // Follows the party's setting at each load, so the column comes and goes as the planner
    // changes party.
    g.setColumnHidden(menu, !m_menuRequired);
    if (m_menuRequired)
        g.setColumnComboList(menu, m_menuList);
    g.setColumnWidth(0, g.verticalHeader()->defaultSectionSize());
    g.autoSizeColumns(attending, attending, 20);
    g.endRefresh();
    // Comes after the rows are filled and the menu column's visibility is settled, because it
    // measures the column's contents.
    shareGuestColumns();
    if (g.rowCount() > 0)
        g.setCurrentCell(0, attending);
}

void frmRSVPs::ShowReply()
{
    const ReplyDetails d = m_store->reply(m_family);
    if (d.PartyGroupID == 0)
        return;
    // What is shown is set without the handlers that store the user's edits.
    dtmADate->setDate(d.ADate);
    dtmATime->setTime(d.ATime);
    dtmDDate->setDate(d.DDate);
    dtmCheckInOut[0]->setDate(d.CheckInDate);
    dtmCheckInOut[1]->setDate(d.CheckOutDate);
    dtmDTime->setTime(d.DTime);
    setQuietly(chkRSVP, [&](QCheckBox *c) { c->setChecked(d.RSVPd); });
    // In the order of cboTravel and ComboColumns: the arrival's location and carrier, the
    // departure's, then the hotel.
    const std::array<QString, 5> texts{d.ALocation, d.ACarrier, d.DLocation, d.DCarrier, d.Hotel};
    // A name longer than its box shows from its start; the box the planner
    // is in (moving between families with Alt+Up or Alt+Down) keeps its
    // cursor.
    for (int i = 0; i < 5; ++i)
        setQuietly(cboTravel[i], [&](QComboBox *c) {
            c->setEditText(texts[i]);
            controls::showFromStart(c);
            // Set quietly, the text does not reach the tip by itself.
            c->setToolTip(texts[i]);
        });
    txtCarrierNo[0]->setText(d.ACarrierNo);
    txtCarrierNo[1]->setText(d.DCarrierNo);
    for (QLineEdit *number : txtCarrierNo)
        controls::showFromStart(number);
    setQuietly(chkTravel[0], [&](QCheckBox *c) { c->setChecked(d.Pickup); });
    setQuietly(chkTravel[1], [&](QCheckBox *c) { c->setChecked(d.DropOff); });
    txtRSVPInfo[0]->setPlainText(d.AccNote);
    txtRSVPInfo[1]->setPlainText(d.RSVPNote);
}

// Rebuilds the rooms of m_family from the database, and so also serves AddRoom to show the new row
// with the id it was given.
void frmRSVPs::ShowRooms()
{
    controls::Grid &g = *vsfRooms;
    g.beginRefresh();
    g.clearRows();
    for (const HotelRoom &room : m_store->rooms(m_family)) {
        const int row = g.addRow();
        // The key under which roomEdited and RemoveGridRow change or delete this room.
        g.setRowData(row, room.HotelRoomsID);
        g.setText(row, 1, QString::number(m_family));
        g.setText(row, colRoomType, room.RoomType);
        g.setText(row, colNights, QString::number(room.NumNights));
        g.setChecked(row, g.colIndex(colNonSmoking), room.NonSmoking);
    }
    g.setColumnComboList(g.colIndex(colRoomType), m_roomTypes);
    g.setColumnWidth(0, g.verticalHeader()->defaultSectionSize());
    g.autoSizeColumns(g.colIndex(colNights), g.colIndex(colNonSmoking), 20);
    g.endRefresh();
    // The room types take what the other columns leave.
    vsfRooms->setSharedColumns({});
    if (g.rowCount() > 0)
        g.setCurrentCell(0, g.colIndex(colRoomType));
    // Delete Room is available only while there is a row to delete.
    cmdRooms[1]->setEnabled(g.rowCount() > 0);
}

// ------------------------------------------------------------ Replies

void frmRSVPs::chkRSVP_Click()
{
    // Records whether the reply has come and recounts. Taking the mark back also unticks every
    // guest in the grid, since nobody attends without a reply. personBeforeEdit calls it too,
    // after ticking the box itself.
    const Screen::BusyScope busy;
    const bool received = chkRSVP->isChecked();
    if (!received) {
        const int attending = vsfRSVPDetail->colIndex(colAttending);
        for (int row = 0; row < vsfRSVPDetail->rowCount(); ++row)
            vsfRSVPDetail->setChecked(row, attending, false);
    }
    if (m_family != 0)
        m_store->setReplied(m_family, received);
    // After setReplied, because the totals are read over the same connection and should include
    // the change.
    RecountTotals();
}

void frmRSVPs::personBeforeEdit(int row, int col, bool &cancel)
{
    if (col == vsfRSVPDetail->colIndex(colGuestName)) {
        cancel = true;
        return;
    }
    // Changing the attendance of someone already attending records the reply.
    if (col == vsfRSVPDetail->colIndex(colAttending) && vsfRSVPDetail->isChecked(row, col) && !chkRSVP->isChecked()) {
        // Code that sets the box emits no clicked signal, hence the direct call that follows to
        // store the reply.
        setQuietly(chkRSVP, [](QCheckBox *c) { c->setChecked(true); });
        chkRSVP_Click();
    }
}

void frmRSVPs::personAfterEdit(int row, int col)
{
    // Stores one changed cell of a guest at once. ErrorTrap::Run reports whether the work went
    // through; if it did not, the rows are read again so that the grid does not show an answer the
    // database lacks.
    const qint64 guestID = vsfRSVPDetail->rowId(row);
    const bool stored = ErrorTrap::Run([&] {
        if (col == vsfRSVPDetail->colIndex(colAttending)) {
            m_store->setAttending(m_partyID, guestID, vsfRSVPDetail->isChecked(row, col));
            // Only a change of attendance recounts; a meal choice leaves the seven figures alone.
            RecountTotals();
        } else if (col == vsfRSVPDetail->colIndex(colMenu)) {
            const QVariant choice = vsfRSVPDetail->cellValue(row, col);
            // An empty cell or the id 0 is passed as an invalid QVariant, meaning no choice, and
            // not as a menu item numbered 0. A cell holding 12 is passed as 12.
            m_store->setMenuChoice(m_partyID, guestID, choice.isValid() && choice.toInt() != 0 ? QVariant(choice.toInt()) : QVariant());
            // The choice shown whole, as the choices loaded with the guests.
            shareGuestColumns();
        }
    });
    if (!stored)
        ErrorTrap::Run([this] { ShowPersons(); });
}

void frmRSVPs::shareGuestColumns()
{
    // Gives the menu column its content's width, at least 1, and then lets the grid share out the
    // space. A hidden column is not measured. Called after loading and after each menu choice, as
    // a longer choice needs more room.
    controls::Grid &g = *vsfRSVPDetail;
    const int menu = g.colIndex(colMenu);
    // The menu choices whole where the room allows.
    if (!g.isColumnHidden(menu))
        g.setColumnWidth(menu, std::max(1, g.contentWidth(menu)));
    g.setSharedColumns({menu});
}

void frmRSVPs::RecountTotals()
{
    // Starts as seven zeros, which are shown as they are when no party is loaded.
    std::array<qint32, 7> results{};
    if (m_partyID != 0)
        m_functions->AttendanceSummary(m_partyID, results, *m_db, categoryKey());
    ShowTotals(results);
}

void frmRSVPs::ShowTotals(const std::array<qint32, 7> &Results)
{
    // Each result goes to the label with the same index, in the order of the constructor's
    // captions. The format groups thousands and shows zero as a digit, not as a blank.
    for (int i = 0; i < 7; ++i)
        lblValue[i]->setText(controls::CellText::formatNumber(Results[i], QStringLiteral("#,##0")));
}

void frmRSVPs::MenuSelections()
{
    if (cboParties->currentIndex() < 0 || m_partyID == 0)
        return;
    // Blocks until the dialog closes. The dialog gets this page's own connection, so the settings
    // read on the next line are those it left behind, whether confirmed or cancelled.
    frmMenu::EditSelections(cboParties->currentText(), m_partyID, m_db->DBConnection(), this);
    ErrorTrap::Run([this] { ReadMenuSettings(); });
}

// Goes one family up or down in the list's sorted order. The focused field is validated first,
// while m_family still names the family it belongs to; if it is refused, the page stays where it
// is.
void frmRSVPs::moveFamily(int step)
{
    if (!controls::Validation::validateFocused(this) || !lstInvitees->currentItem())
        return;
    const int row = lstInvitees->currentRow() + step;
    // No wrapping at the ends: from row 0 a step of -1 gives -1, and from row 4 of five families a
    // step of 1 gives 5, and both are ignored.
    if (row >= 0 && row < lstInvitees->count())
        ErrorTrap::Run([&] { selectFamily(row); });
}

bool frmRSVPs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Null for a target that is not a widget, such as a native window object; such an event
        // passes on untouched.
        auto *target = qobject_cast<QWidget *>(watched);
        // The filter sits on the application, so the target must be the page or lie within it.
        // isAncestorOf stops at window borders, so keys typed in a dialog opened from this page
        // are not taken.
        if ((key->modifiers() & Qt::AltModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && target &&
            (target == this || isAncestorOf(target))) {
            // Loading a family can move the focus, so it is remembered and given back. A control
            // that the load disabled is left out, such as Delete Room when the new family has no
            // rooms.
            QWidget *focused = QApplication::focusWidget();
            moveFamily(key->key() == Qt::Key_Up ? -1 : 1);
            if (focused && focused->isEnabled() && focused != QApplication::focusWidget())
                focused->setFocus();
            // Consumes the key even when the move was refused or at the list's end. Otherwise
            // Alt+Down would go on to a combo and open its list.
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        for (QComboBox *combo : cboTravel)
            if (watched == combo) {
                const auto *key = static_cast<QKeyEvent *>(event);
                Module1::ComboTypeAhead(combo, *key);
            }
    }
    return Page::eventFilter(watched, event);
}

// ------------------------------------------------------------ Travel, hotel and notes

bool frmRSVPs::storeValue(Column column, const QVariant &value)
{
    // Writes one column of the current family's reply; the other store functions end here. With no
    // family it reports success without writing, so an empty page does not hold the planner in a
    // field.
    if (m_family == 0)
        return true;
    try {
        m_store->setReplyColumn(m_family, column, value);
    } catch (const ado::Error &e) {
        MsgBox(QStringLiteral("Error: ") + e.description() + QStringLiteral(" - ") + QString::number(e.number()), vbOKOnly);
    }
    // True even after a database error, which has been shown by then. A false result therefore
    // comes only from storeDate and storeTime, for text that is no date or time.
    return true;
}

bool frmRSVPs::storeCombo(int index)
{
    // Stored without outer spaces. An empty text is stored as well, which clears the column, but
    // does not join the suggestions.
    const QString text = cboTravel[index]->currentText().trimmed();
    storeValue(ComboColumns[index], text);
    if (m_family == 0 || text.isEmpty())
        return true;
    // A location or carrier joins both lists of its kind.
    if (index == 4)
        Module1::AddComboItemIfNew(cboTravel[4], text);
    else
        for (int i : {index % 2, index % 2 + 2})
            setQuietly(cboTravel[i], [&](QComboBox *c) {
                // Each box gets its own text back after the addition, so a new arrival place does
                // not alter the departure's.
                const QString shown = c->currentText();
                Module1::AddComboItemIfNew(c, text);
                c->setEditText(shown);
            });
    for (QComboBox *combo : cboTravel)
        tipEntries(combo);
    return true;
}

bool frmRSVPs::storeText(Column column, const QString &text)
{
    // A null QString would become a null QVariant, so it is replaced with a text that is not null.
    return storeValue(column, text.isNull() ? QStringLiteral("") : text);
}

bool frmRSVPs::storeDate(controls::DateField *field, Column column)
{
    // Comes before the check of the text, so no message appears while there is no family to store
    // for.
    if (m_family == 0)
        return true;
    if (!field->isValidText()) {
        MsgBox(InvalidDate, vbExclamation);
        return false;
    }
    // A cleared field is stored as an invalid QVariant, meaning no date.
    return storeValue(column, field->isBlank() ? QVariant() : QVariant(field->date()));
}

bool frmRSVPs::storeTime(controls::TimeField *field, Column column)
{
    if (m_family == 0)
        return true;
    if (!field->isValidText()) {
        MsgBox(InvalidTime, vbExclamation);
        return false;
    }
    // As with dates, a cleared field stores no time; midnight is a time of its own and is stored
    // as one.
    return storeValue(column, field->isBlank() ? QVariant() : QVariant(field->time()));
}

void frmRSVPs::AddRoom()
{
    if (m_family == 0)
        return;
    // Stored first and then read back, because the new row needs the id from the database before
    // its cells can be edited.
    m_store->addRoom(m_family);
    ShowRooms();
    // ShowRooms leaves the first row current; this moves to the last one, in the room type column.
    vsfRooms->setCurrentCell(vsfRooms->rowCount() - 1, vsfRooms->colIndex(colRoomType));
    cmdRooms[1]->setEnabled(true);
}

void frmRSVPs::DeleteRoom()
{
    // RemoveGridRow does not check for a current row itself and depends on this test.
    if (vsfRooms->rowCount() == 0 || vsfRooms->currentRow() < 0)
        return;
    RemoveGridRow();
    cmdRooms[1]->setEnabled(vsfRooms->rowCount() > 0);
    // The last remaining row becomes current: of three rooms, deleting any leaves two, and row 1
    // is chosen.
    if (vsfRooms->rowCount() > 0)
        vsfRooms->setCurrentCell(vsfRooms->rowCount() - 1, vsfRooms->colIndex(colRoomType));
    vsfRooms->setColumnComboList(vsfRooms->colIndex(colRoomType), m_roomTypes);
}

void frmRSVPs::RemoveGridRow()
{
    // Read before the current cell is taken away, after which the grid no longer knows which row
    // was meant.
    const int row = vsfRooms->currentRow();
    vsfRooms->setCurrentCell(-1, -1);
    // The database comes first: if the deletion throws, the row stays in the grid. The id must
    // also be read while the row still exists.
    m_store->deleteRoom(vsfRooms->rowId(row));
    vsfRooms->removeRow(row);
}

void frmRSVPs::roomEdited(int row, int col)
{
    using Room = InvitationStore::RoomColumn;
    // Stores the one cell that changed, under the room's own id; edits of other columns write
    // nothing. The number of nights goes through toInt, so "3" is stored as 3 and an empty cell as
    // 0.
    const qint64 room = vsfRooms->rowId(row);
    if (col == vsfRooms->colIndex(colRoomType))
        m_store->setRoomColumn(room, Room::RoomType, vsfRooms->text(row, col));
    else if (col == vsfRooms->colIndex(colNights))
        m_store->setRoomColumn(room, Room::NumNights, vsfRooms->text(row, col).toInt());
    else if (col == vsfRooms->colIndex(colNonSmoking))
        m_store->setRoomColumn(room, Room::NonSmoking, vsfRooms->isChecked(row, col));
    // The nights whole as they change, the room types sharing what is left.
    vsfRooms->widenColumns(vsfRooms->colIndex(colNights), vsfRooms->colIndex(colNights), 20);
    vsfRooms->setSharedColumns({});
}
