#pragma once

#include "SampleWorld.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QWidget;
class frmMDI;

// Every page and dialog of the program, each with the way to open it on
// the sample world as the program opens it. The checks over all windows and
// the screenshot program both walk this one list, so a window added here is
// checked by all of them.
namespace testsupport {

// Runs while the window shows (and is active): checks it, or takes its picture.
using WindowVisit = std::function<void(QWidget *window)>;

// What a page is opened with, on the world: the arguments of its Display.
using PageArguments = std::function<QVariantList(const SampleWorld &)>;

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
    // The class of the window that shows (for a page, its form name), and a
    // page's arguments: the main window opens the page of the entry when it
    // opens a page of that form with those arguments.
    QString className;
    PageArguments arguments;
};

const QList<WindowEntry> &windowCatalogue();
const WindowEntry *findWindow(const QString &name);

// Opens the program's main window at the size given, with or without the
// navigation tree, shows the entry's page in it as the tree and the slider
// reach it (no entry: the event's folder), and visits the window; false when
// the page did not open.
bool openInMainWindow(SampleWorld &world, const WindowEntry *entry, QSize size, bool tree, const std::function<void(frmMDI &)> &visit);

// openInMainWindow for one page after another in the same main window, as
// a planner goes from page to page, while the size and the tree stay as
// they are: each page finds the tree's and the slider's panes as wide as a
// window opened for it alone has them.
class MainWindowSession
{
public:
    explicit MainWindowSession(SampleWorld &world);
    ~MainWindowSession();
    bool open(const WindowEntry *entry, QSize size, bool tree, const std::function<void(frmMDI &)> &visit);

private:
    SampleWorld &m_world;
    std::unique_ptr<frmMDI> m_window;
    QSize m_size;
    bool m_tree = false;
    int m_treeWidth = 0;           // the tree's pane in a fresh window
    QList<int> m_sliderWidths;     // the tree's (if shown) and the slider's beside a slider page
};

// A window's name as a file name: "clients-checklists".
QString fileName(const QString &windowName);

// The sizes of the screens the windows are checked on, as "1024x768".
QString sizeName(QSize size);

} // namespace testsupport
