#include "DatabaseCheck.h"

#include "BackupRestore.h"
#include "SubMain.h"
#include "ado/Connection.h"

#include <QDir>

namespace DatabaseCheck {

Finding Examine(const QString &path, bool requireProductName)
{
    switch (ado::CheckDatabaseFile(path)) {
    case ado::FileState::InUse: return {};
    case ado::FileState::NotADatabase: return {Verdict::NotADatabase, {}};
    case ado::FileState::Damaged: return {Verdict::Damaged, {}};
    case ado::FileState::Sound: break;
    }
    QString name;
    QString version;
    try {
        ado::ConnectionPtr db = ado::Connection::OpenDatabase(path, ado::OpenOptions{.readOnly = true});
        const QVariant table = db->Scalar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'DBInfo' COLLATE NOCASE"));
        if (!table.isValid())
            return {Verdict::Foreign, {}};
        const ado::Recordset rs = db->Open(QStringLiteral("SELECT * FROM DBInfo"));
        if (rs.EOF_() || !rs.columns().contains(QStringLiteral("DatabaseVersion"), Qt::CaseInsensitive)
            || (requireProductName && !rs.columns().contains(QStringLiteral("DatabaseName"), Qt::CaseInsensitive)))
            return {Verdict::Foreign, {}};
        version = rs[QStringLiteral("DatabaseVersion")].toString();
        if (requireProductName)
            name = rs[QStringLiteral("DatabaseName")].toString();
        db->Close();
    } catch (const ado::Error &) {
        return {}; // held by another connection since the check: not judged
    }
    if (requireProductName && name != QStringLiteral("Celebrix"))
        return {Verdict::Foreign, version};
    if (BackupRestore::CompareVersions(version, SubMain::CurrentDatabaseVersion()) > 0)
        return {Verdict::Newer, version};
    return {Verdict::Usable, version};
}

QString NewerVersionText(const QString &version)
{
    return QStringLiteral("The file was made by a newer version of Celebrix (%1).  Unable to use this file.").arg(version);
}

QString RefusalText(const Finding &finding, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString choose = QStringLiteral("  Choose another database folder, or restore a backup of your database into this one.");
    switch (finding.verdict) {
    case Verdict::NotADatabase:
    case Verdict::Foreign:
        return QStringLiteral("The file ") + file + QStringLiteral(" is not a Celebrix database.") + choose;
    case Verdict::Damaged:
        return QStringLiteral("The Celebrix database (") + file + QStringLiteral(") is damaged and cannot be used.") + choose;
    case Verdict::Newer:
        return NewerVersionText(finding.version) + choose;
    case Verdict::Usable:
        break;
    }
    return {};
}

} // namespace DatabaseCheck
