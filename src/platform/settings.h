#pragma once

#include <QString>

// Per-user settings by application, section and key, kept in an INI file per
// application in the user's configuration folder.
QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue = {});
void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value);
// Deletes one key, or the whole section when key is empty.
void DeleteSetting(const QString &appName, const QString &section, const QString &key = {});

namespace settings {
// A setting read as a whole number, the default when absent or not a number.
int GetInt(const QString &appName, const QString &section, const QString &key, int defaultValue);
// Points every later read and write at folder (tests use a temporary folder).
void SetFolder(const QString &folder);
} // namespace settings
