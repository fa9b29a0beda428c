/*
 * Drives a page on which a party's guests are dragged onto seats while its tables are edited in a
 * grid. Choosing a party or room writes back the seating held in m_tables and m_guests, loads the
 * next one, and fills the grid and both trees from it. Drops and edits change these records
 * together with the nodes and cells that show them, after which totals, captions and highlight are
 * worked out again. m_roomMode tells built-in tables with numbered seats from room layouts whose
 * chairs have database ids. Load has to come first, since it creates the store.
 */
#include "frmTablesAssign.h"

#include "SeatingStore.h"
#include "TreesFirstLayout.h"
#include "frmDelRoomOrTable.h"
#include "frmRoomOrTables.h"

#include "appinfo.h"
#include "controls/ColumnSpec.h"
#include "controls/Grid.h"
#include "controls/KeyedTree.h"
#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "msgbox.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The grid's cells are addressed by these keys, not by column position. ColItemNumber is also
// handed to CTables::LoadRoom as the field to sort by, so its text cannot be changed for the grid
// alone.
const QString Root = QStringLiteral("Root");
const QString ColItemNumber = QStringLiteral("ItemNumber");
const QString ColTableName = QStringLiteral("TableName");
const QString ColNumSeats = QStringLiteral("NumSeats");
const QString ColSeatsAvailable = QStringLiteral("SeatsAvailable");
const QString ColTableID = QStringLiteral("TableID");

// Pictures of the two trees, by their place in the list.
enum Picture { FamilyPicture = 1, TablePicture = 2, SeatPicture = 3, GuestPicture = 4 };

const QString NoSeatsText = QStringLiteral("No seats are available at this table!");

QString familyKey(qint64 GroupID)
{
    // seatFamily reads the id back with mid(3), so the prefix has to stay three characters long;
    // the drag code also tells a family from a guest by it.
    return QStringLiteral("GRP%1").arg(GroupID);
}

QString twoDigits(qint64 n)
{
    // 7 becomes "07" and 12 stays "12". The width of 2 is a minimum, so a longer number is not
    // cut.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The pictures of a family (a dress), a table, a seat (an armchair) and a
// guest (a person).
QIcon treePicture(Picture picture)
{
    // Each picture is drawn onto a transparent 16 by 16 pixmap. Later shapes cover earlier ones:
    // the armchair's cushion starts at y 8 and overlaps the back, which ends at 9.5, so the order
    // of the calls matters.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    switch (picture) {
    case FamilyPicture: {
        QPainterPath dress;
        dress.moveTo(6, 1);
        dress.lineTo(10, 1);
        dress.lineTo(9.5, 6);
        dress.lineTo(14, 15);
        dress.lineTo(2, 15);
        dress.lineTo(6.5, 6);
        dress.closeSubpath();
        p.setBrush(QColor(214, 92, 140));
        p.drawPath(dress);
        break;
    }
    case TablePicture:
        p.setBrush(QColor(150, 100, 50));
        p.drawEllipse(QRectF(1.5, 3.5, 13, 7));
        p.drawRect(QRectF(7, 10, 2, 5));
        break;
    case SeatPicture:
        p.setBrush(QColor(70, 110, 180));
        p.drawRoundedRect(QRectF(4, 1.5, 8, 8), 2, 2);
        p.drawRect(QRectF(2, 8, 12, 4));
        p.drawLine(QPointF(3, 12), QPointF(3, 15));
        p.drawLine(QPointF(13, 12), QPointF(13, 15));
        break;
    case GuestPicture:
        p.setBrush(QColor(240, 200, 160));
        p.drawEllipse(QRectF(5, 1, 6, 6));
        p.setBrush(QColor(60, 130, 80));
        p.drawRoundedRect(QRectF(3, 8, 10, 7.5), 3, 3);
        break;
    }
    return QIcon(pixmap);
}

controls::ColumnSpec column(const QString &key, const QString &caption, int widthTwips)
{
    controls::ColumnSpec spec;
    spec.key = key;
    spec.caption = caption;
    spec.width = widthTwips;
    return spec;
}

// The captions of the two trees' roots, before their counts.
QString unseatedCaption()
{
    return QStringLiteral("Un-Seated Guests");
}

QString seatedCaption()
{
    return QStringLiteral("Seated Guests");
}

// A list of the header as wide as its longest entry where there is room:
// its size hint asks for that many characters (a combo that adjusts itself
// to its entries would also resize itself past the layout).
void fitHeaderList(QComboBox *combo)
{
    const QFontMetrics metrics = combo->fontMetrics();
    int longest = 0;
    for (int i = 0; i < combo->count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(combo->itemText(i)));
    // At least 1, because the next line divides by it.
    const int letter = std::max(1, metrics.horizontalAdvance(QLatin1Char('x')));
    // Rounds up to whole letters. A longest entry of 100 pixels, an average character of 6 and a
    // letter of 7 give (100 + 6 + 7 - 1) / 7 = 16. The extra average character leaves a little
    // room after the text.
    combo->setMinimumContentsLength((longest + metrics.averageCharWidth() + letter - 1) / letter);
}

QLineEdit *countBox(QWidget *parent)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaximumWidth(80);
    QPalette palette = box->palette();
    // The background takes the button colour, so that the box reads as a display and not as a
    // field to type in.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    return box;
}

// A typed number as the page reads it: the user's or the plain decimal
// notation ("5." and ".5" included).
std::optional<double> readNumber(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The user's locale is tried first, so "2,5" is 2.5 where the comma is the decimal sign. Text
    // it refuses gets a second try in the C locale, whose decimal sign is the point.
    double value = QLocale().toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Halves round to the even neighbour (2.5 gives 2, 3.5 gives 4).
double roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode; ties go to the even neighbour under the default
    // mode, which nothing here changes.
    return std::nearbyint(value);
}

} // namespace

frmTablesAssign::frmTablesAssign(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmTablesAssign"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Table Assignments"));
    const auto px = [](int twips) { return controls::twipsToPixels(twips); };

    // The header band in the title-bar colours: its caption, then the
    // party's and the room's lists, each as wide as its entries where there
    // is room and narrower where there is not, each entry whole in its tip.
    auto *headerBand = new QWidget(this);
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Table Assignments for:"), headerBand);
    // Palette and font are set on the band as well as on its label, so that the other widgets in
    // the band inherit them.
    headerBand->setPalette(lblHeader->palette());
    headerBand->setFont(lblHeader->font());
    headerBand->setAutoFillBackground(true);
    cboParties = new QComboBox(headerBand);
    PageWidgets::nameView(cboParties, lblHeader->text());
    lblRooms = new QLabel(QStringLiteral("Room:"), headerBand);
    cboRooms = new QComboBox(headerBand);
    lblRooms->setBuddy(cboRooms);
    for (QComboBox *combo : {cboParties, cboRooms}) {
        // This policy ties a list's size hint to the contents length that fitHeaderList sets after
        // each refill. The minimum width, taken from a sample of eight letters, limits how far a
        // list may shrink.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumWidth(PageWidgets::widthForEntries(combo, {QString(8, u'n')}));
    }
    auto *band = new QHBoxLayout(headerBand);
    band->setContentsMargins(0, 4, 4, 4);
    band->setSpacing(4);
    band->addWidget(lblHeader);
    band->addWidget(cboParties);
    band->addSpacing(px(60));
    band->addWidget(lblRooms);
    band->addWidget(cboRooms);
    band->addStretch();

    lblHighlight = new QLabel(QStringLiteral("Highlight:"), this);
    cboHighlight = new QComboBox(this);
    cboHighlight->setMinimumWidth(px(2670));
    lblHighlight->setBuddy(cboHighlight);
    lblNumGuests = new QLabel(QStringLiteral("Total Number of Guests:"), this);
    lblNumGuests->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtNumGuests = countBox(this);
    lblNumGuests->setBuddy(txtNumGuests);

    vseTableSummary = new QGroupBox(QStringLiteral("Table Summary"), this);
    lblTableSummary = {new QLabel(QStringLiteral("# of Tables:"), vseTableSummary),
                       new QLabel(QStringLiteral("# of Seats:"), vseTableSummary),
                       new QLabel(QStringLiteral("# Empty Seats:"), vseTableSummary)};
    txtNumTables = countBox(vseTableSummary);
    txtNumSeats = countBox(vseTableSummary);
    txtNumAvailableSeats = countBox(vseTableSummary);
    const std::array<QLineEdit *, 3> countBoxes{txtNumTables, txtNumSeats, txtNumAvailableSeats};
    for (size_t i = 0; i < countBoxes.size(); ++i)
        lblTableSummary[i]->setBuddy(countBoxes[i]);

    vsfTables = new controls::Grid(vseTableSummary);
    {
        // This column has an empty key, and vsfTables_BeforeEdit refuses edits by that.
        controls::ColumnSpec first = column(QString(), QString(), 192);
        first.readOnly = true;
        first.alignment = Qt::AlignCenter;
        controls::ColumnSpec number = column(ColItemNumber, QStringLiteral("Table #"), 960);
        number.type = controls::DataType::Long;
        controls::ColumnSpec name = column(ColTableName, QStringLiteral("Table Name"), 960);
        name.maxLength = 50;
        controls::ColumnSpec seats = column(ColNumSeats, QStringLiteral("# Seats"), 672);
        // Two characters out of this filter can be "12", but also "5." or ".5". readNumber accepts
        // those too, and the result is rounded before it is used as a count.
        seats.maxLength = 2;
        seats.keyFilter = QStringLiteral("0123456789.");
        controls::ColumnSpec available = column(ColSeatsAvailable, QStringLiteral("# Empty Seats"), 960);
        available.readOnly = true;
        available.alignment = Qt::AlignRight | Qt::AlignVCenter;
        controls::ColumnSpec id = column(ColTableID, QStringLiteral("TableID"), 960);
        // Hidden, but needed: rowTableKey and rowOfTable connect a row with its table through this
        // id, which stays right when sorting moves the rows.
        id.hidden = true;
        vsfTables->setColumns({first, number, name, seats, available, id});
    }
    vsfTables->setEditable(true);
    vsfTables->setUserSort(true);
    vsfTables->setSelectionMode(QAbstractItemView::SingleSelection);

    for (int i = 0; i < 2; ++i) {
        auto *tree = new controls::KeyedTree(this);
        tree->setHeaderHidden(true);
        // The order of this list has to match the numbers in Picture, since the nodes name their
        // picture by that number.
        for (Picture picture : {FamilyPicture, TablePicture, SeatPicture, GuestPicture})
            tree->addImage(QString::number(picture), treePicture(picture));
        tree->setDragAndDrop(true);
        // Room for 24 average characters. This is the least width that TreesFirstLayout will give
        // the tree, even where the row then no longer fits.
        tree->setMinimumWidth(tree->fontMetrics().averageCharWidth() * 24);
        tvwGuests[size_t(i)] = tree;
    }
    tvwGuests[0]->setObjectName(QStringLiteral("tvwGuests0"));
    tvwGuests[1]->setObjectName(QStringLiteral("tvwGuests1"));
    PageWidgets::nameView(tvwGuests[0], unseatedCaption());
    PageWidgets::nameView(tvwGuests[1], seatedCaption());

    auto *counts = new QGridLayout;
    for (int i = 0; i < 3; ++i)
        counts->addWidget(lblTableSummary[size_t(i)], 0, i);
    counts->addWidget(txtNumTables, 1, 0);
    counts->addWidget(txtNumSeats, 1, 1);
    counts->addWidget(txtNumAvailableSeats, 1, 2);
    counts->setColumnStretch(3, 1);
    auto *summary = new QVBoxLayout(vseTableSummary);
    // Narrow sides, so that the grid keeps the panel's width for its columns.
    summary->setContentsMargins(4, summary->contentsMargins().top(), 4, summary->contentsMargins().bottom());
    summary->addLayout(counts);
    summary->addWidget(vsfTables, 1);

    auto *left = new QGridLayout;
    left->addWidget(lblHighlight, 0, 0);
    left->addWidget(cboHighlight, 0, 1);
    left->addWidget(lblNumGuests, 1, 0);
    left->addWidget(txtNumGuests, 1, 1, Qt::AlignLeft);
    left->addWidget(vseTableSummary, 2, 0, 1, 2);
    left->setRowStretch(2, 1);
    m_tablesPanel = new QWidget(this);
    m_tablesPanel->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    // The trees ask for the width of their names; the panel of tables asks
    // for nothing beyond its least width and gets, after the trees' room for
    // names of 40 characters, up to the width that shows its tables whole
    // (fitTablesGrid): on a small screen it gives up its room before the
    // trees give up theirs.
    m_panelLeast = std::max(px(3585) + 8, left->minimumSize().width());
    // With Ignored the panel's own size hint counts for nothing across the page. What limits it
    // are the minimum and maximum widths that fitTablesGrid sets.
    m_tablesPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (controls::KeyedTree *tree : tvwGuests)
        tree->setWidthHintFromTexts(true);

    // The cast in the callback holds because the layout asks for a floor at places 1 and 2 only,
    // which are the trees, and not for the panel.
    auto *body = new TreesFirstLayout(m_tablesPanel, tvwGuests[0], tvwGuests[1],
                                      [](const QWidget *tree) { return widthForNames(*static_cast<const controls::KeyedTree *>(tree)); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(headerBand);
    layout->addLayout(body, 1);
    fitTablesGrid();

    // The user's choices; choices made by the page call the handlers itself.
    connect(cboParties, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboParties_Click(); }); });
    connect(cboRooms, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboRooms_Click(); }); });
    // No ErrorTrap is used here, because the highlight works on guests and nodes already in memory
    // and does not go to the database.
    connect(cboHighlight, &QComboBox::activated, this, [this] { cboHighlight_Click(); });

    // The handlers expect a fixed order: the press notes the node under the mouse, dragStarting
    // allows the drag and finds its guest, and a drop or a cancel ends it. A drag whose key
    // differs from the noted one is refused.
    for (int i = 0; i < 2; ++i) {
        controls::KeyedTree *tree = tvwGuests[size_t(i)];
        connect(tree, &controls::KeyedTree::mouseDown, this,
                [this, i](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &pos) { tree_MouseDown(i, button, pos); });
        connect(tree, &controls::KeyedTree::dragStarting, this,
                [this, i](const QString &key, bool &cancel) { tree_DragStarting(i, key, cancel); });
        connect(tree, &controls::KeyedTree::nodeDropped, this,
                [this, i](controls::KeyedTree *source, const QString &, const QString &target) { tree_DragDrop(i, source, target); });
        connect(tree, &controls::KeyedTree::dragCancelled, this, [this] { forgetDrag(); });
        connect(tree, &controls::KeyedTree::nodeClick, this, [this, i](QTreeWidgetItem *node) { tree_NodeClick(i, node); });
    }

    connect(vsfTables, &controls::Grid::beforeEdit, this,
            [this](int row, int col, bool &cancel) { vsfTables_BeforeEdit(row, col, cancel); });
    // Validation stores the typed value in the table's record, and vsfTables_AfterEdit then writes
    // the cell anew from that record. A cancelled validation leaves the record alone.
    connect(vsfTables, &controls::Grid::validateEdit, this,
            [this](int row, int col, const QString &text, bool &cancel) { vsfTables_ValidateEdit(row, col, text, cancel); });
    connect(vsfTables, &controls::Grid::afterEdit, this, [this](int row, int col) { vsfTables_AfterEdit(row, col); });
    connect(vsfTables, &controls::Grid::beforeSort, this, [this](int col, bool &cancel) { vsfTables_BeforeSort(col, cancel); });
    connect(vsfTables, &controls::Grid::afterSort, this,
            [this](int col, Qt::SortOrder order) { vsfTables_AfterSort(col, order); });
    connect(vsfTables, &controls::Grid::afterRowColChange, this,
            [this](int, int, int newRow, int) { vsfTables_AfterRowColChange(newRow); });
    // vsfTables_AfterRowColChange uses this flag to tell a move made in the grid from a row
    // selected by the page while the focus is elsewhere.
    connect(vsfTables, &controls::Grid::gotFocus, this, [this] { m_gridFocus = true; });
    connect(vsfTables, &controls::Grid::lostFocus, this, [this] { m_gridFocus = false; });

    setOperation(QStringLiteral("AddTable"), [this](const QString &) { AddTable(); });
    setOperation(QStringLiteral("DeleteTable"), [this](const QString &) { DeleteTable(); });
}

void frmTablesAssign::resizeEvent(QResizeEvent *event)
{
    Page::resizeEvent(event);
    fitTablesGrid();
}

frmTablesAssign::~frmTablesAssign()
{
    // The grid outlives this part of the page and still signals while the
    // page's base goes (the focus leaving it): none of that may reach here.
    vsfTables->disconnect(this);
}

// ------------------------------------------------------------- opening, closing

void frmTablesAssign::Load()
{
    const Screen::BusyScope busy;
    // Sorting starts anew with each Load. Both values go to CTables::LoadRoom, and
    // vsfTables_AfterSort changes them later, so an order chosen in one room also applies to the
    // next one opened.
    m_sortBy = QStringLiteral("ItemNumber");
    m_sortByDir = QStringLiteral("ASC");
    m_loadedPartyID = 0;
    m_db = std::make_unique<CDBConnection>();
    m_store = std::make_unique<SeatingStore>(*m_db->DBConnection());
    vsfTables->clearRows();

    const QList<SeatingChoice> parties = store().parties(m_eventID);
    // Stays at the first party when no name matches the host's current one.
    int chosen = 0;
    {
        const QSignalBlocker quiet(cboParties);
        cboParties->clear();
        for (int i = 0; i < parties.size(); ++i) {
            cboParties->addItem(parties[i].name, parties[i].id);
            cboParties->setItemData(i, parties[i].name, Qt::ToolTipRole);
            // The party of that name, the later one when two share it.
            if (parties[i].name == m_host.CurrentParty())
                chosen = i;
        }
        cboParties->setCurrentIndex(parties.isEmpty() ? -1 : chosen);
        fitHeaderList(cboParties);
    }
    if (!parties.isEmpty())
        cboParties_Click();
    show();
}

void frmTablesAssign::Unload()
{
    Page::Unload();
    // The last edits are stored before the store and its connection go. The store is released
    // before the connection it was built on.
    WriteBackSeating();
    m_store.reset();
    m_db.reset();
}

// --------------------------------------------------------- parties and rooms

void frmTablesAssign::cboParties_Click()
{
    // A second pass only after the party was switched to room layouts.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass reads everything again; m_roomMode has to be asked for anew because
        // switchToRoomLayout has run in between.
        const int index = cboParties->currentIndex();
        m_currentPartyID = index >= 0 ? cboParties->itemData(index).toLongLong() : 0;
        m_host.SetCurrentParty(index >= 0 ? cboParties->itemText(index) : QString());
        m_roomMode = m_currentPartyID != 0 && store().usesRoomLayout(m_currentPartyID);
        lblRooms->setVisible(m_roomMode);
        cboRooms->setVisible(m_roomMode);
        vsfTables->setColumnHidden(vsfTables->colIndex(ColItemNumber), !m_roomMode);

        if (m_currentPartyID == 0) {
            m_currentRoomID = 0;
            return;
        }
        if (!m_roomMode) {
            // False means the party's tables are now on the page and nothing is left to do. True
            // comes only from a party without tables.
            if (!LoadPartyTables(m_currentPartyID))
                return;
            // The party had no table and now uses room layouts: choose it again.
            WriteBackSeating();
            continue;
        }
        // 0 stands for no preference, so the first room in the list is chosen.
        fillRooms(0);
        if (cboRooms->count() > 0) {
            cboRooms_Click();
        } else {
            // Nothing of this party to edit: what was shown is stored and goes.
            m_currentRoomID = 0;
            WriteBackSeating();
            ShowNoSeating();
        }
        return;
    }
}

void frmTablesAssign::fillRooms(qint64 preferredRoomID)
{
    const QSignalBlocker quiet(cboRooms);
    cboRooms->clear();
    // A preferred room that is not in the list falls back to the first one.
    int chosen = 0;
    const QList<SeatingChoice> rooms = store().rooms(m_currentPartyID);
    for (int i = 0; i < rooms.size(); ++i) {
        cboRooms->addItem(rooms[i].name, rooms[i].id);
        cboRooms->setItemData(i, rooms[i].name, Qt::ToolTipRole);
        if (rooms[i].id == preferredRoomID)
            chosen = i;
    }
    cboRooms->setCurrentIndex(rooms.isEmpty() ? -1 : chosen);
    fitHeaderList(cboRooms);
}

void frmTablesAssign::cboRooms_Click()
{
    const int index = cboRooms->currentIndex();
    if (index < 0) {
        m_currentRoomID = 0;
        return;
    }
    m_currentRoomID = cboRooms->itemData(index).toLongLong();
    if (m_currentPartyID != 0)
        LoadRoomTables(m_currentRoomID);
}

// ------------------------------------------------------- loading, writing back

void frmTablesAssign::WriteBackSeating()
{
    if (m_tables && m_guests) {
        // The party the records were loaded for, not m_currentPartyID: cboParties_Click has
        // already moved that one on to the new choice when this runs, and the old seating would be
        // stored under the wrong party.
        const qint64 partyID = m_loadedPartyID;
        ErrorTrap::Run([&] { CTables::WriteBack(*m_tables, *m_guests, partyID); });
    }
    // m_dragGuest points into m_guests, so it has to be cleared along with the records; a drag
    // still pending would otherwise end on a guest that no longer exists.
    m_dragGuest = nullptr;
    m_dragNode.clear();
    m_dragging = false;
    // Both pointers are null after this, so a second call stores nothing. DeleteRoom relies on
    // that: it writes back itself, and the load of the next room calls this again.
    m_guests.reset();
    m_tables.reset();
}

void frmTablesAssign::ShowNoSeating()
{
    vsfTables->clearRows();
    tvwGuests[0]->clearNodes();
    tvwGuests[1]->clearNodes();
    {
        const QSignalBlocker quiet(cboHighlight);
        cboHighlight->clear();
    }
    txtNumGuests->setText(QStringLiteral("0"));
    // With the rows gone, the totals come out as 0 without being set one by one.
    UpdateTableTotals();
    fitTablesGrid();
}

bool frmTablesAssign::LoadPartyTables(qint64 PartyID)
{
    const Screen::BusyScope busy;
    m_currentPartyID = PartyID;
    // Has to run before the next line replaces m_loadedPartyID, under which the old seating is
    // stored.
    WriteBackSeating();
    m_loadedPartyID = PartyID;
    m_loadedRoomID = 0;
    m_guests = std::make_unique<CGuests>();
    m_guests->Load(PartyID);
    txtNumGuests->setText(QString::number(m_guests->Count()));
    m_tables = std::make_unique<CTables>();
    m_tables->Load(PartyID);
    if (m_tables->Count() == 0) {
        // A party without a single table is moved to room layouts. The true result makes
        // cboParties_Click drop the records just loaded and choose the party again.
        store().switchToRoomLayout(PartyID);
        return true;
    }
    // The order of these four calls matters. PlaceGuests looks for the seat nodes that FillTrees
    // makes and turns the trees' repainting back on, and FinishLoad counts the seats and guests
    // that PlaceGuests has settled.
    FillGrid();
    FillTrees();
    PlaceGuests();
    FinishLoad();
    return false;
}

void frmTablesAssign::LoadRoomTables(qint64 RoomID)
{
    const Screen::BusyScope busy;
    m_currentRoomID = RoomID;
    // Stores what the page held before, under the ids it was loaded with; the two assignments
    // after it then describe the new content.
    WriteBackSeating();
    m_loadedRoomID = RoomID;
    m_loadedPartyID = m_currentPartyID;
    m_guests = std::make_unique<CGuests>();
    m_guests->LoadRoom(m_currentPartyID, RoomID);
    txtNumGuests->setText(QString::number(m_guests->Count()));
    m_tables = std::make_unique<CTables>();
    // The tables come back in the order asked for, and both the grid and the seated tree are
    // filled by walking them, so the two agree.
    m_tables->LoadRoom(RoomID, m_sortBy, m_sortByDir);
    FillGrid();
    FillTrees();
    PlaceGuests();
    FinishLoad();
}

void frmTablesAssign::FillGrid()
{
    controls::Grid &g = *vsfTables;
    g.beginRefresh();
    g.clearRows();
    // The column of empty seats is left out here. Its values are known only after PlaceGuests, and
    // UpdateSeatsAvailable fills them in.
    m_tables->forEach([&](const CTable &table) {
        const int row = g.addRow();
        g.setText(row, ColItemNumber, QString::number(table.ItemNumber));
        g.setText(row, ColTableName, table.TableName);
        g.setText(row, ColNumSeats, QString::number(table.NumSeats));
        g.setText(row, ColTableID, QString::number(table.TableID));
    });
    g.endRefresh();
}

// A seat shows its number and a colon, a chair its number, a colon and a
// blank; the guest seated there follows.
QString frmTablesAssign::seatText(const ::Seat &seat, const QString &guestName) const
{
    if (m_roomMode)
        return QString::number(seat.ChairNumber) + QStringLiteral(": ") + guestName;
    // Seat 7 of a built-in table reads "07:" followed by the name, while a chair numbered 7 reads
    // "7: " and the name. For built-in tables ChairID holds the seat's number within the table,
    // not a database id.
    return twoDigits(seat.ChairID) + u':' + guestName;
}

QString frmTablesAssign::leftSeatText(const ::Seat &seat) const
{
    // A chair that has just been left reads "7:", without the blank that seatText puts after the
    // colon.
    return m_roomMode ? QString::number(seat.ChairNumber) + u':' : seatText(seat);
}

void frmTablesAssign::addSeatNode(const QString &tableKey, const QString &seatKey, const ::Seat &seat)
{
    tvwGuests[1]->addNode(tableKey, seatKey, seatText(seat), int(SeatPicture));
}

void frmTablesAssign::FillTrees()
{
    controls::KeyedTree &unseated = *tvwGuests[0];
    controls::KeyedTree &seated = *tvwGuests[1];
    // Repainting stays off from here to the end of PlaceGuests, so that half-filled trees do not
    // show. A caller of FillTrees therefore has to call PlaceGuests afterwards.
    unseated.setUpdatesEnabled(false);
    seated.setUpdatesEnabled(false);
    unseated.clearNodes();
    seated.clearNodes();
    // These captions are provisional; UpdateTreeCaptions replaces them with ones that carry the
    // counts.
    unseated.addNode({}, Root, QStringLiteral("UnSeated Guests"));
    seated.addNode({}, Root, QStringLiteral("Seated Guests"));
    unseated.setSortedChildren(Root, true);
    // Built-in tables go by name; a room's keep the order of the grid.
    seated.setSortedChildren(Root, !m_roomMode);
    m_tables->forEach([&](CTable &table) {
        const QString key = tableKey(table.TableID);
        seated.addNode(Root, key, table.TableName, int(TablePicture));
        ::Seats &seats = table.Seats();
        // Positions in the collection start at 1, not 0, and KeyAt and Item use the same position
        // for the same seat.
        for (int position = 1; position <= seats.Count(); ++position)
            addSeatNode(key, seats.KeyAt(position), seats.Item(position));
        seated.expandNode(key);
    });
    seated.expandNode(Root);
    unseated.expandNode(Root);
}

void frmTablesAssign::addUnseatedNode(const CGuest &guest, bool scrollIntoView)
{
    controls::KeyedTree &unseated = *tvwGuests[0];
    const QString family = familyKey(guest.GroupID);
    // The family's node is made along with its first unseated guest, and removeUnseatedNode takes
    // it away with the last one. A family node without guests would otherwise remain.
    if (!unseated.hasNode(family))
        unseated.addNode(Root, family, guest.GroupName, int(FamilyPicture));
    const QString key = CGuests::GuestKey(guest.GuestID);
    if (!unseated.hasNode(key))
        unseated.addNode(family, key, guest.GuestName, int(GuestPicture));
    // A single guest sent back is scrolled into view. Callers that may add many guests only open
    // the family, so that the tree does not jump from one to the next.
    if (scrollIntoView)
        unseated.ensureVisible(key);
    else
        unseated.expandNode(family);
}

void frmTablesAssign::removeUnseatedNode(const CGuest &guest)
{
    controls::KeyedTree &unseated = *tvwGuests[0];
    const QString key = CGuests::GuestKey(guest.GuestID);
    if (!unseated.hasNode(key))
        return;
    // The family is looked up while the guest's node still exists; once the node is gone its
    // parent can no longer be found.
    const QString family = unseated.parentKey(key);
    unseated.removeNode(key);
    if (!family.isEmpty() && family != Root && unseated.childKeys(family).isEmpty())
        unseated.removeNode(family);
}

void frmTablesAssign::PlaceGuests()
{
    controls::KeyedTree &seated = *tvwGuests[1];
    m_guests->forEach([&](CGuest &guest) {
        bool placed = false;
        // A guest counts as seated only with both a table and a seat.
        if (guest.TableID != 0 && guest.Seat() != 0) {
            const QString table = tableKey(guest.TableID);
            // Seat() means two things: with room layouts it is the chair's id, enough for a key by
            // itself; with built-in tables it is a number that needs the table to be unique.
            const QString seat = m_roomMode ? ::Seats::ChairKey(guest.Seat()) : CTables::SeatKey(guest.TableID, guest.Seat());
            // The seat must still be one of this table's.
            if (seated.hasNode(seat) && seated.parentKey(seat) == table) {
                ::Seat &record = seatRecord(table, seat);
                seated.setNodeText(seat, seatText(record, guest.GuestName));
                record.GuestID = guest.GuestID;
                placed = true;
            } else {
                // The table is gone or has fewer seats now.
                guest.TableID = 0;
                guest.setSeat(0);
            }
        }
        if (!placed) {
            addUnseatedNode(guest, false);
            // Applies to built-in tables only: a guest recorded with a seat but no table loses the
            // seat too, so that Seat() is 0 for each guest listed as unseated.
            if (!m_roomMode)
                guest.setSeat(0);
        }
    });
    // Ends the pause in repainting that FillTrees began.
    tvwGuests[0]->setUpdatesEnabled(true);
    seated.setUpdatesEnabled(true);
}

void frmTablesAssign::FillHighlightList()
{
    const QSignalBlocker quiet(cboHighlight);
    cboHighlight->clear();
    for (const SeatingChoice &category : store().attendingCategories(m_currentPartyID))
        cboHighlight->addItem(category.name, category.id);
    // The -1 is what cboHighlight_Click takes as off. As the last entry it is also the one
    // selected below, so each load starts without a highlight.
    cboHighlight->addItem(QStringLiteral("Highlight Off"), -1);
    cboHighlight->setCurrentIndex(cboHighlight->count() - 1);
}

void frmTablesAssign::FinishLoad()
{
    FillHighlightList();
    cboHighlight_Click();
    UpdateSeatsAvailable();
    UpdateTreeCaptions();
    // The number column is hidden for built-in tables, so the current cell goes to the name column
    // there.
    if (vsfTables->rowCount() > 0)
        vsfTables->setCurrentCell(0, vsfTables->colIndex(m_roomMode ? ColItemNumber : ColTableName));
    PaintSeatsAvailable();
}

// ------------------------------------------------- captions, highlight, totals

void frmTablesAssign::UpdateTreeCaptions()
{
    controls::KeyedTree &unseated = *tvwGuests[0];
    controls::KeyedTree &seated = *tvwGuests[1];
    // ShowNoSeating clears both trees, and then there is no root to carry a caption.
    if (!unseated.hasNode(Root) || !seated.hasNode(Root))
        return;
    int count = 0;
    for (const QString &family : unseated.childKeys(Root))
        count += int(unseated.childKeys(family).size());
    // The number seated is what remains of the guests loaded: with 80 loaded and 12 in the
    // unseated tree the captions show 12 and 68. txtNumGuests therefore has to be set before this
    // runs, as both load methods do.
    const int loaded = txtNumGuests->text().toInt();
    unseated.setNodeText(Root, QStringLiteral("%1 (%2)").arg(unseatedCaption()).arg(count));
    seated.setNodeText(Root, QStringLiteral("%1 (%2)").arg(seatedCaption()).arg(loaded - count));
}

void frmTablesAssign::cboHighlight_Click()
{
    const int index = cboHighlight->currentIndex();
    // "Highlight Off" carries -1, and an empty list has index -1; both lead to clearing only.
    if (index >= 0 && cboHighlight->itemData(index).toLongLong() > 0)
        HighlightCategory(cboHighlight->itemText(index), false);
    else
        HighlightCategory(QString(), true);
}

void frmTablesAssign::HighlightCategory(const QString &Category, bool ClearOnly)
{
    for (controls::KeyedTree *tree : tvwGuests) {
        if (!tree->hasNode(Root))
            continue;
        for (const QString &parent : tree->childKeys(Root)) {
            // Bold is taken from both levels of both trees before any is set, because guests may
            // have moved since the last call and their former seats would stay bold.
            tree->setBold(parent, false);
            for (const QString &child : tree->childKeys(parent))
                tree->setBold(child, false);
        }
    }
    if (ClearOnly || !m_guests)
        return;
    const auto bold = [](controls::KeyedTree *tree, const QString &key) {
        if (tree->hasNode(key))
            tree->setBold(key, true);
    };
    m_guests->forEach([&](const CGuest &guest) {
        if (guest.Category != Category)
            return;
        // Guests without a seat are marked in the unseated tree, the others in the seated one. The
        // family or table above is marked as well, so a match can be seen while its branch is
        // closed.
        if (guest.Seat() == 0) {
            const QString key = CGuests::GuestKey(guest.GuestID);
            bold(tvwGuests[0], key);
            if (tvwGuests[0]->hasNode(key))
                bold(tvwGuests[0], tvwGuests[0]->parentKey(key));
        } else {
            bold(tvwGuests[1], tableKey(guest.TableID));
            bold(tvwGuests[1], m_roomMode ? ::Seats::ChairKey(guest.Seat()) : CTables::SeatKey(guest.TableID, guest.Seat()));
        }
    });
}

void frmTablesAssign::UpdateSeatsAvailable()
{
    controls::Grid &g = *vsfTables;
    for (int row = 0; row < g.rowCount(); ++row) {
        // GuestID 0 marks a free seat, so the seat records have to be up to date before this is
        // called. A row whose table cannot be found shows 0.
        int free = 0;
        if (m_tables)
            if (CTable *table = m_tables->Item(rowTableKey(row)))
                table->Seats().forEach([&](const ::Seat &seat) { free += seat.GuestID == 0 ? 1 : 0; });
        g.setText(row, ColSeatsAvailable, QString::number(free));
    }
    UpdateTableTotals();
    fitTablesGrid();
}

int frmTablesAssign::widthForNames(const controls::KeyedTree &tree)
{
    constexpr int NameLength = 40;
    const QAbstractItemModel *model = tree.model();
    const QFontMetrics metrics = tree.fontMetrics();
    int widest = 0;
    const std::function<void(const QModelIndex &, int)> visit = [&](const QModelIndex &parent, int depth) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const QString text = index.data(Qt::DisplayRole).toString();
            // A seat's number and colon ("07:", "7: ") stand before the name.
            qsizetype keep = NameLength;
            // "07:Ann" has its colon at index 2 and "7: Ann" at index 1 with a blank after it; in
            // both cases three characters are added and 43 are kept. A colon beyond index 3 is
            // taken as part of a name.
            if (const qsizetype colon = text.indexOf(u':'); colon >= 0 && colon <= 3)
                keep += colon + 1 + (colon + 1 < text.size() && text[colon + 1] == u' ' ? 1 : 0);
            // The row's whole width is its indentation, with one step more when the tree decorates
            // its top level, plus what the delegate asks for the text and picture.
            int width = (depth + (tree.rootIsDecorated() ? 1 : 0)) * tree.indentation() + tree.sizeHintForIndex(index).width();
            // Instead of measuring a shortened text, the width of the characters beyond the limit
            // is taken off the full width. A row within the limit counts in full.
            if (text.size() > keep)
                width -= metrics.horizontalAdvance(text.mid(keep));
            widest = std::max(widest, width);
            // Rows inside a closed branch are not shown and need no width, so they are passed over
            // together with all that lies below them.
            if (tree.isExpanded(index))
                visit(index, depth + 1);
        }
    };
    visit(QModelIndex(), 0);
    const int bar = tree.verticalScrollBar()->isVisibleTo(&tree) ? tree.verticalScrollBar()->sizeHint().width() : 0;
    return widest + 2 * tree.frameWidth() + bar;
}

void frmTablesAssign::fitTablesGrid()
{
    controls::Grid &g = *vsfTables;
    // Numbers and counts as wide as their widest value and caption.
    for (const QString &key : {ColItemNumber, ColNumSeats, ColSeatsAvailable}) {
        const int col = g.colIndex(key);
        g.setColumnWidth(col, std::max(g.captionWidth(col), g.contentWidth(col)));
    }
    // The names take what the counts leave them, at least their caption and
    // ten characters; a name cut shows whole in its tip.
    const int name = g.colIndex(ColTableName);
    const int caption = g.captionWidth(name);
    const int names = std::max(caption, g.contentWidth(name));
    // With a caption of 70 pixels, a longest name of 200 and characters of 7, ten characters plus
    // 8 make 78, and 78 is the least. If the longest name needs only 60, the caption decides and
    // the least is 70.
    const int least = std::max(caption, std::min(names, 10 * g.fontMetrics().averageCharWidth() + 8));
    g.setFillColumn(name, least, false);
    const QMargins frame = vseTableSummary->contentsMargins() + vseTableSummary->layout()->contentsMargins();
    // What the panel needs for everything except the names: the other columns, the extras that
    // widthForColumns counts, and the frame and margins of the group box.
    int others = g.widthForColumns() - g.columnWidth(name) + frame.left() + frame.right();
    // The scroll bar for the rows counts while it shows (the page's height
    // decides that: the page refits as it is resized).
    if (!g.verticalScrollBar()->isVisibleTo(&g))
        others -= g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
    // These two limits reach TreesFirstLayout as the panel's least and greatest width. The
    // greatest is compared with the new minimum because m_panelLeast may be more than the columns
    // need, and a maximum below the minimum would contradict it.
    m_tablesPanel->setMinimumWidth(std::max(m_panelLeast, others + least));
    m_tablesPanel->setMaximumWidth(std::max(m_tablesPanel->minimumWidth(), others + names));
    // No wider than its columns whole: a panel wider than that keeps the
    // room beside the grid, not in it.
    g.setMaximumWidth(others - frame.left() - frame.right() + names);
}

void frmTablesAssign::UpdateTableTotals()
{
    const controls::Grid &g = *vsfTables;
    qint64 seats = 0, available = 0;
    for (int row = 0; row < g.rowCount(); ++row) {
        // The sums are read from the grid's cells, not from the tables, so the cells for empty
        // seats must be written first; UpdateSeatsAvailable does both in that order.
        seats += g.text(row, ColNumSeats).toLongLong();
        available += g.text(row, ColSeatsAvailable).toLongLong();
    }
    txtNumTables->setText(QString::number(g.rowCount()));
    txtNumSeats->setText(QString::number(seats));
    txtNumAvailableSeats->setText(QString::number(available));
}

void frmTablesAssign::PaintSeatsAvailable()
{
    const int col = vsfTables->colIndex(ColSeatsAvailable);
    const QPalette palette = vsfTables->palette();
    // The colours are set cell by cell, so rows added later need another call; AddPartyTable makes
    // one.
    for (int row = 0; row < vsfTables->rowCount(); ++row) {
        vsfTables->setCellBackColor(row, col, palette.color(QPalette::Button));
        vsfTables->setCellForeColor(row, col, palette.color(QPalette::ButtonText));
    }
}

void frmTablesAssign::RemoveGridRow()
{
    controls::Grid &g = *vsfTables;
    const int row = g.currentRow();
    const int rows = g.rowCount();
    if (row < 0)
        return;
    // Column, row and row count are taken before the row goes. Without a current column the first
    // one is used.
    const int col = std::max(g.currentColumn(), 0);
    g.removeRow(row);
    if (rows <= 1)
        return;
    // With five rows, removing row 0 selects the new row 0, removing row 4 selects row 3, and
    // removing row 2 selects row 1.
    if (row == 0)
        g.setCurrentCell(0, col);
    else if (row == rows - 1)
        g.setCurrentCell(rows - 2, col);
    else
        g.setCurrentCell(row - 1, col);
}

// -------------------------------------------------------------- drag and drop

::Seat &frmTablesAssign::seatRecord(const QString &tableKey, const QString &seatKey) const
{
    // The tables' Item gives null for an unknown key, and that is turned into an error here, so
    // that the callers can work with a reference. tree_DragDrop catches it and ends the drag.
    CTable *table = m_tables->Item(tableKey);
    if (!table)
        throw ado::Error(seating::CollectionError::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    return table->Seats().Item(seatKey);
}

QString frmTablesAssign::tableKeyOfSeat(const QString &seatKey) const
{
    // A built-in seat's key begins with its table's key: "TBL03SET07" gives "TBL03". A chair's
    // key, such as "SET15", does not name its table, so the tree is asked for the parent node.
    return m_roomMode ? tvwGuests[1]->parentKey(seatKey) : seatKey.left(5);
}

QString frmTablesAssign::firstFreeSeat(CTable &table) const
{
    ::Seats &seats = table.Seats();
    // The seats are tried in the order they were added. An empty result means that the table is
    // full or has no seats.
    for (int position = 1; position <= seats.Count(); ++position)
        if (seats.Item(position).GuestID == 0)
            return seats.KeyAt(position);
    return {};
}

void frmTablesAssign::forgetDrag()
{
    // m_dragSourceIndex is left alone, because the next press sets it again and it is read only
    // while a drag is under way.
    m_dragNode.clear();
    m_dragGuest = nullptr;
    m_dragging = false;
}

void frmTablesAssign::tree_MouseDown(int Index, Qt::MouseButton, const QPoint &pos)
{
    m_dragNode = tvwGuests[size_t(Index)]->nodeAt(pos);
    m_dragSourceIndex = Index;
}

void frmTablesAssign::tree_DragStarting(int Index, const QString &key, bool &cancel)
{
    // Refusal is the starting point: each early return leaves the drag cancelled, and only the end
    // of the method allows it.
    cancel = true;
    if (!m_guests || !m_tables || key != m_dragNode || key == Root) {
        forgetDrag();
        return;
    }
    if (Index == 0) {
        // A dragged family leaves m_dragGuest null. dropOn recognises it by the "GRP" at the start
        // of m_dragNode and takes the branch that does not use the pointer.
        if (key.startsWith(QLatin1String("GST")))
            m_dragGuest = &m_guests->Item(key);
        else if (!key.startsWith(QLatin1String("GRP"))) {
            forgetDrag();
            return;
        }
    } else {
        // A built-in table's key has five characters, like "TBL03", and a seat's key is longer.
        // With room layouts the prefix decides.
        const bool seatNode = m_roomMode ? key.startsWith(QLatin1String("SET")) : key.size() > 5;
        const QString table = seatNode ? tableKeyOfSeat(key) : QString();
        qint64 guestID = 0;
        if (seatNode && m_tables->Contains(table) && m_tables->Item(table)->Seats().Contains(key))
            guestID = seatRecord(table, key).GuestID;
        // Table nodes and empty seats arrive here with guestID 0 and cannot be dragged. A guest
        // who is not among those loaded is refused too, so the lookup below finds its entry.
        if (guestID == 0 || !m_guests->Contains(CGuests::GuestKey(guestID))) {
            forgetDrag();
            return;
        }
        m_dragGuest = &m_guests->Item(CGuests::GuestKey(guestID));
    }
    cancel = false;
    m_dragging = true;
    m_dragSourceIndex = Index;
}

void frmTablesAssign::tree_DragDrop(int Index, controls::KeyedTree *source, const QString &targetKey)
{
    if (!m_dragging)
        return;
    const Screen::BusyScope busy;
    // The tree that the drag came from is taken from the drop itself, and dropOn chooses between
    // seating, moving and sending back by it.
    const int sourceIndex = source == tvwGuests[1] ? 1 : 0;
    m_dragSourceIndex = sourceIndex;
    try {
        dropOn(Index, targetKey);
    } catch (const ado::Error &e) {
        // The drag is forgotten before any message appears, so that no guest pointer is left over
        // for a later drop.
        forgetDrag();
        if (msgbox::ShowRefusal(e))
            return;
        MsgBox(QStringLiteral("An Error has occurred: \nError Number: %1\nError Description: %2").arg(e.number()).arg(e.description()),
               vbOKOnly, appinfo::ApplicationTitle());
    } catch (const std::exception &e) {
        forgetDrag();
        MsgBox(QStringLiteral("An Error has occurred: \nError Number: %1\nError Description: %2")
                   .arg(ado::ErrorNumber::General)
                   .arg(QString::fromLocal8Bit(e.what())),
               vbOKOnly, appinfo::ApplicationTitle());
    }
}

void frmTablesAssign::dropOn(int Index, const QString &targetKey)
{
    controls::KeyedTree &target = *tvwGuests[size_t(Index)];
    // No node under the mouse: the drag ends and nothing is changed.
    if (targetKey.isEmpty()) {
        target.setDropHighlight({});
        forgetDrag();
        return;
    }
    if (Index == 0) {
        target.setDropHighlight({});
        // Dropped within the unseated tree, the node is only selected again; families cannot be
        // changed by dragging.
        if (m_dragSourceIndex == 0) {
            tvwGuests[0]->selectNode(m_dragNode);
            forgetDrag();
            return;
        }
        // Any node of the unseated tree will do as a target, since the guest returns to its own
        // family wherever it was dropped.
        sendBack();
        return;
    }
    if (targetKey == Root) {
        forgetDrag();
        MsgBox(QStringLiteral("You can not seat a guest here!"), vbOKOnly, appinfo::ApplicationTitle());
        return;
    }
    // A seat or chair node, or a table node.
    const bool onSeat = m_roomMode ? targetKey.startsWith(QLatin1String("SET")) : targetKey.size() > 5;
    const QString table = onSeat ? tableKeyOfSeat(targetKey) : targetKey;
    const QString seat = onSeat ? targetKey : QString();
    // A seat dragged from the seated tree is moved or swapped. A family gets only the table, even
    // when dropped on one seat, because it fills the free seats from the first one on.
    if (m_dragSourceIndex == 1)
        moveSeated(table, seat);
    else if (m_dragNode.startsWith(QLatin1String("GRP")))
        seatFamily(table);
    else
        seatGuest(table, seat);
}

void frmTablesAssign::sendBack()
{
    // The pointer is set here, because a drag out of the seated tree is allowed only once its
    // guest has been found.
    CGuest &guest = *m_dragGuest;
    // The former seat's record is looked up before anything changes, so if that throws the guest
    // is still seated as before.
    const QString formerSeat = m_dragNode;
    ::Seat &record = seatRecord(tableKeyOfSeat(formerSeat), formerSeat);
    // Room layout: the chair is cleared at once, before anything shows it.
    guest.setSeat(0);
    guest.TableID = 0;
    record.GuestID = 0;
    addUnseatedNode(guest, true);
    tvwGuests[1]->setNodeText(formerSeat, leftSeatText(record));
    finishDrop();
}

void frmTablesAssign::moveSeated(const QString &tableKey, const QString &seatKey)
{
    CTable *table = m_tables->Item(tableKey);
    QString targetSeat = seatKey;
    // Dropped on the table itself, the guest takes its first free seat. This may be another seat
    // at the table the guest already has.
    if (targetSeat.isEmpty() && table)
        targetSeat = firstFreeSeat(*table);
    if (!table || targetSeat.isEmpty()) {
        forgetDrag();
        MsgBox(NoSeatsText, vbExclamation, appinfo::ProductName());
        return;
    }
    const QString formerSeat = m_dragNode;
    // Dropped on its own seat, the guest stays. Without this test the code below would take the
    // guest for the other party of a swap with itself.
    if (targetSeat == formerSeat) {
        finishDrop();
        return;
    }
    CGuest &guest = *m_dragGuest;
    ::Seat &former = seatRecord(tableKeyOfSeat(formerSeat), formerSeat);
    ::Seat &target = table->Seats().Item(targetSeat);
    // Read before the swap, so that the other guest gets the table this one came from. The line
    // after it also looks the other guest up before anything is changed.
    const qint64 formerTableID = guest.TableID;
    CGuest *other = target.GuestID != 0 ? &m_guests->Item(CGuests::GuestKey(target.GuestID)) : nullptr;

    // The stored seating changes first (a swap as one unit), then what shows.
    if (other) {
        // With guest A on seat 3 dropped on guest B at seat 7, B goes to seat 3 and A to seat 7.
        // The call deals with the guests' seats; the TableID of each and the GuestID of both seat
        // records are brought into line by the lines that follow.
        CGuest::SwapSeats(guest, *other);
        other->TableID = formerTableID;
        former.GuestID = other->GuestID;
        tvwGuests[1]->setNodeText(formerSeat, seatText(former, other->GuestName));
    } else {
        // Only one guest is involved, so it simply takes the free seat and the former one is
        // emptied.
        guest.setSeat(target.ChairID);
        former.GuestID = 0;
        tvwGuests[1]->setNodeText(formerSeat, leftSeatText(former));
    }
    guest.TableID = table->TableID;
    target.GuestID = guest.GuestID;
    tvwGuests[1]->setNodeText(targetSeat, seatText(target, guest.GuestName));
    finishDrop();
}

void frmTablesAssign::seatFamily(const QString &tableKey)
{
    // "GRP12" gives 12, the reverse of familyKey.
    const qint64 groupID = m_dragNode.mid(3).toLongLong();
    CTable *table = m_tables->Item(tableKey);
    // The members are gathered before anyone is seated, so that the test for guests without a seat
    // is not affected by the seating itself. Members who already sit somewhere stay there.
    QList<CGuest *> members;
    m_guests->forEach([&](CGuest &guest) {
        if (guest.GroupID == groupID && guest.Seat() == 0)
            members.append(&guest);
    });
    for (CGuest *guest : members) {
        // Looked for again for each guest, because the one before has just taken a seat. With four
        // members and three free seats, three are seated and the fourth brings up the message.
        const QString seatKey = table ? firstFreeSeat(*table) : QString();
        if (seatKey.isEmpty()) {
            // Those seated keep their seats and have left the unseated tree.
            finishDrop();
            MsgBox(NoSeatsText, vbExclamation, appinfo::ProductName());
            return;
        }
        ::Seat &seat = table->Seats().Item(seatKey);
        guest->setSeat(seat.ChairID);
        guest->TableID = table->TableID;
        seat.GuestID = guest->GuestID;
        tvwGuests[1]->setNodeText(seatKey, seatText(seat, guest->GuestName));
        removeUnseatedNode(*guest);
    }
    tvwGuests[1]->setDropHighlight({});
    // As a rule removeUnseatedNode has already taken the family away with its last guest; this
    // removes a node that is still there.
    if (tvwGuests[0]->hasNode(familyKey(groupID)))
        tvwGuests[0]->removeNode(familyKey(groupID));
    finishDrop();
}

void frmTablesAssign::seatGuest(const QString &tableKey, const QString &seatKey)
{
    CTable *table = m_tables->Item(tableKey);
    QString chosen = seatKey;
    if (chosen.isEmpty() || !table) {
        // The drop was on the table node, so the first free seat is used. An unknown table is
        // answered with the same message as a full one.
        if (table)
            chosen = firstFreeSeat(*table);
        if (chosen.isEmpty() || !table) {
            forgetDrag();
            MsgBox(NoSeatsText, vbExclamation, appinfo::ProductName());
            return;
        }
    } else if (table->Seats().Item(chosen).GuestID != 0) {
        // An unseated guest has no seat to give in exchange, so an occupied seat is refused here,
        // where moveSeated would swap the two.
        forgetDrag();
        MsgBox(QStringLiteral("This seat is already taken!"), vbOKOnly, appinfo::ApplicationTitle());
        return;
    }
    CGuest &guest = *m_dragGuest;
    ::Seat &seat = table->Seats().Item(chosen);
    guest.TableID = table->TableID;
    guest.setSeat(seat.ChairID);
    seat.GuestID = guest.GuestID;
    tvwGuests[1]->setNodeText(chosen, seatText(seat, guest.GuestName));
    // Runs after the guest has a seat; the family's node goes with it if this was the last member
    // without one.
    removeUnseatedNode(guest);
    tvwGuests[1]->setDropHighlight({});
    finishDrop();
}

void frmTablesAssign::finishDrop()
{
    forgetDrag();
    // The seat records must be complete by now, since the counts come from them; the captions come
    // from the unseated tree.
    UpdateSeatsAvailable();
    UpdateTreeCaptions();
    // Applied again because bold belongs to nodes: the guest's new seat has to gain it and the
    // former one to lose it.
    cboHighlight_Click();
}

void frmTablesAssign::tree_NodeClick(int Index, QTreeWidgetItem *node)
{
    if (Index != 1 || !node)
        return;
    QString key = controls::KeyedTree::keyOf(node);
    if (key == Root || key.isEmpty())
        return;
    // A click on a seat stands for a click on its table, so the seat's parent is used.
    const QString parent = tvwGuests[1]->parentKey(key);
    if (parent != Root)
        key = parent;
    // The table's number follows the three letters of the key, so "TBL03" gives 3.
    const int row = rowOfTable(key.mid(3).toLongLong());
    // Keeps the current column if it lies at or beyond the name column; otherwise, and when there
    // is no current cell, the name column is used.
    if (row >= 0)
        vsfTables->setCurrentCell(row, std::max(vsfTables->currentColumn(), vsfTables->colIndex(ColTableName)));
    else
        vsfTables->clearSelection();
}

// ------------------------------------------------------------ the tables grid

QString frmTablesAssign::rowTableKey(int row) const
{
    return tableKey(vsfTables->text(row, ColTableID).toLongLong());
}

int frmTablesAssign::rowOfTable(qint64 TableID) const
{
    // Searched for each time, because sorting and deleting move the rows and a remembered position
    // would go stale.
    for (int row = 0; row < vsfTables->rowCount(); ++row)
        if (vsfTables->text(row, ColTableID).toLongLong() == TableID)
            return row;
    return -1;
}

void frmTablesAssign::vsfTables_AfterRowColChange(int newRow)
{
    // Only the user's moves in the grid follow in the tree; a row chosen
    // from the tree does not echo back.
    if (!m_gridFocus || newRow < 0 || newRow >= vsfTables->rowCount())
        return;
    const QString key = rowTableKey(newRow);
    if (tvwGuests[1]->hasNode(key))
        tvwGuests[1]->selectNode(key);
}

void frmTablesAssign::vsfTables_BeforeEdit(int row, int col, bool &cancel)
{
    const QString key = vsfTables->columnKey(col);
    // These columns are worked out or internal. Without loaded tables nothing can be edited at
    // all, since there would be no record to take the value.
    if (key.isEmpty() || key == ColSeatsAvailable || key == ColTableID || !m_tables)
        cancel = true;
    if (key == ColItemNumber && !m_roomMode)
        cancel = true;
}

void frmTablesAssign::vsfTables_ValidateEdit(int row, int col, const QString &text, bool &cancel)
{
    if (!m_tables)
        return;
    const QString key = rowTableKey(row);
    CTable *table = m_tables->Item(key);
    if (!table)
        return;
    const QString column = vsfTables->columnKey(col);
    if (column == ColItemNumber) {
        if (!m_roomMode)
            return;
        const std::optional<double> number = readNumber(text);
        // The limits are tested on the rounded value, which is the one stored: 2147483647.4 rounds
        // to the greatest qint32 and passes, 2147483647.6 rounds one higher and is refused.
        if (!number || roundHalfEven(*number) < std::numeric_limits<qint32>::min() ||
            roundHalfEven(*number) > std::numeric_limits<qint32>::max()) {
            MsgBox(QStringLiteral("The table number must be a numeric value"), vbExclamation, appinfo::ProductName());
            cancel = true;
            return;
        }
        table->ItemNumber = qint64(roundHalfEven(*number));
    } else if (column == ColTableName) {
        const QString name = text.trimmed();
        if (name.isEmpty()) {
            MsgBox(QStringLiteral("A table name can not be blank!"), vbExclamation, appinfo::ProductName());
            cancel = true;
            return;
        }
        // The record and the tree get the trimmed name here. The cell still holds what was typed
        // until vsfTables_AfterEdit writes it again.
        table->TableName = name;
        tvwGuests[1]->setNodeText(key, name);
    } else if (column == ColNumSeats) {
        if (text.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("The number of seats can not be blank!"), vbExclamation, appinfo::ProductName());
            cancel = true;
            return;
        }
        const std::optional<double> number = readNumber(text);
        // Negative values are refused before rounding, so "-0.4" does not slip through as 0.
        if (!number || *number < 0 || *number > 99.5) {
            MsgBox(QStringLiteral("The number of seats must be a numeric value"), vbExclamation, appinfo::ProductName());
            cancel = true;
            return;
        }
        // "5." gives 5, and ".5" rounds to 0, which takes all seats from the table and unseats its
        // guests.
        ErrorTrap::Run([&] { setSeatCount(*table, key, int(roundHalfEven(*number))); });
    }
}

void frmTablesAssign::vsfTables_AfterEdit(int row, int col)
{
    // The cell shows what the table now holds.
    if (m_tables)
        if (CTable *table = m_tables->Item(rowTableKey(row))) {
            // Typed as " Oak ", the name shows as "Oak", and a seat count of "5." shows as 5.
            const QString column = vsfTables->columnKey(col);
            if (column == ColItemNumber)
                vsfTables->setText(row, col, QString::number(table->ItemNumber));
            else if (column == ColTableName)
                vsfTables->setText(row, col, table->TableName);
            else if (column == ColNumSeats)
                vsfTables->setText(row, col, QString::number(table->NumSeats));
        }
    // Also needed after a change of name, because this call refits the column widths and the
    // panel.
    UpdateSeatsAvailable();
    UpdateTreeCaptions();
}

void frmTablesAssign::setSeatCount(CTable &table, const QString &key, int count)
{
    ::Seats &seats = table.Seats();
    controls::KeyedTree &seated = *tvwGuests[1];
    // Seats are taken from the end, so those that remain keep their numbers from 1 up: going from
    // 8 to 6 removes seat 8 and then seat 7.
    while (seats.Count() > count) {
        const int position = seats.Count();
        // A copy of the key, since the collection's own goes with the entry and the tree node is
        // removed by this key afterwards.
        const QString seatKey = seats.KeyAt(position);
        const qint64 guestID = seats.Item(position).GuestID;
        // The guest is unseated before the seat goes, so that no loaded guest refers to a seat
        // that no longer exists.
        if (guestID != 0)
            unseatGuestsAt({guestID});
        // Room layout: the chair row goes at once, with its side counter.
        seats.Remove(position, m_roomMode);
        if (seated.hasNode(seatKey))
            seated.removeNode(seatKey);
    }
    while (seats.Count() < count) {
        // The next number after those present. It serves as the seat's number in a built-in table
        // and as the number and label of a new chair in a room.
        const int n = seats.Count() + 1;
        if (m_roomMode) {
            // 0 asks AddExt to create the chair in the database. The variable then holds the new
            // id, from which the node's key is built.
            qint64 chairID = 0;
            ::Seat &chair = seats.AddExt(chairID, QStringLiteral("Chair %1").arg(n), n, 0, table.TableID);
            addSeatNode(key, ::Seats::ChairKey(chairID), chair);
        } else {
            ::Seat &seat = seats.Add(n, 0, CTables::SeatKey(table.TableID, n));
            addSeatNode(key, CTables::SeatKey(table.TableID, n), seat);
        }
    }
    // Set only after both loops, when the collection really has that many seats.
    table.NumSeats = seating::checkedSeatCount(count);
}

void frmTablesAssign::unseatGuestsAt(const QList<qint64> &guestIDs)
{
    for (qint64 guestID : guestIDs) {
        const QString key = CGuests::GuestKey(guestID);
        // An id that has no loaded guest is passed over.
        if (!m_guests->Contains(key))
            continue;
        CGuest &guest = m_guests->Item(key);
        guest.TableID = 0;
        // With the seat set to 0 the guest counts as unseated for seatFamily and the highlight.
        // The seat's own record is not touched, as the callers remove it.
        guest.setSeat(0);
        addUnseatedNode(guest, false);
    }
    tvwGuests[0]->setSortedChildren(Root, true);
}

QList<qint64> frmTablesAssign::guestsAt(CTable &table) const
{
    // The ids are copied into a list because DeleteCurrentTable needs them after the table and its
    // seats have gone.
    QList<qint64> guests;
    table.Seats().forEach([&](const ::Seat &seat) {
        if (seat.GuestID != 0)
            guests.append(seat.GuestID);
    });
    return guests;
}

void frmTablesAssign::vsfTables_BeforeSort(int col, bool &cancel)
{
    const QString key = vsfTables->columnKey(col);
    // Only these two columns can be sorted, and they are the two that vsfTables_AfterSort can turn
    // into a stored field.
    cancel = key != ColItemNumber && key != ColTableName;
}

void frmTablesAssign::vsfTables_AfterSort(int col, Qt::SortOrder order)
{
    // Built-in tables have no stored order: the grid's own reordering is all.
    if (!m_roomMode || m_currentRoomID == 0)
        return;
    ErrorTrap::Run([&] {
        const Screen::BusyScope busy;
        const QString key = vsfTables->columnKey(col);
        // The grid's name column and the stored field have different names, so one is translated
        // into the other. For the number both are the same.
        m_sortBy = key == ColTableName ? QStringLiteral("ObjectLabel") : ColItemNumber;
        m_sortByDir = order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC");
        // Loading again writes the seating back first and then reads the tables in the new order,
        // so that the seated tree follows the grid.
        LoadRoomTables(m_currentRoomID);
    });
}

// -------------------------------------------------------- adding and deleting

void frmTablesAssign::AddTable()
{
    ErrorTrap::Run([this] {
        if (m_roomMode)
            AddRoomOrTables();
        else
            AddPartyTable();
    });
}

void frmTablesAssign::AddPartyTable()
{
    if (!m_tables || m_currentPartyID == 0)
        return;
    // Finds the lowest number not in use: with tables 1, 2 and 4 the new one is 3. The limit of 99
    // keeps the number in the key to two digits, and tableKeyOfSeat relies on that when it cuts a
    // seat's key after five characters.
    qint64 n = 1;
    while (n <= 99 && m_tables->Contains(tableKey(n)))
        ++n;
    if (n > 99) {
        MsgBox(QStringLiteral("A party can have at most 99 tables."), vbExclamation, appinfo::ProductName());
        return;
    }
    const QString key = tableKey(n);
    const QString name = QStringLiteral("Table ") + twoDigits(n);
    CTable &table = m_tables->Add(n, m_tables->Count() + 1, name, 1, key);
    tvwGuests[1]->addNode(Root, key, name, int(TablePicture));
    ::Seats &seats = table.Seats();
    // The nodes are made from the seats the new table actually holds, not from an assumed count of
    // one.
    for (int position = 1; position <= seats.Count(); ++position)
        addSeatNode(key, seats.KeyAt(position), seats.Item(position));
    if (seats.Count() > 0)
        tvwGuests[1]->ensureVisible(seats.KeyAt(seats.Count()));

    // One row is added by hand, because FillGrid would clear and rebuild the whole grid.
    controls::Grid &g = *vsfTables;
    const int row = g.addRow();
    g.setText(row, ColTableName, name);
    g.setText(row, ColNumSeats, QStringLiteral("1"));
    // The id must be in the row before UpdateSeatsAvailable runs, which finds the row's table
    // through it.
    g.setText(row, ColTableID, QString::number(n));
    g.setCurrentCell(row, g.colIndex(ColTableName));
    UpdateSeatsAvailable();
    PaintSeatsAvailable();
}

void frmTablesAssign::AddRoomOrTables()
{
    if (m_currentPartyID == 0)
        return;
    // Without a room the name stays empty and the id 0, and the dialog then offers only a new
    // room.
    QString roomName = cboRooms->count() > 0 ? cboRooms->currentText() : QString();
    qint64 roomID = cboRooms->count() > 0 ? cboRooms->currentData().toLongLong() : 0;
    if (!frmRoomOrTables::Add(this, m_currentPartyID, roomName, roomID))
        return;
    // The id is either that of the new room or of the one already shown, so the list comes back to
    // the right entry. cboRooms_Click then stores the seating in memory and loads the room, new
    // tables included.
    fillRooms(roomID);
    if (cboRooms->count() > 0) {
        m_host.EnableTool(QStringLiteral("btnDelete"));
        cboRooms_Click();
    }
}

void frmTablesAssign::DeleteTable()
{
    ErrorTrap::Run([this] {
        // Built-in tables have no rooms to choose from, so the current table is deleted without
        // showing the dialog.
        if (!m_roomMode) {
            DeleteCurrentTable(false);
            return;
        }
        if (cboRooms->count() == 0)
            return;
        const int row = vsfTables->currentRow();
        // With no current row the name stays empty, which makes the dialog offer only the room.
        const QString tableName = row >= 0 ? vsfTables->text(row, ColTableName) : QString();
        switch (frmDelRoomOrTable::Delete(this, cboRooms->currentText(), tableName)) {
        case frmDelRoomOrTable::DeleteRoom: DeleteRoom(); break;
        case frmDelRoomOrTable::DeleteTable: DeleteCurrentTable(true); break;
        default: break;
        }
    });
}

void frmTablesAssign::DeleteCurrentTable(bool roomLayout)
{
    controls::Grid &g = *vsfTables;
    const int row = g.currentRow();
    if (!m_tables || row < 0 || row >= g.rowCount())
        return;
    // The key is taken from the row now, because the row is removed below and the key is still
    // needed for the tree.
    const QString key = rowTableKey(row);
    CTable *table = m_tables->Item(key);
    if (!table)
        return;
    const QList<qint64> seatedHere = guestsAt(*table);
    // The table's row goes first (room layout: with its chairs); should that
    // fail, nothing has changed.
    m_tables->Remove(key);
    // table must not be used from here on, since its entry has just been removed. The guests are
    // reached through the list of ids instead.
    unseatGuestsAt(seatedHere);
    RemoveGridRow();
    if (tvwGuests[1]->hasNode(key))
        tvwGuests[1]->removeNode(key);
    UpdateSeatsAvailable();
    UpdateTreeCaptions();
    PaintSeatsAvailable();
}

void frmTablesAssign::DeleteRoom()
{
    // Read first, because the list's entry is removed further down.
    const qint64 roomID = cboRooms->currentData().toLongLong();
    // The room's seating is stored and the room goes before the next room
    // is read, so that the guests who sat in it count as unseated there.
    WriteBackSeating();
    try {
        store().deleteRoom(roomID);
    } catch (...) {
        // The room stays; it shows again as stored.
        cboRooms_Click();
        // Passes the error on to the ErrorTrap in DeleteTable, after the page has been filled
        // again.
        throw;
    }
    {
        const QSignalBlocker quiet(cboRooms);
        cboRooms->removeItem(cboRooms->currentIndex());
    }
    if (cboRooms->count() == 0) {
        // With no room left DeleteTable would return at once, so the tool is turned off;
        // AddRoomOrTables turns it on again.
        m_host.DisableTool(QStringLiteral("btnDelete"));
        m_currentRoomID = 0;
        ShowNoSeating();
    } else {
        {
            const QSignalBlocker quiet(cboRooms);
            // The first remaining room is chosen explicitly, whatever entry the list moved to when
            // the deleted one was taken out.
            cboRooms->setCurrentIndex(0);
        }
        cboRooms_Click();
        m_host.EnableTool(QStringLiteral("btnDelete"));
    }
}
