/*
 * Runs a page on which the user picks a sub-event, then one of its named sets, and sees that set's
 * texts and settings. Load opens the connection, builds the store on it and lists the sub-events;
 * a choice then runs down from cboParties_Click through fillNames and cboPaperNames_Click to
 * LoadSet, which fills the panel and the derived screen's own part. Add and Delete change the list
 * of names and rejoin that path at cboPaperNames_Click. A sub-event without sets puts the page in
 * an empty state instead. The handlers use the store, so they need Load to have run and Unload not
 * yet.
 */
#include "PaperSetPage.h"

#include "appinfo.h"
#include "controls/Grid.h"
#include "controls/Validation.h"
#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "invitations/InvitationStore.h"
#include "invitations/PartyCombo.h"
#include "msgbox.h"
#include "paper/frmAddPaperName.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The last entry of that text, else the first: two sub-events (or names)
// may read the same.
int lastIndexOf(const QComboBox *combo, const QString &text, Qt::CaseSensitivity sensitivity)
{
    // Searching from the end makes the later of two equal texts win. With "Dinner" at 0 and 2 the
    // result is 2.
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemText(i).compare(text, sensitivity) == 0)
            return i;
    // Callers turn -1 into entry 0 themselves, since Add needs to tell a miss from a match on the
    // first entry.
    return -1;
}

} // namespace

// The page keeps a reference to kind, so that object must outlive the page; texts is copied.
PaperSetPage::PaperSetPage(const QString &formName, PageHost &host, const PaperSetKind &kind,
                           const NameTextPanelStyle &style, const Texts &texts, QWidget *parent)
    : Page(formName, parent), m_host(host), m_kind(kind), m_texts(texts)
{
    lblHeader = PageWidgets::headerLabel(texts.header, this);
    const int textWidth = lblHeader->fontMetrics().horizontalAdvance(texts.header) + 24;
    cboParties = partyCombo(lblHeader, textWidth * 15, 2820);
    lblPaperName = new QLabel(texts.nameCaption, this);
    cboPaperNames = new QComboBox(this);
    cboPaperNames->setMinimumWidth(2385 / 15);
    // Each sub-event has names of its own: the box follows them.
    cboPaperNames->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblPaperName->setBuddy(cboPaperNames);
    panel = new NameTextPanel(this, host, style);

    // The gaps between the name and the counts give way on a narrow screen.
    const auto gap = [](int width) { return new QSpacerItem(width, 0, QSizePolicy::Preferred, QSizePolicy::Minimum); };
    auto *names = new QHBoxLayout;
    names->addWidget(lblPaperName);
    names->addWidget(cboPaperNames);
    names->addItem(gap(20));
    // Each round adds a caption, its count and a gap: the number of texts first, then the number
    // of those ticked.
    for (int i = 0; i < 2; ++i) {
        names->addWidget(panel->lblCountCaption[size_t(i)]);
        names->addWidget(panel->lblCount[size_t(i)]);
        names->addItem(gap(12));
    }
    names->addStretch();
    names->addWidget(panel->cmdConfigure);

    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    // An item of no height that holds the column's wanted width.
    m_columnWidth = new QSpacerItem(LeastColumnWidth, 0, QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_column->addItem(m_columnWidth);
    auto *left = new QWidget(this);
    left->setLayout(m_column);
    left->setMinimumWidth(LeastColumnWidth);
    // The grid gives way no further than the column's least width, so that
    // a narrow window narrows the column too.
    panel->vsfContents->setMinimumWidth(LeastColumnWidth);
    // The grid wants the width its texts need; where the window has less
    // room than the column and the grid want, both give way alike.
    auto *gridSide = new QVBoxLayout;
    gridSide->setContentsMargins(0, 0, 0, 0);
    gridSide->addWidget(panel->vsfContents, 1);
    m_gridWidth = new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridSide->addItem(m_gridWidth);
    panel->setGridWidthWanted([this, gridSide](int width) {
        // A spacer's new size has no effect until its layout is invalidated, hence the call that
        // follows.
        m_gridWidth->changeSize(width, 0, QSizePolicy::Preferred, QSizePolicy::Fixed);
        gridSide->invalidate();
    });
    // No stretch factor: a layout takes a stretched item's wish for its least
    // width; the grid's expanding policy gives it what room is left over.
    auto *body = new QHBoxLayout;
    body->addWidget(left);
    body->addLayout(gridSide);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblHeader);
    layout->addLayout(names);
    layout->addLayout(body, 1);
    // Tab reads the row of names to its end before the column and the grid.
    QWidget::setTabOrder(cboPaperNames, panel->cmdConfigure);

    // The user's choices; choices made by the page call the handlers itself.
    connect(cboParties, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboParties_Click(); }); });
    connect(cboPaperNames, &QComboBox::activated, this, [this] { ErrorTrap::Run([this] { cboPaperNames_Click(); }); });
    setOperation(QStringLiteral("Add"), [this](const QString &) { ErrorTrap::Run([this] { Add(); }); });
    setOperation(QStringLiteral("Delete"), [this](const QString &) { ErrorTrap::Run([this] { Delete(); }); });
    setOperation(QStringLiteral("SelectAll"), [this](const QString &) { ErrorTrap::Run([this] { SelectAll(); }); });
    setOperation(QStringLiteral("UnSelectAll"), [this](const QString &) { ErrorTrap::Run([this] { UnSelectAll(); }); });
}

PaperSetPage::~PaperSetPage() = default;

void PaperSetPage::placeColumn(QWidget *first, QWidget *last)
{
    m_column->addWidget(first);
    m_column->addWidget(panel->vseJustification);
    m_column->addWidget(panel->vseFont);
    m_column->addWidget(panel->vseDisplay);
    // Without a last widget the stretch takes the spare height, which keeps the panels together at
    // the top.
    if (last)
        m_column->addWidget(last, 1);
    else
        m_column->addStretch(1);
}

void PaperSetPage::setColumnWidth(int width)
{
    // A width of 200 becomes 257, the least width (3855 / 15); 300 stays 300.
    m_columnWidth->changeSize(std::max(width, LeastColumnWidth), 0, QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_column->invalidate();
}

// Valid only between Load and Unload, as m_db is null outside them.
ado::Connection &PaperSetPage::connection() const
{
    return *m_db->DBConnection();
}

void PaperSetPage::Load()
{
    m_db = std::make_unique<CDBConnection>();
    // The store works on the connection of m_db, so m_db is made first here and released last in
    // Unload.
    m_store = std::make_unique<PaperSetStore>(*m_db->DBConnection(), m_kind);
    panel->setStore(m_store.get());
    opened();
    {
        // The first item added to an empty box becomes current and would signal a change before
        // the list is complete.
        const QSignalBlocker quiet(cboParties);
        cboParties->clear();
        for (const PartyChoice &party : InvitationStore(*m_db->DBConnection()).parties(m_eventID))
            cboParties->addItem(party.PartyName, party.PartyID);
        const int chosen = lastIndexOf(cboParties, m_host.CurrentParty(), Qt::CaseSensitive);
        // When the remembered sub-event is not in this event the first one is shown. In an empty
        // list index 0 leaves nothing chosen, and cboParties_Click then sets m_partyID to 0.
        cboParties->setCurrentIndex(chosen >= 0 ? chosen : 0);
    }
    show();
    cboParties_Click();
}

void PaperSetPage::Unload()
{
    Page::Unload();
    // The panel holds a plain pointer to the store, so it must let go before the store is
    // destroyed.
    panel->setStore(nullptr);
    m_store.reset();
    m_db.reset();
}

void PaperSetPage::cboParties_Click()
{
    m_partyID = cboParties->currentIndex() >= 0 ? cboParties->currentData().toInt() : 0;
    // The text is remembered, not the ID, because Load looks the sub-event up by its text.
    if (cboParties->currentIndex() >= 0)
        m_host.SetCurrentParty(cboParties->currentText());
    fillNames();
    if (cboPaperNames->count() == 0) {
        enterEmptyState();
        return;
    }
    m_host.EnableTool(QStringLiteral("btnDelete"));
    leaveEmptyState();
    cboPaperNames->setCurrentIndex(0);
    cboPaperNames_Click();
}

// Reads m_partyID, so the caller must have set it. It shows no set itself: callers choose an entry
// afterwards and call cboPaperNames_Click.
void PaperSetPage::fillNames()
{
    const QSignalBlocker quiet(cboPaperNames);
    cboPaperNames->clear();
    for (const PaperSetName &name : m_store->names(m_partyID))
        cboPaperNames->addItem(name.Description, name.TypeID);
}

void PaperSetPage::cboPaperNames_Click()
{
    // Both IDs are read afresh from the boxes' item data; 0 stands for no choice and makes LoadSet
    // return early.
    m_partyID = cboParties->currentIndex() >= 0 ? cboParties->currentData().toInt() : 0;
    m_typeID = cboPaperNames->currentIndex() >= 0 ? cboPaperNames->currentData().toInt() : 0;
    LoadSet();
}

void PaperSetPage::LoadSet()
{
    const Screen::BusyScope busy;
    // A setting being typed belongs to the set shown until now.
    controls::Validation::validateFocused(this);
    if (m_partyID == 0 || m_typeID == 0)
        return;
    const std::optional<qint32> setID = m_store->setOf(m_partyID, m_typeID);
    if (!setID)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord,
                         QStringLiteral("The %1 named %2 was deleted by another user.").arg(m_texts.kind, cboPaperNames->currentText()));
    m_setID = *setID;
    panel->LoadTexts(m_partyID, m_setID);
    // The row is checked a second time because it can vanish between the lookup of the set and the
    // reading of its settings.
    const std::optional<PanelSettings> settings = m_store->settings(m_setID);
    if (!settings)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord,
                         QStringLiteral("The %1 named %2 was deleted by another user.").arg(m_texts.kind, cboPaperNames->currentText()));
    showSet(*settings);
    panel->LoadSettings(*settings);
}

void PaperSetPage::enterEmptyState()
{
    // m_partyID keeps its value, since Add needs it to give the sub-event its first set.
    m_empty = true;
    m_setID = 0;
    m_host.DisableTool(QStringLiteral("btnDelete"));
    m_host.DisableTool(QStringLiteral("btnInviteAll"));
    m_host.DisableTool(QStringLiteral("btnUnInviteAll"));
    m_host.DisableTool(QStringLiteral("btnPrint"));
    panel->Clear();
    panel->SetPanelsEnabled(false);
    setEmpty(true);
}

// Leaves two tools to others: callers enable btnDelete themselves, and btnPrint is set when the
// panel loads the set's settings.
void PaperSetPage::leaveEmptyState()
{
    m_empty = false;
    m_host.EnableTool(QStringLiteral("btnInviteAll"));
    m_host.EnableTool(QStringLiteral("btnUnInviteAll"));
    panel->SetPanelsEnabled(true);
    setEmpty(false);
}

void PaperSetPage::Add()
{
    if (m_partyID == 0)
        return;
    const QString name = frmAddPaperName::Add(m_partyID, m_kind.paperType, this);
    // An empty name means there is nothing to show, so the list and the current set stay as they
    // are.
    if (name.isEmpty())
        return;
    fillNames();
    if (cboPaperNames->count() == 0)
        return;
    // The name as typed may differ in letter case from the one it matched.
    int chosen = lastIndexOf(cboPaperNames, name, Qt::CaseSensitive);
    if (chosen < 0)
        chosen = lastIndexOf(cboPaperNames, name, Qt::CaseInsensitive);
    m_host.EnableTool(QStringLiteral("btnDelete"));
    leaveEmptyState();
    cboPaperNames->setCurrentIndex(std::max(chosen, 0));
    cboPaperNames_Click();
}

void PaperSetPage::Delete()
{
    if (m_empty || cboPaperNames->currentIndex() < 0)
        return;
    const QString name = cboPaperNames->currentText();
    // The name is appended after arg() has run, so a "%1" within the name stays as typed.
    if (MsgBox(QStringLiteral("Are you sure that you want to delete the %1 named ").arg(m_texts.kind) + name + u'?',
               vbYesNo + vbQuestion, appinfo::ProductName()) != vbYes)
        return;
    m_store->deleteSet(m_partyID, cboPaperNames->currentData().toInt());
    // Removing the entry does not emit activated, so the next set has to be loaded by the explicit
    // call below, or the empty state entered when none is left.
    cboPaperNames->removeItem(cboPaperNames->currentIndex());
    if (cboPaperNames->count() == 0) {
        enterEmptyState();
        return;
    }
    cboPaperNames->setCurrentIndex(0);
    cboPaperNames_Click();
}

void PaperSetPage::SelectAll()
{
    panel->SelectAll();
}

void PaperSetPage::UnSelectAll()
{
    panel->UnSelectAll();
}
