#include "DatabaseBuilder.h"

#include "SubMain.h"
#include "ado/Connection.h"
#include "ado/Error.h"
#include "data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <unistd.h>

namespace DatabaseBuilder {

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The shipped database file %1 cannot be read.").arg(path));
    return QString::fromUtf8(file.readAll());
}

void removeDatabaseFiles(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

// Puts the finished file at its name without ever replacing a file there.
void placeWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return;
    }
    const int error = errno;
    if (error == EEXIST)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(to));
    // File systems without hard links: the name was free a moment ago.
    if (QFileInfo::exists(to))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(to));
    if (::rename(source.constData(), target.constData()) != 0)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The new database cannot be moved to '%1'.").arg(to));
}

} // namespace

void BuildInto(const QString &path)
{
    if (QFileInfo::exists(path))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(path));
    try {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path, ado::OpenOptions{.create = true});
        db->Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        // Default rows refer to each other across files; the relations are
        // checked once all are in.
        db->Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db->BeginTrans();
        for (const QString &file : shippeddata::SchemaFiles())
            db->ExecuteScript(readResource(file));
        for (const QString &file : shippeddata::DefaultRowFiles())
            db->ExecuteScript(readResource(file));
        const ado::Recordset orphans = db->Open(QStringLiteral("PRAGMA foreign_key_check"));
        if (!orphans.isEmpty()) {
            const QVariantList &row = orphans.row(0);
            throw ado::Error(ado::ErrorNumber::General,
                             QStringLiteral("The shipped rows of %1 refer to a missing row of %2.").arg(row.value(0).toString(), row.value(2).toString()));
        }
        db->CommitTrans();
        db->Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        db->Close();
    } catch (...) {
        removeDatabaseFiles(path);
        throw;
    }
}

QString CreateDatabase(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The folder '%1' cannot be made.").arg(folder));
    const QDir dir(folder);
    const QString target = dir.filePath(SubMain::DatabaseFileName());
    if (QFileInfo::exists(target))
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("Database '%1' already exists.").arg(target));
    const QString temporary = dir.filePath(QStringLiteral(".%1.new-%2-%3")
                                               .arg(SubMain::DatabaseFileName())
                                               .arg(qint64(::getpid()))
                                               .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
    BuildInto(temporary);
    try {
        placeWithoutReplacing(temporary, target);
    } catch (...) {
        removeDatabaseFiles(temporary);
        throw;
    }
    return target;
}

} // namespace DatabaseBuilder
