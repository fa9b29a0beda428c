/*
 * Builds the stationery designer's bands and tools from constant tables, then sets their first
 * ticks, disabled entries and keys. Layout turns menuTitles, menus and standardTools into bands
 * through addTools, puts the two given widgets into bands of their own, and then applies the
 * ticked, disabled and keys lists. A tool's name is unique only within its band, so a lookup by
 * name alone can return several tools, while EnableTemplateMenus goes by band and name. It works
 * on the bands that Layout makes, so Layout has to run first.
 */
#include "DesignerCommandBar.h"

#include "controls/CommandBar.h"

#include <QKeySequence>
#include <QStyle>

using controls::Band;
using controls::BandKind;
using controls::CommandBar;
using controls::Tool;
using controls::ToolKind;

namespace DesignerCommandBar {

namespace {

// One row of a table, in Latin-1 text that addTools turns into QStrings. An unused text is "" and
// not null: addTools reads the first character of opens to see whether there is a band to open.
struct ToolSpec
{
    const char *name;     // "|" a separator
    const char *caption;
    const char *toolTip;  // empty: the caption
    const char *opens;    // the band a menu title or submenu entry opens
};

// A drop-down band and its rows. An initializer_list only points at its entries; their arrays live
// as long as the static menus table because that table is initialised directly with braces.
// Assigning a braced list to the member later would leave it pointing at entries that are gone.
struct BandSpec
{
    const char *name;
    std::initializer_list<ToolSpec> tools;
};

// Menus and submenus stand side by side in one flat table; the nesting comes from the opens text
// alone, as btnZoom in mnuView names the row smnuZoom. DesignerTextCommands finds tools by these
// same strings, so a name changed here must change there too. Zoom entries must keep their "btn"
// start and "%" end, by which Run knows them.
const BandSpec menus[] = {
    {"mnuFile",
     {{"btnNew", "&New", "", ""},
      {"btnDelete", "Delete", "Delete Template", ""},
      {"btnImport", "&Import...", "", ""},
      {"btnExport", "&Save to file...", "", ""},
      {"|", "", "", ""},
      {"btnPrint", "&Print...", "Print", ""},
      {"btnPageSetup", "Page Setup", "", ""},
      {"btnPrintPreview", "P&rint Preview...", "", ""},
      {"|", "", "", ""},
      {"btnExit", "E&xit", "", ""}}},
    {"mnuEdit",
     {{"btnUndo", "&Undo", "Undo", ""},
      {"btnRedo", "&Redo", "Redo", ""},
      {"|", "", "", ""},
      {"btnCut", "C&ut", "Cut", ""},
      {"btnCopy", "&Copy", "Copy", ""},
      {"btnPaste", "&Paste", "Paste", ""},
      {"btnDelete", "&Delete", "Clear", ""},
      {"|", "", "", ""},
      {"btnSelectAll", "Select &All", "Select All", ""},
      {"|", "", "", ""},
      {"btnFind", "&Find...", "Find", ""},
      {"btnFindNext", "Find &Next", "Find Next", ""},
      {"btnReplace", "&Replace...", "Replace", ""}}},
    {"mnuView",
     {{"btnNormal", "&Normal", "", ""},
      {"btnPageLayout", "&Page Layout", "", ""},
      {"btnCenteredPageLayout", "&Centered Page Layout", "", ""},
      {"|", "", "", ""},
      {"btnHeadersAndFooters", "&Headers and Footers", "", ""},
      {"|", "", "", ""},
      {"btnToolBar", "&Tool Bar", "", ""},
      {"btnParagraphBar", "P&aragraph Bar", "", ""},
      {"btnRuler", "&Ruler", "", ""},
      {"btnStatusBar", "&Status Bar", "", ""},
      {"|", "", "", ""},
      {"btnControlCharacters", "C&ontrol Characters", "", ""},
      {"|", "", "", ""},
      {"btnZoom", "&Zoom", "", "smnuZoom"}}},
    {"smnuZoom",
     {{"btn30%", "&30%", "", ""},
      {"btn50%", "&50%", "", ""},
      {"btn75%", "&75%", "", ""},
      {"btn100%", "&100%", "", ""},
      {"btn200%", "&200%", "", ""}}},
    {"mnuInsert",
     {{"btnText", "&Text...", "", ""},
      {"|", "", "", ""},
      {"btnFields", "&Fields", "", "smnuFields"},
      {"|", "", "", ""},
      {"btnPicture", "&Picture...", "Picture", "smnuPicture"}}},
    {"smnuFields",
     {{"btnName", "Name Field", "", ""},
      {"btnMenuSelection", "Menu Selection", "", ""},
      {"btnTableName", "Table Name", "", ""},
      {"btnSeatNumber", "Seat Number", "", ""}}},
    {"smnuPicture", {{"btnAtCaretPosition", "&At Caret Position...", "", ""}, {"btnAsFixedObject", "As &Fixed Object...", "", ""}}},
    {"mnuFormat",
     {{"btnFont", "&Font...", "Font", ""}, {"btnColor", "&Color...", "Change color", ""}, {"btnParagraph", "&Paragraph...", "Format paragraph", ""}}},
    {"mnuTable",
     {{"btnInsert", "&Insert", "", "smnuTableInsert"},
      {"btnDelete", "&Delete", "", "smnuTableDelete"},
      {"btnSelect", "&Select", "", "smnuTableSelect"},
      {"btnGridlines", "&Grid lines", "", ""},
      {"btnTableProperties", "&Properties...", "", ""}}},
    {"smnuTableInsert",
     {{"btnInsertTable", "&Table", "", ""},
      {"|", "", "", ""},
      {"btnInsertColLeft", "Column to the &Left", "", ""},
      {"btnInsertColRight", "Column to the &Right", "", ""},
      {"|", "", "", ""},
      {"btnInsertRowAbove", "Row &Above", "", ""},
      {"btnInsertRowBelow", "Row &Below", "", ""}}},
    {"smnuTableDelete", {{"btnDeleteTable", "&Table", "", ""}, {"btnDeleteColumn", "&Column", "", ""}, {"btnDeleteRows", "&Rows", "", ""}}},
    {"smnuTableSelect", {{"btnSelectTable", "&Table", "", ""}, {"btnSelectRow", "&Row", "", ""}, {"btnSelectCell", "&Cell", "", ""}}},
    {"mnuHelp", {{"btnContents", "&Contents...", "Help", ""}}},
};

// btnInsert is also the name of an entry in mnuTable, so a search by name alone finds both that
// entry and this title.
const ToolSpec menuTitles[] = {
    {"btnFile", "&File", "", "mnuFile"},     {"btnEdit", "&Edit", "", "mnuEdit"},       {"btnView", "&View", "", "mnuView"},
    {"btnInsert", "&Insert", "", "mnuInsert"}, {"btnFormat", "F&ormat", "", "mnuFormat"}, {"btnTable", "&Table", "", "mnuTable"},
    {"btnHelp", "&Help", "", "mnuHelp"},
};

// DesignerTextCommands::Run goes by name, so btnCut here and btnCut in mnuEdit do the same.
// btnDelete is different: it stands in mnuFile, mnuEdit, mnuTable and here, and Run tells the Edit
// entry apart by its band.
const ToolSpec standardTools[] = {
    {"btnNew", "New Template", "Create a new Template", ""},
    {"btnDelete", "Delete Template", "Delete Template", ""},
    {"btnOpen", "&Open...", "Open", ""},
    {"btnSave", "&Save", "Save", ""},
    {"|", "", "", ""},
    {"btnPrint", "&Print...", "Print", ""},
    {"|", "", "", ""},
    {"btnUndo", "&Undo", "Undo", ""},
    {"btnRedo", "&Redo", "Redo", ""},
    {"|", "", "", ""},
    {"btnCut", "C&ut", "Cut", ""},
    {"btnCopy", "&Copy", "Copy", ""},
    {"btnPaste", "&Paste", "Paste", ""},
    {"|", "", "", ""},
    {"btnFind", "&Find...", "Find", ""},
    {"btnFindNext", "Find &Next", "Find Next", ""},
    {"btnReplace", "&Replace...", "Replace", ""},
    {"|", "", "", ""},
    {"btnInsertDate", "&Date", "Date", ""},
    {"btnInsertTime", "&Time", "Time", ""},
    {"btnInsertPicture", "&Picture...", "Picture", "smnuPicture"},
    {"|", "", "", ""},
    {"btnHelpContents", "&Contents...", "Help", ""},
};

// The layout tick has to agree with the view the text control starts in, because opening the View
// menu does not refresh it; setView moves it later. The tick of btn100% is brought in line
// whenever the Zoom menu opens.
const char *const ticked[] = {"btnCenteredPageLayout", "btnToolBar", "btnParagraphBar", "btnRuler", "btnStatusBar", "btn100%", "btnGridlines"};
// Applied in every band that holds the name, so a name belongs here only if all its tools start
// disabled: btnDelete would grey four tools at once.
const char *const disabled[] = {"btnOpen",         "btnInsertDate", "btnInsertTime", "btnHelpContents",     "btnContents",
                                "btnHelp",         "btnPrintPreview", "btnFont",     "btnHeadersAndFooters"};

// The keys of the commands people reach for; each shows in its tooltip.
const std::pair<const char *, QKeySequence::StandardKey> keys[] = {
    {"btnSave", QKeySequence::Save},   {"btnPrint", QKeySequence::Print}, {"btnUndo", QKeySequence::Undo},
    {"btnRedo", QKeySequence::Redo},   {"btnCut", QKeySequence::Cut},     {"btnCopy", QKeySequence::Copy},
    {"btnPaste", QKeySequence::Paste}, {"btnFind", QKeySequence::Find},   {"btnReplace", QKeySequence::Replace},
    {"btnSelectAll", QKeySequence::SelectAll},
};

// Standard-bar pictures from the desktop's style.
QIcon icon(const char *tool)
{
    const QString name = QString::fromLatin1(tool);
    // The second texts are freedesktop icon names. A theme without one yields a null QIcon, and
    // the tool then has no picture.
    static const std::pair<const char *, const char *> themed[] = {
        {"btnNew", "document-new"},        {"btnDelete", "edit-delete"},     {"btnOpen", "document-open"},
        {"btnSave", "document-save"},      {"btnPrint", "document-print"},   {"btnUndo", "edit-undo"},
        {"btnRedo", "edit-redo"},          {"btnCut", "edit-cut"},           {"btnCopy", "edit-copy"},
        {"btnPaste", "edit-paste"},        {"btnFind", "edit-find"},         {"btnFindNext", "go-next"},
        {"btnReplace", "edit-find-replace"}, {"btnInsertPicture", "insert-image"}, {"btnHelpContents", "help-contents"},
    };
    for (const auto &[key, theme] : themed)
        if (name == QLatin1String(key))
            return QIcon::fromTheme(QString::fromLatin1(theme));
    // btnInsertDate and btnInsertTime have no row above and end here with an empty icon.
    return {};
}

// Adds the rows from first up to, but not including, last in table order. Taking pointers lets the
// plain arrays and the initializer_list of a BandSpec share this one routine.
void addTools(Band *band, const ToolSpec *first, const ToolSpec *last, bool withIcons)
{
    // Gives separators names of their own within the band: the two in mnuFile become sep1 and
    // sep2. The count restarts with each call, so a band filled by two calls would get sep1 twice.
    int separators = 0;
    for (const ToolSpec *t = first; t != last; ++t) {
        if (QLatin1String(t->name) == QLatin1String("|")) {
            band->addTool(QStringLiteral("sep%1").arg(++separators), ToolKind::Separator);
            continue;
        }
        const bool opens = *t->opens != '\0';
        // A menu title stays a plain Button although it opens a band. Elsewhere a row that opens
        // one becomes a DropDownButton, as btnZoom and btnInsertPicture do.
        const bool title = band->kind() == BandKind::MenuBar;
        Tool *tool = band->addTool(QString::fromLatin1(t->name), opens && !title ? ToolKind::DropDownButton : ToolKind::Button,
                                   QString::fromLatin1(t->caption), QString::fromLatin1(t->toolTip),
                                   withIcons ? icon(t->name) : QIcon());
        // Only the name is handed over, as the band may not exist yet: btnFile names mnuFile
        // before Layout adds that band.
        if (opens)
            tool->setDropDownBand(QString::fromLatin1(t->opens));
    }
}

} // namespace

// The order matters: the ticks, disabled states and keys are set on tools looked up by name, so
// the bands must be filled before. A name that finds no tool is passed over without notice.
void Layout(CommandBar &bar, QWidget *formatBar, QWidget *statusBar)
{
    Band *menuBar = bar.addBand(QStringLiteral("mnuMain"), QStringLiteral("Menu Bar"), BandKind::MenuBar);
    addTools(menuBar, std::begin(menuTitles), std::end(menuTitles), false);
    for (const BandSpec &spec : menus) {
        Band *band = bar.addBand(QString::fromLatin1(spec.name), {}, BandKind::DropDown);
        addTools(band, spec.tools.begin(), spec.tools.end(), false);
    }
    Band *standard = bar.addBand(QStringLiteral("barStandard"), QStringLiteral("Standard"), BandKind::ToolBar);
    addTools(standard, std::begin(standardTools), std::end(standardTools), true);
    // This band and the status band each hold a single FormHost tool showing the caller's widget,
    // so EnableTemplateMenus can switch the format buttons through toolFormat alone.
    Band *format = bar.addBand(QStringLiteral("barFormat"), QStringLiteral("Format"), BandKind::ToolBar);
    format->addTool(QStringLiteral("toolFormat"), ToolKind::FormHost)->setHostedWidget(formatBar);
    Band *status = bar.addBand(QStringLiteral("bndStatus"), QStringLiteral("Status"), BandKind::ToolBar, Qt::BottomDockWidgetArea);
    status->addTool(QStringLiteral("ctlStatusBar"), ToolKind::FormHost)->setHostedWidget(statusBar);

    for (const char *name : ticked)
        for (Tool *tool : bar.tools(QString::fromLatin1(name)))
            tool->setChecked(true);
    // EnableTemplateMenus lists none of these names, so enabling the Format title leaves btnFont
    // inside that menu disabled.
    for (const char *name : disabled)
        for (Tool *tool : bar.tools(QString::fromLatin1(name)))
            tool->setEnabled(false);
    // One occurrence carries the key (two would make it ambiguous): the
    // menu entry where there is one.
    for (const auto &[name, key] : keys) {
        const QList<Tool *> occurrences = bar.tools(QString::fromLatin1(name));
        // value(0) is null for an empty list, which the test below passes over. Otherwise the
        // first tool found is the fallback: btnSave stands only on the standard bar and gets its
        // key there.
        Tool *carrier = occurrences.value(0);
        for (Tool *tool : occurrences)
            if (tool->band()->kind() == BandKind::DropDown) {
                // For btnPrint the entry in mnuFile wins over the standard bar's button, whichever
                // comes first in the list.
                carrier = tool;
                break;
            }
        if (carrier)
            carrier->setShortcut(key);
    }
    bar.recalcLayout();
}

// Disabling a title closes the way to its whole menu while the entries keep their own states. The
// File menu stays open, and only its Print and Page Setup entries are switched.
void EnableTemplateMenus(CommandBar &bar, bool enabled)
{
    static const std::pair<const char *, const char *> tools[] = {
        {"mnuMain", "btnEdit"},         {"mnuMain", "btnView"},        {"mnuMain", "btnInsert"},       {"mnuMain", "btnFormat"},
        {"mnuMain", "btnTable"},        {"barStandard", "btnSave"},    {"barStandard", "btnPrint"},    {"barStandard", "btnUndo"},
        {"barStandard", "btnRedo"},     {"barStandard", "btnCut"},     {"barStandard", "btnCopy"},     {"barStandard", "btnPaste"},
        {"barStandard", "btnFind"},     {"barStandard", "btnFindNext"}, {"barStandard", "btnReplace"}, {"barStandard", "btnInsertPicture"},
        {"mnuFile", "btnPrint"},        {"mnuFile", "btnPageSetup"},   {"barFormat", "toolFormat"},
    };
    // Both lookups are used straight away, so each pair has to name a band and a tool that Layout
    // creates. Going by band also leaves the btnInsert entry of mnuTable to MenuOpening.
    for (const auto &[band, name] : tools)
        bar.band(QString::fromLatin1(band))->tool(QString::fromLatin1(name))->setEnabled(enabled);
}

} // namespace DesignerCommandBar
