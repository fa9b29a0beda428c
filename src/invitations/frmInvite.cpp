/*
 * Shows a party's guests as a grid of families and writes each change of invitation to the
 * database at once. Load opens the connection and the store, and must run before a party can be
 * shown; the store's listing then passes through FillInviteGrid into the cells, which carry
 * GuestIDs, and into m_invited, which holds each person's state. A toggle or a bulk command
 * changes m_invited and the pictures first, then hands whole families to the store, and a failed
 * write is answered by reading the listing again. m_changed gathers the families touched, so that
 * the party's names are made anew before another listing or Unload replaces them.
 */
#include "frmInvite.h"

#include "core/CDBConnection.h"
#include "domain/CNvFunctions.h"
#include "shell/ErrorTrap.h"
#include "controls/Grid.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "core/Screen.h"
#include "PartyCombo.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace {

// Column 0 is a narrow margin and column 1 the last name; members start at column 2 and children
// follow from column 4.
constexpr int FirstMemberColumn = 2;
constexpr int CompanionColumn = 3;
// Columns while the grid fills: a family shows at most 98 members.
constexpr int FillColumns = 100;
// Columns 0 to 3 stay even when no family has a companion or a child.
constexpr int MinimumColumns = 4;

// The picture of a member cell: a ticked box for an invited person, an empty
// one for the others, drawn in the style of the desktop.
QPixmap memberPicture(const QWidget *widget, bool invited)
{
    const int size = 16;
    QPixmap picture(size, size);
    // A new pixmap's content is undefined, and the style may paint only part of the square.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, size, size);
    option.state = QStyle::State_Enabled | (invited ? QStyle::State_On : QStyle::State_Off);
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
    return picture;
}

QString countText(int count)
{
    return QLocale().toString(count);
}

} // namespace

frmInvite::frmInvite(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmInvite"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Invite Guests"));
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Invite Guests to the:"), this);
    cboParty = partyCombo(lblHeader, 3210, 3180);

    lblShow = new QLabel(QStringLiteral("Show Guest Category:"), this);
    cboShow = new QComboBox(this);
    cboShow->setMinimumWidth(2835 / 15);
    lblShow->setBuddy(cboShow);
    lblStats[0] = new QLabel(QStringLiteral("# Invitations:"), this);
    lblStats[1] = new QLabel(QStringLiteral("# Invitees:"), this);
    // The reference to the pointer puts each new label into the array itself, not into a copy.
    for (QLabel *&value : lblStatValue) {
        value = new QLabel(QStringLiteral("0"), this);
        value->setMinimumWidth(60);
    }

    vsfInvite = new controls::Grid(this);
    PageWidgets::nameView(vsfInvite, windowTitle());
    vsfInvite->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfInvite->setColumnCount(MinimumColumns);
    vsfInvite->setColumnCaption(1, QStringLiteral("Last Name"));
    vsfInvite->setColumnCaption(2, QStringLiteral("Primary Guest"));
    vsfInvite->setColumnCaption(3, QStringLiteral("Accompanied By"));
    vsfInvite->setColumnWidth(0, 12);
    // Key presses reach the grid but mouse presses reach its viewport, so both need the filter.
    vsfInvite->installEventFilter(this);
    vsfInvite->viewport()->installEventFilter(this);
    m_invitedPicture = memberPicture(vsfInvite, true);
    m_notInvitedPicture = memberPicture(vsfInvite, false);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(lblShow);
    filterRow->addWidget(cboShow);
    filterRow->addSpacing(40);
    filterRow->addWidget(lblStats[0]);
    filterRow->addWidget(lblStatValue[0]);
    filterRow->addWidget(lblStats[1]);
    filterRow->addWidget(lblStatValue[1]);
    filterRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblHeader);
    layout->addLayout(filterRow);
    layout->addWidget(vsfInvite, 1);

    // The user's choices; choices made by the page call the handlers itself.
    connect(cboParty, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboParty_Click(); }); });
    connect(cboShow, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboShow_Click(); }); });
    setOperation(QStringLiteral("InviteAll"), [this](const QString &) { InviteAll(); });
    setOperation(QStringLiteral("UnInviteAll"), [this](const QString &) { UnInviteAll(); });
}

// Defined here because the header only declares CDBConnection, and its unique_ptr needs the
// complete type to delete it.
frmInvite::~frmInvite() = default;

void frmInvite::Load()
{
    const Screen::BusyScope busy;
    m_eventTypeID = m_host.EventTypeID();
    m_db = std::make_unique<CDBConnection>();
    // The store works on the connection of m_db, so it is made after it and Unload drops it first.
    m_store = std::make_unique<InvitationStore>(*m_db->DBConnection());

    {
        const QSignalBlocker quiet(cboParty);
        cboParty->clear();
        for (const PartyChoice &party : m_store->parties(m_eventID))
            cboParty->addItem(party.PartyName, party.PartyID);
        // Adding the first item to an empty combo box selects it; this undoes that until the party
        // is chosen below.
        cboParty->setCurrentIndex(-1);
    }
    if (cboParty->count() > 0) {
        // The host's party is looked up by name, case included; if it isn't found, the first party
        // is taken.
        const int chosen = cboParty->findText(m_host.CurrentParty(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        {
            const QSignalBlocker quiet(cboParty);
            cboParty->setCurrentIndex(chosen >= 0 ? chosen : 0);
        }
        // On the first load the filter list is still empty, so this only tells the host the party;
        // the grid is filled by cboShow_Click at the end.
        cboParty_Click();
    }

    {
        const QSignalBlocker quiet(cboShow);
        cboShow->clear();
        for (const GuestCategoryChoice &category : m_store->categories(m_eventTypeID))
            cboShow->addItem(category.Category, category.CategoryID);
        // These two codes share the item data with the CategoryIDs, so selectedFilter can return
        // either kind.
        cboShow->addItem(QStringLiteral("Guests With Roles"), GuestFilter::GuestsWithRoles);
        cboShow->addItem(QStringLiteral("All Guests"), GuestFilter::AllGuests);
        cboShow->setCurrentIndex(cboShow->count() - 1);
    }
    cboShow_Click();
    show();
}

void frmInvite::Unload()
{
    Page::Unload();
    // Without a connection the page was never loaded or is already unloaded, and there is nothing
    // to release.
    if (!m_db)
        return;
    // Under ErrorTrap, a failure it catches while the names are made doesn't stop the store and
    // the connection from being released.
    ErrorTrap::Run([this] { RefreshPartyNames(m_partyID); });
    m_store.reset();
    m_db.reset();
}

void frmInvite::cboParty_Click()
{
    if (cboParty->currentIndex() < 0)
        return;
    m_host.SetCurrentParty(cboParty->currentText());
    if (cboShow->currentIndex() >= 0)
        ChangeView(cboParty->currentData().toInt(), selectedFilter());
}

void frmInvite::cboShow_Click()
{
    if (cboParty->currentIndex() >= 0 && cboShow->currentIndex() >= 0)
        ChangeView(cboParty->currentData().toInt(), selectedFilter());
}

qint32 frmInvite::selectedFilter() const
{
    return cboShow->currentData().toInt();
}

void frmInvite::ChangeView(qint32 PartyID, qint32 filter)
{
    const Screen::BusyScope busy;
    // This must come before m_partyID takes the new party and before the fill empties m_changed.
    // It also runs when only the filter changes, since that fill would lose the record of changes
    // too.
    if (vsfInvite->rowCount() > 0 && m_partyID != 0)
        RefreshPartyNames(m_partyID);
    m_partyID = PartyID;
    FillInviteGrid(m_store->listing(m_eventID, PartyID, filter));
}

void frmInvite::refill()
{
    ErrorTrap::Run([this] { FillInviteGrid(m_store->listing(m_eventID, m_partyID, selectedFilter())); });
}

void frmInvite::FillInviteGrid(const QList<ListedGuest> &guests)
{
    controls::Grid &g = *vsfInvite;
    g.beginRefresh();
    g.clearRows();
    // The widest family isn't known until the whole listing has been walked, so the grid starts at
    // full width and is cut to lastColumn + 1 afterwards.
    g.setColumnCount(FillColumns);
    m_families = m_guests = 0;
    // Emptied by each fill, which is why ChangeView makes the names first and InviteAll keeps a
    // copy across its refill.
    m_changed.clear();
    m_invited.clear();
    m_invited.reserve(guests.size());

    int lastColumn = MinimumColumns - 1;
    int row = -1;
    int col = 0;
    bool familyInvited = false;
    for (qsizetype i = 0; i < guests.size(); ++i) {
        const ListedGuest &guest = guests[i];
        // A new row starts wherever the GroupID differs from the guest before, so the listing must
        // keep a family's members together; a split family would get two rows.
        if (i == 0 || guest.GroupID != guests[i - 1].GroupID) {
            row = g.addRow();
            g.setRowData(row, guest.GroupID);
            if (guest.Type == 0)
                g.setText(row, 1, guest.GLName);
            // Guests of types 0, 1, 2 land in columns 2, 3 and 4, while types 0, 2, 2 land in 2, 4
            // and 5 and leave column 3 blank.
            col = FirstMemberColumn;
            familyInvited = false;
        }
        // Column 3 belongs to the companion: a child moves on to column 4.
        if (col == CompanionColumn && guest.Type == 2)
            ++col;
        // Members beyond column 99 get no cell, no entry in m_invited and no place in the counts.
        if (col >= FillColumns)
            continue;
        g.setText(row, col, InviteeName(guest.GTitle, guest.GFName, guest.GLName, guest.GSuffix));
        g.setCellData(row, col, guest.GuestID);
        m_invited.insert(guest.GuestID, guest.Invited);
        g.setCellPicture(row, col, guest.Invited ? m_invitedPicture : m_notInvitedPicture);
        // A family counts once however many of its members are invited: rows with 2, 0 and 1
        // invited give 2 invitations and 3 invitees.
        if (guest.Invited) {
            ++m_guests;
            if (!familyInvited)
                ++m_families;
            familyInvited = true;
        }
        lastColumn = std::max(lastColumn, col);
        ++col;
    }

    g.setColumnCount(lastColumn + 1);
    for (int c = 0; c <= lastColumn; ++c) {
        if (c >= FirstMemberColumn)
            g.setColumnAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        g.setColumnCaption(c, c == 0 ? QString()
                              : c == 1 ? QStringLiteral("Last Name")
                              : c == 2 ? QStringLiteral("Primary Guest")
                              : c == 3 ? QStringLiteral("Accompanied By")
                                       : QStringLiteral("Child"));
    }
    g.setColumnWidth(0, 12);
    // Sorting after the fill is possible because the GroupID and GuestIDs are attached to rows and
    // cells; nothing later relies on the listing's order.
    if (g.rowCount() > 0) {
        QList<QPair<int, Qt::SortOrder>> keys;
        for (int c = 1; c <= lastColumn; ++c)
            keys.append({c, Qt::AscendingOrder});
        g.sortByColumns(keys);
    }
    g.endRefresh();
    // The names whole where the room allows, the primary guests' taking the
    // most of it where not; the last member's column takes what is left.
    g.setFillColumn(lastColumn, 0, false);
    QList<int> names;
    // Column 0 keeps its fixed width and the last column fills the rest, so neither is measured
    // here.
    for (int c = 1; c < lastColumn; ++c) {
        g.setColumnWidth(c, std::max(1, g.contentWidth(c)));
        names << c;
    }
    g.setSharedColumns(names, FirstMemberColumn);
    showCounts();
}

void frmInvite::recountRows()
{
    // The bulk commands change cells without touching the totals, so both are counted afresh from
    // the grid.
    m_families = m_guests = 0;
    for (int row = 0; row < vsfInvite->rowCount(); ++row) {
        const int invited = invitedInRow(row);
        m_guests += invited;
        m_families += invited > 0 ? 1 : 0;
    }
    showCounts();
}

void frmInvite::showCounts()
{
    lblStatValue[0]->setText(countText(m_families));
    lblStatValue[1]->setText(countText(m_guests));
}

qint64 frmInvite::familyOf(int row) const
{
    return vsfInvite->rowId(row);
}

bool frmInvite::isMember(int row, int col) const
{
    // The range test also turns away a current cell of -1, and blank cells, such as a skipped
    // companion column, are no members.
    return row >= 0 && row < vsfInvite->rowCount() && col >= FirstMemberColumn && col < vsfInvite->columnCount() &&
           !vsfInvite->text(row, col).trimmed().isEmpty();
}

bool frmInvite::isInvited(int row, int col) const
{
    const QVariant id = vsfInvite->cellData(row, col);
    // Cells without a GuestID, and GuestIDs not in m_invited, count as not invited.
    return id.isValid() && m_invited.value(id.toLongLong());
}

void frmInvite::setInvited(int row, int col, bool invited)
{
    // Changes only the page's own state and picture; the caller stores the family and keeps the
    // totals right. The cell must hold a GuestID, so callers test isMember first.
    m_invited.insert(vsfInvite->cellData(row, col).toLongLong(), invited);
    vsfInvite->setCellPicture(row, col, invited ? m_invitedPicture : m_notInvitedPicture);
}

int frmInvite::invitedInRow(int row) const
{
    int invited = 0;
    for (int col = FirstMemberColumn; col < vsfInvite->columnCount(); ++col)
        if (isInvited(row, col))
            ++invited;
    return invited;
}

bool frmInvite::toggleMember(int row, int col)
{
    if (!isMember(row, col))
        return false;
    // Kept so that a declined question can put the totals back.
    const int families = m_families, guests = m_guests;
    const bool wasInvited = isInvited(row, col);
    setInvited(row, col, !wasInvited);
    if (wasInvited) {
        --m_guests;
        // The row already shows the new state: taking one of two invited members away leaves 1 and
        // the family still counts, taking the last leaves 0.
        if (invitedInRow(row) == 0)
            --m_families;
    } else {
        ++m_guests;
        // Exactly one invited now means this person is the family's first.
        if (invitedInRow(row) == 1)
            ++m_families;
    }
    showCounts();

    bool declined = false;
    // The new state had to be set beforehand, because SaveFamilyInvitations reads it from
    // m_invited. There are three outcomes: stored, declined by the user, or failed with an error.
    const bool stored = ErrorTrap::Run([&] { declined = SaveFamilyInvitations(row, false); });
    if (!stored) {
        // After an error the grid is filled from the database again, totals included. The result
        // is still true, since the cell was a member and the press or key is used up.
        refill();
        return true;
    }
    if (!declined) {
        m_changed.insert(familyOf(row));
    } else {
        // The user said no, so the cell returns to its former state and the family isn't marked as
        // changed.
        setInvited(row, col, wasInvited);
        m_families = families;
        m_guests = guests;
        showCounts();
    }
    return true;
}

bool frmInvite::SaveFamilyInvitations(int row, bool bulk)
{
    QList<MemberInvitation> members;
    // The family goes to the store whole, invited and not, rather than just the member that
    // changed. Cells are picked by GuestID, so a person whose name is blank is included too.
    for (int col = FirstMemberColumn; col < vsfInvite->columnCount(); ++col) {
        const QVariant id = vsfInvite->cellData(row, col);
        if (id.isValid())
            members.append({id.toLongLong(), m_invited.value(id.toLongLong())});
    }
    const QString lastName = vsfInvite->text(row, 1);
    // The store receives the question as a callback that gives true only for Yes. It holds
    // lastName by reference, so it must not be kept beyond this call.
    const bool saved = m_store->saveFamily(m_partyID, familyOf(row), members, !bulk, [&lastName] {
        return MsgBox(QStringLiteral("The ") + lastName + QStringLiteral(" party has ") + QStringLiteral("already RSVPd ") +
                          QStringLiteral("for this event/party.  ") +
                          QStringLiteral("If you remove them from your invitation list, you will lose their ") +
                          QStringLiteral("RSVP information ") + QStringLiteral("for this event.  Do you want to continue? "),
                      vbYesNo | vbQuestion, appinfo::ProductName()) == vbYes;
    });
    // True means the store did not save the family, which toggleMember treats as declined.
    return !saved;
}

void frmInvite::InviteAll()
{
    const Screen::BusyScope busy;
    const bool done = ErrorTrap::Run([this] {
        for (int row = 0; row < vsfInvite->rowCount(); ++row) {
            bool changed = false;
            for (int col = FirstMemberColumn; col < vsfInvite->columnCount(); ++col) {
                // People already invited are passed over, and a family with nobody new isn't
                // written at all.
                if (isMember(row, col) && !isInvited(row, col)) {
                    setInvited(row, col, true);
                    changed = true;
                }
            }
            if (changed) {
                m_changed.insert(familyOf(row));
                SaveFamilyInvitations(row, false);
            }
        }
    });
    if (!done) {
        // Families stored before the error remain changed in the database, but refill empties the
        // set; putting the copy back makes sure the party's names are still made anew later.
        const QSet<qint64> changed = m_changed;
        refill();
        m_changed = changed;
        return;
    }
    recountRows();
}

void frmInvite::UnInviteAll()
{
    // Asked once for the whole list, and before the busy scope begins.
    if (MsgBox(QStringLiteral("If you un-invite all of your guests, you will lose any RSVP and gift information ") +
                   QStringLiteral("for each family or couple.  Do you want to continue?"),
               vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes)
        return;
    const Screen::BusyScope busy;
    const bool done = ErrorTrap::Run([this] {
        for (int row = 0; row < vsfInvite->rowCount(); ++row) {
            bool changed = false;
            for (int col = FirstMemberColumn; col < vsfInvite->columnCount(); ++col) {
                if (isMember(row, col) && isInvited(row, col)) {
                    setInvited(row, col, false);
                    changed = true;
                }
            }
            if (changed) {
                // Bulk is true here because the user has already answered for all families.
                SaveFamilyInvitations(row, true);
                // Families un-invited here no longer call for new names; if the set ends up empty,
                // RefreshPartyNames does nothing.
                m_changed.remove(familyOf(row));
            }
        }
    });
    if (!done) {
        refill();
        return;
    }
    recountRows();
}

void frmInvite::RefreshPartyNames(qint32 PartyID)
{
    if (m_changed.isEmpty() || PartyID == 0)
        return;
    // The names are made for the party as a whole, so one changed family is enough and the set
    // only says whether to run. It is emptied first, so a failed run isn't repeated for the same
    // changes.
    m_changed.clear();
    const CNvFunctions names;
    names.GetMergeNames(PartyID, 1, 16);
    names.GetMergeNames(PartyID, 2, 16);
}

bool frmInvite::eventFilter(QObject *watched, QEvent *event)
{
    // Only viewport presses are handled, as indexAt expects viewport coordinates. Other buttons
    // and cells that are no members go on to the grid as usual.
    if (watched == vsfInvite->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex cell = vsfInvite->indexAt(mouse->position().toPoint());
            // A toggle takes the press: the cursor stays where it was.
            if (cell.isValid() && toggleMember(cell.row(), cell.column())) {
                vsfInvite->setFocus();
                return true;
            }
        }
    } else if (watched == vsfInvite && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Space with a modifier, or on a cell that is no member, keeps its ordinary meaning in the
        // grid.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            toggleMember(vsfInvite->currentRow(), vsfInvite->currentColumn()))
            return true;
    }
    return Page::eventFilter(watched, event);
}
