#pragma once

#include <QString>
#include <QStringList>

// The refusals of the database's own rules (a related row that is missing or
// still needed, a value already held by another row, a check of a value, a
// value that is required) in the planner's words, under the numbers the
// program tests for. Every statement that fails a rule is told here, so no
// message shows the database engine's own text.
namespace ado {

// What the refused statement did, as far as its text says.
struct RefusedStatement
{
    enum class Kind { Other, Insert, Update, Delete };
    Kind kind = Kind::Other;
    QString table; // the table written, as the statement names it
};
RefusedStatement StatementOf(const QString &sql);

// The table in the planner's words: "event", "sub-event", "invitation";
// "entry" for a table the program does not name.
QString TableNoun(const QString &table);

// The text for a refused statement. extendedCode is SQLite's extended
// result code (one of the SQLITE_CONSTRAINT codes), message SQLite's own
// text, which names the table and columns of a duplicate or a missing
// value and the expression of a check; parents are the tables the written
// table refers to (for a missing related row).
QString RefusalText(int extendedCode, const QString &message, const RefusedStatement &statement, const QStringList &parents);

} // namespace ado
