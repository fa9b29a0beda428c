#include "settings.h"

#include <QSettings>

namespace {

QString keyPath(const QString &section, const QString &key)
{
    return section + u'/' + key;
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
    s.setValue(keyPath(section, key), value);
    s.sync();
}

void DeleteSetting(const QString &appName, const QString &section, const QString &key)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, appName, appName);
    s.remove(key.isEmpty() ? section : keyPath(section, key));
    s.sync();
}

namespace settings {

int GetInt(const QString &appName, const QString &section, const QString &key, int defaultValue)
{
    bool ok = false;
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
    return n != 0;
}

bool GetFlag(const QString &appName, const QString &section, const QString &key, bool defaultValue)
{
    return ParseFlag(GetSetting(appName, section, key)).value_or(defaultValue);
}

void SetFolder(const QString &folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace settings
