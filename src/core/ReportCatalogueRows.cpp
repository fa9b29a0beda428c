/*
 * Adds the catalogue rows of two reports, with their parameters, sort orders and pie chart
 * choices, to a database that may already hold some of them. Each helper first counts the rows
 * with its own key and inserts only when there are none, so running it again adds nothing. The
 * inserts share one connection and one transaction, which is committed after the last of them.
 */
#include "ReportCatalogueRows.h"

#include "CDBConnection.h"
#include "SchemaChange.h"
#include "ado/Transaction.h"
#include "appinfo.h"
#include "msgbox.h"

namespace ReportCatalogueRows {

namespace {

// The query must return a single count; zero means the row may be inserted.
bool missing(CDBConnection &db, const QString &countQuery, const QVariantList &values)
{
    return db->Scalar(countQuery, values).toLongLong() == 0;
}

// FormID alone is the key: an existing row keeps its texts even if those passed here differ. New
// reports go into category 3.
void addReport(CDBConnection &db, int formID, const QString &formName, const QString &codeForm, const QString &description)
{
    if (!missing(db, QStringLiteral("Select Count(1) as NumRecs From ReportForms WHERE FormID = ?"), {formID}))
        return;
    db->Execute(QStringLiteral("INSERT INTO ReportForms (ReportCategoryID, FormID, FormName, CodeForm, Description, AddressLabelConfig, "
                               "NameLabelConfig, UsesAddressLabelConfig, UsesNameLabelConfig) Values (?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                {3, formID, formName, codeForm, description});
}

// A parameter is identified by its form and position, so another one already at that SortOrder
// blocks the insert whatever its label.
void addParameter(CDBConnection &db, int formID, int sortOrder, const QString &labelName, const QString &fieldName, const QString &valueSql,
                  int dataType, bool addWildCard)
{
    if (!missing(db, QStringLiteral("Select count(1) as NumRecs From ReportParams WHERE FormID = ? and SortOrder = ?"), {formID, sortOrder}))
        return;
    db->Execute(QStringLiteral("INSERT INTO ReportParams (FormID, SortOrder, LabelName, ReportFieldName, UsePrevValue, ValueSQL, DataType, "
                               "AddWildCard ) VALUES (?, ?, ?, ?, 0, ?, ?, ?)"),
                {formID, sortOrder, labelName, fieldName, valueSql, dataType, addWildCard});
}

void addSort(CDBConnection &db, int formID, const QString &sortName, const QString &sortField, int defaultOrder)
{
    if (!missing(db, QStringLiteral("Select Count(1) as NumRecs From ReportSort WHERE FormID = ? and SortName = ?"), {formID, sortName}))
        return;
    db->Execute(QStringLiteral("INSERT INTO ReportSort (FormID, SortName, SortField, DefaultOrder) VALUES (?, ?, ?, ?)"),
                {formID, sortName, sortField, defaultOrder});
}

// These rows belong to no form; the type and the value together identify them. An existing value
// keeps its SQLParam.
void addPieChartValue(CDBConnection &db, const QString &value, int sqlParam)
{
    if (!missing(db, QStringLiteral("Select Count(1) as NumRecs From Criteria WHERE Type = 'PieChart' and \"Value\" = ?"), {value}))
        return;
    db->Execute(QStringLiteral("INSERT INTO Criteria (Type, \"Value\", SQLParam) VALUES ('PieChart', ?, ?)"), {value, sqlParam});
}

} // namespace

bool AddReportCatalogRows()
{
    try {
        CDBConnection db;
        // Declared after the connection, so it is destroyed first, while the connection object
        // still exists.
        ado::Transaction transaction(*db.DBConnection());
        addReport(db, 31, QStringLiteral("Pie Charts"), QStringLiteral("rptPieChart"),
                  QStringLiteral("A pie chart displaying suggesated budget, actual budget or actual expenses"));
        addReport(db, 32, QStringLiteral("Event Pros - One Line Report"), QStringLiteral("rptVendorOneLine"),
                  QStringLiteral("Contains Company name, Service provided, primary contact info, and delivery time"));
        // The SELECT is stored as text, not run here. It reads the PieChart rows of Criteria,
        // which the addPieChartValue calls below supply.
        addParameter(db, 31, 1, QStringLiteral("Pie Chart Values:"), QStringLiteral(" "),
                     QStringLiteral("Select SQLParam, value from criteria where type = \"PieChart\""), 3, false);
        addParameter(db, 32, 4, QStringLiteral("Selected"), QStringLiteral("VendorAssignments.Selected ="),
                     QStringLiteral("Select value,SQLParam from criteria where type = \"Yes/No\""), 11, true);
        addSort(db, 32, QStringLiteral("Company Name"), QStringLiteral("CompanyName"), 0);
        addSort(db, 32, QStringLiteral("Delivery Time"), QStringLiteral("DeliveryTime"), 1);
        addPieChartValue(db, QStringLiteral("Actual Budget"), 2);
        addPieChartValue(db, QStringLiteral("Actual Expenses"), 3);
        addPieChartValue(db, QStringLiteral("Suggested Budget"), 1);
        // Reached only if every step above succeeded; an ado::Error on the way skips it and goes
        // to the handler.
        transaction.commit();
        db.CloseConnection();
        return true;
    } catch (const ado::Error &e) {
        // Gets the error before any message is shown. If it returns, a General error ends in a
        // silent false, while other numbers show their description first.
        SchemaChange::PassOnBusy(e);
        if (e.number() != ado::ErrorNumber::General)
            MsgBox(e.description(), vbOKOnly, appinfo::ApplicationTitle());
        return false;
    }
}

} // namespace ReportCatalogueRows
