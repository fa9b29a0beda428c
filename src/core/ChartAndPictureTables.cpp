/*
 * Describes each table as a schema definition and hands it to createTable, which works on a
 * connection of its own: it looks for the table, then creates, indexes and, where asked, fills it
 * in one transaction. Both chart tables start from the column list of chartTable; ChartCfgDef then
 * gains a column and two rows, ChartCfg a relation to Events. Because the connection is separate,
 * these routines take no part in a transaction the caller has open.
 */
#include "ChartAndPictureTables.h"

#include "CDBConnection.h"
#include "SchemaChange.h"
#include "TableRebuild.h"
#include "ado/Catalog.h"
#include "ado/Transaction.h"
#include "appinfo.h"
#include "msgbox.h"

namespace ChartAndPictureTables {

namespace {

using namespace schema;

ColumnDefinition requiredLong(const QString &name)
{
    return LongColumn(name, true, QStringLiteral("0"));
}

// The columns the two chart tables share, in their order; the default
// settings require a font size, an event's settings do not.
TableDefinition chartTable(const QString &name, bool fontSizeRequired)
{
    TableDefinition table;
    table.name = name;
    table.columns << CounterColumn(QStringLiteral("ChartID")) << requiredLong(QStringLiteral("ChartType"))
                  << LongColumn(QStringLiteral("EventID"), true) << TextColumn(QStringLiteral("MainTitle"), 100)
                  << TextColumn(QStringLiteral("SubTitle"), 100) << requiredLong(QStringLiteral("BorderStyle"))
                  << requiredLong(QStringLiteral("ViewingStyle"))
                  << LongColumn(QStringLiteral("FontSize"), fontSizeRequired, QStringLiteral("0"));
    for (const char *column : {"NumericPrecision", "DataLabelType", "GroupPercentages", "ThreeD"})
        table.columns << requiredLong(QString::fromLatin1(column));
    // Each prefix gives four columns in a fixed order: "MainTitle" yields MainTitleFont,
    // MainTitleBold, MainTitleItalic and MainTitleUnderline, so the three prefixes make twelve
    // columns.
    for (const char *title : {"MainTitle", "SubTitle", "Label"}) {
        const QString prefix = QString::fromLatin1(title);
        table.columns << TextColumn(prefix + QStringLiteral("Font"), 75);
        for (const char *style : {"Bold", "Italic", "Underline"})
            table.columns << YesNoColumn(prefix + QString::fromLatin1(style), false);
    }
    for (const char *column : {"DeskForeGround", "DeskBackGround", "ShadowColor", "GraphForeColor", "GraphBackColor", "QuickStyle",
                               "BitmapGradientMode", "GraphPlusTable", "GridLineControl"})
        table.columns << requiredLong(QString::fromLatin1(column));
    table.columns << YesNoColumn(QStringLiteral("GridInFront"), false);
    return table;
}

// One column name serves both sides of the relation, so this fits only keys named alike in both
// tables, as EventID is in ChartCfg and Events. Without cascade, onDelete keeps the default of
// ForeignKeyClause.
ForeignKeyClause relation(const QString &name, const QString &column, const QString &table, bool cascade)
{
    ForeignKeyClause fk;
    fk.name = name;
    fk.columns = QStringList{column};
    fk.table = table;
    fk.referredColumns = QStringList{column};
    if (cascade)
        fk.onDelete = QStringLiteral("CASCADE");
    return fk;
}

enum class OnError { ShowDescription, Silent };

// Gives true both for a table just made and for one already there. A table that exists is taken as
// it stands: its columns are not compared with the definition, its index is not looked for and
// fill does not run.
bool createTable(const TableDefinition &table, const QString &index, const QString &indexColumn, OnError onError,
                 const std::function<void(ado::Connection &)> &fill = {})
{
    try {
        CDBConnection connection;
        ado::Connection &db = *connection.DBConnection();
        if (TableExists(db, table.name))
            return true;
        // Declared after the connection, so on an exception it is destroyed first and undoes its
        // work while the connection still exists. A failure in the index or in fill therefore
        // leaves no half-made table, which the next call would take for a complete one.
        ado::Transaction transaction(db);
        db.Execute(table.render());
        db.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                       .arg(ado::quoteName(IndexName(table.name, index)), ado::quoteName(table.name), ado::quoteName(indexColumn)));
        // An empty std::function, the default argument, tests false here; calling it would throw
        // std::bad_function_call.
        if (fill)
            fill(db);
        transaction.commit();
        connection.CloseConnection();
        return true;
    } catch (const ado::Error &e) {
        // Comes before the message and the false result, so that PassOnBusy sees the error first,
        // for silent callers too.
        SchemaChange::PassOnBusy(e);
        if (onError == OnError::ShowDescription)
            MsgBox(e.description(), vbOKOnly, appinfo::ApplicationTitle());
        return false;
    }
}

// Only the chart type varies between the default rows. EventID is 0, which names no event; that is
// possible because ChartCfgDef, unlike ChartCfg, is given no relation to Events. The column list
// and the values must stay in step by position, and Default stands in brackets because it is an
// SQL keyword.
void insertDefaultChart(ado::Connection &db, int chartType)
{
    db.Execute(QStringLiteral(
                   "INSERT INTO ChartCfgDef (ChartType, EventID, BorderStyle, ViewingStyle, FontSize, NumericPrecision, DataLabelType, "
                   "GroupPercentages, ThreeD, MainTitleFont, MainTitleBold, MainTitleItalic, MainTitleUnderline, SubTitleFont, SubTitleBold, "
                   "SubTitleItalic, SubTitleUnderline, LabelFont, LabelBold, LabelItalic, LabelUnderline, DeskForeGround, DeskBackGround, "
                   "ShadowColor, GraphForeColor, GraphBackColor, QuickStyle, BitmapGradientMode, GraphPlusTable, GridLineControl, GridInFront, "
                   "[Default]) VALUES (?, 0, 3, 0, 1, 1, 0, 1, 2, 'Times New Roman', 0, 0, 0, 'Times New Roman', 0, 0, 0, 'Arial', 0, 0, 0, "
                   "1, 0, 8421504, 0, 1, 1, -1, 0, 0, 0, 0)"),
               {chartType});
}

} // namespace

bool CreateChartCfgDefTable()
{
    TableDefinition table = chartTable(QStringLiteral("ChartCfgDef"), true);
    table.columns << YesNoColumn(QStringLiteral("Default"), false);
    // Fill adds the rows for chart types 0 and 1 before the commit, so the table never appears
    // without them. Rows deleted later are not put back, since an existing table ends createTable
    // early.
    return createTable(table, QStringLiteral("idxEventID"), QStringLiteral("EventID"), OnError::ShowDescription, [](ado::Connection &db) {
        insertDefaultChart(db, 0);
        insertDefaultChart(db, 1);
    });
}

bool CreateChartCfgTable()
{
    TableDefinition table = chartTable(QStringLiteral("ChartCfg"), false);
    // Made without cascading rules; the upgrade makes the relation cascade
    // in the step after the pictures table.
    table.column(QStringLiteral("EventID")).references = relation(QStringLiteral("fkEventID"), QStringLiteral("EventID"), QStringLiteral("Events"), false);
    return createTable(table, QStringLiteral("idxEventID"), QStringLiteral("EventID"), OnError::ShowDescription);
}

// With OnError::Silent the false result is the only sign a caller gets of a failure that
// PassOnBusy lets through.
bool CreateVendorPicsTable()
{
    TableDefinition table;
    table.name = QStringLiteral("VendorPics");
    table.columns << CounterColumn(QStringLiteral("PicID")) << LongColumn(QStringLiteral("VendorID"), true)
                  << TextColumn(QStringLiteral("PicName"), 255, true) << TextColumn(QStringLiteral("PicDescription"), 100)
                  << BinaryColumn(QStringLiteral("VendorPic"));
    // The relation's own name; a deleted professional takes its pictures along.
    table.column(QStringLiteral("VendorID")).references = relation(QStringLiteral("fkVendorID"), QStringLiteral("VendorID"), QStringLiteral("Vendors"), true);
    return createTable(table, QStringLiteral("idxVendorID"), QStringLiteral("VendorID"), OnError::Silent);
}

} // namespace ChartAndPictureTables
