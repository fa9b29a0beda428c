#pragma once

#include <QString>

#include <functional>

class QWidget;

// One running copy of the program per user, and the guard against the
// room-layout product's plug-in window.
//
// The first copy listens on a local socket in the user's runtime folder; a
// later copy connects, asks the first to bring its main window forward and,
// when the first answers that it did, ends. A first copy that is still
// starting (no main window yet, or busy before its event loop runs) does not
// answer in time, and the later copy then starts normally, as it would have
// when the running copy's window could not be found.
namespace instance {

// Hands the start over to a running copy: true when one answered that it has
// brought its main window forward (this copy should then end without a
// window). Otherwise this copy becomes the one later copies talk to: from
// then on, each request of a later copy calls activateOwnWindow, whose
// result (a main window was brought forward) is the answer the later copy
// gets. Returns false then.
bool ActivateRunningInstance(std::function<bool()> activateOwnWindow);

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
