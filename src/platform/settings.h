#pragma once

#include <QString>

#include <optional>

// Per-user settings by application, section and key, kept in an INI file per
// application in the user's configuration folder.
QString GetSetting(const QString &appName, const QString &section, const QString &key, const QString &defaultValue = {});
void SaveSetting(const QString &appName, const QString &section, const QString &key, const QString &value);
// Deletes one key, or the whole section when key is empty.
void DeleteSetting(const QString &appName, const QString &section, const QString &key = {});

namespace settings {
// A setting read as a whole number, the default when absent or not a number.
int GetInt(const QString &appName, const QString &section, const QString &key, int defaultValue);
// A Yes/No setting's text: "True" or "False" in any letter case, or a number
// (any but 0 is yes); no value for any other text.
std::optional<bool> ParseFlag(const QString &text);
// A Yes/No option; the default when it is absent or not a Yes/No text.
bool GetFlag(const QString &appName, const QString &section, const QString &key, bool defaultValue = false);
// The folder and file of appName's settings, as an earlier build left them,
// made for this account alone (every write keeps them so).
void MakePrivate(const QString &appName);
// Points every later read and write at folder (tests use a temporary folder).
void SetFolder(const QString &folder);
} // namespace settings
