#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <QAction>
#include <QDockWidget>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolBox>

class QLabel;
class QMainWindow;

namespace controls {

class Band;
class CommandBar;

enum class ToolKind {
    Button,         // icon and caption; in a menu a tick shows while it is checked
    ToggleButton,   // keeps a pressed state, which only code changes
    DropDownButton, // a button with an arrow that drops its band down; in a menu, a submenu
    Label,          // not clickable: a picture or a gap
    Separator,      // a line between the tools of a drop-down band
    FormHost,       // holds a window: a pane band's, or a widget in a tool bar (a format or status bar)
};

enum class BandKind {
    ToolBar,  // a row of tools docked at an edge
    Slider,   // docked groups (child bands) of tools, one group open at a time
    Pane,     // a docked pane holding the window of its form-host tool
    DropDown, // a menu dropped down from a tool or opened at a position
    MenuBar,  // the window's menu bar: menu titles that open drop-down bands
};

// One tool of a band, found by name. Its properties change what the bar
// shows at once; a click reaches CommandBar::toolClick with the tool's name
// and CommandBar::toolClicked with the tool itself (the same name may stand
// in several bands, each occurrence with its own state). A tool's shortcut
// works while the tool is shown and enabled, and shows in its tooltip;
// captions in menus carry "&" mnemonics.
class Tool : public QObject
{
    Q_OBJECT
public:
    const QString &name() const { return m_name; }
    ToolKind kind() const { return m_kind; }
    Band *band() const { return m_band; }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &toolTip);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    QKeySequence shortcut() const { return m_shortcut; }
    void setShortcut(const QKeySequence &shortcut);
    // The tooltip as shown: the tooltip (or the caption) and the shortcut.
    QString shownToolTip() const;

    // The drop-down band this tool opens (by name; may be set before it exists).
    QString dropDownBand() const { return m_dropDownBand; }
    void setDropDownBand(const QString &bandName);

    // The window of a form-host tool; the tool does not own it.
    void setHostedWidget(QWidget *widget);
    QWidget *hostedWidget() const { return m_hosted; }

    // Where the tool is on screen (global coordinates), empty while not shown.
    QRect screenRect() const;
    // What the user clicks; null for form hosts and separators of tool bars.
    QAction *action() const { return m_action; }
    QWidget *widget() const; // the button or label showing the tool, when any

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class Band;
    Tool(Band *band, const QString &name, ToolKind kind, const QString &caption);
    void apply();
    void showPicture(QLabel *label) const;

    Band *m_band;
    QString m_name;
    ToolKind m_kind;
    QString m_caption;
    QString m_toolTip;
    QIcon m_icon;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checked = false;
    bool m_tickable = false; // has shown a tick in a menu
    QKeySequence m_shortcut;
    QString m_dropDownBand;
    QPointer<QWidget> m_hosted;
    QAction *m_action = nullptr;
    QPointer<QWidget> m_widget; // button of a slider group, label widget
};

class Band : public QObject
{
    Q_OBJECT
public:
    const QString &name() const { return m_name; }
    BandKind kind() const { return m_kind; }
    CommandBar *bar() const { return m_bar; }
    Band *parentBand() const { return m_parent; }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool isVisible() const;
    void setVisible(bool visible);
    int width() const; // pixels
    void setWidth(int pixels);
    // A free text value kept with the band.
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    Tool *addTool(const QString &name, ToolKind kind, const QString &caption = {}, const QString &toolTip = {},
                  const QIcon &icon = {});
    // The first tool of that name; tool() fails with ControlError when none.
    Tool *findTool(const QString &name) const;
    Tool *tool(const QString &name) const;
    Tool *toolAt(int index) const;
    int toolCount() const { return int(m_tools.size()); }
    const QList<Tool *> &tools() const { return m_tools; }

    // Child bands: the groups of a slider.
    Band *addChildBand(const QString &name, const QString &caption);
    Band *findChildBand(const QString &name) const;
    Band *childBand(const QString &name) const;
    const QList<Band *> &childBands() const { return m_children; }
    // The open group of a slider; opening one from code emits nothing.
    Band *currentChildBand() const;
    void setCurrentChildBand(const QString &name);

    // A drop-down band opened at a screen position.
    void popup(const QPoint &globalPosition);
    QMenu *menu() const { return m_menu; }
    QWidget *widget() const; // the tool bar, dock or menu showing the band

private:
    friend class CommandBar;
    friend class Tool;
    Band(CommandBar *bar, Band *parent, const QString &name, BandKind kind, const QString &caption);
    void createWidgets(QMainWindow *window, int area);
    void attach(Tool *tool);
    void resolveDropDowns();
    void fitSliderToTitles();

    CommandBar *m_bar;
    Band *m_parent;
    QString m_name;
    BandKind m_kind;
    QString m_caption;
    QString m_tag;
    bool m_visible = true;
    QList<Tool *> m_tools;
    QList<Band *> m_children;
    QPointer<QToolBar> m_toolBar;
    QPointer<QDockWidget> m_dock;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QToolBox> m_toolBox;
    QPointer<QWidget> m_page; // a slider group's page
    QPointer<QMenu> m_menu;
};

// The main window's command bar: bands of tools found by name. Every click
// of a tool, in any band, comes out of toolClick with the tool's name; a
// drop-down band about to show comes out of bandOpen, and the user's switch
// to another slider group out of sliderGroupChange.
class CommandBar : public QObject
{
    Q_OBJECT
public:
    explicit CommandBar(QMainWindow *window);

    QMainWindow *window() const { return m_window; }

    Band *addBand(const QString &name, const QString &caption, BandKind kind, Qt::DockWidgetArea area = Qt::TopDockWidgetArea);
    Band *findBand(const QString &name) const;
    Band *band(const QString &name) const; // fails with ControlError when none
    const QList<Band *> &bands() const { return m_bands; }
    // Every occurrence of a tool name, band by band (child bands included).
    QList<Tool *> tools(const QString &toolName) const;

    // The top-level band whose tools hold the name, walking the bands in
    // order and, for a band with child bands, the tools of its children
    // instead of its own; empty when no band holds it.
    QString topBandOfTool(const QString &toolName) const;

    // Drops the band down just below the tool.
    void dropDown(const QString &bandName, const Tool *under);

    // Brings the bar in line with the changes made since (drop-down links,
    // sizes); callers ask for it when they are done changing tools.
    void recalcLayout();

signals:
    void toolClick(const QString &toolName);
    void toolClicked(controls::Tool *tool);
    // A drop-down band is about to show (before-popup).
    void bandOpen(const QString &bandName);
    void sliderGroupChange(const QString &groupName);

private:
    friend class Band;
    friend class Tool;
    QMainWindow *m_window;
    QList<Band *> m_bands;
    bool m_settingGroup = false;
};

} // namespace controls
