#pragma once

#include <QString>
#include <QStringList>

// Brings a database of an older schema version up to the current one
// (SubMain::CurrentDatabaseVersion()). The start routine calls Run when
// DBInfo.DatabaseVersion is anything else.
namespace SchemaUpgrade {

// Runs every upgrade step on the database in SubMain::DatabaseFolder;
// foundVersion is the version the start routine read. The version is written
// only when every step succeeded; otherwise the next start runs the upgrade
// again.
// Returns false when the program must end now (a database file marked
// read-only: the message has been shown), true when start goes on, whether or
// not the version could be written. Errors of the statements the start
// routine runs itself (the data fixes and the version write) reach the caller
// as ado::Error, and so does, from any step, another connection's write that
// outlasted the busy timeout (ado::Fault::Busy): the upgrade stops at that
// step, and the next run takes it up again.
bool Run(const QString &foundVersion);

// What the upgrade makes itself, and a database of an older version may
// therefore lack: tables and views by name, columns as "Table.Column".
// Everything else of the current schema an older database must have.
struct Additions
{
    QStringList tables;
    QStringList columns;
};
const Additions &MadeByTheUpgrade();

// Columns of the current schema that databases of the current version made
// by earlier builds of the program do not have, and that no screen needs:
// each only gives new rows a better start. A database of any version may
// lack them, as "Table.Column".
const QStringList &LaterOptionalColumns();

} // namespace SchemaUpgrade
