/*
 * Lists the program's windows under plain names and opens them on sample data, handing each one
 * that shows to a visitor callback. The list is built once, and every entry can open its window
 * alone; most page entries also hold the tree node, and some the slider tool, that lead to the
 * page inside the main window. A window opened alone lives only for its visit. Inside the main
 * window, openPageIn drives the tree and the slider: openInMainWindow makes a window for each
 * call, while MainWindowSession keeps one between pages and has to put its pane widths back.
 */
#include "WindowCatalogue.h"

#include "ModalHelper.h"
#include "appinfo.h"
#include "msgbox.h"
#include "settings.h"
#include "controls/CommandBar.h"
#include "shell/frmMDI.h"
#include "shell/NodeKeys.h"

#include "budget/frmAddItems.h"
#include "budget/frmAssignPayment.h"
#include "budget/frmAssignToInvoice.h"
#include "budget/frmEditCategories.h"
#include "budget/frmEventInvoices.h"
#include "budget/frmInvoiceDetails.h"
#include "budget/frmMasterBudget.h"
#include "budget/frmQuote.h"
#include "budget/frmSuggestedBudget.h"
#include "chart/ChartSettingsDialog.h"
#include "checklists/frmDefaultCheckLists.h"
#include "checklists/frmEditCheckLists.h"
#include "checklists/frmMyChecklists.h"
#include "checklists/frmSongs.h"
#include "checklists/frmTimeline.h"
#include "controls/PictureViewer.h"
#include "core/frmAdd.h"
#include "core/frmBackupAndRestore.h"
#include "core/frmDBPath.h"
#include "core/frmEnd.h"
#include "core/frmSplash.h"
#include "core/frmTip.h"
#include "designer/frmStationeryDesign.h"
#include "designer/frmTableDlg.h"
#include "events/frmAddEvent.h"
#include "events/frmAddSubEvent.h"
#include "events/frmClientDetails.h"
#include "events/frmEventStatus.h"
#include "events/frmEvents.h"
#include "events/frmEventsSummary.h"
#include "events/frmMonthlyCalendar.h"
#include "guests/frmAddGuest.h"
#include "guests/frmGuests.h"
#include "guests/frmImport.h"
#include "invitations/frmInvite.h"
#include "invitations/frmMenu.h"
#include "invitations/frmRSVPs.h"
#include "overview/frmOverview.h"
#include "paper/frmAddPaperName.h"
#include "paper/frmLabelDimensions.h"
#include "paper/frmPageSetup.h"
#include "printing/frmConfigureNames2.h"
#include "printing/frmEnvelopes.h"
#include "printing/frmLabels.h"
#include "printing/frmPrintPreview.h"
#include "printing/frmStationery.h"
#include "reportengine/ReportDesign.h"
#include "reporting/frmPreview.h"
#include "reporting/frmReports.h"
#include "reporting/frmTextExportOptions.h"
#include "richtext/FindReplaceDialog.h"
#include "richtext/FontDialog.h"
#include "richtext/ParagraphDialog.h"
#include "richtext/TableAttributesDialog.h"
#include "richtext/TextControl.h"
#include "seating/frmDelRoomOrTable.h"
#include "seating/frmRoomOrTables.h"
#include "seating/frmTablesAssign.h"
#include "setup/frmAddParentChild.h"
#include "setup/frmEventExpenses.h"
#include "setup/frmEventTypes.h"
#include "setup/frmGenericEdit.h"
#include "shell/frmOptions.h"
#include "templateloader/frmMain.h"
#include "vendors/frmAddContact.h"
#include "vendors/frmAddEventPro.h"
#include "vendors/frmAssignEventPro.h"
#include "vendors/frmPreferedVendors.h"
#include "vendors/frmPreferedVendorsSummary.h"
#include "vendors/frmWedPros.h"

#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextTable>
#include <QTimer>

namespace testsupport {

namespace {

// Makes the window the active one and visits it once it is.
void visitActive(QWidget *window, const WindowVisit &visit)
{
    // A window that does not become active within Qt Test's wait is passed over without an error.
    // A caller that depends on the visit has to note for itself that it ran.
    QApplication::setActiveWindow(window);
    if (QTest::qWaitForWindowActive(window))
        visit(window);
}

// A page of the main window, opened as the main window opens it, at the size
// of the main window's work area.
template <typename P>
void openPage(SampleWorld &world, QSize size, const WindowVisit &visit, const QVariantList &arguments = {})
{
    // The page is a local object, destroyed when this function returns, so a visitor must not keep
    // a pointer to it or to its children.
    P page(world.host);
    page.resize(size);
    // The event pages of the slider take the event by their properties.
    page.setProperty("EventID", world.eventID);
    // Setting a property that a page does not declare only adds a dynamic one to it, so the same
    // lines can serve page types that take none of these values.
    page.setProperty("EventTypeID", world.host.eventTypeID);
    page.setProperty("DateFormat", world.host.dateFormat);
    page.setProperty("TimeFormat", world.host.TimeFormat());
    // Display comes after the properties and before show, so the visitor meets the page with its
    // event and its arguments already handed over.
    page.Display(arguments);
    page.show();
    visitActive(&page, visit);
    page.Unload();
}

// A dialog shown as it is built.
void openDialog(QDialog &dialog, const WindowVisit &visit)
{
    // show() rather than exec() keeps control here: no nested event loop starts, and the visit
    // runs in line.
    dialog.show();
    visitActive(&dialog, visit);
    // The visitor may have closed the dialog itself; only one still on screen is rejected.
    if (dialog.isVisible())
        dialog.reject();
}

// A dialog that its own routine opens and runs modally: visited while it
// shows. A routine that opens none leaves no wait behind for the next window.
void whenModal(const WindowVisit &visit, const std::function<void()> &open)
{
    // The wait has to be set up before open(), which does not return until its modal dialog has
    // closed. The QPointer turns null if the timer is destroyed in the meantime, and deleting null
    // does nothing, so the clean-up below is right whether or not a dialog came up.
    const QPointer<QTimer> waiting = whenShown<QDialog>([visit](QDialog &dialog) { visitActive(&dialog, visit); });
    open();
    delete waiting.data();
}

using Open = std::function<void(SampleWorld &, QSize, const WindowVisit &)>;
using Node = std::function<QString(const SampleWorld &)>;

// Shared by the pages that take no arguments. It is set up with this file's other globals, and
// build() copies it, so windowCatalogue() must not be called from another file's static
// initialiser, which might run first.
const PageArguments none = [](const SampleWorld &) { return QVariantList(); };

// A page of the form P, opened with the arguments, reached in the main
// window through the node (and the slider's tool).
template <typename P>
WindowEntry page(const char *name, const char *folder, PageArguments arguments, Node node, const char *slider = "")
{
    // The lambda takes its own copy of arguments here, before the original is moved into the entry
    // further down; moving first would leave the lambda with an empty function. The arguments
    // themselves are worked out from the world each time the page opens, not when the list is
    // built.
    WindowEntry entry{QString::fromUtf8(name), QString::fromUtf8(folder), true,
                      [arguments](SampleWorld &w, QSize s, const WindowVisit &v) { openPage<P>(w, s, v, arguments(w)); },
                      std::move(node), QString::fromUtf8(slider)};
    // The static meta-object gives the class name without making a page. For a class in a
    // namespace the name includes the namespace.
    entry.className = QString::fromLatin1(P::staticMetaObject.className());
    entry.arguments = std::move(arguments);
    return entry;
}

// A page of the event's slider: the event's folder, then the tool.
template <typename P>
WindowEntry sliderPage(const char *name, const char *folder, PageArguments arguments, const char *tool)
{
    // The main window gets to such a page in two steps. For "guest list" it first opens the node
    // FolderKey(eventID) and then clicks the slider's "btnFamilyandFriends".
    return page<P>(name, folder, std::move(arguments), [](const SampleWorld &w) { return NodeKeys::FolderKey(w.eventID); }, tool);
}

// For nodes that are the same in every world. The key is held by value, so a temporary may be
// passed.
Node fixedNode(const QString &key)
{
    return [key](const SampleWorld &) { return key; };
}

// A dialog of the class D.
template <typename D>
WindowEntry dialog(const char *name, const char *folder, std::function<void(SampleWorld &, const WindowVisit &)> open)
{
    // D supplies only the class name; nothing checks that open really shows a D, so the two must
    // be kept in step. The node stays an empty function, because a dialog has no place in the
    // tree: given such an entry, openPageIn logs a warning and returns false.
    return {QString::fromUtf8(name), QString::fromUtf8(folder), false,
            [open](SampleWorld &w, QSize, const WindowVisit &visit) { open(w, visit); }, {}, {},
            QString::fromLatin1(D::staticMetaObject.className()), {}};
}

// The utilities: a form the main window shows as a page of its own.
WindowEntry utilities()
{
    // Written out by hand because openPage makes its page from the host and calls Display and
    // Unload on it, while this form is made without arguments and simply shown.
    WindowEntry entry{QStringLiteral("utilities"), QStringLiteral("core"), true,
                      [](SampleWorld &, QSize s, const WindowVisit &v) {
                          frmBackupAndRestore utilities;
                          utilities.resize(s);
                          utilities.show();
                          visitActive(&utilities, v);
                      },
                      fixedNode(NodeKeys::Utilities), QString()};
    entry.className = QString::fromLatin1(frmBackupAndRestore::staticMetaObject.className());
    entry.arguments = none;
    return entry;
}

// A setup list of the tree's Setup branch.
WindowEntry setupList(const char *name, int objectType, const char *text, const QString &key)
{
    // Converted once, so that the lambda owns its text. The guest categories entry, for example,
    // passes Display the list {32, "Guest Categories", 0}, 32 being the 0x20 it was given.
    const QString caption = QString::fromUtf8(text);
    return page<frmGenericEdit>(
        name, "setup", [objectType, caption](const SampleWorld &) { return QVariantList{objectType, caption, 0}; }, fixedNode(key));
}

// The page set-up dialog of the first sub-event for a kind of paper.
WindowEntry pageSetup(const char *name, int paperType)
{
    // The paper type is captured by value, since the lambda runs long after this function has
    // returned. The document is declared before the dialog and so is destroyed after it.
    return dialog<frmPageSetup>(name, "paper", [paperType](SampleWorld &w, const WindowVisit &v) {
        CDocument document;
        frmPageSetup d(0, w.partyID, paperType, document);
        openDialog(d, v);
    });
}

// The guests of the event, one a line, as the report preview shows them.
std::unique_ptr<reportengine::ReportDesign> guestReport(SampleWorld &world)
{
    auto report = std::make_unique<reportengine::ReportDesign>();
    // The report gets the connection string and not the world's connection object.
    report->DataControl().ConnectionString = world.db.DBConnection()->ConnectionString();
    // The alias Name is the column that the detail's field asks for below, so the two must be
    // changed together. Rows come sorted by GLName, then by GFName.
    report->DataControl().Source = QStringLiteral("SELECT GFName || ' ' || GLName AS Name FROM GuestNames ORDER BY GLName, GFName");
    report->PageHeader().Height = 400;
    report->PageHeader().AddLabel(QStringLiteral("lblTitle"), QStringLiteral("Guest List"), 0, 0, 5000, 300);
    report->Detail().Height = 300;
    report->Detail().AddField(QStringLiteral("txtName"), QStringLiteral("Name"), 0, 0, 4000, 270);
    return report;
}

// The lambdas hold no world: each takes it when its window is opened, so one list serves any
// number of worlds. Entries keep the order written here. A new entry needs a name of its own,
// since findWindow stops at the first match, and one that also stays distinct once fileName has
// reduced it.
QList<WindowEntry> build()
{
    using namespace NodeKeys;
    // One form can stand behind several entries that differ in their arguments: frmEventInvoices
    // is "invoices" with the world's event and "all invoices" with event 0. The "sub-events list"
    // has no node, so it opens alone but not through the main window.
    return {
        // ---- pages
        page<frmOverview>("home page", "overview", none, fixedNode(Home)),
        page<frmEventsSummary>("events list", "events", [](const SampleWorld &) { return QVariantList{0}; }, fixedNode(Events)),
        page<frmClientDetails>("client page", "events", [](const SampleWorld &w) { return QVariantList{w.eventID}; },
             [](const SampleWorld &w) { return EventKey(w.eventID, 1); }),
        sliderPage<frmEvents>("sub-events page", "events", none, "btnEvents"),
        page<frmMonthlyCalendar>("monthly calendar", "events", none, fixedNode(CalendarOfEvents)),
        sliderPage<frmGuests>("guest list", "guests", none, "btnFamilyandFriends"),
        sliderPage<frmImport>("guest import", "guests", none, "btnImport"),
        sliderPage<frmInvite>("invitations", "invitations", none, "btnInvite"),
        sliderPage<frmRSVPs>("replies", "invitations", none, "btnRSVPs"),
        sliderPage<frmTablesAssign>("seating", "seating", none, "btnTableAssignments"),
        sliderPage<frmMasterBudget>("master budget", "budget", none, "btnMasterBudget"),
        page<frmEventInvoices>("invoices", "budget", [](const SampleWorld &w) { return QVariantList{w.eventID, w.host.eventName}; },
             [](const SampleWorld &w) { return InvoiceKey(w.eventID); }),
        page<frmEventInvoices>("all invoices", "budget", [](const SampleWorld &) { return QVariantList{0, QString()}; },
             fixedNode(Invoices)),
        sliderPage<frmWedPros>("event professionals", "vendors", none, "btnWeddingPros"),
        page<frmPreferedVendorsSummary>("professionals list", "vendors", [](const SampleWorld &) { return QVariantList{0}; },
             fixedNode(EventProfessionals)),
        page<frmPreferedVendors>("professional", "vendors", [](const SampleWorld &w) { return QVariantList{w.vendorID, false}; },
             [](const SampleWorld &w) { return VendorKey(w.vendorID); }),
        page<frmPreferedVendors>("own company", "vendors", [](const SampleWorld &) { return QVariantList{0, true}; }, fixedNode(MyCompany)),
        page<frmMyChecklists>("my checklists", "checklists", [](const SampleWorld &) { return QVariantList{true, 0}; },
             fixedNode(MyChecklists)),
        sliderPage<frmMyChecklists>("clients' checklists", "checklists", [](const SampleWorld &w) { return QVariantList{false, w.eventID}; },
             "btnCheckLists"),
        page<frmDefaultCheckLists>("default checklists", "checklists", [](const SampleWorld &) { return QVariantList{true}; },
             fixedNode(MyDefChecklists)),
        page<frmDefaultCheckLists>("clients' default checklists", "checklists", [](const SampleWorld &) { return QVariantList{false}; },
             fixedNode(ClientDefChecklists)),
        sliderPage<frmReports>("reports", "reporting", none, "btnReports"),
        sliderPage<frmEnvelopes>("envelopes", "printing", none, "btnEnvelopes"),
        sliderPage<frmLabels>("labels", "printing", none, "btnLabels"),
        sliderPage<frmStationery>("stationery", "printing", none, "btnStationery"),
        page<frmGenericEdit>("sub-events list", "setup", [](const SampleWorld &) { return QVariantList{1, QStringLiteral("Wedding"), 1}; },
             {}),
        setupList("event roles", 4, "Event Roles", EventRoles),
        setupList("guest categories", 0x20, "Guest Categories", GuestCategories),
        setupList("stationery types", 0x800, "Stationery Design", NodeKeys::Stationery),
        setupList("stationery defaults", 0x1000, "Stationery Defaults", StationeryDefaults),
        setupList("timeline stages", 0x2000, "Event Timelines", Timelines),
        setupList("payment types", 0x80, "Payments", Payments),
        page<frmEventTypes>("event types", "setup", none, fixedNode(EventTypes)),
        page<frmEventExpenses>("default expenses", "setup", none, fixedNode(EventExpenses)),
        page<frmOptions>("options", "shell", none, fixedNode(Options)),
        utilities(),

        // ---- dialogs
        dialog<frmAddEvent>("add event", "events", [](SampleWorld &, const WindowVisit &v) { frmAddEvent d; openDialog(d, v); }),
        dialog<frmAddSubEvent>("add sub-event", "events", [](SampleWorld &w, const WindowVisit &v) { frmAddSubEvent d(w.eventID, 1); openDialog(d, v); }),
        dialog<frmEventStatus>("event status", "events",
               [](SampleWorld &w, const WindowVisit &v) { frmEventStatus d(w.eventID, w.host.eventName, 1); openDialog(d, v); }),
        dialog<frmAddGuest>("add guest", "guests",
               [](SampleWorld &w, const WindowVisit &v) {
                   // What a routine works on is declared outside the inner lambda and captured by
                   // reference, here and in the entries below. That holds because whenModal runs
                   // the lambda before it returns, while these locals are still alive.
                   QListWidget list;
                   whenModal(v, [&] { frmAddGuest::Add(&list, *w.db.DBConnection(), w.eventID, 1, QString(), 0); });
               }),
        dialog<frmMenu>("menu", "invitations",
               [](SampleWorld &w, const WindowVisit &v) {
                   whenModal(v, [&] { frmMenu::EditSelections(w.host.currentParty, w.partyID, w.temp.open()); });
               }),
        dialog<frmRoomOrTables>("room or tables", "seating",
               [](SampleWorld &w, const WindowVisit &v) {
                   // Named variables for the routine to work with; the catalogue reads neither of
                   // them afterwards.
                   QString room;
                   qint64 roomID = 0;
                   whenModal(v, [&] { frmRoomOrTables::Add(nullptr, w.partyID, room, roomID); });
               }),
        dialog<frmDelRoomOrTable>("delete room or table", "seating",
               [](SampleWorld &w, const WindowVisit &v) {
                   whenModal(v, [&] { frmDelRoomOrTable::Delete(nullptr, w.roomName, w.tableName); });
               }),
        dialog<frmTimeline>("timeline", "checklists",
               [](SampleWorld &w, const WindowVisit &v) {
                   // Edit is called on an object here, so the dialog has to exist before the wait
                   // is set up. That does no harm, as the wait is for a dialog that shows, not for
                   // one that is made.
                   frmTimeline d;
                   whenModal(v, [&] { d.Edit(w.partyID, w.host.currentParty, w.temp.open()); });
               }),
        dialog<frmSongs>("song picker", "checklists",
               [](SampleWorld &, const WindowVisit &v) {
                   QString song;
                   whenModal(v, [&] { frmSongs::SelectSong(QStringLiteral("Ceremony"), song); });
               }),
        dialog<frmEditCheckLists>("add checklist", "checklists",
               [](SampleWorld &w, const WindowVisit &v) {
                   // Only the event is filled in; the other members keep what AddArgs gives them
                   // by default.
                   frmEditCheckLists::AddArgs args;
                   args.EventID = w.eventID;
                   whenModal(v, [&] {
                       frmEditCheckLists::Add(args, *w.db.DBConnection(), false, w.host.DateFormat(), w.host.TimeFormat());
                   });
               }),
        dialog<frmEditCategories>("add category", "budget",
               [](SampleWorld &w, const WindowVisit &v) {
                   qint32 category = 0;
                   whenModal(v, [&] { frmEditCategories::Add(w.eventID, 1, category); });
               }),
        dialog<frmAddItems>("add item", "budget",
               [](SampleWorld &w, const WindowVisit &v) {
                   whenModal(v, [&] { frmAddItems::Add(w.category, w.eventID, w.categoryID, w.worksheetID, *w.db.DBConnection()); });
               }),
        dialog<frmQuote>("worksheet", "budget",
               [](SampleWorld &w, const WindowVisit &v) {
                   whenModal(v, [&] { frmQuote::Edit(w.eventID, w.category, w.categoryID, w.worksheetID, QString(), w.host); });
               }),
        dialog<frmQuote>("professional's quote", "budget",
               [](SampleWorld &w, const WindowVisit &v) {
                   // The same dialog as the "worksheet" entry; only the fourth argument differs,
                   // quoteID in place of worksheetID.
                   whenModal(v, [&] { frmQuote::Edit(w.eventID, w.category, w.categoryID, w.quoteID, QString(), w.host); });
               }),
        dialog<frmAssignPayment>("payment", "budget",
               [](SampleWorld &w, const WindowVisit &v) { whenModal(v, [&] { frmAssignPayment::Add(w.worksheetID, QString()); }); }),
        dialog<frmSuggestedBudget>("suggested budget", "budget",
               [](SampleWorld &w, const WindowVisit &v) { whenModal(v, [&] { frmSuggestedBudget::Edit(w.eventID); }); }),
        dialog<frmInvoiceDetails>("invoice", "budget",
               [](SampleWorld &w, const WindowVisit &v) {
                   whenModal(v, [&] { frmInvoiceDetails::Edit(w.eventID, w.invoiceID, w.host.DateFormat()); });
               }),
        dialog<frmAssignToInvoice>("items for an invoice", "budget",
               [](SampleWorld &w, const WindowVisit &v) {
                   QString items, payments;
                   qint32 select = 0;
                   whenModal(v, [&] { frmAssignToInvoice::PickItems(w.eventID, items, payments, select, w.host.DateFormat()); });
               }),
        dialog<frmAddEventPro>("add professional", "vendors",
               [](SampleWorld &w, const WindowVisit &v) { whenModal(v, [&] { frmAddEventPro::Add(*w.db.DBConnection()); }); }),
        dialog<frmAssignEventPro>("assign professionals", "vendors",
               [](SampleWorld &w, const WindowVisit &v) {
                   whenModal(v, [&] { frmAssignEventPro::Add(3, QStringLiteral("Catering"), w.eventID, *w.db.DBConnection()); });
               }),
        dialog<frmAddContact>("add contact", "vendors", [](SampleWorld &, const WindowVisit &v) { frmAddContact d; openDialog(d, v); }),
        dialog<frmAddParentChild>("two-level add", "setup",
               [](SampleWorld &, const WindowVisit &v) {
                   QString value;
                   int option = 0;
                   qint32 id = -1;
                   whenModal(v, [&] {
                       frmAddParentChild::Add(value, option, id, frmAddParentChild::CheckLists, QStringLiteral("Wedding"), QString(), 1, false);
                   });
               }),
        dialog<frmAddParentChild>("two-level delete", "setup",
                                  [](SampleWorld &w, const WindowVisit &v) {
                                      int option = 0;
                                      whenModal(v, [&] {
                                          frmAddParentChild::Delete(option, frmAddParentChild::EventTypes, w.host.setupEventType,
                                                                    w.host.currentParty, false);
                                      });
                                  }),
        dialog<frmAdd>("add a name", "core",
               [](SampleWorld &, const WindowVisit &v) { whenModal(v, [&] { frmAdd::Add(1, QStringLiteral("Wedding"), 1, 1, 50); }); }),
        dialog<frmDBPath>("database folder", "core",
               [](SampleWorld &, const WindowVisit &v) {
                   // The answer must be given beforehand: the question comes up while whenModal is
                   // still held inside GetDBPath, when no line here can run.
                   msgbox::script::answer(vbNo); // closing without a folder asks whether to choose another
                   whenModal(v, [&] { frmDBPath::GetDBPath(); });
               }),
        dialog<frmTip>("tip", "core", [](SampleWorld &, const WindowVisit &v) { frmTip d; openDialog(d, v); }),
        dialog<frmSplash>("about", "core",
               [](SampleWorld &, const WindowVisit &v) {
                   frmSplash d;
                   whenModal(v, [&] { d.Display(true); });
               }),
        dialog<frmEnd>("backup", "core", [](SampleWorld &, const WindowVisit &v) { frmEnd d(0); openDialog(d, v); }),
        dialog<frmEnd>("restore", "core", [](SampleWorld &, const WindowVisit &v) { frmEnd d(1); openDialog(d, v); }),
        dialog<frmEnd>("upgrade an older database", "core", [](SampleWorld &, const WindowVisit &v) { frmEnd d(2); openDialog(d, v); }),
        dialog<frmEnd>("take over a database", "core", [](SampleWorld &, const WindowVisit &v) { frmEnd d(3); openDialog(d, v); }),
        dialog<frmAddPaperName>("paper name", "paper",
               [](SampleWorld &w, const WindowVisit &v) { whenModal(v, [&] { frmAddPaperName::Add(w.partyID, PaperType::Envelope); }); }),
        dialog<frmLabelDimensions>("label dimensions", "paper", [](SampleWorld &, const WindowVisit &v) { frmLabelDimensions d; openDialog(d, v); }),
        pageSetup("page setup", 8),
        pageSetup("envelope setup", PaperType::Envelope),
        pageSetup("label setup", PaperType::Label),
        dialog<frmConfigureNames2>("name format", "printing", [](SampleWorld &, const WindowVisit &v) { frmConfigureNames2 d(PaperType::Envelope); openDialog(d, v); }),
        dialog<frmPrintPreview>("print preview", "printing",
               [](SampleWorld &w, const WindowVisit &v) {
                   // This control only supplies the text to preview and is not shown itself. It is
                   // declared out here so that it lasts for the whole modal call.
                   richtext::TextControl text;
                   text.setText(QStringLiteral("Dinner at the Garden Room\nVegetable Risotto"));
                   whenModal(v, [&] { frmPrintPreview::ShowPreview(text, w.stationeryID, false); });
               }),
        dialog<frmTextExportOptions>("text export options", "reporting", [](SampleWorld &, const WindowVisit &v) { frmTextExportOptions d; openDialog(d, v); }),
        dialog<frmPreview>("report preview", "reporting",
               [](SampleWorld &w, const WindowVisit &v) {
                   // openDialog would visit the preview as soon as it showed. Here the report has
                   // to finish between the two steps, so they are written out.
                   frmPreview d;
                   d.RunReport(guestReport(w), 0);
                   d.show();
                   QElapsedTimer running;
                   running.start();
                   // Checking that the report is not running is not enough, because one that has
                   // not started yet is not running either; hence the test for pages as well. The
                   // null test comes first so that the others have a report to ask. qWait keeps
                   // events flowing meanwhile. After ten seconds the loop gives up and the visit
                   // goes ahead with whatever is there.
                   while ((!d.Report() || d.Report()->Running() || d.Report()->Pages().empty()) && running.elapsed() < 10000)
                       QTest::qWait(10);
                   visitActive(&d, v);
                   // The same ending as in openDialog: a preview the visitor has closed is left
                   // alone.
                   if (d.isVisible())
                       d.reject();
               }),
        dialog<frmStationeryDesign>("stationery designer", "designer", [](SampleWorld &, const WindowVisit &v) { frmStationeryDesign d; openDialog(d, v); }),
        dialog<frmTableDlg>("insert table", "designer",
               [](SampleWorld &, const WindowVisit &v) {
                   // Edit works on a text, so an empty one is supplied.
                   richtext::TextControl text;
                   whenModal(v, [&] { frmTableDlg::Edit(text); });
               }),
        dialog<controls::PictureViewer>("picture viewer", "controls",
               [](SampleWorld &, const WindowVisit &v) {
                   // A new pixmap's contents are undefined until it is filled. Drawing the picture
                   // in memory also spares the entry an image file.
                   QPixmap picture(200, 150);
                   picture.fill(Qt::darkGreen);
                   controls::PictureViewer d(picture);
                   openDialog(d, v);
               }),
        dialog<chart::ChartSettingsDialog>("pie chart settings", "chart",
               [](SampleWorld &, const WindowVisit &v) {
                   chart::ChartSettingsDialog d(chart::ChartKind::Pie, chart::ChartSettings(), true);
                   openDialog(d, v);
               }),
        dialog<chart::ChartSettingsDialog>("bar chart settings", "chart",
               [](SampleWorld &, const WindowVisit &v) {
                   chart::ChartSettingsDialog d(chart::ChartKind::Bar, chart::ChartSettings(), true);
                   openDialog(d, v);
               }),
        dialog<richtext::FontDialog>("font", "richtext", [](SampleWorld &, const WindowVisit &v) { richtext::FontDialog d{QTextCharFormat()}; openDialog(d, v); }),
        dialog<richtext::ParagraphDialog>("paragraph", "richtext",
               [](SampleWorld &, const WindowVisit &v) { richtext::ParagraphDialog d(QTextBlockFormat(), false); openDialog(d, v); }),
        dialog<richtext::FindReplaceDialog>("find and replace", "richtext",
               [](SampleWorld &, const WindowVisit &v) {
                   // The text is declared before the dialog that refers to it. Locals are
                   // destroyed in reverse order, so the dialog goes first.
                   richtext::TextControl text;
                   richtext::FindReplaceDialog d(text, true);
                   openDialog(d, v);
               }),
        // The template loader's one window, on the world's database.
        dialog<frmMain>("template loader", "templateloader",
                        [](SampleWorld &w, const WindowVisit &v) {
                            // The loader is given the world's folder rather than an open
                            // connection. It is shown, visited and closed directly instead of
                            // through openDialog, which ends a window with reject().
                            frmMain loader(w.temp.folder());
                            loader.show();
                            visitActive(&loader, v);
                            loader.close();
                        }),
        dialog<richtext::TableAttributesDialog>("table attributes", "richtext",
               [](SampleWorld &, const WindowVisit &v) {
                   richtext::TextControl text;
                   // currentTable() is dereferenced below, so there must be a table at the cursor:
                   // the one inserted here. The dialog works on that table, so the text has to
                   // outlive it.
                   text.insertTable(2, 3);
                   richtext::TableAttributesDialog d(*text.currentTable(), 0, false);
                   openDialog(d, v);
               }),
    };
}

} // namespace

// The list is built on the first call and does not change after that, so references to it and
// pointers to its entries stay valid until the program ends.
const QList<WindowEntry> &windowCatalogue()
{
    static const QList<WindowEntry> all = build();
    return all;
}

// Names are compared exactly, case included. Check the result for null before passing it on:
// openInMainWindow and MainWindowSession::open take a null entry as a request for the event's
// folder, so a mistyped name would open that page instead of failing.
const WindowEntry *findWindow(const QString &name)
{
    for (const WindowEntry &entry : windowCatalogue())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

namespace {

// A main window at the size, with or without the tree, shown; null when it
// did not show.
std::unique_ptr<frmMDI> showMainWindow(QSize size, bool tree)
{
    // The option says whether to hide the tree, so showing it means writing "0". It is stored
    // before the window is made and stays stored afterwards; each call therefore writes it,
    // whichever way the tree is wanted.
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Auto Hide Celebrix View"),
                tree ? QStringLiteral("0") : QStringLiteral("1"));
    auto window = std::make_unique<frmMDI>();
    // These replacements go in before Load, so that neither loading nor anything later calls the
    // services they stand in for. The tip and quit functions do nothing at all.
    window->services().showTip = [](QWidget *) {};
    window->services().backup = {};
    window->services().quit = [] {};
    window->Load();
    // A window as large as the screen.
    window->setWindowState(Qt::WindowNoState);
    // A maximised or full-screen window would not keep the size asked for, so the state is cleared
    // first and the size set after it.
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return {};
    // This can be asked only once the window is on screen, as a child of a hidden window does not
    // count as visible. The tool is clicked only if the setting did not bring the tree out.
    if (tree && !window->tvwMain()->isVisible())
        window->OnToolClick(QStringLiteral("btnCelebrixView"));
    return window;
}

// Opens the entry's page in the window (then calls opened, with the page
// opened but its layout not settled yet) and visits the window.
bool openPageIn(frmMDI &window, SampleWorld &world, const WindowEntry *entry, const std::function<void(frmMDI &)> &visit,
                const std::function<void(frmMDI &)> &opened = {})
{
    // The planner has worked on the sample's event type and sub-event, so
    // the setup and sub-event pages open on them, as they do for the pages
    // shown alone.
    window.SetSetupEventType(world.host.setupEventType);
    // The event type and the sub-event are set before the node is clicked, because the page opens
    // during that click.
    window.SetCurrentParty(world.host.currentParty);
    try {
        // A null entry opens the event's folder. An entry without a node throws
        // std::bad_function_call here, which the handler below turns into a warning and false. The
        // visit lies outside the try block, so an exception from it reaches the caller.
        window.NodeClicked(entry ? entry->node(world) : NodeKeys::FolderKey(world.eventID));
        // The folder's node has to be opened first: the tool belongs to the slider of that event.
        if (entry && !entry->sliderTool.isEmpty())
            window.ClickSlider(entry->sliderTool);
        if (opened)
            opened(window);
    } catch (const std::exception &e) {
        qWarning("The main window did not open the page: %s", e.what());
        return false;
    }
    // The layout settles and the tree fits its column to its texts; on a
    // busy machine the wait may end with layouts still to do.
    QTest::qWait(10);
    // A null receiver means every object. Layout requests still queued are delivered now, so the
    // widths and positions a visitor reads are those of the finished layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Without an active page there is nothing to visit, and the caller gets false even though no
    // exception was thrown.
    const bool shown = window.ActivePage() != nullptr;
    if (shown)
        visit(window);
    return shown;
}

} // namespace

// Each call pays for a whole main window but starts from a fresh one, so nothing carries over from
// the page before. False means that the window did not show or that the page did not open; in both
// cases the visit has not run.
bool openInMainWindow(SampleWorld &world, const WindowEntry *entry, QSize size, bool tree, const std::function<void(frmMDI &)> &visit)
{
    const std::unique_ptr<frmMDI> window = showMainWindow(size, tree);
    if (!window)
        return false;
    // The result is kept so that the window can be closed before returning, whether or not the
    // page opened.
    const bool opened = openPageIn(*window, world, entry, visit);
    window->close();
    return opened;
}

// No window is made yet; the first open() does that.
MainWindowSession::MainWindowSession(SampleWorld &world) : m_world(world) {}

// Destroying a widget sends it no close event, so close() is called to run the window's own
// closing steps. There is no window if open() was never called or the last attempt to show one
// failed.
MainWindowSession::~MainWindowSession()
{
    if (m_window)
        m_window->close();
}

namespace {

// The cast is unchecked and the band is used without a null test. Call this only for bands that
// exist and whose widget is a QDockWidget, as is done here with bndMain and bndSlider.
QDockWidget *pane(frmMDI &window, const char *band)
{
    return static_cast<QDockWidget *>(window.abrMDI()->band(QString::fromLatin1(band))->widget());
}

} // namespace

// Suppose four pages are opened at one size with the tree. "home page" makes a window. "guest
// list" finds no slider widths, so it gets a new window and records, say, {250, 120}. "home page"
// then reuses that window with the slider hidden, and "seating" reuses it too, with its panes set
// back to 250 and 120.
bool MainWindowSession::open(const WindowEntry *entry, QSize size, bool tree, const std::function<void(frmMDI &)> &visit)
{
    // The panes keep the widths the pages before gave them: they go back to
    // those of a fresh window. A page with a slider opens in a fresh window
    // the first time, to learn those.
    const bool slider = entry && !entry->sliderTool.isEmpty();
    // Widths measured at another size or with other panes are of no use, so they are dropped
    // together with the window, and the next page with a slider measures again.
    if (m_window && (size != m_size || tree != m_tree)) {
        m_window->close();
        m_window.reset();
        m_sliderWidths.clear();
    }
    if (m_window && slider && m_sliderWidths.isEmpty()) {
        m_window->close();
        m_window.reset();
    }
    bool fresh = false;
    if (!m_window) {
        // If this fails, m_window is left null, and the next call starts over with a new window.
        m_window = showMainWindow(size, tree);
        if (!m_window)
            return false;
        m_size = size;
        m_tree = tree;
        // Measured before any page is opened, so this is the width of an untouched window.
        m_treeWidth = pane(*m_window, "bndMain")->width();
        fresh = true;
    } else {
        // The slider of the page before would otherwise stay beside a page that has none. The tree
        // goes back to its first width for the same reason.
        m_window->abrMDI()->band(QStringLiteral("bndSlider"))->setVisible(false);
        if (tree)
            m_window->resizeDocks({pane(*m_window, "bndMain")}, {m_treeWidth}, Qt::Horizontal);
    }
    // The panes shown beside a page with a slider.
    const auto panes = [tree](frmMDI &window) {
        // Widths are matched to panes by position, so measuring and restoring must both use this
        // order: the tree, if shown, then the slider. A change of tree clears the widths, so the
        // two lists agree in length.
        QList<QDockWidget *> shown{pane(window, "bndSlider")};
        if (tree)
            shown.prepend(pane(window, "bndMain"));
        return shown;
    };
    // Called before the layout settles, so the restored widths are part of that settling. A fresh
    // window has nothing to restore.
    const auto opened = [&](frmMDI &window) {
        if (slider && !fresh)
            window.resizeDocks(panes(window), m_sliderWidths, Qt::Horizontal);
    };
    // The widths are read once the layout has settled and before the visitor can alter them. If
    // the page fails to open, this does not run and the widths stay empty, so the next page with a
    // slider gets a fresh window again.
    return openPageIn(*m_window, m_world, entry, [&](frmMDI &window) {
        if (slider && fresh) {
            m_sliderWidths.clear();
            for (const QDockWidget *shown : panes(window))
                m_sliderWidths << shown->width();
        }
        visit(window);
    }, opened);
}

// "professional's quote" becomes "professionals-quote". The apostrophe is removed first, or it
// would turn into a hyphen and give "professional-s-quote". A run of other characters becomes a
// single hyphen, and letters outside a to z count among them.
QString fileName(const QString &windowName)
{
    QString name = windowName.toLower();
    name.remove(u'\'');
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return name;
}

// A size of 1280 by 800 gives "1280x800".
QString sizeName(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace testsupport
