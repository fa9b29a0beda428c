/*
 * Makes single changes to the structure of the database, each of which can be asked for again when
 * it is already there. Changes to existing columns, keys and relations go through changeTable: it
 * reads the table's definition, lets a callback edit it, and rebuilds the table in a transaction
 * when the callback reports a difference. New columns and indexes are added without that route.
 * The public routines run their changes inside Apply, which turns an error into a false result, a
 * message or the end of the program as the rule says, but throws a busy database on to the caller.
 */
#include "SchemaChange.h"

#include "CDBConnection.h"
#include "SubMain.h"
#include "TableRebuild.h"
#include "ado/Catalog.h"
#include "appinfo.h"
#include "msgbox.h"

#include <QRegularExpression>

namespace SchemaChange {

namespace {

using namespace schema;

void showReport(const ado::Error &e)
{
    MsgBox(e.source() + QStringLiteral("-->") + e.description(), vbOKOnly, QStringLiteral("Error"));
}

void showReadOnly()
{
    MsgBox(QStringLiteral("The database ") + SubMain::DatabaseFolder + QStringLiteral("/Celebrix5DB.MDB has been marked as read only. ")
               + QStringLiteral("Use Windows explorer to locate the file right click on it, select properties, ")
               + QStringLiteral("and un-check the read only attribute."),
           vbOKOnly, appinfo::ApplicationTitle());
}

// One change of one table, made whole or not at all on a connection of its own.
void changeTable(const QString &table, const std::function<bool(TableDefinition &)> &edit,
                 const QHash<QString, QString> &sources = {})
{
    CDBConnection db;
    TableDefinition definition = ReadTable(*db.DBConnection(), table);
    // False from the callback means that the table already is as wanted. Nothing is written then,
    // which spares a rebuild when the upgrade runs again.
    if (!edit(definition))
        return;
    SchemaTransaction transaction(*db.DBConnection());
    RebuildTable(*db.DBConnection(), transaction, definition, sources);
    transaction.Commit();
    db.CloseConnection();
}

void addColumn(const QString &table, const ColumnDefinition &column)
{
    CDBConnection db;
    SchemaTransaction transaction(*db.DBConnection());
    AddColumn(*db.DBConnection(), transaction, table, column);
    transaction.Commit();
    db.CloseConnection();
}

// Adding a column that exists is refused as in the Windows data layer; the
// column routines pass that over.
bool addColumnByRule(ErrorRule rule, const QString &table, const ColumnDefinition &column)
{
    // Kept outside the lambda so that a column that was found counts as done even if something
    // fails after the look.
    bool exists = false;
    const bool ran = Apply(rule, [&] {
        CDBConnection db;
        exists = ReadTable(*db.DBConnection(), table).hasColumn(column.name);
        db.CloseConnection();
        if (!exists)
            addColumn(table, column);
    });
    return ran || exists;
}

bool isLengthCheckOf(const QString &check, const QString &column)
{
    // Matches a check that is nothing but a length limit, with the name bare, in quotes or in
    // brackets. For the column Item, length("Item") <= 50 matches, while length(Item) <= 50 AND
    // Item <> 'x' does not, so a check that says more is kept.
    static const QRegularExpression pattern(QStringLiteral("^\\s*length\\s*\\(\\s*(\"[^\"]+\"|\\[[^\\]]+\\]|\\w+)\\s*\\)\\s*<=\\s*\\d+\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(check);
    return match.hasMatch() && unquoteName(match.captured(1)).compare(column, Qt::CaseInsensitive) == 0;
}

bool isNotEmptyCheckOf(const QString &check, const QString &column)
{
    // Two spellings of one rule: Item <> '' and length(Item) > 0, the latter also as >= 1. Both
    // must be recognised, or SetAllowZeroLength would leave a column refusing the empty text after
    // being told to allow it.
    static const QRegularExpression different(QStringLiteral("^\\s*(\"[^\"]+\"|\\[[^\\]]+\\]|\\w+)\\s*(<>|!=)\\s*''\\s*$"));
    static const QRegularExpression longer(QStringLiteral("^\\s*length\\s*\\(\\s*(\"[^\"]+\"|\\[[^\\]]+\\]|\\w+)\\s*\\)\\s*(>\\s*0|>=\\s*1)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression *pattern : {&different, &longer}) {
        const auto match = pattern->match(check);
        if (match.hasMatch() && unquoteName(match.captured(1)).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The relation's name is left out of the comparison, so an equal relation under another name
// counts as the same and spares a rebuild. The number and order of the columns count, upper and
// lower case do not.
bool sameForeignKey(const ForeignKeyClause &a, const ForeignKeyClause &b)
{
    auto sameNames = [](const QStringList &x, const QStringList &y) {
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i) {
            if (x[i].compare(y[i], Qt::CaseInsensitive) != 0)
                return false;
        }
        return true;
    };
    return sameNames(a.columns, b.columns) && a.table.compare(b.table, Qt::CaseInsensitive) == 0
        && sameNames(a.referredColumns, b.referredColumns) && a.onDelete.compare(b.onDelete, Qt::CaseInsensitive) == 0;
}

} // namespace

void PassOnBusy(const ado::Error &e)
{
    if (e.fault() == ado::Fault::Busy)
        throw e;
}

bool Apply(ErrorRule rule, const std::function<void()> &change)
{
    try {
        change();
        return true;
    } catch (const ado::Error &e) {
        // Comes before the rules, so that even a silent step cannot swallow a busy database.
        PassOnBusy(e);
        switch (rule) {
        case ErrorRule::Report:
            showReport(e);
            break;
        case ErrorRule::Column:
            if (e.number() == ado::ErrorNumber::PermissionDenied) {
                showReadOnly();
                // Thrown from inside the handler, this leaves Apply and the routine that called
                // it; SchemaUpgrade::Run catches it and returns false.
                throw ProgramMustEnd{};
            }
            // These two errors show no message but still give false. addColumnByRule looks for the
            // column beforehand, so an existing one is normally settled before the change is
            // tried.
            if (e.number() != ado::ErrorNumber::ColumnExists && e.number() != ado::ErrorNumber::ColumnNotFound)
                showReport(e);
            break;
        case ErrorRule::Silent:
            break;
        }
        return false;
    }
}

bool AddBooleanColumn(const QString &table, const QString &column, bool defaultValue)
{
    return addColumnByRule(ErrorRule::Column, table, YesNoColumn(column, defaultValue));
}

bool AddTextColumn(const QString &table, const QString &column, int size)
{
    ColumnDefinition definition = TextColumn(column, size);
    // The default is kept as SQL text, so the quotes belong to it: the pair stands for the empty
    // text.
    definition.defaultValue = QStringLiteral("''");
    return addColumnByRule(ErrorRule::Column, table, definition);
}

bool AddLongColumn(const QString &table, const QString &column, qint32 defaultValue)
{
    return addColumnByRule(ErrorRule::Column, table, LongColumn(column, false, QString::number(defaultValue)));
}

bool SetColumnDefault(const QString &table, const QString &column, qint32 defaultValue)
{
    return Apply(ErrorRule::Column, [&] {
        changeTable(table, [&](TableDefinition &definition) {
            ColumnDefinition &target = definition.column(column);
            const QString text = QString::number(defaultValue);
            if (target.defaultValue == text)
                return false;
            target.defaultValue = text;
            return true;
        });
    });
}

// size counts for TextField alone, and required for TextField and DateField. The other kinds
// ignore both, so a BinaryField asked for with required true is built from its name only.
bool AddColumnOfKind(const QString &table, const QString &column, const QString &kind, bool required, int size)
{
    ColumnDefinition definition;
    if (kind == QStringLiteral("TextField")) {
        definition = TextColumn(column, size, required);
    } else if (kind == QStringLiteral("IntegerField")) {
        definition = LongColumn(column);
    } else if (kind == QStringLiteral("BooleanField")) {
        definition = YesNoColumn(column, false);
    } else if (kind == QStringLiteral("DoubleField")) {
        definition = DoubleColumn(column);
    } else if (kind == QStringLiteral("DateField")) {
        definition = DateColumn(column);
        definition.notNull = required;
    } else if (kind == QStringLiteral("MemoField")) {
        definition = MemoColumn(column);
    } else if (kind == QStringLiteral("BinaryField")) {
        definition = BinaryColumn(column);
    } else {
        return true;
    }
    return addColumnByRule(ErrorRule::Silent, table, definition);
}

bool WidenTextColumn(const QString &table, const QString &column, int size)
{
    return Apply(ErrorRule::Report, [&] {
        changeTable(table, [&](TableDefinition &definition) {
            ColumnDefinition &target = definition.column(column);
            const int current = target.textSize();
            // A memo or an unsized text holds any length already.
            if (current == 0 || current >= size)
                return false;
            // Type and check change together. Taking a column from 20 to 25 makes the type
            // VARCHAR(25), removes the limit of 20 and puts one of 25 in front. SQLite does not
            // enforce the length in the type, so the check is what limits the text, and an old one
            // left in place would go on refusing 21 to 25 characters.
            target.type = QStringLiteral("VARCHAR(%1)").arg(size);
            if (target.collation.isEmpty())
                target.collation = QStringLiteral("NOCASE");
            target.checks.removeIf([&](const QString &check) { return isLengthCheckOf(check, target.name); });
            target.checks.prepend(LengthCheck(target.name, size));
            return true;
        });
    });
}

bool SetAllowZeroLength(const QString &table, const QString &column, bool allow)
{
    return Apply(ErrorRule::Report, [&] {
        changeTable(table, [&](TableDefinition &definition) {
            ColumnDefinition &target = definition.column(column);
            // The list is kept to tell whether the edit changed anything: allowing empty text on a
            // column without such a check leaves both lists equal, and the table is not rebuilt.
            const QStringList before = target.checks;
            target.checks.removeIf([&](const QString &check) { return isNotEmptyCheckOf(check, target.name); });
            if (!allow)
                target.checks << NotEmptyCheck(target.name);
            return target.checks != before;
        });
    });
}

bool DropStageRelation()
{
    return Apply(ErrorRule::Silent, [&] {
        changeTable(QStringLiteral("StageOfEvents"), [](TableDefinition &definition) {
            return definition.removeForeignKey(QStringLiteral("DefSubEventStagesStageOfEvents"), QStringLiteral("DefStageOfEventID"),
                                               QStringLiteral("DefSubEventStages"));
        });
    });
}

bool DropIndex(const QString &table, const QString &index)
{
    return Apply(ErrorRule::Silent, [&] {
        CDBConnection db;
        db->Execute(QStringLiteral("DROP INDEX IF EXISTS ") + ado::quoteName(IndexName(table, index)));
        db.CloseConnection();
    });
}

bool CreateIndex(const QString &table, const QString &index, const QString &first, const QString &second, bool unique,
                 const QString &third, const QString &fourth)
{
    return Apply(ErrorRule::Silent, [&] {
        CDBConnection db;
        const QString name = IndexName(table, index);
        // Only the name is looked at. An index of that name on other columns is kept as it is, so
        // a change of columns needs DropIndex first.
        if (!IndexExists(*db.DBConnection(), name)) {
            QStringList columns;
            for (const QString &column : {first, second, third, fourth}) {
                if (!column.isEmpty())
                    columns << ado::quoteName(column);
            }
            // The columns are indexed in the order given, first to fourth. A unique index fails
            // when rows already share the same values, and the step then counts as not done.
            db->Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), ado::quoteName(name), ado::quoteName(table),
                                 columns.join(QStringLiteral(", "))));
        }
        db.CloseConnection();
    });
}

bool RecreateForeignKey(const QString &table, const QString &key, const QString &relatedTable, const QString &relatedColumn)
{
    return Apply(ErrorRule::Silent, [&] {
        changeTable(table, [&](TableDefinition &definition) {
            ForeignKeyClause wanted;
            wanted.name = key;
            // One name serves both sides: for Rooms and Parties with PartyID, Rooms.PartyID refers
            // to Parties.PartyID.
            wanted.columns = QStringList{definition.column(relatedColumn).name};
            wanted.table = relatedTable;
            wanted.referredColumns = QStringList{relatedColumn};
            wanted.onDelete = QStringLiteral("CASCADE");
            for (const ForeignKeyClause &fk : definition.foreignKeys()) {
                if (sameForeignKey(fk, wanted))
                    return false;
            }
            // The old relation has to go before the new one is set, or one without cascade could
            // still block the deletion of the parent row.
            definition.removeForeignKey(key, relatedColumn, relatedTable);
            definition.column(relatedColumn).references = wanted;
            return true;
        });
        // Every relation's column leads an index, so that cascades are quick.
        CDBConnection db;
        // Reached even when the relation was already right, so an index that is missing is made up
        // for on a later run.
        EnsureLeadingIndex(*db.DBConnection(), table, relatedColumn);
        db.CloseConnection();
    });
}

bool AddPrimaryKey(const QString &table, const QString &column)
{
    return Apply(ErrorRule::Silent, [&] {
        changeTable(table, [&](TableDefinition &definition) {
            // A key can be declared on a column or as a constraint of the whole table. Either one
            // ends the routine, as a table can have only one primary key.
            for (const ColumnDefinition &existing : std::as_const(definition.columns)) {
                if (existing.primaryKey)
                    return false;
            }
            for (const TableConstraint &constraint : std::as_const(definition.constraints)) {
                if (constraint.kind == TableConstraint::Kind::PrimaryKey)
                    return false;
            }
            ColumnDefinition &key = definition.column(column);
            key.primaryKey = true;
            key.notNull = false;
            // SQLite accepts AUTOINCREMENT only on a primary key typed INTEGER, so a column typed
            // VARCHAR(10) becomes a key without a counter.
            key.autoIncrement = key.type.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0;
            return true;
        });
    });
}

bool SetColumnNotNull(const QString &table, const QString &column)
{
    return Apply(ErrorRule::Silent, [&] {
        changeTable(table, [&](TableDefinition &definition) {
            ColumnDefinition &target = definition.column(column);
            if (target.notNull)
                return false;
            target.notNull = true;
            return true;
        });
    });
}

} // namespace SchemaChange
