/*
 * Decides what a tool means for the page that is open, by looking up the page's form name and then
 * the tool's name in one constant table. ActionFor returns a description of the action and carries
 * nothing out; the caller acts on its kind and target. HelpTopicOf and Forms read the same table,
 * so a new page needs just one new row. Operation names are plain strings that the compiler can't
 * check against the page's methods.
 */
#include "CommandDispatch.h"

#include "NodeKeys.h"

#include <QHash>

namespace CommandDispatch {

namespace {

using Kind = Action::Kind;
using help::Topic;

// Pairs a tool name with its action. Within a row the order of entries matters only if a name
// occurs twice, when the first one wins.
struct Entry
{
    QString tool; // "*": every tool the row names not otherwise
    Action action;
};

// What one page serves. A row without entries, as for frmOptions, still answers the help button.
struct Row
{
    QList<Entry> entries;
    std::optional<help::Topic> help; // none: the page's own Help
};

// Shorthand for the commonest entry, a tool that calls an operation of the page; the names must be
// Latin-1.
Entry op(const char *tool, const char *operation)
{
    return {QString::fromLatin1(tool), {Kind::PageOperation, QString::fromLatin1(operation)}};
}
// Shared by many rows and copied into the table when rows() first runs. That call must come after
// the constants of this file are built, so not from another file's static initializer.
const Entry Add = op("btnAdd", "Add");
const Entry Delete = op("btnDelete", "Delete");
const Entry Summary{QStringLiteral("btnSummary"), {Kind::SummaryNode, {}}};

// Built on the first call and never changed. An entry for btnHelp would have no effect, as
// ActionFor answers that tool from the row's help topic before it reads the entries.
const QHash<QString, Row> &rows()
{
    static const QHash<QString, Row> table{
        {QStringLiteral("frmOverview"),
         {{{QStringLiteral("btnPrintDD"), {Kind::DropDown, QStringLiteral("subBndPrintEvents")}}, op("*", "PrintReport")}, Topic::Home}},
        {QStringLiteral("frmEventsSummary"), {{Add, Delete, op("btnPrint", "PrintSummaryOfEvents")}, Topic::EventsList}},
        {QStringLiteral("frmClientDetails"),
         {{op("btnAdd", "Add_Journal"), op("btnDelete", "Delete_Journal"), op("btnEMail", "email"),
           op("btnPrint", "PrintEventInfo")},
          Topic::ClientDetails}},
        {QStringLiteral("frmMonthlyCalendar"), {{op("btnPrint", "PrintCalendar")}, Topic::Checklists}},
        {QStringLiteral("frmMyChecklists"), {{Summary, Add, Delete, op("btnPrint", "PrintChecklist")}, Topic::Checklists}},
        {QStringLiteral("frmGuests"), {{Summary, Add, Delete, op("btnEMail", "email")}, Topic::MasterGuestList}},
        {QStringLiteral("frmEvents"),
         {{Summary, Add, Delete, op("btnMenu", "MenuSelections"), op("btnTimeline", "Melodyx")}, Topic::SubEvents}},
        {QStringLiteral("frmInvite"), {{Summary, op("btnInviteAll", "InviteAll"), op("btnUnInviteAll", "UnInviteAll")}, Topic::Invitations}},
        {QStringLiteral("frmRSVPs"), {{Summary, op("btnMenu", "MenuSelections")}, Topic::Replies}},
        {QStringLiteral("frmTablesAssign"), {{Summary, op("btnAdd", "AddTable"), op("btnDelete", "DeleteTable")}, Topic::TableAssignments}},
        {QStringLiteral("frmMasterBudget"),
         {{Summary, Add, Delete, op("btnDetail", "ConfigureChart"), op("btnPrint", "PrintReport")}, Topic::MasterBudget}},
        {QStringLiteral("frmWedPros"),
         {{Summary, Add, Delete, op("btnEMail", "email"), op("btnDetail", "Details"), op("btnInternet", "VisitWebSite")}, Topic::EventProfessionals}},
        {QStringLiteral("frmStationery"), {{Summary, Add, Delete, op("btnPrint", "PrintStationery")}, Topic::Stationery}},
        {QStringLiteral("frmReports"), {{Summary, op("btnPrint", "PreviewReport")}, Topic::Reports}},
        {QStringLiteral("frmEnvelopes"),
         {{Summary, Add, Delete, op("btnInviteAll", "SelectAll"), op("btnUnInviteAll", "UnSelectAll"),
           op("btnPrint", "PrintEnvelope")},
          Topic::Envelopes}},
        {QStringLiteral("frmLabels"),
         {{Summary, Add, Delete, op("btnInviteAll", "SelectAll"), op("btnUnInviteAll", "UnSelectAll"),
           op("btnPrint", "PrintLabels")},
          Topic::Labels}},
        {QStringLiteral("frmBackupAndRestore"), {{}, Topic::BackupAndRestore}},
        {QStringLiteral("frmOptions"), {{}, Topic::Options}},
        {QStringLiteral("frmImport"), {{}, Topic::GuestImport}},
        {QStringLiteral("frmGenericEdit"), {{Add, Delete, op("btnDetail", "ShowDetails")}, std::nullopt}},
        {QStringLiteral("frmEventTypes"), {{Add, Delete}, Topic::EventTypes}},
        {QStringLiteral("frmEventExpenses"), {{Add, Delete}, Topic::EventTypes}},
        {QStringLiteral("frmDefaultCheckLists"), {{Add, Delete}, Topic::DefaultChecklists}},
        {QStringLiteral("frmPreferedVendors"),
         {{{QStringLiteral("btnSummary"), {Kind::TreeNode, NodeKeys::EventProfessionals}},
           Add,
           Delete,
           op("btnEMail", "email"),
           op("btnInternet", "VisitWebSite")},
          std::nullopt}},
        {QStringLiteral("frmPreferedVendorsSummary"),
         {{Add,
           Delete,
           op("btnDetail", "EditVendor"),
           {QStringLiteral("btnPrintDD"), {Kind::DropDown, QStringLiteral("subBndPrintVendor")}},
           op("btnVendorShortN", "PrintReport"),
           op("btnVendorShortC", "PrintReport")},
          Topic::PreferredProfessionals}},
        {QStringLiteral("frmEventInvoices"), {{Add, Delete, op("btnDetail", "Edit"), op("btnPrint", "PrintInvoice")}, Topic::Invoices}},
    };
    return table;
}

} // namespace

// ActionFor doesn't consult this list, so the caller has to test it first: on frmOverview the "*"
// entry would turn btnHome into PrintReport.
const QStringList &FixedTools()
{
    static const QStringList tools{QStringLiteral("btnCelebrixView"), QStringLiteral("btnTutorials"),
                                   QStringLiteral("btnCorvenna"),     QStringLiteral("btnExit"),
                                   QStringLiteral("btnHome"),         QStringLiteral("btnAbout"),
                                   QStringLiteral("btnSalonyx")};
    return tools;
}

// An entry with the tool's own name beats "*", and an unknown form gives an action of kind None.
// On frmOverview btnPrintDD drops down a band, while btnEventActiveDateWithPic falls to "*" and
// calls PrintReport.
Action ActionFor(const QString &formName, const QString &toolName)
{
    const auto row = rows().constFind(formName);
    if (row == rows().constEnd())
        return {};
    // Help is settled per row: frmGuests opens its fixed topic, while frmGenericEdit has none and
    // gets PageHelp, since its topic depends on the list shown.
    if (toolName == QStringLiteral("btnHelp"))
        return row->help ? Action{Kind::Help, {}, *row->help} : Action{Kind::PageHelp, QStringLiteral("Help")};
    const Entry *wildcard = nullptr;
    for (const Entry &entry : row->entries) {
        if (entry.tool == toolName)
            return entry.action;
        // Only remembered, not returned, so that an exact entry further on in the row can still
        // win.
        if (entry.tool == QStringLiteral("*"))
            wildcard = &entry;
    }
    // A tool the row doesn't list, such as btnPrint on frmGuests, ends here with kind None.
    return wildcard ? wildcard->action : Action{};
}

std::optional<help::Topic> HelpTopicOf(const QString &formName)
{
    // A missing form yields a default Row, so an unknown form and a page that chooses its own
    // topic both give none.
    return rows().value(formName).help;
}

QStringList Forms()
{
    QStringList forms = rows().keys();
    // QHash keeps its keys in no fixed order; sorting makes the result the same on every run.
    forms.sort();
    return forms;
}

} // namespace CommandDispatch
