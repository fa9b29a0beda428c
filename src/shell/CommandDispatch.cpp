#include "CommandDispatch.h"

#include "NodeKeys.h"

#include <QHash>

namespace CommandDispatch {

namespace {

using Kind = Action::Kind;

struct Entry
{
    QString tool; // "*": every tool the row names not otherwise
    Action action;
};

struct Row
{
    QList<Entry> entries;
    int help = 0; // 0: the page's own Help
};

Entry op(const char *tool, const char *operation)
{
    return {QString::fromLatin1(tool), {Kind::PageOperation, QString::fromLatin1(operation)}};
}
const Entry Add = op("btnAdd", "Add");
const Entry Delete = op("btnDelete", "Delete");
const Entry Summary{QStringLiteral("btnSummary"), {Kind::SummaryNode, {}}};

const QHash<QString, Row> &rows()
{
    static const QHash<QString, Row> table{
        {QStringLiteral("frmOverview"),
         {{{QStringLiteral("btnPrintDD"), {Kind::DropDown, QStringLiteral("subBndPrintEvents")}}, op("*", "PrintReport")}, 1095}},
        {QStringLiteral("frmEventsSummary"), {{Add, Delete, op("btnPrint", "PrintSummaryOfEvents")}, 1077}},
        {QStringLiteral("frmClientDetails"),
         {{op("btnAdd", "Add_Journal"), op("btnDelete", "Delete_Journal"), op("btnEMail", "email"),
           op("btnPrint", "PrintEventInfo")},
          1090}},
        {QStringLiteral("frmMonthlyCalendar"), {{op("btnPrint", "PrintCalendar")}, 1079}},
        {QStringLiteral("frmMyChecklists"), {{Summary, Add, Delete, op("btnPrint", "PrintChecklist")}, 1079}},
        {QStringLiteral("frmGuests"), {{Summary, Add, Delete, op("btnEMail", "email")}, 1008}},
        {QStringLiteral("frmEvents"),
         {{Summary, Add, Delete, op("btnMenu", "MenuSelections"), op("btnTimeline", "Melodyx")}, 1007}},
        {QStringLiteral("frmInvite"), {{Summary, op("btnInviteAll", "InviteAll"), op("btnUnInviteAll", "UnInviteAll")}, 1034}},
        {QStringLiteral("frmRSVPs"), {{Summary, op("btnMenu", "MenuSelections")}, 1041}},
        {QStringLiteral("frmTablesAssign"), {{Summary, op("btnAdd", "AddTable"), op("btnDelete", "DeleteTable")}, 1045}},
        {QStringLiteral("frmMasterBudget"),
         {{Summary, Add, Delete, op("btnDetail", "ConfigureChart"), op("btnPrint", "PrintReport")}, 1036}},
        {QStringLiteral("frmWedPros"),
         {{Summary, Add, Delete, op("btnEMail", "email"), op("btnDetail", "Details"), op("btnInternet", "VisitWebSite")}, 1049}},
        {QStringLiteral("frmStationery"), {{Summary, Add, Delete, op("btnPrint", "PrintStationery")}, 1043}},
        {QStringLiteral("frmReports"), {{Summary, op("btnPrint", "PreviewReport")}, 1040}},
        {QStringLiteral("frmEnvelopes"),
         {{Summary, Add, Delete, op("btnInviteAll", "SelectAll"), op("btnUnInviteAll", "UnSelectAll"),
           op("btnPrint", "PrintEnvelope")},
          1006}},
        {QStringLiteral("frmLabels"),
         {{Summary, Add, Delete, op("btnInviteAll", "SelectAll"), op("btnUnInviteAll", "UnSelectAll"),
           op("btnPrint", "PrintLabels")},
          1035}},
        {QStringLiteral("frmBackupAndRestore"), {{}, 1002}},
        {QStringLiteral("frmOptions"), {{}, 1089}},
        {QStringLiteral("frmImport"), {{}, 1030}},
        {QStringLiteral("frmGenericEdit"), {{Add, Delete, op("btnDetail", "ShowDetails")}, 0}},
        {QStringLiteral("frmEventTypes"), {{Add, Delete}, 1061}},
        {QStringLiteral("frmEventExpenses"), {{Add, Delete}, 1061}},
        {QStringLiteral("frmDefaultCheckLists"), {{Add, Delete}, 1066}},
        {QStringLiteral("frmPreferedVendors"),
         {{{QStringLiteral("btnSummary"), {Kind::TreeNode, NodeKeys::EventProfessionals}},
           Add,
           Delete,
           op("btnEMail", "email"),
           op("btnInternet", "VisitWebSite")},
          0}},
        {QStringLiteral("frmPreferedVendorsSummary"),
         {{Add,
           Delete,
           op("btnDetail", "EditVendor"),
           {QStringLiteral("btnPrintDD"), {Kind::DropDown, QStringLiteral("subBndPrintVendor")}},
           op("btnVendorShortN", "PrintReport"),
           op("btnVendorShortC", "PrintReport")},
          1084}},
        {QStringLiteral("frmEventInvoices"), {{Add, Delete, op("btnDetail", "Edit"), op("btnPrint", "PrintInvoice")}, 1091}},
    };
    return table;
}

} // namespace

const QStringList &FixedTools()
{
    static const QStringList tools{QStringLiteral("btnCelebrixView"), QStringLiteral("btnTutorials"),
                                   QStringLiteral("btnCorvenna"),     QStringLiteral("btnExit"),
                                   QStringLiteral("btnHome"),         QStringLiteral("btnAbout"),
                                   QStringLiteral("btnSalonyx")};
    return tools;
}

Action ActionFor(const QString &formName, const QString &toolName)
{
    const auto row = rows().constFind(formName);
    if (row == rows().constEnd())
        return {};
    if (toolName == QStringLiteral("btnHelp"))
        return row->help ? Action{Kind::Help, {}, row->help} : Action{Kind::PageHelp, QStringLiteral("Help")};
    const Entry *wildcard = nullptr;
    for (const Entry &entry : row->entries) {
        if (entry.tool == toolName)
            return entry.action;
        if (entry.tool == QStringLiteral("*"))
            wildcard = &entry;
    }
    return wildcard ? wildcard->action : Action{};
}

int HelpContextOf(const QString &formName)
{
    return rows().value(formName).help;
}

QStringList Forms()
{
    QStringList forms = rows().keys();
    forms.sort();
    return forms;
}

} // namespace CommandDispatch
