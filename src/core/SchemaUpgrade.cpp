/*
 * Brings an older database up to the current structure in one fixed sequence of steps. Run calls
 * the change routines one after another and gathers their results in one flag. Rows are corrected
 * after the shared expense categories have been dealt with, then the room tables are imported, and
 * the version is written at the very end, only if the flag is still true. A run that is cut short
 * or incomplete therefore leaves the old version number, and the sequence can be run again. Two
 * lists name tables and columns that matter to code comparing an older database with the current
 * structure.
 */
#include "SchemaUpgrade.h"

#include "CDBConnection.h"
#include "ChartAndPictureTables.h"
#include "ExpenseRestructure.h"
#include "ReportCatalogueRows.h"
#include "RoomTablesImport.h"
#include "SchemaChange.h"
#include "SubMain.h"
#include "TableRebuild.h"
#include "ado/Transaction.h"
#include "data.h"

#include <QFile>

namespace SchemaUpgrade {

namespace {

using namespace SchemaChange;

// The upgrade's own corrections of rows, all or none. Its errors reach the
// start routine.
void fixData()
{
    CDBConnection db;
    ado::Transaction transaction(*db.DBConnection());
    // The pickers name the shared categories once the restructure made them.
    if (schema::TableExists(*db.DBConnection(), QStringLiteral("ExpenseCategories"))) {
        // Turns DefExpenseCategories inside a picker's SQL into ExpenseCategories. The result no
        // longer holds the old name, so another run finds nothing to change. Without the check
        // above, pickers could be pointed at a table that is not there.
        db->Execute(QStringLiteral("UPDATE ReportParams SET ValueSQL = replace(ValueSQL, 'DefExpenseCategories', 'ExpenseCategories') "
                                   "WHERE ValueSQL IS NOT NULL AND instr(ValueSQL, 'DefExpenseCategories') > 0"));
    }
    const QList<QPair<int, QString>> names{{22, QStringLiteral("Guests with Roles")},
                                           {23, QStringLiteral("Event Pros - Estimates")},
                                           {24, QStringLiteral("Event Pros - Payment Schedule")},
                                           {25, QStringLiteral("Event Pros - Contact Information")},
                                           {30, QStringLiteral("Event Pros - Quote Comparison")}};
    // Set by number, whatever the present name is; a FormID that is not in the table changes no
    // row and is no error.
    for (const auto &[formID, formName] : names)
        db->Execute(QStringLiteral("UPDATE ReportForms SET FormName = ? WHERE FormID = ?"), {formName, formID});
    db->Execute(QStringLiteral("UPDATE ReportParams SET ReportFieldName = 'GuestPartyAttendance.CategoryID =' WHERE FormID = 15"));
    // The seat goes along with the table: an invitee with TableID -99 and Seat 4 ends with 0 in
    // both.
    db->Execute(QStringLiteral("UPDATE INVITEES SET TableID = 0, Seat = 0 WHERE TABLEID = -99"));
    db->Execute(QStringLiteral("UPDATE DefPaymentSchedule SET FinalPayment = -1 WHERE PaymentType = 'Balance Due'"));
    // Both rows are added or neither: a single sort choice already there for form 16 leaves the
    // list as it is, which also prevents doubles on a second run.
    if (db->Scalar(QStringLiteral("SELECT Count(1) FROM ReportSort WHERE FormID = 16")).toLongLong() == 0) {
        db->Execute(QStringLiteral("INSERT INTO ReportSort (FormID, SortName, SortField, DefaultOrder) VALUES (16, 'Event Time', 'EventTime', 0)"));
        db->Execute(QStringLiteral("INSERT INTO ReportSort (FormID, SortName, SortField, DefaultOrder) VALUES (16, 'Event Order', 'EventOrder', 0)"));
    }
    // Payments of deleted invoices are invoiced no more; Null stays Null.
    db->Execute(QStringLiteral("UPDATE PaymentSchedule SET InvoiceID = 0 WHERE InvoiceID <> 0 AND InvoiceID NOT IN (SELECT InvoiceID FROM Invoices)"));
    transaction.commit();
    db.CloseConnection();
}

// The saved queries the reports read as tables, made when missing.
bool addReportViews()
{
    CDBConnection db;
    // Only shipped schema files whose path ends in /views.sql are run. One that cannot be opened
    // gives false, which holds the version back; an SQL error is not caught here and leaves Run.
    for (const QString &file : shippeddata::SchemaFiles())
        if (file.endsWith(QStringLiteral("/views.sql"))) {
            QFile script(file);
            if (!script.open(QIODevice::ReadOnly))
                return false;
            db->ExecuteScript(QString::fromUtf8(script.readAll()));
        }
    db.CloseConnection();
    return true;
}

void completeRoomTablesAndWriteVersion(bool writeVersion)
{
    CDBConnection db;
    ado::Transaction transaction(*db.DBConnection());
    // Runs even when the version is held back. Sharing one transaction with the version means that
    // the new number is never stored without this correction.
    db->Execute(QStringLiteral("UPDATE RoomObjects SET ImageId = 0 WHERE ImageId Is Null"));
    if (writeVersion)
        db->Execute(QStringLiteral("UPDATE DBINFO SET DatabaseVersion = ?"), {SubMain::CurrentDatabaseVersion()});
    transaction.commit();
    db.CloseConnection();
}

} // namespace

// The first list holds whole tables and views, the second single columns as Table.Column. The room
// and venue names come from the import's own list, so the two agree, but a new step in Run does
// not appear here by itself. The lists are built on the first call and last as long as the
// program, so the reference stays valid.
const Additions &MadeByTheUpgrade()
{
    static const Additions additions{
        {// the report views, the chart and picture tables, the room and
         // venue tables, and the shared expense categories
         QStringList{QStringLiteral("GuestPartyAttendance"), QStringLiteral("ChartCfg"), QStringLiteral("ChartCfgDef"), QStringLiteral("VendorPics")}
             + RoomTablesImport::TableNames() + QStringList{QStringLiteral("ExpenseCategories")}},
        {QStringLiteral("Events.PrintJournal"), QStringLiteral("Events.Source"), QStringLiteral("VendorContacts.ReportOrder"),
         QStringLiteral("VendorContacts.ContactPic"), QStringLiteral("DBInfo.TaxDecimals"), QStringLiteral("DBInfo.TipDecimals"),
         QStringLiteral("GuestNames.ContactPic"), QStringLiteral("PaymentSchedule.PaymentDate"), QStringLiteral("PaymentSchedule.PaymentMethod"),
         QStringLiteral("PaymentSchedule.PaymentNumber"), QStringLiteral("Parties.UseSalonyx5"), QStringLiteral("DefExpenseCategories.DefExpCatID"),
         QStringLiteral("DefExpenseItems.DefExpCatID"), QStringLiteral("StationeryTypes.EventTypeID")}};
    return additions;
}

const QStringList &LaterOptionalColumns()
{
    // The envelope a new set of a name starts on, and the name
    // configuration a new stationery item of a type starts with: without
    // them new rows take the tables' own defaults.
    static const QStringList columns{QStringLiteral("EnvelopeTypes.Height"), QStringLiteral("EnvelopeTypes.Width"),
                                     QStringLiteral("EnvelopeTypes.PaperSize"), QStringLiteral("StationeryTypes.LabelConfiguration")};
    return columns;
}

// Returns false only when ProgramMustEnd was thrown. True does not mean that all was done: failed
// steps and a failed import end in true as well, with the version left unwritten. Database errors
// that no step handles, a busy database among them, pass through to the caller. The found version
// decides nothing, so the steps have to cope with changes that are already there.
bool Run(const QString &foundVersion)
{
    Q_UNUSED(foundVersion)
    bool complete = true;
    auto step = [&complete](bool done) { complete = done && complete; };
    try {
        step(ReportCatalogueRows::AddReportCatalogRows());
        step(AddBooleanColumn(QStringLiteral("Events"), QStringLiteral("PrintJournal"), true));
        step(AddTextColumn(QStringLiteral("Events"), QStringLiteral("Source"), 100));
        step(AddLongColumn(QStringLiteral("VendorContacts"), QStringLiteral("ReportOrder"), 0));
        step(AddLongColumn(QStringLiteral("DBInfo"), QStringLiteral("TaxDecimals"), 2));
        step(AddLongColumn(QStringLiteral("DBInfo"), QStringLiteral("TipDecimals"), 2));
        step(AddColumnOfKind(QStringLiteral("GuestNames"), QStringLiteral("ContactPic"), QStringLiteral("BinaryField"), true, 0));
        step(AddColumnOfKind(QStringLiteral("VendorContacts"), QStringLiteral("ContactPic"), QStringLiteral("BinaryField"), true, 0));
        step(AddColumnOfKind(QStringLiteral("PaymentSchedule"), QStringLiteral("PaymentDate"), QStringLiteral("DateField"), false, 0));
        step(AddColumnOfKind(QStringLiteral("PaymentSchedule"), QStringLiteral("PaymentMethod"), QStringLiteral("TextField"), false, 50));
        step(AddColumnOfKind(QStringLiteral("PaymentSchedule"), QStringLiteral("PaymentNumber"), QStringLiteral("TextField"), false, 255));
        step(WidenTextColumn(QStringLiteral("DefExpenseItems"), QStringLiteral("Item"), 75));
        step(WidenTextColumn(QStringLiteral("Vendors"), QStringLiteral("MainBusinessLine"), 25));
        step(WidenTextColumn(QStringLiteral("Vendors"), QStringLiteral("MainFaxLine"), 25));
        for (const char *phone : {"Phone", "Fax", "Mobile", "Pager"})
            step(WidenTextColumn(QStringLiteral("VendorContacts"), QString::fromLatin1(phone), 25));
        step(WidenTextColumn(QStringLiteral("Invoices"), QStringLiteral("InvoiceDescription"), 255));
        step(WidenTextColumn(QStringLiteral("Invoices"), QStringLiteral("PaymentNumber"), 255));
        step(SetAllowZeroLength(QStringLiteral("DefExpenseItems"), QStringLiteral("Item"), true));
        step(SetAllowZeroLength(QStringLiteral("Items"), QStringLiteral("Item"), true));
        step(WidenTextColumn(QStringLiteral("Items"), QStringLiteral("Item"), 125));
        step(WidenTextColumn(QStringLiteral("Items"), QStringLiteral("Description"), 255));
        // Second widening of the same column: one of 50 characters went to 75 above and goes to
        // 125 here, while one that already holds 125 is left alone both times.
        step(WidenTextColumn(QStringLiteral("DefExpenseItems"), QStringLiteral("Item"), 125));
        step(SetAllowZeroLength(QStringLiteral("Items"), QStringLiteral("Description"), true));
        step(SetAllowZeroLength(QStringLiteral("Events"), QStringLiteral("Source"), true));
        step(SetAllowZeroLength(QStringLiteral("StageOfEvents"), QStringLiteral("Notes"), true));
        step(DropStageRelation());
        // The vendor items query lives in the program under its name
        // (StoredQueries), not in the file: there is no text to replace here.
        step(DropIndex(QStringLiteral("DefCheckLists"), QStringLiteral("ListName")));
        step(DropIndex(QStringLiteral("DefCheckLists"), QStringLiteral("EventTypeID")));
        step(DropIndex(QStringLiteral("DefCheckLists"), QStringLiteral("AlternateKey")));
        // CreateIndex accepts an existing index by its name alone, so the old AlternateKey had to
        // be dropped above for these four columns to take effect.
        step(CreateIndex(QStringLiteral("DefCheckLists"), QStringLiteral("AlternateKey"), QStringLiteral("EventTypeID"), QStringLiteral("CheckListName"),
                         true, QStringLiteral("MyCheckList"), QStringLiteral("SubEventID")));
        step(DropIndex(QStringLiteral("CheckLists"), QStringLiteral("AlternateKey")));
        step(CreateIndex(QStringLiteral("CheckLists"), QStringLiteral("AlternateKey"), QStringLiteral("EventID"), QStringLiteral("SubEventID"), true,
                         QStringLiteral("CheckListName"), QStringLiteral("MyCheckList")));
        step(DropIndex(QStringLiteral("DefExpenseCategories"), QStringLiteral("Category")));
        step(DropIndex(QStringLiteral("DefExpenseCategories"), QStringLiteral("EventTypeID")));
        // The pair has to be unique, not the category by itself: 'Flowers' may occur once under
        // each event type, but not twice under one.
        step(CreateIndex(QStringLiteral("DefExpenseCategories"), QStringLiteral("AlternateKey"), QStringLiteral("EventTypeID"),
                         QStringLiteral("Category"), true));
        step(ExpenseRestructure::RestructureExpenseCategories());
        step(ChartAndPictureTables::CreateChartCfgDefTable());
        step(ChartAndPictureTables::CreateChartCfgTable());
        step(ChartAndPictureTables::CreateVendorPicsTable());
        // Comes after the chart tables are made, since a relation can only be given to a ChartCfg
        // that exists.
        step(RecreateForeignKey(QStringLiteral("ChartCfg"), QStringLiteral("fkEventID"), QStringLiteral("Events"), QStringLiteral("EventID")));
        step(addReportViews());
        // Has to follow the restructure, because the pickers are pointed at ExpenseCategories only
        // once that table exists. Its result is not counted: an error leaves Run, so neither the
        // import nor the writing of the version is reached.
        fixData();
        // Without the room tables the steps that complete them cannot run.
        if (!RoomTablesImport::ImportRoomTables())
            return true;
        // New rows take 0 from here on; rows that already hold Null are set to 0 in the closing
        // call below.
        step(SetColumnDefault(QStringLiteral("RoomObjects"), QStringLiteral("ImageID"), 0));
        // The import names this index idxObject; here it is exchanged for idxObjectID, the name
        // the RoomObjectChairs index has. A repeated run makes and exchanges it again.
        step(DropIndex(QStringLiteral("VenueRoomObjectChairs"), QStringLiteral("idxObject")));
        step(CreateIndex(QStringLiteral("VenueRoomObjectChairs"), QStringLiteral("idxObjectID"), QStringLiteral("ObjectID"), {}, false));
        completeRoomTablesAndWriteVersion(complete);
        return true;
    } catch (const ProgramMustEnd &) {
        return false;
    }
}

} // namespace SchemaUpgrade
