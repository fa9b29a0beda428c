#pragma once

#include "core/JetReader.h"
#include "core/TableDefinition.h"
#include "ado/Connection.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Databases for the upgrade tests. The older schema is derived here from the
// current one (the columns and tables the upgrade adds left out, the renamed
// and restructured parts put back, the older column sizes), so the two stay
// in step.
namespace legacy {

constexpr auto OlderVersion = "5.01.07";

// A database of the older version at path: the shipped schema and rows
// brought back to it, with a planner's own events, guests, budget and
// vendors in the older shape (planner data below).
void BuildOlderDatabase(const QString &path);

// The database that upgrading the older one must give: a new database with
// the same planner data, as the upgrade leaves it. Older databases kept one
// list of stationery types, which the upgrade gives to event type 1; both
// databases hold only the wedding's stationery types therefore.
void BuildUpgradedDatabase(const QString &path);

// Ids of the planner data.
constexpr int WeddingEvent = 1000;
constexpr int AnniversaryEvent = 1001;
constexpr int Florist = 100;

// What a schema holds, table by table, in a form two databases can be
// compared by: columns with type, rules and default; indexes; relations.
QMap<QString, QStringList> DescribeSchema(ado::Connection &db);
// The rows of every table, each as its quoted values; the surrogate keys of
// the report catalogue's lists are left out (rows added by the upgrade are
// numbered after the older rows).
QMap<QString, QStringList> DescribeRows(ado::Connection &db);
// Everything, keys and stored SQL text included: a run that changes nothing
// leaves this alike.
QString Dump(ado::Connection &db);

// Lines of a that b lacks and of b that a lacks, for failure messages.
QString Difference(const QMap<QString, QStringList> &a, const QMap<QString, QStringList> &b);

// A database as the Windows edition would have held it: the tables with
// Jet's column types, keys, indexes (named within their table) and
// relations, and the rows with Jet's values (dates as date-times, times on
// 1899-12-30). What conversion makes of our older database must upgrade
// like the original.
class JetShapedSource : public jet::Source
{
public:
    explicit JetShapedSource(ado::ConnectionPtr db) : m_db(std::move(db)) {}
    QList<jet::Table> Tables() override;
    QList<jet::Relation> Relations() override;
    void ReadRows(const jet::Table &table, const jet::RowHandler &handler) override;

private:
    ado::ConnectionPtr m_db;
    QMap<QString, schema::TableDefinition> m_definitions;
};

} // namespace legacy
