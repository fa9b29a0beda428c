/*
 * Finds the folder and the file name of the database to open. LocateDatabase leads: it reads the
 * current folder from a tab-separated list file, or creates that list when there is none, and then
 * picks the file name by which database files exist. Failures to read or create the list travel as
 * LookupError up to LocateDatabase, which shows them and returns an empty folder.
 */
#include "DatabaseLookup.h"

#include "Stencilo.h"
#include "appinfo.h"
#include "msgbox.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace DatabaseLookup {

LookupError::LookupError(const QString &description)
    : std::runtime_error(description.toStdString()), m_description(description)
{
}

// Both "a" and "a/" give "a/name". An empty folder gives "/name", a path at the root, which is why
// FileExists tests for it first.
QString Join(const QString &folder, const QString &name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Finds the file even if its name differs in case. Without a match it returns the exact path, so a
// result does not prove that the file exists.
QString FileInFolder(const QString &folder, const QString &name)
{
    const QString exact = Join(folder, name);
    if (folder.isEmpty() || QFileInfo(exact).isFile())
        return exact;
    const QDir dir(folder);
    const QStringList matches = dir.entryList({name}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &match : matches) {
        // entryList treats the name as a wildcard pattern; this comparison accepts only the whole
        // name.
        if (match.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(match);
    }
    return exact;
}

bool FileExists(const QString &folder, const QString &name)
{
    return !folder.isEmpty() && QFileInfo(FileInFolder(folder, name)).isFile();
}

QString ListLocation()
{
    const QString location = GetSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"));
    if (!location.isEmpty())
        return location;
    return Join(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), appinfo::SettingsName());
}

// A line "-1", tab, "/data" makes /data the current folder. The loop runs on, so the last marked
// line wins and a bad later line still fails. Without a marked line the result is empty.
QString ReadDatabaseFolder(const QString &listFile)
{
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly))
        throw LookupError(QStringLiteral("The list of databases '%1' cannot be read: %2").arg(listFile, file.errorString()));
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n');
    QString folder;
    for (int number = 0; number < lines.size(); ++number) {
        QString line = lines[number];
        // The file is read as raw bytes, so a CR would otherwise end up in the folder name.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList fields = line.split(u'\t');
        const QString flag = fields.first().trimmed();
        if (flag.isEmpty())
            continue;
        bool isNumber = false;
        const double value = flag.toDouble(&isNumber);
        if (!isNumber)
            throw LookupError(QStringLiteral("Line %1 of '%2' does not begin with a number: \"%3\".").arg(number + 1).arg(listFile, fields.first()));
        if (value != -1)
            continue;
        if (fields.size() < 2)
            throw LookupError(QStringLiteral("Line %1 of '%2' marks the current database folder but names none.").arg(number + 1).arg(listFile));
        folder = fields.at(1);
    }
    return folder;
}

QString CreateListFile(const QString &listFile, const QString &listLocation, const QString &programFolder)
{
    const QString folder = FileExists(listLocation, Celebrix5FileName()) ? listLocation : programFolder;
    QFile file(listFile);
    // NewOnly makes the open fail rather than overwrite an existing list.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw LookupError(QStringLiteral("The list of databases '%1' cannot be created: %2").arg(listFile, file.errorString()));
    // Without the database file the new list stays empty, yet the program folder is still
    // returned.
    if (FileExists(folder, Celebrix5FileName()))
        file.write((QStringLiteral("-1\t") + folder + QStringLiteral("\r\n")).toLocal8Bit());
    // Writes are buffered, so a full disk may show only here.
    if (!file.flush())
        throw LookupError(QStringLiteral("The list of databases '%1' cannot be written: %2").arg(listFile, file.errorString()));
    return folder;
}

// Later checks override earlier ones: with all three files present, Celebrix5FileName wins. With
// none, current is kept.
QString ChooseDatabaseFile(const QString &programFolder, const QString &databaseFolder, const QString &current)
{
    QString chosen = current;
    if (FileExists(programFolder, Nuptiva3FileName()))
        chosen = Nuptiva3FileName();
    if (FileExists(programFolder, Celebrix4FileName()))
        chosen = Celebrix4FileName();
    if (FileExists(databaseFolder, Celebrix5FileName()))
        chosen = Celebrix5FileName();
    return chosen;
}

QString LocateDatabase(const QString &programFolder, QString &databaseFile)
{
    try {
        const QString listLocation = ListLocation();
        const QString listFile = Join(listLocation, DBPathsFileName());
        const QString folder = QFileInfo::exists(listFile) ? ReadDatabaseFolder(listFile)
                                                           : CreateListFile(listFile, listLocation, programFolder);
        // Reached only when the list was read or created, so a failure leaves the caller's
        // databaseFile unchanged.
        databaseFile = ChooseDatabaseFile(programFolder, folder, databaseFile);
        return folder;
    } catch (const LookupError &e) {
        MsgBox(e.description(), vbOKOnly, Stencilo::Title());
        return {};
    }
}

} // namespace DatabaseLookup
