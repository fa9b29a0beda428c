/*
 * Builds the data behind a planner's desk: one event with its guests, seating, vendors, money and
 * stationery, and a fake host pointed at it. The constructor runs one of two fillers. fillSmall
 * writes its rows step by step, and the order matters because later steps use keys made by earlier
 * ones: parties before invitations, invitations before seats, the invoice before the items billed
 * on it. fillReal lets FillRealSizeEvent do the writing and copies the keys it returns. Either way
 * the keys end up in the SampleWorld members, from which the constructor then sets the host's
 * current event and party.
 */
#include "SampleWorld.h"

#include "RealSizeEvent.h"
#include "RowBuilders.h"
#include "StationeryRows.h"
#include "appinfo.h"
#include "core/Module3.h"
#include "events/EventCreation.h"
#include "guests/GuestStore.h"
#include "invitations/InvitationStore.h"
#include "settings.h"
#include "shell/MainFormats.h"

#include <QDate>
#include <QTime>

namespace testsupport {

namespace {

// Sorted by key because fillSmall takes the first entry as the world's partyID; without the ORDER
// BY the choice would be left to the database. An event without parties gives an empty list.
QList<qint32> partiesOf(ado::Connection &c, qint32 eventID)
{
    QList<qint32> parties;
    for (ado::Recordset rs = c.Open(QStringLiteral("SELECT PartyID FROM Parties WHERE EventID = ? ORDER BY PartyID"), {eventID});
         !rs.EOF_(); rs.MoveNext())
        parties << rs.field(0).toInt();
    return parties;
}

// Six families of two, the primary guest's contact filled in, each invited
// to every sub-event.
void inviteFamilies(ado::Connection &c, qint32 eventID, const QList<qint32> &parties)
{
    // Three names serve six families, so families i and i + 3 have the same names and differ in
    // address and e-mail. For i = 1 and i = 4 the primary guest is Elizabeth Worthington and the
    // partner Alexander Worthington; the partner takes the next first name so that the two in a
    // family differ.
    const QStringList firsts{QStringLiteral("Christopher"), QStringLiteral("Elizabeth"), QStringLiteral("Alexander")};
    const QStringList lasts{QStringLiteral("Montgomery"), QStringLiteral("Worthington"), QStringLiteral("Fitzgerald")};
    for (int i = 0; i < 6; ++i) {
        GuestPerson primary, partner;
        primary.GFName = primary.GCName = firsts[i % 3];
        partner.GFName = partner.GCName = firsts[(i + 1) % 3];
        primary.GLName = partner.GLName = lasts[i % 3];
        partner.Type = GuestPerson::Other;
        const qint64 family = GuestStore(c).addFamily(eventID, 1, primary, partner);
        c.Execute(QStringLiteral("UPDATE GroupIDs SET Address = ?, City = 'Springfield', State = 'Illinois', PostalCode = '62704', "
                                 "\"E-Mail\" = ? WHERE GroupID = ?"),
                  {QStringLiteral("%1 Worthington Boulevard").arg(1200 + i), QStringLiteral("family%1@example.com").arg(i), family});
        // The guests' keys are read back from GuestNames, since the call above hands over just the
        // family's key. The list is built once per family and reused for each sub-event.
        QList<MemberInvitation> members;
        for (ado::Recordset rs = c.Open(QStringLiteral("SELECT GuestID FROM GuestNames WHERE GroupID = ?"), {family}); !rs.EOF_();
             rs.MoveNext())
            members.append({rs.field(0).toLongLong(), true});
        for (qint32 party : parties)
            InvitationStore(c).saveFamily(party, family, members, false, {});
    }
    // Half of the families have replied to every sub-event, with their
    // travel and a hotel room, and every guest comes.
    for (qint32 party : parties) {
        // These yes/no columns hold -1 for yes and 0 for no. An even PartyGroupID picks the
        // families that replied: if a sub-event's six invitations have keys 7 to 12, those with 8,
        // 10 and 12 are updated and the other three stay as saveFamily left them.
        c.Execute(QStringLiteral("UPDATE PartyDetails SET RSVPd = -1, ACarrier = 'Skyways', ACarrierNo = 'SW 1234', ALocation = "
                                 "'Springfield Airport', DCarrier = 'Skyways', DCarrierNo = 'SW 4321' WHERE PartyID = ? AND "
                                 "PartyGroupID % 2 = 0"),
                  {party});
        // This has no test on the key, so guests of families that have not replied are marked as
        // attending too.
        c.Execute(QStringLiteral("UPDATE Invitees SET Attending = -1 WHERE PartyID = ?"), {party});
        // Must follow the RSVPd update, whose result it selects on: each invitation that has
        // replied gets one room for two nights, and the others get none.
        for (ado::Recordset rs = c.Open(QStringLiteral("SELECT PartyGroupID FROM PartyDetails WHERE PartyID = ? AND RSVPd <> 0"), {party});
             !rs.EOF_(); rs.MoveNext())
            addRow(c, QStringLiteral("HotelRooms"),
                   {{QStringLiteral("PartyGroupID"), rs.field(0).toLongLong()}, {QStringLiteral("NumNights"), 2}});
    }
}

// Every sub-event at three tables of its own and with two meals; the guests
// of each chose the first meal and sit at its tables in turn.
void seatGuests(ado::Connection &c, qint32 eventID, const QList<qint32> &parties)
{
    // Done for all parties of the event at once, ahead of the loop that gives each of them its
    // tables and meals.
    c.Execute(QStringLiteral("UPDATE Parties SET UseSalonyx5 = 0, MenuSelectionRequired = -1 WHERE EventID = ?"), {eventID});
    for (qint32 party : parties) {
        // TableID restarts at 1 for each sub-event, so a table is told apart by PartyID and
        // TableID together. The numbers 1 to 3 are the ones the seating update below works out.
        for (int table = 1; table <= 3; ++table)
            addRow(c, QStringLiteral("Tables"),
                   {{QStringLiteral("PartyID"), party}, {QStringLiteral("TableID"), table},
                    {QStringLiteral("TableName"), QStringLiteral("Table %1").arg(table)}, {QStringLiteral("NumSeats"), 8}});
        // The key of this meal is kept because the guests' MenuID is set to it. The second meal is
        // there as a choice nobody made, so its key is dropped.
        const qint64 risotto = addRow(c, QStringLiteral("Menu"),
                                      {{QStringLiteral("PartyID"), party},
                                       {QStringLiteral("MenuItem"), QStringLiteral("Vegetable Risotto with Wild Mushrooms")}});
        addRow(c, QStringLiteral("Menu"), {{QStringLiteral("PartyID"), party}, {QStringLiteral("MenuItem"), QStringLiteral("Filet")}});
        // Table and seat are worked out from the guest's key: GuestID 10 gives table 1 + 10 % 3 =
        // 2 and seat 1 + 10 % 8 = 3. The results stay within the three tables and eight seats made
        // above, so a change to either count needs the same change here. As 3 and 8 have no common
        // factor, 24 consecutive keys get 24 different places.
        c.Execute(QStringLiteral("UPDATE Invitees SET MenuID = ?, TableID = 1 + GuestID % 3, Seat = 1 + GuestID % 8 WHERE PartyID = ?"),
                  {risotto, party});
    }
}

// Three items and two payments on the worksheet, one of each on the invoice.
void fillWorksheet(ado::Connection &c, qint32 worksheetID, qint32 invoiceID)
{
    // The loop below runs over this list, so a further text makes a further item. Quantity and
    // price follow from the position: the third item has Qty 3 and a price of 125 + 100 = 225.
    const QStringList items{QStringLiteral("Three-tier wedding cake"), QStringLiteral("Cake knife and server set"),
                            QStringLiteral("Delivery and set-up")};
    // Prices are stored multiplied by 10000, so the first item's 125 becomes 1250000; the cast
    // makes the product a 64-bit value before it goes into the variant. Just the first item
    // carries the invoice's key. When the caller passes 0 for invoiceID, none of the items belongs
    // to an invoice.
    for (int i = 0; i < items.size(); ++i)
        addRow(c, QStringLiteral("Items"),
               {{QStringLiteral("VendorAssignmentID"), worksheetID}, {QStringLiteral("Item"), items[i]},
                {QStringLiteral("Description"), QStringLiteral("As agreed with the bride")}, {QStringLiteral("Qty"), i + 1},
                {QStringLiteral("Price"), qint64(125 + 50 * i) * 10000}, {QStringLiteral("Tax"), -1},
                {QStringLiteral("InvoiceID"), i == 0 ? invoiceID : 0}});
    // The first payment is 200, due in 30 days, already paid today by check and on the invoice.
    // The second is 300, due in 60 days and open, so its PaymentDate is an empty QVariant rather
    // than a date. Both branches of that choice are spelled as QVariant because a QDate would
    // otherwise make the empty one an invalid date.
    for (int i = 0; i < 2; ++i)
        addRow(c, QStringLiteral("PaymentSchedule"),
               {{QStringLiteral("VendorAssignmentID"), worksheetID}, {QStringLiteral("PaymentTypeID"), 1},
                {QStringLiteral("Amount"), qint64(200 + 100 * i) * 10000},
                {QStringLiteral("DueDate"), QDate::currentDate().addDays(30 * (i + 1))}, {QStringLiteral("Paid"), i == 0 ? -1 : 0},
                {QStringLiteral("PaymentDate"), i == 0 ? QVariant(QDate::currentDate()) : QVariant()},
                {QStringLiteral("PaymentMethod"), i == 0 ? QStringLiteral("Check") : QString()},
                {QStringLiteral("InvoiceID"), i == 0 ? invoiceID : 0}});
}

// Fills the members of w as it goes, and later statements read them back, so a block can't be
// moved above the one that sets its key. The database must already be open.
void fillSmall(SampleWorld &w)
{
    ado::Connection &c = *w.db.DBConnection();
    // Besides the event this makes the client contact, the sub-events and the budget worksheets.
    // The code below looks those up and changes them instead of adding its own, so it has to come
    // first.
    w.eventID = EventCreation::CreateEvent(c, {QStringLiteral("Montgomery - Fitzgerald Wedding"), 1, QStringLiteral("1;2;3;4;5;6"),
                                               QDate::currentDate()});
    // A booked event: it has invoices in the navigation tree.
    c.Execute(QStringLiteral("UPDATE Events SET EventStatusID = 2 WHERE EventID = ?"), {w.eventID});
    // ContactNumber above 0 tells the client contact from an invited family. This and the next
    // update rely on that mark, and would give an event with several contacts the same name and
    // address for each.
    c.Execute(QStringLiteral("UPDATE GuestNames SET GFName = 'Christopher', GLName = 'Montgomery', GCName = 'Chris' "
                             "WHERE GroupID IN (SELECT GroupID FROM GroupIDs WHERE EventID = ? AND ContactNumber > 0)"),
              {w.eventID});
    c.Execute(QStringLiteral("UPDATE GroupIDs SET Address = '1234 Worthington Boulevard', City = 'Springfield', State = 'Illinois', "
                             "PostalCode = '62704', Country = 'United States', \"E-Mail\" = 'chris.montgomery@example.com' "
                             "WHERE EventID = ? AND ContactNumber > 0"),
              {w.eventID});
    // Read after CreateEvent, which makes the sub-events. value(0) gives 0 for an empty list where
    // an index would be out of range.
    const QList<qint32> parties = partiesOf(c, w.eventID);
    w.partyID = parties.value(0);
    inviteFamilies(c, w.eventID, parties);
    // Has to follow inviteFamilies: seats and meals are set by updating Invitees rows, and an
    // update does nothing for guests not yet invited.
    seatGuests(c, w.eventID, parties);

    // The planner's own company, by the name the fake main window gives
    // the pages, so that a page in the real main window reads the same.
    addRow(c, QStringLiteral("Vendors"),
           {{QStringLiteral("CompanyName"), w.host.companyname()}, {QStringLiteral("System"), 0}, {QStringLiteral("MyCompany"), -1}});
    // The key is needed by the contact, the served categories and the quote below. MyCompany is 0
    // here and -1 in the row above, which keeps the outside professional apart from the planner's
    // own company.
    w.vendorID = qint32(addRow(c, QStringLiteral("Vendors"),
                               {{QStringLiteral("CompanyName"), QStringLiteral("Gourmet Delights Catering Company")},
                                {QStringLiteral("MainBusinessLine"), QStringLiteral("(555) 123-4567")},
                                {QStringLiteral("MainFaxLine"), QStringLiteral("(555) 765-4321")},
                                {QStringLiteral("WWW"), QStringLiteral("www.gourmet-delights.example")},
                                {QStringLiteral("System"), 0},
                                {QStringLiteral("MyCompany"), 0}}));
    w.contactID = qint32(addRow(c, QStringLiteral("VendorContacts"),
                                {{QStringLiteral("VendorID"), w.vendorID}, {QStringLiteral("FirstName"), QStringLiteral("Margaret")},
                                 {QStringLiteral("LastName"), QStringLiteral("Worthington")},
                                 {QStringLiteral("Phone"), QStringLiteral("(555) 123-4568")},
                                 {QStringLiteral("EMail"), QStringLiteral("margaret@gourmet-delights.example")}}));
    // ORDER BY 1 sorts by VendorAssignmentID, so the first row is the event's oldest worksheet by
    // key. CategoryID is written with its table because both joined tables have one. The query
    // runs before the quote is added to the same table, so it can't pick up the quote.
    const ado::Recordset worksheet = c.Open(
        QStringLiteral("SELECT VendorAssignmentID, VendorAssignments.CategoryID, Category FROM VendorAssignments JOIN ExpenseCategories "
                       "ON ExpenseCategories.CategoryID = VendorAssignments.CategoryID WHERE EventID = ? ORDER BY 1"),
        {w.eventID});
    // With no worksheet found, worksheetID and categoryID stay 0 and category stays empty, and the
    // rows written below carry those zeros.
    if (!worksheet.isEmpty()) {
        w.worksheetID = worksheet["VendorAssignmentID"].toInt();
        w.categoryID = worksheet["CategoryID"].toInt();
        w.category = worksheet["Category"].toString();
    }
    // The worksheet's own category is among those served, since the quote below places the vendor
    // in it.
    for (int served : {w.categoryID, 3, 5})
        addRow(c, QStringLiteral("CategoriesToVendors"), {{QStringLiteral("CategoryID"), served}, {QStringLiteral("VendorID"), w.vendorID}});
    // The professional's quote, whose worksheet has the delivery and payment tab.
    w.quoteID = qint32(addRow(c, QStringLiteral("VendorAssignments"),
                              {{QStringLiteral("EventID"), w.eventID}, {QStringLiteral("VendorID"), w.vendorID},
                               {QStringLiteral("CategoryID"), w.categoryID}, {QStringLiteral("WorkSheetType"), 2}}));
    // Written before the worksheets are filled, because the first item and the first payment store
    // this key.
    w.invoiceID = qint32(addRow(c, QStringLiteral("Invoices"),
                                {{QStringLiteral("EventID"), w.eventID}, {QStringLiteral("InvoiceNumber"), 1},
                                 {QStringLiteral("InvoiceDate"), QDate::currentDate()},
                                 {QStringLiteral("DueDate"), QDate::currentDate().addDays(30)},
                                 {QStringLiteral("BillToName"), QStringLiteral("Christopher Montgomery")},
                                 {QStringLiteral("BillToAddress"), QStringLiteral("1234 Worthington Boulevard")},
                                 {QStringLiteral("InvoiceDescription"), QStringLiteral("Deposit for the reception")}}));
    // This worksheet shares its first item and first payment with the invoice. The quote gets the
    // same rows, but the 0 keeps all of them off it.
    fillWorksheet(c, w.worksheetID, w.invoiceID);
    fillWorksheet(c, w.quoteID, 0);

    // A checklist of the event with a task due before the day, and the
    // ceremony's timeline.
    w.checkListID = qint32(addRow(c, QStringLiteral("CheckLists"),
                                  {{QStringLiteral("EventID"), w.eventID}, {QStringLiteral("CheckListName"), QStringLiteral("Final week")}}));
    // Due dates count from the current day, so the task is a week ahead whenever the tests run.
    addRow(c, QStringLiteral("CheckListItems"),
           {{QStringLiteral("CheckListID"), w.checkListID}, {QStringLiteral("Item"), QStringLiteral("Confirm the florist's delivery time")},
            {QStringLiteral("DueDate"), QDate::currentDate().addDays(7)}, {QStringLiteral("Time"), QTime(10, 30)},
            {QStringLiteral("AssignedTo"), QStringLiteral("Margaret Worthington")}});
    // The first stages of the first sub-event's timeline with their times and music.
    c.Execute(QStringLiteral("UPDATE StageOfEvents SET EventTime = ?, Song = 'Canon in D Major', SungBy = 'The Springfield String "
                             "Quartet' WHERE StageOfEventID IN (SELECT StageOfEventID FROM StageOfEvents WHERE PartyID = ? "
                             "ORDER BY EventOrder LIMIT 3)"),
              {QTime(15, 0), w.partyID});

    // An envelope set of the first sub-event.
    const qint64 envelopeType = addRow(c, QStringLiteral("EnvelopeTypes"), {{QStringLiteral("Description"), QStringLiteral("Invitations")}});
    // The type row comes first because the set refers to its key.
    w.envelopeID = qint32(addRow(c, QStringLiteral("EnvelopeSetup"),
                                 {{QStringLiteral("PartyID"), w.partyID}, {QStringLiteral("EnvelopeTypeID"), envelopeType}}));

    // A menu card of the first sub-event.
    w.stationeryID = addStationeryItem(c, w.partyID, addStationeryType(c, QStringLiteral("Menu Card")),
                                       stationeryRtf({QStringLiteral("Dinner at the Garden Room"), QStringLiteral("Vegetable Risotto")}));
    w.roomName = QStringLiteral("Garden Room");
    w.tableName = QStringLiteral("Table 01");
    // The host holds its own copy of the name, so this text and the one given to CreateEvent must
    // change together.
    w.host.eventName = QStringLiteral("Montgomery - Fitzgerald Wedding");
}

// The event of real size, the pages' dates in the pattern the main window
// makes of the user's.
void fillReal(SampleWorld &w)
{
    // Takes the CDBConnection itself, where fillSmall works on the ado::Connection inside it. The
    // lines below copy the result field by field, so a key added to SampleWorld needs a line here
    // as well as in fillSmall.
    const sampledata::RealSizeEvent made = sampledata::FillRealSizeEvent(w.db);
    w.eventID = made.eventID;
    w.partyID = made.partyID;
    w.categoryID = made.categoryID;
    w.category = made.category;
    w.worksheetID = made.worksheetID;
    w.quoteID = made.quoteID;
    w.vendorID = made.vendorID;
    w.contactID = made.contactID;
    w.invoiceID = made.invoiceID;
    w.checkListID = made.checkListID;
    w.envelopeID = made.envelopeID;
    w.stationeryID = made.stationeryID;
    w.roomName = made.roomName;
    w.tableName = made.tableName;
    w.host.eventName = made.eventName;
    // The company name goes from the data to the host here; fillSmall goes the other way and
    // writes the host's name into Vendors. In both cases the two agree.
    w.host.companyName = made.companyName;
    // Set for this size alone; the small world keeps the date format FakeHost starts with.
    w.host.dateFormat = MainFormats::DateFormatFrom(Module3::UserShortDateFormat());
}

} // namespace

// Members are built in the order the class declares them, so the temporary database and settings
// exist before db, and all of them before this body runs.
SampleWorld::SampleWorld(SampleSize size) : size(size)
{
    ado::Connection &c = *db.DBConnection();
    // Both settings are saved before a filler runs, so code that reads them while the rows are
    // made already gets these values.
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), settings.folder());
    if (size == SampleSize::Small)
        fillSmall(*this);
    else
        fillReal(*this);

    // The filler must be done by now: eventID and partyID are 0 until it has set them.
    host.eventID = eventID;
    host.eventTypeID = 1;
    // A party has no name of its own in this query; the name comes from the SubEvents row its
    // SubEventID points to.
    host.currentParty = c.Scalar(QStringLiteral("SELECT SubEventName FROM SubEvents JOIN Parties ON Parties.SubEventID = "
                                                "SubEvents.SubEventID WHERE PartyID = ?"),
                                 {partyID})
                            .toString();
    host.setupEventType = QStringLiteral("Wedding");
    host.RefreshClients(false, c, QString());
}

} // namespace testsupport
