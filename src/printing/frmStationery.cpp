/*
 * Lists the stationery of an event's sub-events, previews the chosen item, lets its merge names be
 * ticked and edited, and prints it. Load opens the database and fills the sub-events; choosing one
 * refills the list, and choosing an entry runs ShowItem, which loads the document. The names are
 * read later, when the Mail Merge tab is opened, and dropped when another item is shown. The
 * handlers meet in m_partyID, m_items and m_shownID, and shownItem finds the item from the last
 * two. Load must run before the handlers, as it creates the store they read and write through.
 */
#include "frmStationery.h"

#include "reportslib/ReportPreview.h"
#include "StationeryReport.h"
#include "frmConfigureNames2.h"
#include "frmPrintPreview.h"

#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "designer/StationeryPage.h"
#include "designer/frmStationeryDesign.h"
#include "domain/CNvFunctions.h"
#include "paper/CDocument.h"
#include "paper/PaperStore.h"
#include "paper/frmAddPaperName.h"
#include "reportslib/Report.h"
#include "shell/ErrorTrap.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"

#include "ado/Transaction.h"
#include "appinfo.h"
#include "controls/Grid.h"
#include "controls/TabStrip.h"
#include "controls/Validation.h"
#include "msgbox.h"
#include "richtext/DocumentFormats.h"
#include "richtext/TextControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpacerItem>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

using controls::ColumnSpec;
using controls::DataType;

namespace {

const QString NoDocumentText = QStringLiteral("No document is available for display.  You must add a stationery type in order "
                                              "to be able to see a preview.");
// These follow the order in which the constructor adds the tabs.
constexpr int PreviewTab = 0;
constexpr int MergeTab = 1;
constexpr int NameColumn = 6;

ColumnSpec column(const QString &key, const QString &caption)
{
    ColumnSpec spec;
    spec.key = key;
    spec.caption = caption;
    return spec;
}

// The order is fixed by use: fillNameGrid and nameEdited address Print, Look Up and Freeze as
// columns 3, 4 and 5, and the name as NameColumn. A column put in or moved here must be matched
// there. Column 0 is the read-only row header.
QList<ColumnSpec> nameColumns()
{
    ColumnSpec header;
    header.readOnly = true;
    ColumnSpec stationery = column(QStringLiteral("StationeryID"), QStringLiteral("StationeryID"));
    stationery.hidden = true;
    ColumnSpec group = column(QStringLiteral("PartyGroupID"), QStringLiteral("PartyGroupID"));
    group.hidden = true;
    ColumnSpec print = column(QStringLiteral("Print"), QStringLiteral("Print"));
    print.type = DataType::Boolean;
    ColumnSpec lookup = column(QStringLiteral("LookUp"), QStringLiteral("Look Up"));
    lookup.maxLength = 255;
    ColumnSpec freeze = column(QStringLiteral("Freeze"), QStringLiteral("Freeze"));
    freeze.type = DataType::Boolean;
    return {header, stationery, group, print, lookup, freeze, column(QStringLiteral("Name"), QStringLiteral("Name"))};
}

QString descriptionOf(const std::exception &error)
{
    // The cast to a pointer gives null for other exceptions instead of throwing, and their what()
    // text is used.
    const auto *data = dynamic_cast<const ado::Error *>(&error);
    return data ? data->description() : QString::fromLocal8Bit(error.what());
}

} // namespace

// Builds the widgets and their connections without touching the database; the lists stay empty
// until Load.
frmStationery::frmStationery(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmStationery"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Stationery"));
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Stationery"), this);
    lblParties = new QLabel(QStringLiteral("Event:"), this);
    cboParties = new QComboBox(this);
    cboParties->setMinimumWidth(3180 / 15);
    lblParties->setBuddy(cboParties);

    vseEnvelopeSetup = new QGroupBox(QStringLiteral("Stationery"), this);
    lstStationery = new QListWidget(vseEnvelopeSetup);
    lstStationery->setAccessibleName(vseEnvelopeSetup->title());
    cmdSetup[0] = new QPushButton(QStringLiteral("Edit"), vseEnvelopeSetup);
    cmdSetup[1] = new QPushButton(QStringLiteral("Select Template"), vseEnvelopeSetup);
    auto *setupLayout = new QVBoxLayout(vseEnvelopeSetup);
    setupLayout->addWidget(lstStationery, 1);
    auto *setupButtons = new QHBoxLayout;
    setupButtons->addWidget(cmdSetup[0]);
    setupButtons->addWidget(cmdSetup[1]);
    setupLayout->addLayout(setupButtons);

    tabPreview = new controls::TabStrip(this);
    vsePreview = new QWidget;
    lblNoDocument = new QLabel(NoDocumentText, vsePreview);
    lblNoDocument->setWordWrap(true);
    lblNoDocument->setAlignment(Qt::AlignCenter);
    txcDoc = new richtext::TextControl(vsePreview);
    txcDoc->setReadOnly(true);
    txcDoc->setAccessibleName(QStringLiteral("Preview"));
    // The document covers the panel's text while it is shown.
    auto *previewLayout = new QGridLayout(vsePreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    // Both widgets share one grid cell, so hiding txcDoc is enough to uncover the message behind
    // it.
    previewLayout->addWidget(lblNoDocument, 0, 0);
    previewLayout->addWidget(txcDoc, 0, 0);
    tabPreview->addTab(vsePreview, QStringLiteral("Preview"));

    vseNames = new QWidget;
    vseFormat = new QGroupBox(QStringLiteral("Show"), vseNames);
    optFormat[0] = new QRadioButton(QStringLiteral("All"), vseFormat);
    optFormat[1] = new QRadioButton(QStringLiteral("Attending"), vseFormat);
    optFormat[0]->setChecked(true);
    auto *formatLayout = new QHBoxLayout(vseFormat);
    formatLayout->addWidget(optFormat[0]);
    formatLayout->addWidget(optFormat[1]);
    cmdSelect[0] = new QPushButton(QStringLiteral("Select All"), vseNames);
    cmdSelect[1] = new QPushButton(QStringLiteral("De-select All"), vseNames);
    cmdConfigure = new QPushButton(QStringLiteral("Configure Name Format"), vseNames);
    lblSelected = new QLabel(QStringLiteral("# Selected:"), vseNames);
    lblCount = new QLabel(QStringLiteral("0"), vseNames);
    vsfNames = new controls::Grid(vseNames);
    vsfNames->setColumns(nameColumns());
    vsfNames->setAccessibleName(QStringLiteral("Names"));
    vsfNames->setEditable(true);
    vsfNames->setStretchLastColumn(true);
    // The choice and the count over the buttons, so that the page fits a
    // small screen beside the trees.
    auto *namesTop = new QHBoxLayout;
    namesTop->addWidget(vseFormat);
    namesTop->addStretch();
    namesTop->addWidget(lblSelected);
    namesTop->addWidget(lblCount);
    auto *namesButtons = new QHBoxLayout;
    namesButtons->addWidget(cmdSelect[0]);
    namesButtons->addWidget(cmdSelect[1]);
    namesButtons->addWidget(cmdConfigure);
    namesButtons->addStretch();
    auto *namesLayout = new QVBoxLayout(vseNames);
    namesLayout->addLayout(namesTop);
    namesLayout->addLayout(namesButtons);
    namesLayout->addWidget(vsfNames, 1);
    tabPreview->addTab(vseNames, QStringLiteral("Mail Merge"));

    m_partyRow = new QHBoxLayout;
    m_partyRow->addWidget(lblParties);
    m_partyRow->addWidget(cboParties, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(m_partyRow);
    left->addWidget(vseEnvelopeSetup, 1);
    // An item of no height that holds the width the names want; a small
    // screen narrows the column below it.
    m_columnWidth = new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Fixed);
    left->addItem(m_columnWidth);
    auto *body = new QHBoxLayout;
    // The sub-events and the stationery show whole; the preview takes the rest.
    body->addLayout(left);
    body->addWidget(tabPreview, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblHeader);
    layout->addLayout(body, 1);
    // Through the tabs' strip, then the preview's document or the mail
    // merge's fields, whichever tab shows.
    PageWidgets::setTabOrder({cboParties, lstStationery, cmdSetup[0], cmdSetup[1], tabPreview->tabBar(), txcDoc, optFormat[0],
                              optFormat[1], cmdSelect[0], cmdSelect[1], cmdConfigure, vsfNames});

    // The user's choices; choices the page makes itself call the handlers.
    const auto trapped = [this](auto work) { return [this, work] { ErrorTrap::Run([this, work] { (this->*work)(); }); }; };
    // Qt sends activated for the user's choices alone, not for setCurrentIndex, so Load calls
    // cboParties_Click itself.
    connect(cboParties, &QComboBox::activated, this, trapped(&frmStationery::cboParties_Click));
    // Needed beside currentRowChanged, which does not fire for a click on the entry already
    // current. Such a click loads the item again and returns to the Preview tab.
    connect(lstStationery, &QListWidget::itemClicked, this, trapped(&frmStationery::lstStationery_Click));
    connect(lstStationery, &QListWidget::currentRowChanged, this, [this](int row) {
        // The keyboard moves the choice too; the page's own choices are made quietly.
        if (row >= 0 && lstStationery->currentItem()->data(Qt::UserRole).toInt() != m_shownID)
            ErrorTrap::Run([this] { lstStationery_Click(); });
    });
    // The index tells the paired controls apart: 0 is Edit, Select All and All; 1 is Select
    // Template, De-select All and Attending. cmdSelect_Click is connected without ErrorTrap, as it
    // catches database errors itself to report the row reached.
    for (int i = 0; i < 2; ++i) {
        connect(cmdSetup[size_t(i)], &QPushButton::clicked, this, [this, i] { ErrorTrap::Run([this, i] { cmdSetup_Click(i); }); });
        connect(cmdSelect[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelect_Click(i); });
        connect(optFormat[size_t(i)], &QRadioButton::clicked, this, [this, i] { ErrorTrap::Run([this, i] { optFormat_Click(i); }); });
    }
    connect(cmdConfigure, &QPushButton::clicked, this, trapped(&frmStationery::cmdConfigure_Click));
    connect(tabPreview, &controls::TabStrip::afterSwitch, this,
            [this](int, int to) { ErrorTrap::Run([this, to] { tabPreview_Switch(to); }); });
    connect(vsfNames, &controls::Grid::validateEdit, this, [this](int row, int col, const QString &text, bool &cancel) {
        // The value is written to the database before the grid accepts it. When Run returns false
        // the edit is cancelled, so the cell does not show a value that was not stored.
        cancel = !ErrorTrap::Run([&] { nameEdited(row, col, text); });
    });

    setOperation(QStringLiteral("Add"), [this](const QString &) { Add(); });
    // Delete has no handler of its own for errors and relies on ErrorTrap, while Add and
    // PrintStationery catch theirs.
    setOperation(QStringLiteral("Delete"), [this](const QString &) { ErrorTrap::Run([this] { Delete(); }); });
    setOperation(QStringLiteral("PrintStationery"), [this](const QString &) { PrintStationery(); });
}

frmStationery::~frmStationery() = default;

void frmStationery::Load()
{
    // The store is built on this connection, so the connection comes first here and goes last in
    // Unload.
    m_db = std::make_unique<CDBConnection>();
    m_store = std::make_unique<StationeryStore>(*m_db->DBConnection());
    m_attendingOnly = false;
    {
        const QSignalBlocker quiet(cboParties);
        cboParties->clear();
        for (const StationeryParty &party : m_store->parties(m_eventID))
            cboParties->addItem(party.SubEventName, party.PartyID);
        // Of several sub-events of the last chosen name, the last.
        int chosen = -1;
        for (int i = 0; i < cboParties->count(); ++i)
            if (cboParties->itemText(i) == m_host.CurrentParty())
                chosen = i;
        // A name not found leaves chosen at -1, which max turns into the first sub-event; an empty
        // box has no choice at all.
        cboParties->setCurrentIndex(cboParties->count() == 0 ? -1 : std::max(chosen, 0));
    }
    // cboParties_Click fills the list as part of its work. Without sub-events the list is filled
    // directly, which puts the page into its empty state.
    if (cboParties->count() > 0)
        cboParties_Click();
    else
        FillStationeryList();
    show();
}

void frmStationery::Unload()
{
    Page::Unload();
    // The store goes before the connection it was built on.
    m_store.reset();
    m_db.reset();
}

// Takes over the sub-event chosen in the box. An id of 0 stands for no choice, and fillList then
// shows an empty list without asking the store.
void frmStationery::cboParties_Click()
{
    m_partyID = cboParties->currentIndex() >= 0 ? cboParties->currentData().toInt() : 0;
    // Remembered by the host, so that the next Load can choose the sub-event of the same name.
    if (cboParties->currentIndex() >= 0)
        m_host.SetCurrentParty(cboParties->currentText());
    FillStationeryList();
    vsePreview->update();
}

// Reads the items again and rebuilds the list, but chooses nothing and leaves m_shownID alone; the
// callers follow it with chooseEntry. Pointers into the former m_items are invalid afterwards.
void frmStationery::fillList()
{
    m_items = m_partyID != 0 ? m_store->items(m_partyID) : QList<StationeryItem>();
    // Pointers are sorted, so m_items keeps the store's order. The sort ignores case and is
    // stable: entries equal but for case stay in the order they were read.
    QList<const StationeryItem *> sorted;
    for (const StationeryItem &item : m_items)
        sorted.append(&item);
    std::stable_sort(sorted.begin(), sorted.end(), [](const StationeryItem *a, const StationeryItem *b) {
        return a->listText().compare(b->listText(), Qt::CaseInsensitive) < 0;
    });
    // Clearing and filling can change the current row, and its signal would load a document while
    // the list is half built.
    const QSignalBlocker quiet(lstStationery);
    lstStationery->clear();
    for (const StationeryItem *item : sorted) {
        auto *entry = new QListWidgetItem(item->listText(), lstStationery);
        entry->setData(Qt::UserRole, item->StationeryID);
        // An entry takes the list's width, so that a list narrowed by a
        // small screen shortens it (whole in its tip) rather than scrolling.
        entry->setSizeHint(QSize(0, lstStationery->sizeHintForRow(lstStationery->row(entry))));
        entry->setToolTip(item->listText());
    }
    fitColumn();
}

// Sets the column's width from the wider of two needs: the stationery list with its group box's
// margins, or the sub-event label and box. A list of 240 with 12 on each side needs 264 and wins
// over a row of 250. It reads the items of each sub-event from the store each time the list is
// filled.
void frmStationery::fitColumn()
{
    // The longest stationery of any of the event's sub-events, so that the
    // column keeps its width from one sub-event to the next.
    const QFontMetrics metrics = lstStationery->fontMetrics();
    int longest = 0;
    for (int i = 0; i < cboParties->count(); ++i)
        for (const StationeryItem &item : m_store->items(cboParties->itemData(i).toInt()))
            longest = std::max(longest, metrics.horizontalAdvance(item.listText()));
    // The entries' margins, the frame and a scroll bar for the rows.
    const QStyle *style = lstStationery->style();
    const int list = longest + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstStationery) + 1) +
                     2 * lstStationery->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstStationery) +
                     metrics.averageCharWidth();
    const QMargins box = vseEnvelopeSetup->contentsMargins() + vseEnvelopeSetup->layout()->contentsMargins();
    QStringList parties;
    for (int i = 0; i < cboParties->count(); ++i) {
        parties << cboParties->itemText(i);
        // Stored under its own role, so the PartyID kept as the entry's data is not disturbed.
        cboParties->setItemData(i, cboParties->itemText(i), Qt::ToolTipRole);
    }
    // The layout's spacing can be negative when the style has no single value, and then counts as
    // 0.
    const int party = lblParties->sizeHint().width() + std::max(0, m_partyRow->spacing()) + PageWidgets::widthForEntries(cboParties, parties);
    m_columnWidth->changeSize(std::max(list + box.left() + box.right(), party), 0, QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A changed spacer takes effect only once the layout is invalidated.
    layout()->invalidate();
    cboParties->setToolTip(cboParties->currentText());
}

// Rebuilds the page for the current sub-event and shows its first entry. Used after a sub-event is
// chosen, an item is added or one is deleted.
void frmStationery::FillStationeryList()
{
    fillList();
    // Reset before an entry is chosen, so an empty list leaves no former item for the other
    // handlers to act on.
    m_shownID = 0;
    const bool any = lstStationery->count() > 0;
    if (any) {
        chooseEntry(lstStationery->item(0)->data(Qt::UserRole).toInt());
        m_host.EnableTool(QStringLiteral("btnPrint"));
        m_host.EnableTool(QStringLiteral("btnDelete"));
    } else {
        m_host.DisableTool(QStringLiteral("btnPrint"));
        m_host.DisableTool(QStringLiteral("btnDelete"));
        // With no entry ShowItem does not run, so the template button and the names are reset
        // here.
        cmdSetup[1]->setEnabled(false);
        dropNames();
    }
    // Hiding the document uncovers the message that no document is available.
    txcDoc->setVisible(any);
    tabPreview->setEnabled(any);
    cmdSetup[0]->setEnabled(any);
    tabPreview->setCurrentIndex(PreviewTab);
}

// Selects the entry and loads its item; an id not in the list changes nothing.
void frmStationery::chooseEntry(qint32 stationeryID)
{
    for (int i = 0; i < lstStationery->count(); ++i) {
        if (lstStationery->item(i)->data(Qt::UserRole).toInt() != stationeryID)
            continue;
        {
            // The signal is held back and ShowItem called directly. currentRowChanged would skip
            // an id equal to m_shownID, yet an item just edited has the same id and must be loaded
            // again.
            const QSignalBlocker quiet(lstStationery);
            lstStationery->setCurrentRow(i);
        }
        ShowItem(stationeryID);
        return;
    }
}

void frmStationery::lstStationery_Click()
{
    if (QListWidgetItem *entry = lstStationery->currentItem())
        ShowItem(entry->data(Qt::UserRole).toInt());
}

// Gives null when nothing is shown or the item has left m_items. The pointer is good until
// fillList replaces m_items.
const StationeryItem *frmStationery::shownItem() const
{
    for (const StationeryItem &item : m_items)
        if (item.StationeryID == m_shownID)
            return &item;
    return nullptr;
}

qint32 frmStationery::ShownStationeryID() const
{
    return m_shownID;
}

bool frmStationery::HasMergeFields() const
{
    // Asks the document in the preview, so the answer belongs to the item that ShowItem loaded
    // last.
    return txcDoc->document().hasFields();
}

// Loads an item into the preview. The order counts: the id is set before shownItem looks it up,
// the names of the former item are dropped, and the merge tab is decided last, from the loaded
// document.
void frmStationery::ShowItem(qint32 stationeryID)
{
    m_shownID = stationeryID;
    dropNames();
    const StationeryItem *item = shownItem();
    cmdSetup[1]->setEnabled(item && item->hasTemplate);
    // Emptied first, so that a document that fails to load does not leave the former item's text
    // under the new one's name.
    txcDoc->setText(QString());
    if (item) {
        CDocument page;
        page.MultiplePerPage = item->MultiplePerPage;
        page.Height = float(item->Height);
        page.Width = float(item->Width);
        page.TopMargin = float(item->TopMargin);
        page.BottomMargin = float(item->BottomMargin);
        page.LeftMargin = float(item->LeftMargin);
        page.RightMargin = float(item->RightMargin);
        if (item->MultiplePerPage) {
            // One card of the stock; a stock that is gone leaves the paper.
            if (const std::optional<LabelStock> stock = PaperStore(*m_db->DBConnection()).stock(item->LabelID)) {
                page.LabelHeight = stock->LabelHeight;
                page.LabelWidth = stock->LabelWidth;
            }
        }
        // A damaged document is reported and the item shown without it.
        if (!item->Document.isEmpty())
            ErrorTrap::Run([&] { txcDoc->load(richtext::DocumentFormats::storedBytes(item->Document), richtext::Format::Rtf); });
        // Trapped apart from the load, so the item's paper is still applied when its document
        // could not be read.
        ErrorTrap::Run([&] { StationeryPage::Apply(txcDoc->document(), page); });
    }
    txcDoc->setZoom(50);
    txcDoc->viewport()->update();
    // Preview is chosen before the merge tab may be disabled, so the tab in view is not the one
    // being closed.
    tabPreview->setCurrentIndex(PreviewTab);
    tabPreview->setTabEnabled(MergeTab, HasMergeFields());
}

void frmStationery::tabPreview_Switch(int toIndex)
{
    // Coming back to the tab keeps the rows already read. They are read again after dropNames, or
    // when a handler calls ShowMergeNames directly.
    if (toIndex == MergeTab && !m_namesLoaded)
        ShowMergeNames();
}

// Clears the flag, the rows and the grid together; the flag makes the next visit to the tab read
// them again.
void frmStationery::dropNames()
{
    m_namesLoaded = false;
    m_names.clear();
    vsfNames->clearRows();
}

void frmStationery::ShowMergeNames()
{
    if (m_shownID == 0)
        return;
    const Screen::BusyScope busy;
    // The old names go first, so a failure further on leaves an empty grid rather than the names
    // of an earlier choice.
    dropNames();
    // Called for its effect, as nothing is taken from it; the rows are read from the store
    // afterwards.
    CNvFunctions().GetMergeNames(m_partyID, m_shownID, PaperType::Stationery);
    m_names = m_store->names(m_shownID, m_partyID, m_attendingOnly);
    // Set once both calls have succeeded. After a failure it stays false, and the next switch to
    // the tab tries again.
    m_namesLoaded = true;
    fillNameGrid();
}

void frmStationery::fillNameGrid()
{
    controls::Grid &g = *vsfNames;
    g.beginRefresh();
    g.clearRows();
    for (const StationeryName &name : m_names) {
        const int row = g.addRow();
        // The row carries the record's id, which nameEdited and cmdSelect_Click use to write to
        // the right name.
        g.setRowData(row, name.StationeryTextID);
        g.setText(row, 1, QString::number(name.StationeryID));
        g.setText(row, 2, QString::number(name.PartyGroupID));
        g.setChecked(row, 3, name.Print);
        g.setText(row, 4, name.Lookup);
        g.setChecked(row, 5, name.Freeze);
        g.setText(row, NameColumn, name.Label);
    }
    // The columns are sized before the row heights, because the height of a wrapped name depends
    // on its column's width.
    g.autoSizeColumns(1, NameColumn, 30);
    // Each row as high as its name's lines, wrapped in the column.
    const QFontMetrics metrics(g.font());
    const int width = std::max(1, g.columnWidth(NameColumn) - 6);
    for (int row = 0; row < g.rowCount(); ++row) {
        // The rectangle is 1048576 pixels high, so that in practice only the width limits the text
        // and the result gives the wrapped height.
        const QRect needed = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, g.text(row, NameColumn));
        g.setRowHeight(row, needed.height() + controls::twipsToPixels(40));
    }
    g.setColumnWidth(0, g.horizontalHeader()->height());
    g.endRefresh();
}

// Writes one changed cell to its record. m_names is not updated: it serves to fill the grid right
// after a read and is not consulted later.
void frmStationery::nameEdited(int row, int col, const QString &text)
{
    const qint32 id = qint32(vsfNames->rowId(row));
    switch (col) {
    case 3:
        // A tick arrives as text; anything but "True" is stored as false.
        m_store->writeName(id, StationeryStore::NameColumn::Print, text == QStringLiteral("True"));
        break;
    case 4:
        m_store->writeName(id, StationeryStore::NameColumn::Lookup, text);
        break;
    case 5:
        m_store->writeName(id, StationeryStore::NameColumn::Freeze, text == QStringLiteral("True"));
        break;
    case NameColumn:
        m_store->writeName(id, StationeryStore::NameColumn::Label, text);
        break;
    // The header and the two id columns have nothing to store.
    default:
        break;
    }
}

void frmStationery::cmdSelect_Click(int index)
{
    const bool print = index == 0;
    const Screen::BusyScope busy;
    controls::Grid &g = *vsfNames;
    const int n = g.rowCount();
    // Declared outside the try so that the message can tell where the writing stopped: a failure
    // on the third row leaves reached at 2 and reports row 3.
    int reached = 0;
    try {
        // Every mark or none: a failure leaves the marks as they were.
        ado::Transaction transaction(*m_db->DBConnection());
        for (reached = 0; reached < n; ++reached)
            m_store->writeName(qint32(g.rowId(reached)), StationeryStore::NameColumn::Print, print);
        transaction.commit();
    } catch (const ado::Error &e) {
        MsgBox(QStringLiteral("An unexpected error has occurred:\n%1: %2\nRow = %3").arg(e.number()).arg(e.description()).arg(reached + 1),
               vbExclamation, appinfo::ProductName());
        return;
    }
    // The grid is marked only after the commit, so it never runs ahead of the database. Drawing is
    // off meanwhile, to spare a repaint for each row.
    g.setRedraw(false);
    for (int row = 0; row < n; ++row)
        g.setChecked(row, 3, print);
    g.setRedraw(true);
    lblCount->setText(QString::number(print ? n : 0));
}

void frmStationery::cmdConfigure_Click()
{
    if (m_shownID == 0)
        return;
    // The names are read again only when Edit returns true; otherwise the grid stays as it is.
    if (frmConfigureNames2::Edit(m_shownID, QString(), PaperType::Stationery, PaperType::Formal, this))
        ShowMergeNames();
}

void frmStationery::optFormat_Click(int index)
{
    // The choice is passed to the store as a filter, so changing it means reading the names again.
    m_attendingOnly = index == 1;
    ShowMergeNames();
}

void frmStationery::cmdSetup_Click(int index)
{
    const StationeryItem *item = shownItem();
    if (!item)
        return;
    // Copied out because item points into m_items, which fillList replaces below, and the id is
    // needed after that.
    const qint32 id = item->StationeryID;
    const qint32 typeID = item->StationeryTypeID;
    frmStationeryDesign::EditStationery(id, typeID, index == 0 ? frmStationeryDesign::EditItem : frmStationeryDesign::ChooseTemplate,
                                        cboParties->currentText(), this);
    // The item as the designer left it; a new template may move its entry.
    fillList();
    chooseEntry(id);
}

void frmStationery::Add()
{
    // Without a sub-event there is nothing to add the stationery to.
    if (m_partyID == 0)
        return;
    try {
        const QString name = frmAddPaperName::Add(m_partyID, 8, this);
        if (name.isEmpty())
            return;
        // The ids known before the refill; FillStationeryList replaces m_items, so they must be
        // gathered first. With 3 and 5 before and 3, 5 and 9 after, 9 is the new item.
        QSet<qint32> before;
        for (const StationeryItem &item : m_items)
            before.insert(item.StationeryID);
        FillStationeryList();
        // The new item; when the sub-event had one of that name already, the
        // first entry that begins with the name.
        for (const StationeryItem &item : m_items)
            if (!before.contains(item.StationeryID)) {
                chooseEntry(item.StationeryID);
                return;
            }
        // If no entry begins with the name either, the first entry stays chosen, as
        // FillStationeryList left it.
        for (int i = 0; i < lstStationery->count(); ++i)
            if (lstStationery->item(i)->text().startsWith(name, Qt::CaseInsensitive)) {
                chooseEntry(lstStationery->item(i)->data(Qt::UserRole).toInt());
                return;
            }
    } catch (const std::exception &error) {
        MsgBox(QStringLiteral("An unexpected error has occurred: ") + descriptionOf(error), vbExclamation, appinfo::ProductName());
    }
}

void frmStationery::Delete()
{
    QListWidgetItem *entry = lstStationery->currentItem();
    if (!entry || m_shownID == 0)
        return;
    // Taken before the refill, which destroys the entry.
    const qint32 id = entry->data(Qt::UserRole).toInt();
    if (MsgBox(QStringLiteral("Are you sure that you want to delete the stationery named ") + entry->text() + QStringLiteral("?"),
               vbYesNo | vbQuestion, appinfo::ProductName()) != vbYes)
        return;
    m_store->deleteItem(id);
    // Shows the first of the remaining items, or the empty state after the last one is deleted.
    FillStationeryList();
}

void frmStationery::PrintStationery()
{
    controls::Validation::validateFocused(this);
    const StationeryItem *item = shownItem();
    if (!item)
        return;
    try {
        // Items with several cards to a sheet are printed as a report on their card stock; the
        // others go through the page preview with the document shown here.
        if (item->MultiplePerPage) {
            const std::optional<LabelStock> stock = PaperStore(*m_db->DBConnection()).stock(item->LabelID);
            // Without the stock the report has no measurements, so this is raised to the handler
            // below, which shows its text as the message.
            if (!stock)
                throw ado::Error(ado::ErrorNumber::NoCurrentRecord, QStringLiteral("The card stock of this stationery no longer exists."));
            ReportPreview::Show(StationeryReport::Configured(*item, *stock, m_db->DBConnection()->ConnectionString()));
        } else {
            // The document is taken from the preview, with the paper ShowItem applied to it. Names
            // are merged only when it holds merge fields.
            frmPrintPreview::ShowPreview(*txcDoc, item->StationeryID, HasMergeFields(), this);
        }
    } catch (const std::exception &error) {
        // A print reports its failure by its description alone.
        MsgBox(descriptionOf(error), vbOKOnly, appinfo::ApplicationTitle());
    }
}
