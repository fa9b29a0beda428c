#pragma once

#include <QByteArray>
#include <QString>

namespace richtext {

// Word documents are converted by LibreOffice when it is installed: the
// program runs headless with an argument list (never through a shell) on a
// copy of the file in a private temporary folder, with a profile of its own
// there, and is stopped when it takes too long.
namespace WordConverter {

// The program that converts ("soffice" or "libreoffice" on the search path),
// or an empty text when LibreOffice is not installed.
QString program();
bool isInstalled();
// The message shown when a Word document is opened or saved without it.
QString notInstalledMessage();
// Converts bytes of a file with the given ending into the target format
// ("rtf", "doc"); throws the converter errors.
QByteArray convert(const QByteArray &input, const QString &fromSuffix, const QString &toFormat);

} // namespace WordConverter
} // namespace richtext
