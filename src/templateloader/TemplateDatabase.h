#pragma once

#include <QString>
#include <QStringList>

// StenciloDB.mdb: the event-type templates the loader offers, in a database
// with the user's database's tables. It holds the event types the program
// ships (so a planner can bring back one that was deleted) and the further
// templates of this program.
namespace TemplateDatabase {

inline QString FileName() { return QStringLiteral("StenciloDB.mdb"); }

// The SQL of the further templates, as resource paths in name order.
QStringList TemplateRowFiles();

// Builds the template database at path, which must not exist.
void BuildInto(const QString &path);

// The template database's path in folder. A missing file is built first,
// under a temporary name and put in place when complete; a file that
// appeared meanwhile is kept.
QString Ensure(const QString &folder);

} // namespace TemplateDatabase
