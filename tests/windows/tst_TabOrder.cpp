/*
 * Opens every page and dialog named in windows() and looks for faults in how Tab moves through it.
 * Each row carries an index into that list; checkEachWindow builds a fresh World for it and calls
 * the entry's opener with a callback. The opener goes through openPage, openDialog or whenModal,
 * which wait for the window to become active and run the callback there. A window that does not
 * become active skips the callback without a word, so the callback also sets a flag that the test
 * checks before it looks at the faults.
 */
#include "FakeHost.h"
#include "Fixtures.h"
#include "ModalHelper.h"
#include "RowBuilders.h"
#include "TabOrder.h"
#include "TestRegistry.h"
#include "core/CDBConnection.h"
#include "events/EventCreation.h"
#include "guests/GuestStore.h"
#include "invitations/InvitationStore.h"
#include "chart/ChartSettingsDialog.h"
#include "controls/PictureViewer.h"
#include "appinfo.h"
#include "msgbox.h"
#include "richtext/FindReplaceDialog.h"
#include "richtext/FontDialog.h"
#include "richtext/ParagraphDialog.h"
#include "richtext/TextControl.h"
#include "settings.h"

#include "budget/frmAddItems.h"
#include "budget/frmAssignPayment.h"
#include "budget/frmAssignToInvoice.h"
#include "budget/frmEditCategories.h"
#include "budget/frmEventInvoices.h"
#include "budget/frmInvoiceDetails.h"
#include "budget/frmMasterBudget.h"
#include "budget/frmQuote.h"
#include "budget/frmSuggestedBudget.h"
#include "checklists/frmDefaultCheckLists.h"
#include "checklists/frmEditCheckLists.h"
#include "checklists/frmMyChecklists.h"
#include "checklists/frmSongs.h"
#include "checklists/frmTimeline.h"
#include "core/frmAdd.h"
#include "core/frmDBPath.h"
#include "core/frmEnd.h"
#include "core/frmTip.h"
#include "designer/frmStationeryDesign.h"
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
#include "reporting/frmReports.h"
#include "reporting/frmTextExportOptions.h"
#include "seating/frmDelRoomOrTable.h"
#include "seating/frmRoomOrTables.h"
#include "seating/frmTablesAssign.h"
#include "setup/frmAddParentChild.h"
#include "setup/frmEventExpenses.h"
#include "setup/frmEventTypes.h"
#include "setup/frmGenericEdit.h"
#include "shell/frmOptions.h"
#include "vendors/frmAddContact.h"
#include "vendors/frmAddEventPro.h"
#include "vendors/frmPreferedVendors.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// One event as a planner makes it (its sub-events, contact, budget and
// checklists made as the program makes them), a family with two guests, a
// professional, and the main window's context on that event.
struct World
{
    // The connection is the last of these objects to be built and the first to be destroyed, so it
    // does not outlive the temporary database, and the scripted dialogs are in place before it is
    // made.
    testsupport::TempDatabase temp;
    testsupport::TempSettings settings;
    testsupport::ScriptedDialogs dialogs;
    FakeHost host;
    CDBConnection db;
    qint32 eventID = 0;
    qint32 partyID = 0;
    qint32 categoryID = 0;
    // Stays 0, as categoryID does, when the new event has no worksheet.
    qint32 worksheetID = 0;
    qint32 quoteID = 0;
    qint32 vendorID = 0;
    qint32 invoiceID = 0;

    World()
    {
        ado::Connection &c = *db.DBConnection();
        eventID = EventCreation::CreateEvent(c, {QStringLiteral("Smith - Jones"), 1, QStringLiteral("4;5"), QDate::currentDate()});
        // The stored path leads to the temporary settings folder of this World, not to one of the
        // user's.
        SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), settings.folder());
        // MIN picks one sub-event, and the choice does not depend on row order; the windows that
        // take a partyID all get this one.
        partyID = c.Scalar(QStringLiteral("SELECT MIN(PartyID) FROM Parties WHERE EventID = ?"), {eventID}).toInt();
        GuestPerson primary, partner;
        primary.GFName = primary.GCName = QStringLiteral("Ann");
        partner.GFName = partner.GCName = QStringLiteral("Bo");
        primary.GLName = partner.GLName = QStringLiteral("Lee");
        partner.Type = GuestPerson::Other;
        const qint64 family = GuestStore(c).addFamily(eventID, 0, primary, partner);
        // The family's guests get their ids in addFamily, so they are read back before saveFamily
        // can invite them. Only the one sub-event is given invitations.
        QList<MemberInvitation> members;
        for (ado::Recordset rs = c.Open(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ?"), {family}); !rs.EOF_(); rs.MoveNext())
            members.append({rs.field(0).toLongLong(), true});
        InvitationStore(c).saveFamily(partyID, family, members, false, {});
        c.Execute(QStringLiteral("INSERT INTO Vendors (CompanyName, System, MyCompany) VALUES ('Harp Co', 0, 0)"));
        // Read straight after the INSERT, before another insert on this connection replaces the
        // value; the same holds for invoiceID.
        vendorID = qint32(c.LastInsertID());
        // ORDER BY 1 sorts by VendorAssignmentID, so the first row is the event's worksheet with
        // the lowest id, and both ids come from that one row. The quote is added only afterwards,
        // so it cannot be the row found here, and it needs the categoryID taken from it.
        const ado::Recordset worksheet =
            c.Open(QStringLiteral("SELECT VendorAssignmentID, CategoryID FROM VendorAssignments WHERE EventID = ? ORDER BY 1"), {eventID});
        if (!worksheet.isEmpty()) {
            worksheetID = worksheet["VendorAssignmentID"].toInt();
            categoryID = worksheet["CategoryID"].toInt();
        }
        // The professional's quote, whose worksheet has the delivery and payment tab.
        quoteID = qint32(testsupport::addRow(c, QStringLiteral("VendorAssignments"),
                                             {{QStringLiteral("EventID"), eventID}, {QStringLiteral("VendorID"), vendorID},
                                              {QStringLiteral("CategoryID"), categoryID}, {QStringLiteral("WorkSheetType"), 2}}));
        c.Execute(QStringLiteral("INSERT INTO Invoices (EventID, InvoiceNumber, InvoiceDate, BillToName) VALUES (?, 1, ?, 'Ann Lee')"),
                  {eventID, QDate::currentDate()});
        invoiceID = qint32(c.LastInsertID());
        // The host's fields follow once the event exists, and RefreshClients is called last, when
        // both the database rows and these fields are in place.
        host.eventID = eventID;
        host.eventTypeID = 1;
        host.eventName = QStringLiteral("Smith - Jones");
        host.currentParty = QStringLiteral("Ceremony");
        host.setupEventType = QStringLiteral("Wedding");
        host.RefreshClients(false, c, QString());
    }
};

using Check = std::function<void(QWidget *)>;

// A page of the main window, opened as the main window opens it.
template <typename P>
void openPage(World &world, const Check &check, const QVariantList &arguments = {})
{
    // The page lives on the stack and is destroyed when this returns, so check may use it only
    // during the call.
    P page(world.host);
    page.resize(1024, 768);
    // The event pages of the slider take the event by their properties.
    page.setProperty("EventID", world.eventID);
    // setProperty with a name the class does not declare only adds a dynamic property, so one
    // routine can serve pages that have none of these. They are set before Display, so that they
    // are already there when the page is filled.
    page.setProperty("EventTypeID", world.host.eventTypeID);
    page.setProperty("DateFormat", world.host.dateFormat);
    page.setProperty("TimeFormat", world.host.TimeFormat());
    page.Display(arguments);
    page.show();
    // Keyboard focus needs an active window. If the page does not become active in time, check is
    // left out and the page is still unloaded.
    QApplication::setActiveWindow(&page);
    if (QTest::qWaitForWindowActive(&page))
        check(&page);
    page.Unload();
}

// A dialog shown as it is built.
void openDialog(QDialog &dialog, const Check &check)
{
    // show() returns at once, unlike exec(), so the check runs here in plain sequence; reject()
    // then closes the dialog without accepting it.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    if (QTest::qWaitForWindowActive(&dialog))
        check(&dialog);
    dialog.reject();
}

// A dialog its own routine opens and runs modally: checked while it shows.
void whenModal(const Check &check, const std::function<void()> &open)
{
    // The handler has to be set up before open(), because open() does not return while the dialog
    // is up and the check runs from within its modal loop. It holds its own copy of check.
    whenShown<QDialog>([check](QDialog &dialog) {
        QApplication::setActiveWindow(&dialog);
        if (QTest::qWaitForWindowActive(&dialog))
            check(&dialog);
    });
    open();
}

struct Window
{
    const char *name;
    // Gets the World from the caller and keeps nothing itself, so one entry can be used for both
    // checks, each time with new data.
    std::function<void(World &, const Check &)> open;
};

const QList<Window> &windows()
{
    // Built once, at the first call. Row numbers made by the data function stay good in the tests
    // because both read this same list.
    static const QList<Window> all{
        // ---- pages
        {"home page", [](World &w, const Check &c) { openPage<frmOverview>(w, c); }},
        {"events list", [](World &w, const Check &c) { openPage<frmEventsSummary>(w, c, {0}); }},
        {"client page", [](World &w, const Check &c) { openPage<frmClientDetails>(w, c, {w.eventID}); }},
        {"sub-events page", [](World &w, const Check &c) { openPage<frmEvents>(w, c, {w.eventID}); }},
        {"monthly calendar", [](World &w, const Check &c) { openPage<frmMonthlyCalendar>(w, c); }},
        {"guest list", [](World &w, const Check &c) { openPage<frmGuests>(w, c); }},
        {"guest import", [](World &w, const Check &c) { openPage<frmImport>(w, c); }},
        {"invitations", [](World &w, const Check &c) { openPage<frmInvite>(w, c); }},
        {"replies", [](World &w, const Check &c) { openPage<frmRSVPs>(w, c); }},
        {"seating", [](World &w, const Check &c) { openPage<frmTablesAssign>(w, c); }},
        {"master budget", [](World &w, const Check &c) { openPage<frmMasterBudget>(w, c); }},
        {"invoices", [](World &w, const Check &c) { openPage<frmEventInvoices>(w, c, {w.eventID, w.host.eventName}); }},
        {"my checklists", [](World &w, const Check &c) { openPage<frmMyChecklists>(w, c, {true, 0}); }},
        {"clients' checklists", [](World &w, const Check &c) { openPage<frmMyChecklists>(w, c, {false, w.eventID}); }},
        {"default checklists", [](World &w, const Check &c) { openPage<frmDefaultCheckLists>(w, c, {true}); }},
        {"professional", [](World &w, const Check &c) { openPage<frmPreferedVendors>(w, c, {w.vendorID, false}); }},
        {"own company", [](World &w, const Check &c) { openPage<frmPreferedVendors>(w, c, {0, true}); }},
        {"reports", [](World &w, const Check &c) { openPage<frmReports>(w, c); }},
        {"setup list", [](World &w, const Check &c) { openPage<frmGenericEdit>(w, c, {1, QStringLiteral("Sub-Events"), 0}); }},
        {"event types", [](World &w, const Check &c) { openPage<frmEventTypes>(w, c); }},
        {"default expenses", [](World &w, const Check &c) { openPage<frmEventExpenses>(w, c); }},
        {"options", [](World &w, const Check &c) { openPage<frmOptions>(w, c); }},
        // ---- dialogs
        {"add event", [](World &, const Check &c) { frmAddEvent d; openDialog(d, c); }},
        {"add sub-event", [](World &w, const Check &c) { frmAddSubEvent d(w.eventID, 1); openDialog(d, c); }},
        {"event status", [](World &w, const Check &c) { frmEventStatus d(w.eventID, w.host.eventName, 1); openDialog(d, c); }},
        {"add guest", [](World &w, const Check &c) {
             // Captured by reference, which holds because whenModal calls open() before it
             // returns; the other entries with captured locals rely on the same.
             QListWidget list;
             whenModal(c, [&] { frmAddGuest::Add(&list, *w.db.DBConnection(), w.eventID, 1, QString(), 0); });
         }},
        {"menu", [](World &w, const Check &c) {
             whenModal(c, [&] { frmMenu::EditSelections(QStringLiteral("Reception"), w.partyID, w.temp.open()); });
         }},
        {"room or tables", [](World &w, const Check &c) {
             QString room;
             qint64 roomID = 0;
             whenModal(c, [&] { frmRoomOrTables::Add(nullptr, w.partyID, room, roomID); });
         }},
        {"timeline", [](World &w, const Check &c) {
             // Here the dialog object exists before whenModal is called, and Edit is what shows
             // it.
             frmTimeline d;
             whenModal(c, [&] { d.Edit(w.partyID, QStringLiteral("Ceremony"), w.temp.open()); });
         }},
        {"song picker", [](World &, const Check &c) {
             QString song;
             whenModal(c, [&] { frmSongs::SelectSong(QStringLiteral("Ceremony"), song); });
         }},
        {"add checklist", [](World &w, const Check &c) {
             // Only EventID is filled in; the other members keep what AddArgs gives them.
             frmEditCheckLists::AddArgs args;
             args.EventID = w.eventID;
             whenModal(c, [&] { frmEditCheckLists::Add(args, *w.db.DBConnection(), false, QStringLiteral("MM/dd/yyyy"), QStringLiteral("h:nn AP")); });
         }},
        {"add category", [](World &w, const Check &c) {
             qint32 category = 0;
             whenModal(c, [&] { frmEditCategories::Add(w.eventID, 1, category); });
         }},
        {"add item", [](World &w, const Check &c) {
             whenModal(c, [&] { frmAddItems::Add(QStringLiteral("Cake"), w.eventID, w.categoryID, w.worksheetID, *w.db.DBConnection()); });
         }},
        {"worksheet", [](World &w, const Check &c) {
             // Opened on the worksheet that came with the event, while the next entry opens the
             // same form on quoteID, so the form is checked with and without the delivery and
             // payment tab.
             whenModal(c, [&] { frmQuote::Edit(w.eventID, QStringLiteral("Cake"), w.categoryID, w.worksheetID, QString(), w.host); });
         }},
        {"professional's quote", [](World &w, const Check &c) {
             whenModal(c, [&] { frmQuote::Edit(w.eventID, QStringLiteral("Cake"), w.categoryID, w.quoteID, QString(), w.host); });
         }},
        {"suggested budget", [](World &w, const Check &c) { whenModal(c, [&] { frmSuggestedBudget::Edit(w.eventID); }); }},
        {"invoice", [](World &w, const Check &c) { whenModal(c, [&] { frmInvoiceDetails::Edit(w.eventID, w.invoiceID, QStringLiteral("MM/dd/yyyy")); }); }},
        {"items for an invoice", [](World &w, const Check &c) {
             QString items, payments;
             qint32 select = 0;
             whenModal(c, [&] { frmAssignToInvoice::PickItems(w.eventID, items, payments, select, QStringLiteral("MM/dd/yyyy")); });
         }},
        {"add professional", [](World &w, const Check &c) { whenModal(c, [&] { frmAddEventPro::Add(*w.db.DBConnection()); }); }},
        {"add contact", [](World &, const Check &c) { frmAddContact d; openDialog(d, c); }},
        {"two-level add", [](World &, const Check &c) {
             QString value;
             int option = 0;
             qint32 id = -1;
             whenModal(c, [&] {
                 frmAddParentChild::Add(value, option, id, frmAddParentChild::CheckLists, QStringLiteral("Wedding"), QString(), 1, false);
             });
         }},
        {"add a name", [](World &, const Check &c) {
             whenModal(c, [&] { frmAdd::Add(1, QStringLiteral("Wedding"), 1, 1, 50); });
         }},
        {"database folder", [](World &, const Check &c) {
             msgbox::script::answer(vbNo); // closing without a folder asks whether to choose another
             // The answer is queued first, since the question comes while GetDBPath is still
             // running and no line of the test can step in then.
             whenModal(c, [&] { frmDBPath::GetDBPath(); });
         }},
        {"tip", [](World &, const Check &c) { frmTip d; openDialog(d, c); }},
        {"paper name", [](World &w, const Check &c) { whenModal(c, [&] { frmAddPaperName::Add(w.partyID, PaperType::Envelope); }); }},
        {"label dimensions", [](World &, const Check &c) { frmLabelDimensions d; openDialog(d, c); }},
        {"page setup", [](World &w, const Check &c) {
             // Declared before the dialog, so it is destroyed after it and stays valid as long as
             // the dialog can use it.
             CDocument document;
             frmPageSetup d(0, w.partyID, 8, document);
             openDialog(d, c);
         }},
        {"name format", [](World &, const Check &c) { frmConfigureNames2 d(PaperType::Envelope); openDialog(d, c); }},
        {"text export options", [](World &, const Check &c) { frmTextExportOptions d; openDialog(d, c); }},
        {"envelope setup", [](World &w, const Check &c) {
             // frmPageSetup once more, with the envelope's paper type; the label entry does the
             // same with its own, so the check covers what the dialog shows for these types as
             // well.
             CDocument document;
             frmPageSetup d(0, w.partyID, PaperType::Envelope, document);
             openDialog(d, c);
         }},
        {"label setup", [](World &w, const Check &c) {
             CDocument document;
             frmPageSetup d(0, w.partyID, PaperType::Label, document);
             openDialog(d, c);
         }},
        {"delete room or table", [](World &, const Check &c) {
             whenModal(c, [&] { frmDelRoomOrTable::Delete(nullptr, QStringLiteral("Garden Room"), QStringLiteral("Table 01")); });
         }},
        {"payment", [](World &w, const Check &c) { whenModal(c, [&] { frmAssignPayment::Add(w.worksheetID, QString()); }); }},
        {"backup", [](World &, const Check &c) { frmEnd d(0); openDialog(d, c); }},
        {"restore", [](World &, const Check &c) { frmEnd d(1); openDialog(d, c); }},
        {"stationery designer", [](World &, const Check &c) { frmStationeryDesign d; openDialog(d, c); }},
        {"picture viewer", [](World &, const Check &c) {
             // A picture made in memory needs no file. It is filled because a new QPixmap holds
             // undefined contents.
             QPixmap picture(200, 150);
             picture.fill(Qt::darkGreen);
             controls::PictureViewer d(picture);
             openDialog(d, c);
         }},
        {"chart settings", [](World &, const Check &c) {
             chart::ChartSettingsDialog d(chart::ChartKind::Pie, chart::ChartSettings(), true);
             openDialog(d, c);
         }},
        {"font", [](World &, const Check &c) { richtext::FontDialog d{QTextCharFormat()}; openDialog(d, c); }},
        {"paragraph", [](World &, const Check &c) { richtext::ParagraphDialog d(QTextBlockFormat(), false); openDialog(d, c); }},
        {"find and replace", [](World &, const Check &c) {
             // The dialog is handed this control, so the control is declared first and outlives
             // it.
             richtext::TextControl text;
             richtext::FindReplaceDialog d(text, true);
             openDialog(d, c);
         }},
    };
    return all;
}

} // namespace

// Tab goes through every page and dialog as it reads: top to bottom and left
// to right within each panel, over fields that can be seen, and out of every
// text box.
class TabOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void tabFollowsTheLayout_data()
    {
        // The row holds the index only; the entry is looked up again when the test runs.
        QTest::addColumn<int>("window");
        for (int i = 0; i < windows().size(); ++i)
            QTest::newRow(windows()[i].name) << i;
    }
    // The fault finder goes in as a plain function pointer; the two checks share everything but
    // this function.
    void tabFollowsTheLayout() { checkEachWindow(testsupport::tabOrderFaultsOnEveryTab); }

    // Tab leaves every multi-line text box for the next field, as it leaves
    // a line box, on every page and dialog.
    void tabLeavesEveryTextBox_data() { tabFollowsTheLayout_data(); }
    void tabLeavesEveryTextBox() { checkEachWindow(testsupport::textBoxesKeepingTab); }

private:
    // The faults that faultsOf finds in the window of the row, once it shows.
    static void checkEachWindow(QStringList (*faultsOf)(QWidget *))
    {
        // QFETCH reads the data of the running row, so it works from this static helper as it does
        // in the slot itself. Name and type must match the column that the data function adds.
        QFETCH(int, window);
        // A new database and host for each row, so what one window changes there cannot affect the
        // next.
        World world;
        // Tells a window without faults from one that was not checked: in both cases faults is
        // empty.
        bool checked = false;
        QStringList faults;
        windows()[window].open(world, [&](QWidget *shown) {
            checked = true;
            faults = faultsOf(shown);
        });
        QVERIFY2(checked, "the window did not show");
        // One fault to a line, so a single failure reports all that were found.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

CELEBRIX_TEST_CLASS(TabOrderTest)
#include "tst_TabOrder.moc"
