#pragma once

#include <QString>

#include <functional>

class QWidget;

// One running copy of the program per user, and the guard against the
// room-layout product's plug-in window.
//
// The first copy listens on a local socket in the user's runtime folder from
// the start of its start routine; a later copy connects, asks the first to
// bring its main window forward and ends, at whatever point of its start the
// first copy is (its tip dialog, a schema upgrade, the compaction). The first
// copy brings its window forward when it is shown, or as soon as it is.
namespace instance {

// Hands the start over to a running copy: true when one runs (it has been
// asked to bring its main window forward; this copy should end without a
// window and without opening the database). Otherwise this copy becomes the
// one later copies talk to and false is returned: from then on, each request
// of a later copy calls activateOwnWindow, which answers whether a main window
// was brought forward; while it was not (none shown yet), the request stays
// pending for ActivatePending.
bool ActivateRunningInstance(std::function<bool()> activateOwnWindow);

// What a running copy answered when asked to bring its main window forward.
// A copy listens from the start of its start routine, and its socket takes
// the request even while it is busy (then it answers later, too late for the
// asking copy, and the request stays pending).
enum class RunningCopy {
    None,                 // no copy listens
    WindowBroughtForward, // its main window is up and came forward
    WindowPending,        // it is still starting: its window comes forward when shown
};
RunningCopy AskRunningCopy();

// Called once the main window is shown: brings it forward for a later copy
// that asked while there was none.
void ActivatePending();

// Stops answering later copies (tests; the program listens until it ends).
void StopListening();

// Whether the room-layout product's plug-in window is open: its plug-in
// answers a connection on its local socket while the window is open.
bool PluginWindowOpen();

// Restores a minimised window, brings it to the front and gives it the focus.
void ActivateWindow(QWidget *window);

// The socket names: by default in the user's runtime folder. Tests point them
// elsewhere so that parallel runs do not meet; an empty text restores the
// default.
QString ServerName();
void SetServerName(const QString &name);
QString PluginProbeName();
void SetPluginProbeName(const QString &name);

// The file names of the two sockets inside the runtime folder.
inline QString ServerFileName() { return QStringLiteral("Celebrix.instance"); }
inline QString PluginProbeFileName() { return QStringLiteral("Salonyx Plugin"); }

} // namespace instance
