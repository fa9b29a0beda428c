#pragma once

#include "SampleWorld.h"

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;
class frmMDI;

// Every page and dialog of the program, each with the way to open it on
// the sample world as the program opens it. The checks over all windows and
// the screenshot program both walk this one list, so a window added here is
// checked by all of them.
namespace testsupport {

// Runs while the window shows (and is active): checks it, or takes its picture.
using WindowVisit = std::function<void(QWidget *window)>;

struct WindowEntry
{
    QString name;   // "guest list", as the checks and the screenshot program name it
    QString folder; // the source folder the window lives in: "guests"
    bool page = false;
    // Opens the window on the world, calls visit once it shows and closes it
    // again; a page takes the size given, a dialog its own size.
    std::function<void(SampleWorld &, QSize, const WindowVisit &)> open;
    // A page as the main window reaches it: a node of the navigation tree,
    // and then (for the event folder) a tool of the event's slider.
    std::function<QString(const SampleWorld &)> node;
    QString sliderTool;
};

const QList<WindowEntry> &windowCatalogue();
const WindowEntry *findWindow(const QString &name);

// Opens the program's main window at the size given, with or without the
// navigation tree, shows the entry's page in it as the tree and the slider
// reach it (no entry: the event's folder), and visits the window; false when
// the page did not open.
bool openInMainWindow(SampleWorld &world, const WindowEntry *entry, QSize size, bool tree, const std::function<void(frmMDI &)> &visit);

// A window's name as a file name: "clients-checklists".
QString fileName(const QString &windowName);

// The sizes of the screens the windows are checked on, as "1024x768".
QString sizeName(QSize size);

} // namespace testsupport
