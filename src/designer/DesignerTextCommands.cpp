/*
 * Carries out the designer's text and view commands and keeps the menus in step with the editor.
 * Run matches a tool's name against a chain of known names and calls the text control, the ruler
 * or one of the private helpers. MenuOpening works the other way: it reads the state of the text
 * control, ruler and bands and writes it into the entries' captions, ticks and enabled states.
 * Both rely on the band and tool names that DesignerCommandBar::Layout creates, so the bar must be
 * laid out before either is used.
 */
#include "DesignerTextCommands.h"

#include "frmTableDlg.h"

#include "controls/CommandBar.h"
#include "richtext/MergeField.h"
#include "richtext/TextControl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextTable>

using controls::Tool;
using richtext::EditKind;
using richtext::TextControl;

namespace {

// Shared by setZoom, which applies a percentage, and MenuOpening, which ticks the one in force.
// The names must match the entries of smnuZoom, since tick looks them up there.
const std::pair<const char *, int> zooms[] = {{"btn30%", 30}, {"btn50%", 50}, {"btn75%", 75}, {"btn100%", 100}, {"btn200%", 200}};
const std::pair<const char *, TextControl::ViewMode> views[] = {
    {"btnNormal", TextControl::ViewMode::Normal},
    {"btnPageLayout", TextControl::ViewMode::PageLayout},
    {"btnCenteredPageLayout", TextControl::ViewMode::CenteredPageLayout},
};

// Joins the verb and the kind of edit, so "Undo" with EditKind::Deletion gives "Undo Deletion".
// EditKind::None gives the bare verb.
QString undoCaption(const char *verb, EditKind kind)
{
    const QString v = QString::fromLatin1(verb);
    switch (kind) {
    case EditKind::Input: return v + QStringLiteral(" Input");
    case EditKind::Deletion: return v + QStringLiteral(" Deletion");
    case EditKind::Formatting: return v + QStringLiteral(" Formatting");
    case EditKind::None: break;
    }
    return v;
}

} // namespace

// Keeps references only, so the bar, the text control and the ruler must outlive this object.
DesignerTextCommands::DesignerTextCommands(controls::CommandBar &bar, TextControl &text, QWidget &ruler)
    : m_bar(bar), m_text(text), m_ruler(ruler)
{
}

// The result says whether the name was recognised, not whether anything changed: btnFindNext
// returns true and does nothing, and a refused table command returns true as well.
bool DesignerTextCommands::Run(const Tool &tool)
{
    const QString &name = tool.name();
    // Needed for btnDelete, whose name also stands in mnuFile, mnuTable and barStandard. From
    // those bands it matches no branch and Run returns false.
    const QString band = tool.band()->name();
    auto is = [&name](const char *n) { return name == QLatin1String(n); };

    // Edit
    if (is("btnUndo"))
        m_text.undo();
    else if (is("btnRedo"))
        m_text.redo();
    else if (is("btnCut"))
        m_text.cut();
    else if (is("btnCopy"))
        m_text.copy();
    else if (is("btnPaste"))
        m_text.paste();
    else if (is("btnDelete") && band == QLatin1String("mnuEdit"))
        m_text.deleteSelection();
    else if (is("btnSelectAll")) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_text.setSelectionStart(0);
        m_text.setSelectionLength(-1);
        QGuiApplication::restoreOverrideCursor();
    } else if (is("btnFind"))
        m_text.showFindDialog();
    else if (is("btnReplace"))
        m_text.showReplaceDialog();
    else if (is("btnFindNext"))
        ; // the standard bar's Find Next has no command of its own
    // View
    else if (is("btnNormal") || is("btnPageLayout") || is("btnCenteredPageLayout"))
        setView(name);
    else if (is("btnHeadersAndFooters"))
        headersAndFooters();
    else if (is("btnToolBar"))
        toggleBand("barStandard");
    else if (is("btnParagraphBar"))
        toggleBand("barFormat");
    else if (is("btnStatusBar"))
        toggleBand("bndStatus");
    else if (is("btnRuler"))
        m_ruler.setVisible(m_ruler.isHidden());
    else if (is("btnControlCharacters"))
        m_text.setShowControlCharacters(!m_text.showsControlCharacters());
    else if (name.startsWith(QLatin1String("btn")) && name.endsWith(QLatin1Char('%')))
        setZoom(name);
    // Fields
    else if (is("btnName") || is("btnMenuSelection") || is("btnTableName") || is("btnSeatNumber"))
        insertField(name);
    // Format
    else if (is("btnFont"))
        m_text.showFontDialog();
    else if (is("btnParagraph"))
        m_text.showParagraphDialog();
    // Table
    else if (is("btnInsertTable"))
        frmTableDlg::Edit(m_text);
    else if (is("btnInsertColLeft") || is("btnInsertColRight"))
        m_text.insertColumn(is("btnInsertColRight"));
    else if (is("btnInsertRowAbove") || is("btnInsertRowBelow"))
        m_text.insertRows(is("btnInsertRowBelow"), 1);
    else if (is("btnSelectTable"))
        m_text.selectTable();
    else if (is("btnSelectRow"))
        m_text.selectRow();
    else if (is("btnSelectCell"))
        m_text.selectCell();
    else if (is("btnDeleteTable")) {
        // The table goes by selecting it whole and deleting the selected rows. Without the test, a
        // failed selection would let deleteRows act on whatever is selected at the time.
        if (m_text.selectTable())
            m_text.deleteRows();
    } else if (is("btnDeleteColumn"))
        m_text.deleteColumn();
    else if (is("btnDeleteRows"))
        m_text.deleteRows();
    else if (is("btnGridlines"))
        m_text.setShowGridLines(!m_text.showsGridLines());
    else if (is("btnTableProperties"))
        m_text.showTableAttributesDialog();
    else
        return false;
    return true;
}

// Goes through all three entries, so ticking the chosen one also clears the others. The View menu
// does not refresh these ticks when it opens, so a view mode set without this method leaves them
// as they were.
void DesignerTextCommands::setView(const QString &toolName)
{
    for (const auto &[name, mode] : views) {
        const bool chosen = toolName == QLatin1String(name);
        tick("mnuView", name, chosen);
        if (chosen)
            m_text.setViewMode(mode);
    }
}

// For btn75% this sets the zoom to 75, ticks that entry and clears the other four. A percent name
// outside the table would clear all the ticks and leave the zoom alone.
void DesignerTextCommands::setZoom(const QString &toolName)
{
    for (const auto &[name, percent] : zooms) {
        const bool chosen = toolName == QLatin1String(name);
        tick("smnuZoom", name, chosen);
        if (chosen)
            m_text.setZoom(percent);
    }
}

// Opens the header for editing (giving the document a header and a footer
// when it has neither), or goes back to the body when a header or footer is
// being edited. The entry's tick shows which.
void DesignerTextCommands::headersAndFooters()
{
    using richtext::Part;
    namespace HF = richtext::HeaderFooter;
    if (m_text.activePart() != Part::Body) {
        m_text.setActivePart(Part::Body);
        tick("mnuView", "btnHeadersAndFooters", false);
        return;
    }
    richtext::Document &document = m_text.document();
    if (document.headerFooterFlags() == 0)
        document.setHeaderFooterFlags(HF::Header | HF::Footer);
    // Read again because the flags may just have been set. A document that had none now has Header
    // and Footer, and the next line picks Header; a first-page header is preferred where there is
    // one, and the footer is the last resort.
    const int flags = document.headerFooterFlags();
    const Part part = (flags & HF::FirstHeader) ? Part::FirstHeader : (flags & HF::Header) ? Part::Header : Part::Footer;
    // The tick follows only when the text control has accepted the part.
    if (m_text.setActivePart(part))
        tick("mnuView", "btnHeadersAndFooters", true);
}

// Sets no tick: the View menu reads each band's visibility when it next opens.
void DesignerTextCommands::toggleBand(const char *bandName)
{
    controls::Band *band = m_bar.band(QString::fromLatin1(bandName));
    band->setVisible(!band->isVisible());
    m_bar.recalcLayout();
}

// A name other than the first three falls through to the seat number, so callers must pass one of
// the four field tools, as Run does.
void DesignerTextCommands::insertField(const QString &toolName)
{
    namespace MF = richtext::MergeField;
    const QString text = toolName == QLatin1String("btnName")            ? MF::GuestName
                         : toolName == QLatin1String("btnMenuSelection") ? MF::MenuSelection
                         : toolName == QLatin1String("btnTableName")     ? MF::TableName
                                                                         : MF::SeatNumber;
    // The name field carries its placeholder as data too: the merge of the
    // single-page preview finds it by that. Fields are protected as inserted.
    const int id = m_text.insertField(text, text == MF::GuestName ? MF::GuestName : QString());
    // An id of 0 means no field was inserted, and the current field is then left as it was.
    if (id == 0)
        return;
    m_text.setCurrentField(0);
}

// Refreshes only the menus named below; for other bands it does nothing. The standard bar's
// buttons of the same names are not touched, because each lookup goes through a menu's band.
void DesignerTextCommands::MenuOpening(const QString &bandName)
{
    auto is = [&bandName](const char *n) { return bandName == QLatin1String(n); };
    if (is("mnuEdit")) {
        controls::Band *edit = m_bar.band(bandName);
        Tool *undo = edit->tool(QStringLiteral("btnUndo"));
        // The kind of edit decides both caption and state: after typing the entry reads "Undo
        // Input", and with nothing to undo it reads "Undo" and is disabled.
        undo->setCaption(undoCaption("Undo", m_text.undoKind()));
        undo->setEnabled(m_text.undoKind() != EditKind::None);
        Tool *redo = edit->tool(QStringLiteral("btnRedo"));
        redo->setCaption(undoCaption("Redo", m_text.redoKind()));
        redo->setEnabled(m_text.redoKind() != EditKind::None);
        // Cut goes by the same test as Copy, as both need something that can be copied.
        enable("mnuEdit", "btnCut", m_text.canCopy());
        enable("mnuEdit", "btnCopy", m_text.canCopy());
    } else if (is("mnuView")) {
        tick("mnuView", "btnStatusBar", m_bar.band(QStringLiteral("bndStatus"))->isVisible());
        tick("mnuView", "btnToolBar", m_bar.band(QStringLiteral("barStandard"))->isVisible());
        tick("mnuView", "btnParagraphBar", m_bar.band(QStringLiteral("barFormat"))->isVisible());
        tick("mnuView", "btnControlCharacters", m_text.showsControlCharacters());
        // isHidden tells the ruler's own setting. isVisible would also be false while a parent
        // window is hidden, which would give a wrong tick.
        tick("mnuView", "btnRuler", !m_ruler.isHidden());
        tick("mnuView", "btnHeadersAndFooters", m_text.activePart() != richtext::Part::Body);
        // Headers and footers can be opened from the menu only in the two page layout views.
        enable("mnuView", "btnHeadersAndFooters", m_text.viewMode() != TextControl::ViewMode::Normal);
    } else if (is("smnuZoom")) {
        // Compared exactly, so a zoom of 80 leaves no entry ticked.
        for (const auto &[name, percent] : zooms)
            tick("smnuZoom", name, m_text.zoom() == percent);
    } else if (is("mnuTable") || bandName.startsWith(QLatin1String("smnuTable"))) {
        // Opening the Table menu or one of its submenus refreshes all four bands together, so
        // their states agree whichever opens first.
        const bool inTable = m_text.currentTable() != nullptr;
        const bool canInsert = m_text.canInsertTable();
        // inTable comes first because currentTable() is null outside a table. A table already at
        // the maximum gets no further column; rows follow the same rule.
        const bool canAddColumn = inTable && m_text.currentTable()->columns() < richtext::Document::MaximumColumns;
        const bool canAddRow = inTable && m_text.currentTable()->rows() < richtext::Document::MaximumRows;
        // This entry opens a submenu that serves both cases: a new table where one can go, and
        // more columns or rows inside an existing one.
        enable("mnuTable", "btnInsert", canInsert || inTable);
        enable("mnuTable", "btnDelete", inTable);
        enable("mnuTable", "btnSelect", inTable);
        enable("mnuTable", "btnTableProperties", inTable);
        tick("mnuTable", "btnGridlines", m_text.showsGridLines());
        enable("smnuTableInsert", "btnInsertTable", canInsert);
        enable("smnuTableInsert", "btnInsertColLeft", canAddColumn);
        enable("smnuTableInsert", "btnInsertColRight", canAddColumn);
        enable("smnuTableInsert", "btnInsertRowAbove", canAddRow);
        enable("smnuTableInsert", "btnInsertRowBelow", canAddRow);
        for (const char *name : {"btnDeleteTable", "btnDeleteRows", "btnDeleteColumn"})
            enable("smnuTableDelete", name, inTable);
        for (const char *name : {"btnSelectTable", "btnSelectRow", "btnSelectCell"})
            enable("smnuTableSelect", name, inTable);
    }
}

// Changes the tool in the named band alone. Band and tool must both exist, as the results of the
// lookups are used directly; the same holds for tick.
void DesignerTextCommands::enable(const char *bandName, const char *toolName, bool enabled)
{
    m_bar.band(QString::fromLatin1(bandName))->tool(QString::fromLatin1(toolName))->setEnabled(enabled);
}

void DesignerTextCommands::tick(const char *bandName, const char *toolName, bool checked)
{
    m_bar.band(QString::fromLatin1(bandName))->tool(QString::fromLatin1(toolName))->setChecked(checked);
}
