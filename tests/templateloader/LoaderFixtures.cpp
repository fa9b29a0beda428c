/*
 * Builds a test database by running the shipped schema scripts, and turns the rows of a fixed list
 * of tables into text lines that a test can compare before and after a load.
 */
#include "LoaderFixtures.h"

#include "data.h"

#include <QFile>

namespace loaderfixtures {

// The scripts run in the order SchemaFiles gives them. One that cannot be read ends the whole test
// program through qFatal, so no test goes on with half a schema.
ado::ConnectionPtr EmptyDatabase(const QString &path)
{
    ado::ConnectionPtr db = ado::Connection::OpenDatabase(path, ado::OpenOptions{.create = true});
    for (const QString &file : shippeddata::SchemaFiles()) {
        QFile sql(file);
        if (!sql.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file));
        db->ExecuteScript(QString::fromUtf8(sql.readAll()));
    }
    return db;
}

// The order here is the order of the dump, and a change in a table not listed goes unnoticed by
// it.
QStringList LoaderTables()
{
    return {QStringLiteral("EventTypes"),        QStringLiteral("SubEvents"),         QStringLiteral("DefSubEventStages"),
            QStringLiteral("DefCheckLists"),     QStringLiteral("DefCheckListItems"), QStringLiteral("StationeryTypes"),
            QStringLiteral("SubEventsToStationeryTypes"), QStringLiteral("StationeryTemplates"), QStringLiteral("EventRoles"),
            QStringLiteral("GuestCategories"),   QStringLiteral("ExpenseCategories"), QStringLiteral("DefExpenseCategories"),
            QStringLiteral("DefExpenseItems")};
}

QStringList DumpLoaderTables(const ado::ConnectionPtr &db)
{
    QStringList dump;
    for (const QString &table : LoaderTables()) {
        // Without ORDER BY the row order is not guaranteed, and equal tables could give unequal
        // dumps.
        ado::Recordset rs = db->Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList values;
            // NULL is spelled out to differ from an empty text: the values 1, NULL and "" in
            // EventTypes give "EventTypes:1|NULL|".
            for (int i = 0; i < rs.columns().size(); ++i)
                values << (rs.field(i).isNull() ? QStringLiteral("NULL") : rs.field(i).toString());
            dump << table + u':' + values.join(u'|');
        }
    }
    return dump;
}

} // namespace loaderfixtures
