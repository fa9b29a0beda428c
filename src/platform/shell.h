#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// What the program asks of the desktop: web pages and new mail messages in
// the user's own programs, starting another program, and free disk space.
// Nothing here goes through a command shell: addresses travel as URLs and
// programs get their arguments as a list.
namespace shell {

// Whether the desktop knows a web browser: a program associated with HTML
// files or web addresses, or the one the BROWSER variable names.
bool HasBrowser();
// Opens the address with the desktop's handler for it; false when refused.
bool OpenUrl(const QUrl &url);
// Opens a new message to the address in the user's mail program (a "mailto:"
// URL, the address percent-encoded); false when refused.
bool OpenMailTo(const QString &address);

// Starts a program with its arguments and does not wait for it.
bool StartProgram(const QString &program, const QStringList &arguments = {});
// The path of the first of the programs named that is on the PATH; empty
// when none is.
QString FindProgram(const QStringList &names);

// Bytes free for the user on the file system that holds path; no value when
// the path does not exist or the file system cannot tell.
std::optional<quint64> FreeDiskSpace(const QString &path);

// While a script runs nothing reaches the desktop: requests are recorded and
// answered as set here, so tests see exactly what would have been opened.
namespace script {
struct Started
{
    QString program;
    QStringList arguments;
};
void start();
void stop();
bool active();
void setBrowserAvailable(bool available);  // default true
void setRequestsSucceed(bool succeed);     // default true; opening and starting
void setInstalledPrograms(const QStringList &names); // default none
const QList<QUrl> &opened();
const QList<Started> &started();
} // namespace script

} // namespace shell
