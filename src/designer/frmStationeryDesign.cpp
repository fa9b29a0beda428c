/*
 * Runs the modal designer window, a template grid beside a rich text editor, for one stationery
 * item or the templates of a type. EditStationery builds the window, Prepare sets the ids and the
 * mode, and Form_Load opens the connection and fills the window, in that order. m_page carries the
 * page set-up between row and editor, m_shownTemplateID tells which template the editor's text
 * belongs to, and m_documentChanged whether it has unsaved edits. Moving to another grid row runs
 * SwitchTemplate; closing runs QueryUnload, which offers to save the text and then deals with the
 * ticked template.
 */
#include "frmStationeryDesign.h"

#include "controls/DialogSize.h"
#include "DesignerCommandBar.h"
#include "DesignerPrint.h"
#include "DesignerTextCommands.h"
#include "DocumentFiles.h"
#include "PageSetupCall.h"
#include "StationeryPage.h"

#include "core/CDBConnection.h"
#include "core/frmAdd.h"
#include "paper/PaperStore.h"
#include "shell/ErrorTrap.h"

#include "controls/CommandBar.h"
#include "controls/Grid.h"
#include "appinfo.h"
#include "colordialog.h"
#include "imagedialog.h"
#include "msgbox.h"
#include "richtext/DocumentFormats.h"
#include "richtext/FormatBar.h"
#include "richtext/Ruler.h"
#include "richtext/StatusBar.h"
#include "richtext/TextControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QVBoxLayout>

using controls::Tool;
namespace DocumentFormats = richtext::DocumentFormats;
using richtext::Format;
using richtext::TextControl;

namespace {

const QString SaveQuestion = QStringLiteral("You have made some changes to the document.  Would you like to save the changes?");
constexpr int TickColumn = 0;
constexpr int NameColumn = 1;

// The picture filter of the text control in the form the picture chooser takes.
QString pictureFilter()
{
    QStringList parts;
    for (const QString &entry : TextControl::imageFilters().split(QStringLiteral(";;"))) {
        const qsizetype open = entry.indexOf(QLatin1Char('('));
        const qsizetype close = entry.lastIndexOf(QLatin1Char(')'));
        // The patterns between the brackets are joined with semicolons and put after the full
        // entry. Example: "PNG (*.png *.bmp)" has its brackets at 4 and 16, so 11 characters are
        // taken and the result is "PNG (*.png *.bmp)|*.png;*.bmp". An entry without brackets gets
        // *.*.
        const QString patterns = open >= 0 && close > open ? entry.mid(open + 1, close - open - 1) : QStringLiteral("*.*");
        parts << entry << patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(';'));
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

// Builds the widgets and connects them without touching the database; the rows come later, in
// Form_Load.
frmStationeryDesign::frmStationeryDesign(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(QStringLiteral("Stationery Designer"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QMainWindow(this);
    m_frame->setWindowFlags(Qt::Widget); // a main window inside the dialog, for the command bar
    layout->addWidget(m_frame);

    vseDocument = new QSplitter(Qt::Horizontal, m_frame);
    vsfTemplates = new controls::Grid(vseDocument);
    vsfTemplates->setAccessibleName(QStringLiteral("Templates"));
    vsfTemplates->setColumns({QStringLiteral("Select"), QStringLiteral("templateName")},
                             {QStringLiteral("Select"), QStringLiteral("Template Name")});
    vsfTemplates->setColumnCheckBox(TickColumn, true);
    // The user cannot edit the ticks directly. MarkSelectedTemplate moves them on a click or the
    // space bar, which keeps the choice to one template.
    vsfTemplates->setEditable(false);
    vsfTemplates->setStretchLastColumn(true);
    vsfTemplates->setColumnWidthTwips(TickColumn, 800);
    vsfTemplates->installEventFilter(this);

    auto *page = new QWidget(vseDocument);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    lblHeader = new QLabel(page);
    QFont headerFont = lblHeader->font();
    headerFont.setPointSizeF(13.5);
    headerFont.setBold(true);
    lblHeader->setFont(headerFont);
    lblHeader->setAutoFillBackground(true);
    lblHeader->setBackgroundRole(QPalette::Highlight);
    lblHeader->setForegroundRole(QPalette::HighlightedText);
    lblHeader->setContentsMargins(6, 3, 6, 3);
    txrRuler = new richtext::Ruler(page);
    txcText = new TextControl(page);
    txcText->setAccessibleName(QStringLiteral("Stationery text"));
    pageLayout->addWidget(lblHeader);
    pageLayout->addWidget(txrRuler);
    pageLayout->addWidget(txcText, 1);
    vseDocument->addWidget(vsfTemplates);
    vseDocument->addWidget(page);
    vseDocument->setStretchFactor(1, 1);
    vseDocument->setSizes({220, 800});
    m_frame->setCentralWidget(vseDocument);

    txbFormat = new richtext::FormatBar;
    txsStatus = new richtext::StatusBar;
    abrStationery = new controls::CommandBar(m_frame);
    DesignerCommandBar::Layout(*abrStationery, txbFormat, txsStatus);
    txbFormat->setControl(txcText);
    txrRuler->setControl(txcText);
    txsStatus->setControl(txcText);
    m_textCommands = std::make_unique<DesignerTextCommands>(*abrStationery, *txcText, *txrRuler);

    connect(abrStationery, &controls::CommandBar::toolClicked, this, &frmStationeryDesign::toolClicked);
    connect(abrStationery, &controls::CommandBar::bandOpen, this, [this](const QString &band) { m_textCommands->MenuOpening(band); });
    // Only a move to another row loads a template; a move between columns does not. m_filling
    // mutes this handler while code rebuilds the grid or puts the current cell back, and that code
    // calls SwitchTemplate itself where it is wanted.
    connect(vsfTemplates, &controls::Grid::afterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (!m_filling && newRow != oldRow && newRow >= 0)
            SwitchTemplate();
    });
    // MarkSelectedTemplate goes by the grid's current cell, not by the clicked index. When a
    // failed load has sent the current cell back to the name column, the tick therefore stays
    // where it was.
    connect(vsfTemplates, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == TickColumn)
            MarkSelectedTemplate();
    });
    connect(txcText, &TextControl::changed, this, [this] { m_documentChanged = true; });
    connect(txcText, &TextControl::fieldClicked, this, [this](int id) {
        // The whole field is selected, so Backspace or Delete takes it whole.
        txcText->setCurrentField(id);
        txcText->selectField(id);
    });
    connect(txcText, &TextControl::editStateChanged, this, &frmStationeryDesign::editStateChanged);
    // Only the bare Insert key toggles overwriting, so combinations such as Shift+Insert keep
    // their own meaning.
    connect(txcText, &TextControl::keyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_Insert && modifiers == Qt::NoModifier)
            txcText->setOverwriteMode(!txcText->overwriteMode());
    });
    txcText->installEventFilter(this);
    controls::rememberSize(this, QSize(1200, 800));
}

frmStationeryDesign::~frmStationeryDesign()
{
    // The bars are shown inside the command bar's bands and go with them.
    delete txbFormat;
    delete txsStatus;
}

void frmStationeryDesign::EditStationery(qint32 StationeryID, qint32 StationeryTypeID, qint32 EditMode, const QString &Party,
                                         QWidget *parent)
{
    // The window lives on the stack for one call. When loading fails it is dropped without being
    // shown, and its connection goes with it.
    frmStationeryDesign window(parent);
    window.Prepare(StationeryID, StationeryTypeID, EditMode, Party);
    bool loaded = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        loaded = ErrorTrap::Run([&] { window.Form_Load(); });
        QApplication::restoreOverrideCursor();
    }
    if (!loaded)
        return;
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

// Has to run before Form_Load, which reads these members. A stationeryID of -1 means there is no
// item, only the templates of the type.
void frmStationeryDesign::Prepare(qint32 stationeryID, qint32 stationeryTypeID, qint32 editMode, const QString &party)
{
    m_page = CDocument{};
    m_page.DocID = stationeryID;
    m_page.DocTypeID = stationeryTypeID;
    m_stationeryID = stationeryID;
    m_stationeryTypeID = stationeryTypeID;
    m_editMode = editMode;
    m_partyName = party;
}

void frmStationeryDesign::Form_Load()
{
    m_connection = std::make_unique<CDBConnection>();
    m_store = std::make_unique<StationeryDesignStore>(m_connection->DBConnection());
    m_typeName = m_store->typeName(m_stationeryTypeID);
    lblHeader->setText(m_editMode == DesignTemplates ? QStringLiteral("Template Designs for ") + m_typeName
                                                     : m_partyName + QLatin1Char(' ') + m_typeName);
    // EditItem works on a single row. The other modes share the template grid and differ in what
    // the tick means and what QueryUnload does with it.
    if (m_editMode == EditItem) {
        // One item: no templates to work on, and nothing to add or delete.
        vsfTemplates->hide();
        for (Tool *tool : abrStationery->tools(QStringLiteral("btnNew")))
            tool->setEnabled(false);
        abrStationery->band(QStringLiteral("mnuFile"))->tool(QStringLiteral("btnDelete"))->setEnabled(false);
        abrStationery->band(QStringLiteral("barStandard"))->tool(QStringLiteral("btnDelete"))->setEnabled(false);
        loadItem();
    } else {
        // Both members start at the item's own template, so QueryUnload can tell a new choice by
        // comparing them. 0 stands for no template, also when the item is not found.
        if (m_stationeryID != -1) {
            const std::optional<StationeryDesign> item = m_store->item(m_stationeryID);
            m_initialTemplateID = m_selectedTemplateID = item ? item->TemplateID : 0;
        }
        FillTemplateGrid();
    }
    abrStationery->recalcLayout();
}

void frmStationeryDesign::loadItem()
{
    const std::optional<StationeryDesign> item = m_store->item(m_stationeryID);
    // With no row found, hasRowToSave stays false for the item, so neither saving nor page set-up
    // tries to write it.
    m_itemFound = item.has_value();
    if (!item)
        return;
    item->copyInto(m_page);
    // An empty document clears the editor rather than being parsed as RTF. A failed load is
    // trapped by itself, so the page set-up below is still applied.
    if (item->Document.isEmpty())
        txcText->setText(QString());
    else
        ErrorTrap::Run([&] { txcText->load(DocumentFormats::storedBytes(item->Document), Format::Rtf); });
    // copyInto leaves the card stock fields alone, so they are reset or read here. This must come
    // after copyInto, because readCardStock looks the stock up by m_page.LabelID.
    m_page.ManufacturerID = 0;
    if (m_page.MultiplePerPage)
        readCardStock();
    // The page size and margins of the row are set after the text is loaded, so they take the
    // place of whatever page the RTF brought along.
    ErrorTrap::Run([&] { applyPageGeometry(); });
    txcText->setViewMode(TextControl::ViewMode::CenteredPageLayout);
    txcText->setMeasureUnit(item->UnitsOfMeasure == 1 ? TextControl::MeasureUnit::Metric : TextControl::MeasureUnit::Inches);
    // Cleared last, so that change signals raised while loading do not count as edits by the user.
    m_documentChanged = false;
    editStateChanged();
}

void frmStationeryDesign::readCardStock()
{
    const std::optional<LabelStock> stock = PaperStore(m_store->db()).stock(m_page.LabelID);
    if (!stock) {
        // The stock is gone: the page is the paper again.
        m_page.ManufacturerID = 0;
        // With a zero card size StationeryPage::Apply falls back to the paper and its margins,
        // although MultiplePerPage stays set.
        m_page.LabelHeight = m_page.LabelWidth = 0;
        return;
    }
    m_page.ManufacturerID = stock->ManufacturerID;
    m_page.LabelHeight = stock->LabelHeight;
    m_page.LabelWidth = stock->LabelWidth;
}

void frmStationeryDesign::applyPageGeometry()
{
    StationeryPage::Apply(txcText->document(), m_page);
    txcText->viewport()->update();
}

void frmStationeryDesign::showEditor(bool shown)
{
    txcText->setVisible(shown);
    txrRuler->setVisible(shown);
}

// Rebuilds the grid from the database and then loads one template into the editor. Unsaved text of
// the template shown before is still offered for saving by the SwitchTemplate call at the end.
void frmStationeryDesign::FillTemplateGrid()
{
    const QList<StationeryDesign> rows = m_store->templates(m_stationeryTypeID);
    m_filling = true;
    vsfTemplates->setRowCount(int(rows.size()));
    const bool any = !rows.isEmpty();
    setStandardTool("btnDelete", any);
    showEditor(any);
    EnableTemplateMenus(any);
    for (int r = 0; r < rows.size(); ++r) {
        const StationeryDesign &t = rows.at(r);
        vsfTemplates->setChecked(r, TickColumn, false);
        // Without an item the tick shows the type's stored default, which is also the starting
        // choice. With an item the rows start unticked, and its present template is only made the
        // current row.
        if (m_stationeryID == -1) {
            vsfTemplates->setChecked(r, TickColumn, t.Default);
            if (t.Default)
                m_initialTemplateID = m_selectedTemplateID = t.id;
        }
        vsfTemplates->setText(r, NameColumn, t.Style);
        vsfTemplates->setRowData(r, t.id);
    }
    vsfTemplates->setColumnCaption(TickColumn, m_stationeryID == -1 ? QStringLiteral("Default") : QStringLiteral("Select"));
    // When the initial template is 0 or no longer listed, templateRow gives -1 and the first row
    // is taken instead. An empty grid keeps -1, and nothing is loaded.
    int row = templateRow(m_initialTemplateID);
    if (row < 0 && any)
        row = 0;
    if (row >= 0)
        vsfTemplates->setCurrentCell(row, NameColumn);
    m_filling = false;
    // The row handler was muted while the grid was filled, so the load is started here, once.
    if (row >= 0)
        SwitchTemplate();
}

int frmStationeryDesign::templateRow(qint32 templateID) const
{
    return templateID == 0 ? -1 : vsfTemplates->findRowByData(templateID);
}

// Loads the template of the grid's current row. By now the grid has already moved on, so the old
// text is saved under m_shownTemplateID and not under the current row. When that save fails, the
// method returns before loading anything and the edits stay in the editor.
bool frmStationeryDesign::SwitchTemplate()
{
    // Emptied text is not asked about, nor is text without a template behind it. On No the edits
    // are dropped by the load that follows.
    if (m_documentChanged && !txcText->isEmpty() && m_shownTemplateID != 0
        && MsgBox(SaveQuestion, vbQuestion | vbYesNo, appinfo::ProductName()) == vbYes) {
        if (!ErrorTrap::Run([&] { m_store->saveDocument(StationeryDesignStore::Table::Template, m_shownTemplateID, documentRtf()); }))
            return false;
    }
    const int row = vsfTemplates->currentRow();
    const qint32 id = row >= 0 ? qint32(vsfTemplates->rowId(row)) : 0;
    bool switched = false;
    if (id != 0) {
        switched = ErrorTrap::Run([&] {
            const std::optional<StationeryDesign> t = m_store->templateRow(id);
            if (!t)
                return;
            QString document = t->Document;
            if (document.isEmpty()) {
                // A template without a document starts as a copy of the one shown.
                document = documentRtf();
                // Stored at once, so the row holds the same text that the editor is about to show.
                m_store->saveDocument(StationeryDesignStore::Table::Template, id, document);
            }
            txcText->load(DocumentFormats::storedBytes(document), Format::Rtf);
            // Set only after the text has loaded. If the load throws, the old id stays, and the
            // code below uses it to put the grid back. If a later step throws, the new text is
            // already in place and the grid stays on the new row.
            m_shownTemplateID = id;
            t->copyInto(m_page);
            m_page.ManufacturerID = 0;
            if (m_page.MultiplePerPage)
                readCardStock();
            applyPageGeometry();
            txcText->setMeasureUnit(t->UnitsOfMeasure == 1 ? TextControl::MeasureUnit::Metric : TextControl::MeasureUnit::Inches);
            m_documentChanged = false;
        });
        if (!switched && m_shownTemplateID != id) {
            // The grid goes back to the template the editor still shows, so
            // the next save lands where the text came from.
            m_filling = true;
            const int shown = templateRow(m_shownTemplateID);
            if (shown >= 0)
                vsfTemplates->setCurrentCell(shown, NameColumn);
            m_filling = false;
        }
    }
    editStateChanged();
    // These follow editStateChanged, which sets the tools from the control's own state: after a
    // switch, undo and redo start switched off. Paste is set here because editStateChanged does
    // not cover it.
    setStandardTool("btnUndo", false);
    setStandardTool("btnRedo", false);
    setStandardTool("btnPaste", txcText->canPaste());
    if (txcText->isVisible())
        txcText->setFocus();
    return switched;
}

// Moves the single tick to the current row; ticking the row that already has it changes nothing.
// The choice is only kept in m_selectedTemplateID and reaches the database when the window closes.
void frmStationeryDesign::MarkSelectedTemplate()
{
    const int row = vsfTemplates->currentRow();
    if (row < 0 || vsfTemplates->currentColumn() != TickColumn)
        return;
    const int old = templateRow(m_selectedTemplateID);
    if (old >= 0)
        vsfTemplates->setChecked(old, TickColumn, false);
    m_selectedTemplateID = qint32(vsfTemplates->rowId(row));
    vsfTemplates->setChecked(row, TickColumn, true);
}

void frmStationeryDesign::EnableTemplateMenus(bool enabled)
{
    DesignerCommandBar::EnableTemplateMenus(*abrStationery, enabled);
}

void frmStationeryDesign::setStandardTool(const char *name, bool enabled)
{
    // Changes the tool on the standard bar only, not one of the same name in a menu. The name must
    // exist there, as the result is used unchecked.
    abrStationery->band(QStringLiteral("barStandard"))->tool(QString::fromLatin1(name))->setEnabled(enabled);
}

// Has to be true before table() and rowID() are used for a write: without a template shown,
// rowID() would be 0.
bool frmStationeryDesign::hasRowToSave() const
{
    return m_editMode == EditItem ? m_itemFound : m_shownTemplateID != 0;
}

StationeryDesignStore::Table frmStationeryDesign::table() const
{
    return m_editMode == EditItem ? StationeryDesignStore::Table::Item : StationeryDesignStore::Table::Template;
}

qint32 frmStationeryDesign::rowID() const
{
    return m_editMode == EditItem ? m_stationeryID : m_shownTemplateID;
}

QString frmStationeryDesign::documentRtf() const
{
    return DocumentFormats::storedText(txcText->save(Format::Rtf));
}

// For a plain paper page the editor's document is the source, since an import can change its size
// and margins, and m_page is brought into line with it. For cards the document has the card's size
// and no margins, so the paper values in m_page are kept. Example: a card 5760 wide on paper 12240
// wide is stored with width 12240.
StoredGeometry frmStationeryDesign::storedGeometry()
{
    if (!m_page.MultiplePerPage) {
        const richtext::PageGeometry &g = txcText->document().pageGeometry();
        m_page.Height = float(g.height);
        m_page.Width = float(g.width);
        m_page.TopMargin = float(g.top);
        m_page.BottomMargin = float(g.bottom);
        m_page.LeftMargin = float(g.left);
        m_page.RightMargin = float(g.right);
    }
    return {qRound(m_page.Height),    qRound(m_page.Width),      qRound(m_page.TopMargin),
            qRound(m_page.BottomMargin), qRound(m_page.LeftMargin), qRound(m_page.RightMargin)};
}

// Closing the window and pressing Escape both end up here through QDialog::reject, so this one
// place can refuse to close. m_closed keeps a second call from asking the questions again.
void frmStationeryDesign::done(int result)
{
    if (!m_closed && !QueryUnload())
        return;
    m_closed = true;
    QDialog::done(result);
}

// Gives false to keep the window open. Unsaved text is dealt with first, so that a template
// applied to the item afterwards already holds the edits just saved.
bool frmStationeryDesign::QueryUnload()
{
    if (!m_store)
        return true;
    if (m_documentChanged && hasRowToSave()) {
        const int answer = MsgBox(SaveQuestion, vbQuestion | vbYesNoCancel, appinfo::ProductName());
        if (answer == vbCancel)
            return false;
        if (answer == vbYes) {
            // The geometry lives in the columns; the stored RTF has no margins.
            const bool saved = ErrorTrap::Run([&] {
                const StoredGeometry geometry = storedGeometry();
                // The margins are taken off a copy, so the page on screen keeps its own if the
                // save fails and the window stays open. storedGeometry has read the real margins
                // before that.
                std::unique_ptr<richtext::Document> copy = txcText->document().clone();
                richtext::PageGeometry g = copy->pageGeometry();
                g.left = g.top = g.right = g.bottom = 0;
                copy->setPageGeometry(g);
                m_store->saveDocument(table(), rowID(), DocumentFormats::storedText(copy->save(Format::Rtf)), geometry);
            });
            if (!saved)
                return false;
            // The window can still stay open after this, when the user goes back to pick a
            // default; the question is then not asked again for the same edits.
            m_documentChanged = false;
        }
    }
    if (m_editMode == ChooseTemplate) {
        // Asks only when the tick moved to another template than the one the item came with. On No
        // the window closes and the item keeps its template.
        if (m_selectedTemplateID != 0 && m_selectedTemplateID != m_initialTemplateID
            && MsgBox(QStringLiteral("You have selected a new template.  Any modifications that you have made to your ") + m_partyName
                          + QLatin1Char(' ') + m_typeName + QStringLiteral(" will be lost.  Do you want to continue?"),
                      vbQuestion | vbYesNo, appinfo::ProductName())
                   == vbYes
            && m_stationeryID != -1) {
            ErrorTrap::Run([&] {
                // The row is read afresh instead of using what the grid loaded, and nothing is
                // applied if it has gone.
                if (const std::optional<StationeryDesign> chosen = m_store->templateRow(m_selectedTemplateID))
                    m_store->applyTemplate(m_stationeryID, *chosen);
            });
        }
    } else if (m_editMode == DesignTemplates) {
        if (m_selectedTemplateID == 0) {
            // Yes gives false, so the window stays open for a default to be ticked; No lets it
            // close without writing one.
            return MsgBox(QStringLiteral("You have not selected a stationery template to be added as a default "
                                         "Do you want to select a default template?"),
                          vbQuestion | vbYesNo, appinfo::ProductName())
                   != vbYes;
        }
        ErrorTrap::Run([&] { m_store->setDefaultTemplate(m_stationeryTypeID, m_selectedTemplateID); });
    }
    // The store uses the connection, so it goes first. An empty m_store also makes a later
    // QueryUnload return at once and turns NewTemplate and DeleteTemplate into no-ops.
    m_store.reset();
    m_connection.reset();
    return true;
}

void frmStationeryDesign::toolClicked(Tool *tool)
{
    if (!tool)
        return;
    // The commands may throw freely: this trap catches what they do not handle themselves, before
    // it can reach Qt's event loop.
    ErrorTrap::Run([&] { runCommand(*tool); });
}

// The tool's name picks the command. btnDelete means deleting a template only in the File menu and
// on the standard bar; in another band it falls through to the text commands, like other names not
// listed here.
void frmStationeryDesign::runCommand(const Tool &tool)
{
    const QString &name = tool.name();
    const QString band = tool.band()->name();
    auto is = [&name](const char *n) { return name == QLatin1String(n); };
    if (is("btnNew"))
        NewTemplate();
    else if (is("btnDelete") && (band == QLatin1String("mnuFile") || band == QLatin1String("barStandard")))
        DeleteTemplate();
    else if (is("btnSave"))
        Save();
    else if (is("btnImport")) {
        // Set here so that an import counts as unsaved whether or not the control signals a
        // change.
        if (DocumentFiles::ImportDocument(this, *txcText))
            m_documentChanged = true;
    } else if (is("btnExport"))
        DocumentFiles::ExportDocument(this, *txcText);
    else if (is("btnPageSetup"))
        PageSetupCommand();
    else if (is("btnPrint"))
        Print();
    else if (is("btnExit"))
        close();
    else if (is("btnText"))
        DocumentFiles::InsertTextFile(this, *txcText);
    else if (is("btnAtCaretPosition"))
        InsertImage(true, *txcText, 0, 0);
    else if (is("btnAsFixedObject")) {
        InsertImage(false, *txcText, 1000, 1000);
        txcText->viewport()->update();
    } else if (is("btnColor"))
        ChooseTextColor();
    else
        m_textCommands->Run(tool);
}

void frmStationeryDesign::NewTemplate()
{
    if (m_editMode == EditItem || !m_store)
        return;
    // The template is made on OK while the prompt is open: a refused one
    // keeps the name typed.
    qint32 id = 0;
    // The callback inserts the row and passes its id out through the capture. An empty name means
    // that the prompt ended without a template.
    const QString name = frmAdd::Add(frmAdd::StationeryTemplates, QString(), 0, 0, 0, this, [&](const QString &value) {
        id = m_store->addTemplate(m_stationeryTypeID, value);
        return true;
    });
    if (name.isEmpty())
        return;
    // The refill makes the initial template current, or the first row, so the new row usually
    // still has to be selected. That move runs SwitchTemplate through the row handler, which gives
    // the template without a document a copy of the text shown.
    FillTemplateGrid();
    const int row = templateRow(id);
    if (row >= 0 && row != vsfTemplates->currentRow())
        vsfTemplates->setCurrentCell(row, NameColumn);
    // Replaces that copy with a blank document. If the switch did not succeed, the editor still
    // holds another template's text, which must not be cleared.
    if (m_shownTemplateID == id) {
        txcText->setText(QString());
        m_store->saveDocument(StationeryDesignStore::Table::Template, id, documentRtf());
        m_documentChanged = false;
    }
    setStandardTool("btnDelete", true);
}

void frmStationeryDesign::DeleteTemplate()
{
    if (m_editMode == EditItem || !m_store)
        return;
    const int row = vsfTemplates->currentRow();
    if (vsfTemplates->rowCount() == 0 || row < 0)
        return;
    if (MsgBox(QStringLiteral("Are you sure that you want to delete the template named ") + vsfTemplates->text(row, NameColumn)
                   + QLatin1Char('?'),
               vbQuestion | vbYesNo, appinfo::ProductName())
        != vbYes)
        return;
    // Edits to the template being deleted are given up, so the switch to the next one does not ask
    // to save them.
    m_documentChanged = false;
    const qint32 id = qint32(vsfTemplates->rowId(row));
    // With the ticked template gone there is no choice left: QueryUnload then applies no template
    // to an item, or asks for a default.
    if (vsfTemplates->isChecked(row, TickColumn) || m_selectedTemplateID == id)
        m_selectedTemplateID = 0;
    // The database comes first: if the delete throws, the row stays in the grid.
    m_store->deleteTemplate(id);
    if (m_shownTemplateID == id)
        m_shownTemplateID = 0;
    m_filling = true;
    vsfTemplates->removeRow(row);
    const int remaining = vsfTemplates->rowCount();
    // The row that moves up into the gap becomes current, or the new last row. Example: deleting
    // row 2 of rows 0 to 2 leaves two, and qMin(2, 1) selects row 1.
    if (remaining > 0)
        vsfTemplates->setCurrentCell(qMin(row, remaining - 1), NameColumn);
    m_filling = false;
    if (remaining > 0)
        SwitchTemplate();
    setStandardTool("btnDelete", remaining > 0);
    showEditor(remaining > 0);
    EnableTemplateMenus(remaining > 0);
}

// A failed write throws past the last line, so m_documentChanged stays set and closing still
// offers to save.
void frmStationeryDesign::Save()
{
    const QString rtf = documentRtf();
    if (m_documentChanged && hasRowToSave())
        m_store->saveDocument(table(), rowID(), rtf, storedGeometry());
    m_documentChanged = false;
}

void frmStationeryDesign::PageSetupCommand()
{
    if (!PageSetupCall::SetupStationeryPage(this, m_page))
        return;
    // The document takes the new page before anything is stored, since storedGeometry later reads
    // a paper page's margins back from it.
    applyPageGeometry();
    if (hasRowToSave())
        m_store->savePaper(table(), rowID(), m_page);
    // savePaper does not write the margins, so the document is marked as changed and they go out
    // with its next save.
    m_documentChanged = true;
    txcText->viewport()->update();
}

void frmStationeryDesign::Print()
{
    DesignerPrint::PrintDocument(this, txcText->document());
}

void frmStationeryDesign::ChooseTextColor()
{
    const QColor current = txcText->selectionTextColor();
    // An invalid colour means the selection has no single one; the dialog then starts from 0. In
    // that case choosing 0 is still applied, because the test below skips an unchanged colour only
    // when there was one.
    const qint32 preset = current.isValid() ? colordialog::ToColorNumber(current) : 0;
    bool accepted = false;
    const qint32 chosen = colordialog::ChooseColor(this, preset, &accepted);
    // Cancel leaves the selection as it was, one colour or several.
    if (!accepted || (current.isValid() && chosen == preset))
        return;
    txcText->setSelectionTextColor(colordialog::FromColorNumber(chosen));
}

void frmStationeryDesign::InsertImage(bool bInsertAsCharacter, TextControl &txText, int nLeft, int nTop)
{
    const std::optional<QString> file = imagedialog::GetImageFileName(this, QStringLiteral("Insert Image"), pictureFilter());
    if (!file || file->isEmpty())
        return;
    try {
        // A fixed picture is placed from the top of the visible part. Example: with nTop 1000 and
        // the view scrolled by 3000 it goes to 4000.
        if (bInsertAsCharacter)
            txText.insertPicture(*file);
        else
            txText.insertFixedPicture(*file, nLeft, nTop + txText.scrollPositionY());
    } catch (const ado::Error &e) {
        MsgBox(QStringLiteral("Cannot Insert image: ") + *file + QStringLiteral(". Error ") + e.description() + QLatin1Char('.'));
    }
}

void frmStationeryDesign::editStateChanged()
{
    // Without a template the template tools stay off.
    if (m_editMode != EditItem && m_shownTemplateID == 0)
        return;
    // Cut and copy both depend on there being something to copy.
    setStandardTool("btnCut", txcText->canCopy());
    setStandardTool("btnCopy", txcText->canCopy());
    setStandardTool("btnUndo", txcText->canUndo());
    setStandardTool("btnRedo", txcText->canRedo());
}

void frmStationeryDesign::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Coming back from another window or a dialog puts the caret into the text again, unless the
    // editor is hidden for lack of templates.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && txcText->isVisible())
        txcText->setFocus();
}

bool frmStationeryDesign::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txcText && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Works on key release, when the control has already handled the press. A clicked field is
        // the current one, so it is removed here as a field and not just as selected text.
        if ((key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) && txcText->currentField() != 0) {
            txcText->deleteField(txcText->currentField(), true);
            // Without this reset, the next Backspace or Delete would again be taken as meant for a
            // field.
            txcText->setCurrentField(0);
            m_documentChanged = true;
        }
    } else if (watched == vsfTemplates && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && vsfTemplates->currentColumn() == TickColumn) {
            MarkSelectedTemplate();
            // The key is consumed, so the grid does not act on the space bar as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
