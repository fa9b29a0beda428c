/*
 * Holds the fixed table that ties each slider tool to its page and to the set-up of the page
 * tools. frmMDI::ClickSlider finds a row by tool name, then uses its mask, tooltips and properties
 * to open the page; frmMDI::updateToolAvailability walks the rows and turns off tools whose page
 * is not registered. The table is built on first use and not changed afterwards, so references and
 * pointers into it stay valid.
 */
#include "SliderPages.h"

namespace SliderPages {

const QList<Row> &Rows()
{
    // ClickSlider compares property names with these four spellings and passes over any other, so
    // a new property needs a branch there as well.
    const QString EventID = QStringLiteral("EventID"), EventTypeID = QStringLiteral("EventTypeID"),
                  DateFormat = QStringLiteral("DateFormat"), TimeFormat = QStringLiteral("TimeFormat");
    // Names of tools in the main tool bar, where ClickSlider sets their tooltips.
    const QString add = QStringLiteral("btnAdd"), del = QStringLiteral("btnDelete"), email = QStringLiteral("btnEMail"),
                  menu = QStringLiteral("btnMenu"), timeline = QStringLiteral("btnTimeline"),
                  detail = QStringLiteral("btnDetail"), internet = QStringLiteral("btnInternet"),
                  print = QStringLiteral("btnPrint"), all = QStringLiteral("btnInviteAll"),
                  none = QStringLiteral("btnUnInviteAll");
    // Values follow the order of Row's fields: tool, form, properties, mask, tooltips, enableAdd,
    // checklists. The mask is tested against each page tool's bit, so the 0 of btnImport hides
    // them all. A tool shown without a tooltip here keeps the text it had, and a false enableAdd
    // leaves btnAdd as it was rather than disabling it. Where the last value is left out,
    // checklists stays false; only btnCheckLists sets it, and its page gets the event through
    // Display's arguments instead of properties.
    static const QList<Row> rows{
        {QStringLiteral("btnFamilyandFriends"),
         QStringLiteral("frmGuests"),
         {EventTypeID, EventID},
         1030,
         {{add, QStringLiteral("Add Family or Friends")},
          {del, QStringLiteral("Delete Family or Friends")},
          {email, QStringLiteral("Send an E-Mail")}},
         true},
        {QStringLiteral("btnEvents"),
         QStringLiteral("frmEvents"),
         {EventID, DateFormat, TimeFormat},
         1122,
         {{add, QStringLiteral("Add an Event")},
          {del, QStringLiteral("Delete an Event")},
          {menu, QStringLiteral("Edit the Menu")},
          {timeline, QStringLiteral("Create a timeline")}},
         true},
        {QStringLiteral("btnInvite"),
         QStringLiteral("frmInvite"),
         {EventID},
         1040,
         {{all, QStringLiteral("Invite all")}, {none, QStringLiteral("Uninvite All")}},
         false},
        {QStringLiteral("btnRSVPs"), QStringLiteral("frmRSVPs"), {EventID, DateFormat, TimeFormat}, 1056, {}, false},
        {QStringLiteral("btnTableAssignments"),
         QStringLiteral("frmTablesAssign"),
         {EventID},
         1026,
         {{add, QStringLiteral("Add a Table")}, {del, QStringLiteral("Delete a Table")}},
         true},
        {QStringLiteral("btnMasterBudget"),
         QStringLiteral("frmMasterBudget"),
         {EventID},
         1162,
         {{add, QStringLiteral("Add a Category")},
          {del, QStringLiteral("Delete a Category")},
          {detail, QStringLiteral("Configure Chart")}},
         true},
        {QStringLiteral("btnWeddingPros"),
         QStringLiteral("frmWedPros"),
         {},
         1294,
         {{add, QStringLiteral("Add an Event Professional")},
          {del, QStringLiteral("Delete an Event Professional")},
          {email, QStringLiteral("E-Mail an Event Professional")},
          {detail, QStringLiteral("Edit Quote Details")},
          {internet, QStringLiteral("Visit WEB site")}},
         false},
        {QStringLiteral("btnCheckLists"),
         QStringLiteral("frmMyChecklists"),
         {},
         1154,
         {{add, QStringLiteral("Add a Checklist or an Item to a Checklist")},
          {del, QStringLiteral("Delete a Checklist or an Item from a Checklist")}},
         true,
         true},
        {QStringLiteral("btnReports"), QStringLiteral("frmReports"), {}, 1152, {{print, QStringLiteral("Print Report")}}, false},
        {QStringLiteral("btnEnvelopes"),
         QStringLiteral("frmEnvelopes"),
         {EventID},
         1170,
         {{add, QStringLiteral("Add Envelope Name")},
          {del, QStringLiteral("Delete Envelope Name")},
          {all, QStringLiteral("Select all")},
          {none, QStringLiteral("De-Select All")},
          {print, QStringLiteral("Print Envelopes")}},
         true},
        {QStringLiteral("btnLabels"),
         QStringLiteral("frmLabels"),
         {EventID},
         1170,
         {{add, QStringLiteral("Add Label name")},
          {del, QStringLiteral("Delete Label Name")},
          {all, QStringLiteral("Select All")},
          {none, QStringLiteral("De-Select All")},
          {print, QStringLiteral("Print Labels")}},
         true},
        {QStringLiteral("btnStationery"),
         QStringLiteral("frmStationery"),
         {EventID},
         1154,
         {{add, QStringLiteral("Add Stationery")},
          {del, QStringLiteral("Delete Stationery")},
          {print, QStringLiteral("Print Stationery")}},
         true},
        {QStringLiteral("btnImport"), QStringLiteral("frmImport"), {}, 0, {}, false},
    };
    return rows;
}

const Row *RowFor(const QString &tool)
{
    // The loop must go by reference, because the address of the row found is handed out; a copy
    // would be gone on return. Names match exactly, letter case included.
    for (const Row &row : Rows())
        if (row.tool == tool)
            return &row;
    // ClickSlider then opens no page, though the previous one has already been unloaded.
    return nullptr;
}

} // namespace SliderPages
