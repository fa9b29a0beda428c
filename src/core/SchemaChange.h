#pragma once

#include "ado/Error.h"

#include <QString>

#include <functional>

// The small schema-change routines of the upgrade: each makes one change to
// the structure of the database, on a connection of its own, and handles its
// errors by its own rule. Each is safe to call again on a database that
// already has the change, and says whether the database is now as the
// routine wants it: a change already made counts as done, a change that
// failed leaves the table as it was and counts as not done, so that the
// upgrade can hold the version back.
namespace SchemaChange {

// Rule Column met a database file marked read-only: the message has been
// shown and the program must end now.
struct ProgramMustEnd
{
};

enum class ErrorRule {
    Report, // a box titled "Error": the error's source, "-->", the description
    Column, // read-only: its message, then the program ends; a column that
            // exists or a table in use: silent; else as Report
    Silent, // nothing is shown
};

// Another connection kept its write past the busy timeout: whatever a
// step's rule, the upgrade stops there with that error, so that no later
// step runs on a database the earlier ones could not change. Every step's
// error handler passes such an error on through here.
void PassOnBusy(const ado::Error &e);

// Runs change by rule; true when it ran without error.
bool Apply(ErrorRule rule, const std::function<void()> &change);

// Column routines (rule Column). An existing column is left as it is.
bool AddBooleanColumn(const QString &table, const QString &column, bool defaultValue);
bool AddTextColumn(const QString &table, const QString &column, int size);
bool AddLongColumn(const QString &table, const QString &column, qint32 defaultValue);
bool SetColumnDefault(const QString &table, const QString &column, qint32 defaultValue);

// Kinds "TextField", "IntegerField", "BooleanField", "DoubleField",
// "DateField", "MemoField", "BinaryField" (rule Silent). Another kind adds
// nothing and counts as done.
bool AddColumnOfKind(const QString &table, const QString &column, const QString &kind, bool required, int size);

// Makes a text column hold size characters; a column that holds as many or
// more already is left as it is, so widening never narrows (rule Report).
bool WidenTextColumn(const QString &table, const QString &column, int size);
// Whether the column accepts the empty text (rule Report).
bool SetAllowZeroLength(const QString &table, const QString &column, bool allow);
// Removes the relation of StageOfEvents to DefSubEventStages (rule Silent).
bool DropStageRelation();

// Index names as the program knows them ("AlternateKey", "idxObject"); the
// file keeps them as table_name (rule Silent).
bool DropIndex(const QString &table, const QString &index);
// Builds an index on one to four columns (empty names are left out); an
// index of that name that exists counts as done (rule Silent).
bool CreateIndex(const QString &table, const QString &index, const QString &first, const QString &second, bool unique,
                 const QString &third = {}, const QString &fourth = {});
// Gives table the relation named key from relatedColumn to
// relatedTable.relatedColumn, whose deletes cascade, in place of any
// relation of that name or between those columns (rule Silent).
bool RecreateForeignKey(const QString &table, const QString &key, const QString &relatedTable, const QString &relatedColumn);

// Makes column the table's primary key (a counter for a whole-number column)
// when the table has none (rule Silent).
bool AddPrimaryKey(const QString &table, const QString &column);

// Makes a column required (rule Silent); rows holding Null make it fail.
bool SetColumnNotNull(const QString &table, const QString &column);

} // namespace SchemaChange
