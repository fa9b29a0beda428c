/*
 * Replaces a database file with a compacted copy of itself by renaming the copy over it. Compact,
 * CheckCopy and ReplaceDatabase must run in that order: the first opens the exclusive connection
 * kept in m_exclusive, and it stays open until the last has done the rename, so the database
 * cannot change after it was copied. The destructor cleans up at whichever step the run ended.
 */
#include "DatabaseCompaction.h"

#include "DatabaseFile.h"
#include "ado/Catalog.h"
#include "ado/Error.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const QString &description)
{
    throw ado::Error(ado::ErrorNumber::General, description);
}

// Every failure of the compaction is the general error: the start goes on
// without compacting.
template <typename Step>
void asGeneralError(Step step)
{
    try {
        step();
    } catch (const ado::Error &e) {
        if (e.number() == ado::ErrorNumber::General)
            throw;
        // Only the number changes; the text and the source still tell what went wrong.
        throw ado::Error(ado::ErrorNumber::General, e.description(), e.source());
    }
}

} // namespace

DatabaseCompaction::DatabaseCompaction(QString databasePath, QString copyPath)
    : m_databasePath(std::move(databasePath)), m_copyPath(std::move(copyPath))
{
}

DatabaseCompaction::~DatabaseCompaction()
{
    if (m_exclusive && m_exclusive->IsOpen())
        m_exclusive->Close();
    if (!m_replaced)
        QFile::remove(m_copyPath);
}

void DatabaseCompaction::Compact()
{
    asGeneralError([this] {
        // Refused with the general error while any other connection has the
        // file open.
        m_exclusive = ado::Connection::OpenDatabase(m_databasePath, ado::OpenOptions{.exclusive = true});
        ado::CompactInto(*m_exclusive, m_copyPath);
        // The content must be on disk before the rename, or a power failure could leave the
        // database's name on an incomplete file.
        DatabaseFile::FlushToDisk(m_copyPath, false);
    });
}

void DatabaseCompaction::CheckCopy()
{
    asGeneralError([this] {
        ado::ConnectionPtr copy = ado::Connection::OpenDatabase(m_copyPath, ado::OpenOptions{.inspect = true});
        // SQLite answers with the single row "ok" for a sound file, otherwise with the first
        // problem it found.
        const QString verdict = copy->Scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (verdict != QStringLiteral("ok"))
            fail(QStringLiteral("The compacted copy '%1' is damaged: %2").arg(m_copyPath, verdict));
        if (!copy->Scalar(QStringLiteral("SELECT DatabaseVersion FROM DBInfo")).isValid())
            fail(QStringLiteral("The compacted copy '%1' has no DBInfo row.").arg(m_copyPath));
        copy->Close();
    });
}

void DatabaseCompaction::ReplaceDatabase()
{
    asGeneralError([this] {
        // A write-ahead log left beside the file would be replayed into the
        // copy; the exclusive connection has folded it in and removed it.
        const QFileInfo log(m_databasePath + QStringLiteral("-wal"));
        if (log.exists() && log.size() > 0)
            fail(QStringLiteral("'%1' is still in use.").arg(m_databasePath));
        const QByteArray from = QFile::encodeName(m_copyPath);
        const QByteArray to = QFile::encodeName(m_databasePath);
        if (::rename(from.constData(), to.constData()) != 0)
            fail(QStringLiteral("'%1' cannot be replaced: %2").arg(m_databasePath, QString::fromLocal8Bit(std::strerror(errno))));
        // Set before the flush: from here on the copy is the database, even if the flush fails.
        m_replaced = true;
        // The rename is a change to the folder, so the folder is flushed too.
        DatabaseFile::FlushToDisk(QFileInfo(m_databasePath).absolutePath(), true);
        m_exclusive->Close();
    });
}
