/*
 * Fills a command bar from constant tables and answers which page tools a bit mask shows. Build
 * does the filling: it adds the bands with their tools, ties each opener to its drop-down band by
 * name, and sets the shortcuts last. PageTools and ToolsOfMask work on names alone and touch no
 * bar. The names are the keys that hold it together: the tables here, the lookups in Build and the
 * rows of CommandDispatch repeat the same strings, so a tool or band must be renamed in all of
 * them at once.
 */
#include "CommandBarLayout.h"

#include "controls/CommandBar.h"
#include "ShellIcons.h"

#include <QKeySequence>

#include <tuple>

using controls::Band;
using controls::BandKind;
using controls::CommandBar;
using controls::ToolKind;

namespace CommandBarLayout {

namespace {

// One row of the tool bar table. Build turns the rows into tools in table order, so moving a row
// moves the tool.
struct ToolSpec
{
    // Also the key for the tool's icon and for later lookups. Names need not be unique: lblSpacer
    // stands in several rows, so a lookup by that name can't single out one spacer.
    const char *name;
    ToolKind kind;
    const char *caption;
    const char *toolTip;
    // Visibility right after Build. Only btnSummary starts hidden.
    bool shown;
};

// The tool bar, left to right.
const ToolSpec toolBarTools[] = {
    {"btnLogo", ToolKind::Label, "", "", true},
    {"btnCelebrixView", ToolKind::ToggleButton, "Pro View", "Celebrix View", true},
    {"btnHome", ToolKind::Button, "Home", "", true},
    {"btnSummary", ToolKind::Button, "Summary", "", false},
    {"lblFiller", ToolKind::Label, "", "", true},
    {"btnAdd", ToolKind::Button, "Add", "", true},
    {"btnDelete", ToolKind::Button, "Delete", "", true},
    {"lblSpacer", ToolKind::Label, "", "", true},
    {"btnEMail", ToolKind::Button, "E-Mail", "", true},
    {"btnInternet", ToolKind::Button, "Visit Web Site", "", true},
    {"lblSpacer", ToolKind::Label, "", "", true},
    {"btnDetail", ToolKind::Button, "Details", "", true},
    {"lblSpacer", ToolKind::Label, "", "", true},
    {"btnInviteAll", ToolKind::Button, "Select All", "", true},
    {"btnUnInviteAll", ToolKind::Button, "De-Select All", "", true},
    {"lblSpacer", ToolKind::Label, "", "", true},
    {"btnMenu", ToolKind::Button, "Menu", "Menu Selections", true},
    {"lblSpacer", ToolKind::Label, "", "", true},
    {"btnTimeline", ToolKind::Button, "Timeline", "Create a song list", true},
    {"lblSpacer", ToolKind::Label, "", "", true},
    {"btnPrint", ToolKind::Button, "Print", "", true},
    {"btnPrintDD", ToolKind::DropDownButton, "Print", "", true},
    {"lblSpacer", ToolKind::Label, "", "", true},
    {"btnHelp", ToolKind::DropDownButton, "Help", "Help", true},
    {"btnSalonyx", ToolKind::Button, "Salonyx", "Exit and Run Salonyx", true},
    {"btnExit", ToolKind::Button, "Exit", "Exit Celebrix", true},
};

// One events report. Each row gives a drop-down button in subBndPrintEvents and a band of its own
// with the two picture choices.
struct EventsReport
{
    // Also the stem of the two choice names: btnEventActiveDate gives btnEventActiveDateWithoutPic
    // and btnEventActiveDateWithPic.
    const char *tool;
    const char *caption;
    // Kept in the table because it can't be derived from the tool name: btnEventActiveDate opens
    // subBndActiveDatePicOption, without "Event". It must differ from row to row, since Build adds
    // a band of this name for each.
    const char *pictureBand;
};

// Read twice by Build, once for the openers and once for the bands they open, so a new row needs
// no further code there.
const EventsReport eventsReports[] = {
    {"btnEventActiveDate", "Active Events (By Date)", "subBndActiveDatePicOption"},
    {"btnEventActiveName", "Active Events (By Name)", "subBndEventActiveNamePicOption"},
    {"btnEventProspDate", "Prospects (By Date)", "subBndEventProspDatePicOption"},
    {"btnEventProspName", "Prospects (By Name)", "subBndEventProspNamePicOption"},
    {"btnEventActiveProspDate", "Active Events and Prospects (By Date)", "subBndEventActiveProspDatePicOption"},
    {"btnEventActiveProspName", "Active Events and Prospects (By Name)", "subBndEventActiveProspNamePicOption"},
};

// Decodes the tables' literals as UTF-8; an empty literal gives an empty string.
QString text(const char *s)
{
    return QString::fromUtf8(s);
}

// The keys that press the tools without a mouse, by band; each shows in its
// tool's tooltip. The drop-down bands' entries are reached through the menu
// their opener drops down.
const std::tuple<const char *, const char *, const char *> toolKeys[] = {
    {"bndToolBar", "btnCelebrixView", "Ctrl+Shift+V"}, {"bndToolBar", "btnHome", "Alt+Home"},
    {"bndToolBar", "btnSummary", "Ctrl+Shift+S"},      {"bndToolBar", "btnAdd", "Ctrl+Shift+A"},
    {"bndToolBar", "btnDelete", "Ctrl+Shift+D"},       {"bndToolBar", "btnEMail", "Ctrl+Shift+E"},
    {"bndToolBar", "btnInternet", "Ctrl+Shift+W"},     {"bndToolBar", "btnDetail", "Ctrl+Shift+I"},
    {"bndToolBar", "btnInviteAll", "Ctrl+Shift+L"},    {"bndToolBar", "btnUnInviteAll", "Ctrl+Shift+U"},
    {"bndToolBar", "btnMenu", "Ctrl+Shift+M"},         {"bndToolBar", "btnTimeline", "Ctrl+Shift+T"},
    {"bndToolBar", "btnPrint", "Ctrl+P"},              {"bndToolBar", "btnPrintDD", "Ctrl+Shift+P"},
    {"bndToolBar", "btnHelp", "F1"},                   {"bndToolBar", "btnSalonyx", "Ctrl+Shift+R"},
    {"bndToolBar", "btnExit", "Ctrl+Q"},               {"subBndHelp", "btnTutorials", "Shift+F1"},
    {"subBndHelp", "btnCorvenna", "Ctrl+Shift+F1"},    {"subBndHelp", "btnAbout", "Ctrl+F1"},
    {"tbrGuests", "btnFamilyandFriends", "Ctrl+1"},    {"tbrGuests", "btnEvents", "Ctrl+2"},
    {"tbrGuests", "btnInvite", "Ctrl+3"},              {"tbrGuests", "btnRSVPs", "Ctrl+4"},
    {"tbrGuests", "btnTableAssignments", "Ctrl+5"},    {"tbrFinances", "btnMasterBudget", "Ctrl+6"},
    {"tbrFinances", "btnWeddingPros", "Ctrl+7"},       {"tbrTime", "btnCheckLists", "Ctrl+8"},
    {"tbrPrinting", "btnReports", "Ctrl+9"},           {"tbrPrinting", "btnEnvelopes", "Ctrl+0"},
    {"tbrPrinting", "btnLabels", "Alt+1"},             {"tbrPrinting", "btnStationery", "Alt+2"},
    {"tbrUtilities", "btnImport", "Alt+3"},
};

} // namespace

// Built on the first call and kept for the rest of the program, so callers may hold the reference.
// A bit may stand for two tools: AddDelete covers btnAdd and btnDelete, InviteAll both selection
// buttons.
const QList<QPair<QString, int>> &PageTools()
{
    static const QList<QPair<QString, int>> tools{
        {QStringLiteral("btnAdd"), ToolbarMask::AddDelete},       {QStringLiteral("btnDelete"), ToolbarMask::AddDelete},
        {QStringLiteral("btnEMail"), ToolbarMask::EMail},         {QStringLiteral("btnDetail"), ToolbarMask::Detail},
        {QStringLiteral("btnInviteAll"), ToolbarMask::InviteAll}, {QStringLiteral("btnUnInviteAll"), ToolbarMask::InviteAll},
        {QStringLiteral("btnMenu"), ToolbarMask::Menu},           {QStringLiteral("btnTimeline"), ToolbarMask::Timeline},
        {QStringLiteral("btnPrint"), ToolbarMask::Print},         {QStringLiteral("btnPrintDD"), ToolbarMask::PrintDD},
        {QStringLiteral("btnInternet"), ToolbarMask::Internet},   {QStringLiteral("btnSummary"), ToolbarMask::Summary},
    };
    return tools;
}

// Collects the tools whose bit is set, in table order and not in the order of the bits. A mask of
// 130 is 128 + 2 and gives btnAdd, btnDelete, btnPrint; 0 gives an empty list, and bits that no
// tool carries are ignored.
QStringList ToolsOfMask(int mask)
{
    QStringList shown;
    for (const auto &[tool, bit] : PageTools())
        if (mask & bit)
            shown << tool;
    return shown;
}

// The group names become the names of the slider's child bands, and toolKeys finds its bands by
// them, so a name changed here must be changed there too.
const QList<SliderGroup> &SliderGroups()
{
    static const QList<SliderGroup> groups{
        {QStringLiteral("tbrGuests"),
         QStringLiteral("Guest Management"),
         {{QStringLiteral("btnFamilyandFriends"), QStringLiteral("Master Guest List")},
          {QStringLiteral("btnEvents"), QStringLiteral("Sub-Events")},
          {QStringLiteral("btnInvite"), QStringLiteral("Invite Guests to Events")},
          {QStringLiteral("btnRSVPs"), QStringLiteral("RSVPs")},
          {QStringLiteral("btnTableAssignments"), QStringLiteral("Table Assignments")}}},
        {QStringLiteral("tbrFinances"),
         QStringLiteral("Finances"),
         {{QStringLiteral("btnMasterBudget"), QStringLiteral("Master Budget")},
          {QStringLiteral("btnWeddingPros"), QStringLiteral("Wedding Professionals")}}},
        {QStringLiteral("tbrTime"),
         QStringLiteral("Time Management"),
         {{QStringLiteral("btnCheckLists"), QStringLiteral("Checklists")}}},
        {QStringLiteral("tbrPrinting"),
         QStringLiteral("Printing"),
         {{QStringLiteral("btnReports"), QStringLiteral("Reports")},
          {QStringLiteral("btnEnvelopes"), QStringLiteral("Envelopes")},
          {QStringLiteral("btnLabels"), QStringLiteral("Labels")},
          {QStringLiteral("btnStationery"), QStringLiteral("Stationery")}}},
        {QStringLiteral("tbrUtilities"),
         QStringLiteral("Utilities"),
         {{QStringLiteral("btnImport"), QStringLiteral("Import Data")}}},
    };
    return groups;
}

// Expects a bar that doesn't hold these bands yet, as it adds them without looking for earlier
// ones.
void Build(CommandBar &bar)
{
    Band *slider = bar.addBand(QStringLiteral("bndSlider"), QStringLiteral("Tasks"), BandKind::Slider, Qt::LeftDockWidgetArea);
    for (const SliderGroup &group : SliderGroups()) {
        // Groups are children of the slider and not bands added to the bar itself, which is why
        // the shortcut loop below has a second lookup.
        Band *child = slider->addChildBand(group.name, group.caption);
        for (const auto &[name, caption] : group.tools)
            child->addTool(name, ToolKind::Button, caption, {}, ShellIcons::ToolIcon(name));
    }

    Band *toolBar = bar.addBand(QStringLiteral("bndToolBar"), QStringLiteral("Tool Bar"), BandKind::ToolBar);
    for (const ToolSpec &spec : toolBarTools) {
        const QString name = text(spec.name);
        controls::Tool *tool =
            toolBar->addTool(name, spec.kind, text(spec.caption), text(spec.toolTip), ShellIcons::ToolIcon(name));
        tool->setVisible(spec.shown);
    }
    // Must follow the loop that adds the tools. The logo takes the place of the icon set there by
    // name.
    toolBar->tool(QStringLiteral("btnLogo"))->setIcon(ShellIcons::Logo());
    // The band is given by name because it is added only further down.
    toolBar->tool(QStringLiteral("btnHelp"))->setDropDownBand(QStringLiteral("subBndHelp"));

    Band *main = bar.addBand(QStringLiteral("bndMain"), QStringLiteral("Celebrix View"), BandKind::Pane, Qt::LeftDockWidgetArea);
    main->addTool(QStringLiteral("frmNuptivaView"), ToolKind::FormHost, QStringLiteral("Celebrix "));

    Band *help = bar.addBand(QStringLiteral("subBndHelp"), {}, BandKind::DropDown);
    // A second tool named btnHelp, beside the one in the tool bar. Tools are therefore looked up
    // by band and name together; F1 in toolKeys goes to the tool bar's.
    help->addTool(QStringLiteral("btnHelp"), ToolKind::Button, QStringLiteral("Help"));
    help->addTool(QStringLiteral("btnTutorials"), ToolKind::Button, QStringLiteral("View Tutorials"));
    help->addTool(QStringLiteral("sepHelp1"), ToolKind::Separator);
    help->addTool(QStringLiteral("btnCorvenna"), ToolKind::Button, QStringLiteral("Go To Corvenna's Web Site"),
                  QStringLiteral("Visit Corvenna's web site"));
    help->addTool(QStringLiteral("sepHelp2"), ToolKind::Separator);
    help->addTool(QStringLiteral("btnAbout"), ToolKind::Button, QStringLiteral("About Celebrix"));

    Band *vendors = bar.addBand(QStringLiteral("subBndPrintVendor"), {}, BandKind::DropDown);
    vendors->addTool(QStringLiteral("btnVendorShortN"), ToolKind::Button, QStringLiteral("Vendor Phone Book (By Name)"));
    vendors->addTool(QStringLiteral("btnVendorShortC"), ToolKind::Button, QStringLiteral("Vendor Phone Book (By Category)"));

    Band *events = bar.addBand(QStringLiteral("subBndPrintEvents"), {}, BandKind::DropDown);
    // Each opener names a picture band that the next loop over the same table creates.
    for (const EventsReport &report : eventsReports)
        events->addTool(text(report.tool), ToolKind::DropDownButton, text(report.caption))
            ->setDropDownBand(text(report.pictureBand));
    events->addTool(QStringLiteral("sepEvents"), ToolKind::Separator);
    events->addTool(QStringLiteral("btnPrintInvoice"), ToolKind::Button, QStringLiteral("Invoice"));

    // A separate pass, so that the picture bands come after subBndPrintEvents in the bar instead
    // of being mixed into its filling.
    for (const EventsReport &report : eventsReports) {
        Band *pictures = bar.addBand(text(report.pictureBand), {}, BandKind::DropDown);
        pictures->addTool(text(report.tool) + QStringLiteral("WithoutPic"), ToolKind::Button, QStringLiteral("Without Pictures"));
        pictures->addTool(text(report.tool) + QStringLiteral("WithPic"), ToolKind::Button, QStringLiteral("With Pictures"));
    }
    // Runs after all bands are filled, because both the band and the tool of each row must exist
    // by now: the tool found is used without a check. A new row in toolKeys needs its tool added
    // above.
    for (const auto &[bandName, toolName, keys] : toolKeys) {
        Band *band = bar.findBand(text(bandName));
        // The tbr names belong to the slider's groups. For tbrGuests the bar's own lookup gives
        // nothing and the slider's child band is taken.
        if (!band)
            band = slider->childBand(text(bandName));
        // The text is parsed by QKeySequence, so the table must keep to its notation, such as
        // Ctrl+Shift+A.
        band->tool(text(toolName))->setShortcut(QKeySequence(text(keys)));
    }
    bar.recalcLayout();
}

} // namespace CommandBarLayout
