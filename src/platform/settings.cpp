/*
 * Keeps each setting as text in the application's INI file and reaches it through a QSettings
 * object made afresh in each call. Both writers follow one order: make the folder private, change
 * the value, sync, then make the file private. The number and flag readers build on GetSetting and
 * fall back to the caller's default.
 */
#include "settings.h"

#include "ado/FileMode.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QString keyPath(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

// The settings name the planner's folders: their folder is for this
// account alone, made so before the file is written (whatever the umask),
// and the file too once written.
void prepareFolder(const QSettings &s)
{
    const QString folder = QFileInfo(s.fileName()).absolutePath();
    ado::MakeFolder(folder);
    ado::Tighten(folder, ado::PrivateFolderMode);
}

void makeFilePrivate(const QSettings &s)
{
    ado::Tighten(s.fileName(), ado::PrivateFileMode);
}

} // namespace


QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    return s.value(keyPath(section, key), defaultValue).toString();
}

void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    prepareFolder(s);
    s.setValue(keyPath(section, key), value);
    // setValue alone may leave the write for later; sync puts the file on disk, so that
    // makeFilePrivate has a file to tighten.
    s.sync();
    makeFilePrivate(s);
}

void DeleteSetting(const QString &appName, const QString &section, const QString &key)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    prepareFolder(s);
    // Given a bare section name, QSettings::remove drops every key below it.
    s.remove(key.isEmpty() ? section : keyPath(section, key));
    s.sync();
    makeFilePrivate(s);
}

namespace settings {

int GetInt(const QString &appName, const QString &section, const QString &key, int defaultValue)
{
    bool ok = false;
    // The default travels as text too, so an absent key takes the same path. " 12 " gives 12;
    // "12.5" or a number too large for int fails and gives the default.
    const int value = GetSetting(appName, section, key, QString::number(defaultValue)).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

std::optional<bool> ParseFlag(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // "-1" and "0.5" are yes, "0" and "0.0" are no.
    return n != 0;
}

bool GetFlag(const QString &appName, const QString &section, const QString &key, bool defaultValue)
{
    return ParseFlag(GetSetting(appName, section, key)).value_or(defaultValue);
}

void MakePrivate(const QString &appName)
{
    const QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    ado::Tighten(QFileInfo(s.fileName()).absolutePath(), ado::PrivateFolderMode);
    makeFilePrivate(s);
}

void SetFolder(const QString &folder)
{
    // QSettings applies a new path only to objects made afterwards, which suffices here because no
    // QSettings object outlives its call.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace settings
