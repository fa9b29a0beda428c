/*
 * Builds a main window's tool bars, menus, docks and slider groups out of bands that hold tools.
 * createWidgets gives a band its Qt widget, and attach then gives each tool an action in it, so
 * the widget has to exist before tools are added. A tool keeps its own state, and apply copies
 * that state to the action after a change. Drop-down bands are linked by name, and
 * resolveDropDowns can be run again to pick up bands added later. Clicks come back through the
 * signals of the command bar.
 */
#include "CommandBar.h"

#include "ControlError.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QDockWidget>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStyleOption>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace controls {

namespace {

[[noreturn]] void invalidName(const QString &what, const QString &name)
{
    throw ControlError(ControlErrorNumber::InvalidIndex, QStringLiteral("Invalid %1 name: %2").arg(what, name));
}

// Captions break lines with CR LF; buttons show the lines, menus one line.
QString buttonText(const QString &caption)
{
    return QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The pair is replaced first, so that CR LF becomes one blank and no stray CR is left.
QString menuText(const QString &caption)
{
    return QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
}

} // namespace

// ----------------------------------------------------------------------- Tool

Tool::Tool(Band *band, const QString &name, ToolKind kind, const QString &caption)
    : QObject(band), m_band(band), m_name(name), m_kind(kind), m_caption(caption)
{
}

void Tool::setCaption(const QString &caption)
{
    m_caption = caption;
    apply();
}

void Tool::setToolTip(const QString &toolTip)
{
    m_toolTip = toolTip;
    apply();
}

void Tool::setIcon(const QIcon &icon)
{
    m_icon = icon;
    apply();
}

void Tool::setEnabled(bool enabled)
{
    m_enabled = enabled;
    apply();
}

void Tool::setVisible(bool visible)
{
    m_visible = visible;
    apply();
}

void Tool::setChecked(bool checked)
{
    m_checked = checked;
    // Stays set once the tool has been checked, so a menu entry that loses its tick remains
    // checkable, while one that was not checked yet is a plain entry.
    m_tickable = m_tickable || checked;
    apply();
}

void Tool::setShortcut(const QKeySequence &shortcut)
{
    m_shortcut = shortcut;
    // Tools of a closed slider group or of a drop-down band that is not
    // showing keep their shortcut working.
    if (m_action && (m_band->m_page || m_band->m_menu) && !shortcut.isEmpty())
        m_band->m_bar->window()->addAction(m_action);
    apply();
}

// Without a tip of its own the tool uses its caption on one line and without the mnemonic mark:
// "&Save" with Ctrl+S gives "Save (Ctrl+S)".
QString Tool::shownToolTip() const
{
    const QString tip = m_toolTip.isEmpty() ? menuText(m_caption).remove(u'&') : m_toolTip;
    if (m_shortcut.isEmpty())
        return tip;
    return QStringLiteral("%1 (%2)").arg(tip, m_shortcut.toString(QKeySequence::NativeText));
}

// The band need not exist yet; an unknown name leaves the tool without a menu until links are
// resolved again.
void Tool::setDropDownBand(const QString &bandName)
{
    m_dropDownBand = bandName;
    m_band->resolveDropDowns();
}

void Tool::setHostedWidget(QWidget *widget)
{
    if (m_kind != ToolKind::FormHost)
        return;
    m_hosted = widget;
    // In a dock the widget becomes the dock's content, and the tool gets no action, so apply has
    // nothing to set.
    if (m_band->m_dock) {
        m_band->m_dock->setWidget(widget);
        return;
    }
    if (!m_band->m_toolBar || !widget)
        return;
    // A widget in a tool bar: the format bar of an editor, a status bar.
    if (m_action)
        m_band->m_toolBar->removeAction(m_action);
    // The action owns the widget from here on. It is added at the end of the bar, so the widget's
    // place depends on when this method is called, not on when the tool was added.
    auto *action = new QWidgetAction(m_band->m_toolBar);
    action->setDefaultWidget(widget);
    m_band->m_toolBar->addAction(action);
    m_action = action;
    m_widget = widget;
    apply();
}

// Labels, slider buttons and widgets hosted in a tool bar are remembered in m_widget; other tool
// bar buttons are made by Qt and have to be asked for. Menu entries give null.
QWidget *Tool::widget() const
{
    if (m_widget)
        return m_widget;
    if (m_band->m_toolBar && m_action)
        return m_band->m_toolBar->widgetForAction(m_action);
    return nullptr;
}

QRect Tool::screenRect() const
{
    // A menu entry has no widget, so its place comes from the open menu.
    if (m_band->m_menu && m_action && m_band->m_menu->isVisible()) {
        const QRect r = m_band->m_menu->actionGeometry(m_action);
        return QRect(m_band->m_menu->mapToGlobal(r.topLeft()), r.size());
    }
    const QWidget *w = widget();
    // The empty rectangle tells dropDown to use the mouse position instead.
    if (!w || !w->isVisible())
        return {};
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Copies the whole state in one go, so a setter can change one field and call this. Before the
// tool has an action or a widget it changes nothing, and the fields wait for a later call.
void Tool::apply()
{
    if (m_action && m_kind != ToolKind::FormHost) {
        const bool inMenu = m_band->m_kind == BandKind::DropDown || m_band->m_kind == BandKind::MenuBar;
        m_action->setText(inMenu ? menuText(m_caption) : buttonText(m_caption));
        m_action->setToolTip(shownToolTip());
        m_action->setIcon(m_icon);
        m_action->setEnabled(m_enabled);
        m_action->setVisible(m_visible);
        // A menu entry shows a tick, a slider tool stays lit, once checked.
        m_action->setCheckable(m_kind == ToolKind::ToggleButton || ((inMenu || m_band->m_page) && m_tickable));
        // setChecked fires toggled and not triggered, so a state set from code does not come back
        // as a click.
        m_action->setChecked(m_checked);
        m_action->setShortcut(m_shortcut);
        m_action->setShortcutContext(Qt::WindowShortcut);
    } else if (m_action) {
        // A hosted widget brings its own text and look, so just visibility and enabling are passed
        // on.
        m_action->setVisible(m_visible);
        m_action->setEnabled(m_enabled);
        if (m_widget)
            m_widget->setEnabled(m_enabled);
    }
    // An icon takes precedence over the caption on a label.
    if (auto *label = qobject_cast<QLabel *>(m_widget.data())) {
        if (!m_icon.isNull())
            showPicture(label);
        else
            label->setText(buttonText(m_caption));
        label->setToolTip(m_toolTip);
    }
    // A button placed in a page's layout does not follow the visibility of its action, as one in a
    // tool bar does.
    if (m_widget && m_band->m_page)
        m_widget->setVisible(m_visible);
}

// A label's picture keeps its own size (a logo is wider than an icon): the
// icon's smallest, its larger ones being drawn for screens of a higher
// scale. It is taken at the scale of the label's screen, so that it is
// sharp there, and taken anew when the label moves to another screen.
void Tool::showPicture(QLabel *label) const
{
    const QList<QSize> sizes = m_icon.availableSizes();
    // An icon that lists no sizes is drawn at 32 by 32.
    QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.first();
    for (const QSize &s : sizes)
        if (s.width() * s.height() < size.width() * size.height())
            size = s;
    label->setPixmap(m_icon.pixmap(size, label->devicePixelRatioF()));
}

// Watches the label on which attach installed it. The picture is drawn again if its pixel ratio
// differs from the label's, and the event still goes on to the label.
bool Tool::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        if (auto *label = qobject_cast<QLabel *>(watched); label && label == m_widget && !m_icon.isNull() &&
                                                           label->pixmap().devicePixelRatio() != label->devicePixelRatioF())
            showPicture(label);
    return QObject::eventFilter(watched, event);
}

// ----------------------------------------------------------------------- Band

Band::Band(CommandBar *bar, Band *parent, const QString &name, BandKind kind, const QString &caption)
    : QObject(parent ? static_cast<QObject *>(parent) : static_cast<QObject *>(bar)), m_bar(bar), m_parent(parent), m_name(name),
      m_kind(kind), m_caption(caption)
{
}

// Sets one of the widget pointers according to the kind and leaves the others null; the other
// methods mostly test those pointers rather than the kind. The area is an int because it holds a
// ToolBarArea for tool bars and a DockWidgetArea for docks.
void Band::createWidgets(QMainWindow *window, int area)
{
    switch (m_kind) {
    case BandKind::ToolBar:
        m_toolBar = new QToolBar(m_caption, window);
        m_toolBar->setObjectName(m_name);
        m_toolBar->setMovable(false);
        m_toolBar->setFloatable(false);
        m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_toolBar->setIconSize(QSize(24, 24));
        window->addToolBar(Qt::ToolBarArea(area), m_toolBar);
        break;
    case BandKind::Slider:
    case BandKind::Pane:
        m_dock = new QDockWidget(m_caption, window);
        m_dock->setObjectName(m_name);
        // Without features the user can neither close, move nor float the dock.
        m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        if (m_kind == BandKind::Slider) {
            m_toolBox = new QToolBox(m_dock);
            m_dock->setWidget(m_toolBox);
            // The index fits m_children because addChildBand appends to the list and to the tool
            // box in the same order. The flag mutes changes made by setCurrentChildBand.
            connect(m_toolBox, &QToolBox::currentChanged, this, [this](int index) {
                if (!m_bar->m_settingGroup && index >= 0 && index < m_children.size())
                    emit m_bar->sliderGroupChange(m_children.at(index)->name());
            });
        }
        window->addDockWidget(Qt::DockWidgetArea(area), m_dock);
        break;
    case BandKind::DropDown:
        m_menu = new QMenu(window);
        m_menu->setObjectName(m_name);
        // Links are renewed before the menu shows, so sub-menus from bands added in the meantime
        // appear.
        connect(m_menu, &QMenu::aboutToShow, this, [this] {
            resolveDropDowns();
            emit m_bar->bandOpen(m_name);
        });
        break;
    case BandKind::MenuBar:
        m_menuBar = new QMenuBar(window);
        m_menuBar->setObjectName(m_name);
        window->setMenuBar(m_menuBar);
        break;
    }
}

void Band::setCaption(const QString &caption)
{
    m_caption = caption;
    if (m_toolBar)
        m_toolBar->setWindowTitle(caption);
    if (m_dock)
        m_dock->setWindowTitle(caption);
    if (m_menu)
        m_menu->setTitle(caption);
    // The caption of a slider group is a title in its parent's tool box, and a longer one may need
    // a wider slider.
    if (m_page && m_parent && m_parent->m_toolBox) {
        m_parent->m_toolBox->setItemText(m_parent->m_toolBox->indexOf(m_page), caption);
        m_parent->fitSliderToTitles();
    }
}

// A menu closes by itself, so it is asked directly; other bands give what setVisible last stored.
bool Band::isVisible() const
{
    if (m_menu)
        return m_menu->isVisible();
    return m_visible;
}

// For a drop-down band this stores the flag and nothing else; its menu opens through popup.
void Band::setVisible(bool visible)
{
    m_visible = visible;
    if (m_toolBar)
        m_toolBar->setVisible(visible);
    if (m_dock)
        m_dock->setVisible(visible);
    if (m_menuBar)
        m_menuBar->setVisible(visible);
}

int Band::width() const
{
    const QWidget *w = widget();
    return w ? w->width() : 0;
}

void Band::setWidth(int pixels)
{
    // The main window's layout decides the width of a dock, so the request goes to the window and
    // not to the dock.
    if (m_dock)
        m_bar->window()->resizeDocks({m_dock.data()}, {pixels}, Qt::Horizontal);
    else if (m_toolBar)
        m_toolBar->resize(pixels, m_toolBar->height());
}

QWidget *Band::widget() const
{
    if (m_menuBar)
        return m_menuBar;
    if (m_toolBar)
        return m_toolBar;
    if (m_dock)
        return m_dock;
    if (m_menu)
        return m_menu;
    return m_page;
}

// The tip and icon are written straight into the fields so that apply runs once, after attach has
// made the action it fills.
Tool *Band::addTool(const QString &name, ToolKind kind, const QString &caption, const QString &toolTip, const QIcon &icon)
{
    auto *tool = new Tool(this, name, kind, caption);
    tool->m_toolTip = toolTip;
    tool->m_icon = icon;
    m_tools.append(tool);
    attach(tool);
    tool->apply();
    return tool;
}

// Creates the tool's action in whichever widget the band has. Texts are left empty here, since
// addTool calls apply right after.
void Band::attach(Tool *tool)
{
    // Shared by the clickable kinds. Qt flips a checkable action before it fires triggered, so the
    // old state is put back before the signals go out, first by name and then with the tool
    // itself.
    const auto clicked = [this, tool] {
        // A toggle's pressed state, and a menu entry's tick, belong to the
        // code that handles the click.
        if (tool->m_action && tool->m_action->isCheckable())
            tool->m_action->setChecked(tool->m_checked);
        emit m_bar->toolClick(tool->m_name);
        emit m_bar->toolClicked(tool);
    };
    // Gets its action or dock content later, from setHostedWidget.
    if (tool->m_kind == ToolKind::FormHost)
        return;
    if (m_menuBar) {
        // A menu title: its drop-down band is its menu.
        tool->m_action = m_menuBar->addAction(QString());
        tool->m_action->setObjectName(tool->m_name);
        connect(tool->m_action, &QAction::triggered, this, clicked);
        return;
    }
    if (m_toolBar) {
        switch (tool->m_kind) {
        case ToolKind::Separator: tool->m_action = m_toolBar->addSeparator(); return;
        case ToolKind::Label: {
            auto *label = new QLabel(m_toolBar);
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumWidth(8);
            // The wrapping action gives the bar something to show or hide for a plain label.
            auto *action = new QWidgetAction(m_toolBar);
            action->setDefaultWidget(label);
            m_toolBar->addAction(action);
            tool->m_action = action;
            tool->m_widget = label;
            // Lets Tool::eventFilter renew the picture when the label is shown or changes screen.
            label->installEventFilter(tool);
            return;
        }
        default:
            tool->m_action = new QAction(m_toolBar);
            tool->m_action->setObjectName(tool->m_name);
            m_toolBar->addAction(tool->m_action);
            connect(tool->m_action, &QAction::triggered, this, clicked);
            // The arrow opens the menu, while the rest of the button still clicks.
            if (tool->m_kind == ToolKind::DropDownButton)
                if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(tool->m_action)))
                    button->setPopupMode(QToolButton::MenuButtonPopup);
            return;
        }
    }
    if (m_menu) {
        if (tool->m_kind == ToolKind::Separator) {
            tool->m_action = m_menu->addSeparator();
            return;
        }
        tool->m_action = m_menu->addAction(QString());
        tool->m_action->setObjectName(tool->m_name);
        connect(tool->m_action, &QAction::triggered, this, clicked);
        return;
    }
    if (m_page) {
        tool->m_action = new QAction(m_page);
        tool->m_action->setObjectName(tool->m_name);
        auto *button = new QToolButton(m_page);
        button->setDefaultAction(tool->m_action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The cast relies on addChildBand, which gives a page a QVBoxLayout ending in a stretch.
        // Inserting before that stretch keeps the buttons at the top, in the order they were
        // added.
        auto *layout = static_cast<QVBoxLayout *>(m_page->layout());
        layout->insertWidget(layout->count() - 1, button);
        tool->m_widget = button;
        connect(tool->m_action, &QAction::triggered, this, clicked);
    }
}

// Can be run as often as needed. A name that matches no band, or a band without a menu, takes the
// tool's present menu away.
void Band::resolveDropDowns()
{
    for (Tool *tool : std::as_const(m_tools)) {
        if (tool->m_dropDownBand.isEmpty() || !tool->m_action)
            continue;
        Band *target = m_bar->findBand(tool->m_dropDownBand);
        QMenu *menu = target ? target->m_menu.data() : nullptr;
        if (tool->m_action->menu() != menu)
            tool->m_action->setMenu(menu);
        // Applies to tools of any kind that name a drop-down band, not just to DropDownButton.
        if (m_toolBar)
            if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(tool->m_action)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Gives the first exact match or null; tool is the variant that throws.
Tool *Band::findTool(const QString &name) const
{
    for (Tool *tool : m_tools)
        if (tool->name() == name)
            return tool;
    return nullptr;
}

Tool *Band::tool(const QString &name) const
{
    Tool *t = findTool(name);
    if (!t)
        invalidName(QStringLiteral("tool"), name);
    return t;
}

// Counts from zero, and the error carries the index in place of a name.
Tool *Band::toolAt(int index) const
{
    if (index < 0 || index >= m_tools.size())
        invalidName(QStringLiteral("tool"), QString::number(index));
    return m_tools.at(index);
}

Band *Band::addChildBand(const QString &name, const QString &caption)
{
    // The kind says ToolBar, but createWidgets is not called for a child, so the page is its one
    // widget and attach takes the page branch.
    auto *child = new Band(m_bar, this, name, BandKind::ToolBar, caption);
    child->m_page = new QWidget;
    auto *layout = new QVBoxLayout(child->m_page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(6);
    layout->addStretch(1);
    m_children.append(child);
    if (m_toolBox) {
        // A tool box makes its first page current by itself; unblocked, that would be reported as
        // a change of group.
        const QSignalBlocker block(m_toolBox);
        m_toolBox->addItem(child->m_page, caption);
        fitSliderToTitles();
    }
    return child;
}

Band *Band::findChildBand(const QString &name) const
{
    for (Band *child : m_children)
        if (child->name() == name)
            return child;
    return nullptr;
}

Band *Band::childBand(const QString &name) const
{
    Band *b = findChildBand(name);
    if (!b)
        invalidName(QStringLiteral("band"), name);
    return b;
}

// A slider is at least as wide as its longest group title needs: the style
// draws a title on a tab with a slanted end as wide as the tab is high,
// beside the margins of the tab's contents.
void Band::fitSliderToTitles()
{
    int widest = 0;
    // Qt gives its title buttons this internal object name. If none were found, the minimum width
    // would shrink to the frame.
    for (const auto *button : m_toolBox->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton"))) {
        QStyleOptionToolBox option;
        option.initFrom(button);
        option.text = button->text();
        // A tab at least 1000 pixels wide is measured to find what the style takes off for
        // margins. If 980 are left for contents, the margins are 20 + 12 = 32, and a title 120
        // wide on a tab 24 high needs 120 + 24 + 32 = 176 pixels.
        option.rect = QRect(QPoint(0, 0), button->sizeHint().expandedTo(QSize(1000, 0)));
        const QRect contents = button->style()->subElementRect(QStyle::SE_ToolBoxTabContents, &option, button);
        const int margins = option.rect.width() - contents.width() + 12;
        widest = std::max(widest, button->fontMetrics().horizontalAdvance(button->text()) + option.rect.height() + margins);
    }
    m_toolBox->setMinimumWidth(widest + 2 * m_toolBox->frameWidth());
}

// Null for a band that is no slider and for a slider without groups.
Band *Band::currentChildBand() const
{
    if (!m_toolBox)
        return nullptr;
    const int index = m_toolBox->currentIndex();
    return index >= 0 && index < m_children.size() ? m_children.at(index) : nullptr;
}

void Band::setCurrentChildBand(const QString &name)
{
    // Looked up first, so an unknown name throws even if the band has no tool box.
    Band *child = childBand(name);
    if (!m_toolBox)
        return;
    // Keeps the currentChanged handler from emitting sliderGroupChange for a change made by code.
    m_bar->m_settingGroup = true;
    m_toolBox->setCurrentWidget(child->m_page);
    m_bar->m_settingGroup = false;
}

void Band::popup(const QPoint &globalPosition)
{
    if (m_menu)
        m_menu->popup(globalPosition);
}

// ----------------------------------------------------------------- CommandBar

CommandBar::CommandBar(QMainWindow *window) : QObject(window), m_window(window) {}

Band *CommandBar::addBand(const QString &name, const QString &caption, BandKind kind, Qt::DockWidgetArea area)
{
    auto *band = new Band(this, nullptr, name, kind, caption);
    // Tool bars and docks use different area types in Qt, so the dock area is translated for a
    // tool bar; anything but top, bottom or left ends up on the right.
    band->createWidgets(m_window, kind == BandKind::ToolBar ? int(area == Qt::TopDockWidgetArea      ? Qt::TopToolBarArea
                                                                  : area == Qt::BottomDockWidgetArea ? Qt::BottomToolBarArea
                                                                  : area == Qt::LeftDockWidgetArea   ? Qt::LeftToolBarArea
                                                                                                     : Qt::RightToolBarArea)
                                                            : int(area));
    m_bands.append(band);
    return band;
}

// Searches the top level; slider groups are reached through findChildBand.
Band *CommandBar::findBand(const QString &name) const
{
    for (Band *band : m_bands)
        if (band->name() == name)
            return band;
    return nullptr;
}

Band *CommandBar::band(const QString &name) const
{
    Band *b = findBand(name);
    if (!b)
        invalidName(QStringLiteral("band"), name);
    return b;
}

// The same name may occur in several bands, so all matches are collected, a band's own tools
// before those of its groups. The lambda needs std::function to be able to call itself.
QList<Tool *> CommandBar::tools(const QString &toolName) const
{
    QList<Tool *> found;
    const std::function<void(const Band *)> collect = [&](const Band *band) {
        for (Tool *tool : band->tools())
            if (tool->name() == toolName)
                found << tool;
        for (const Band *child : band->childBands())
            collect(child);
    };
    for (const Band *band : m_bands)
        collect(band);
    return found;
}

// For a tool inside a slider group this gives the name of the slider and not of the group. A band
// that has groups is searched in those groups alone.
QString CommandBar::topBandOfTool(const QString &toolName) const
{
    for (Band *band : m_bands) {
        if (band->childBands().isEmpty()) {
            if (band->findTool(toolName))
                return band->name();
            continue;
        }
        for (Band *child : band->childBands())
            if (child->findTool(toolName))
                return band->name();
    }
    return {};
}

void CommandBar::dropDown(const QString &bandName, const Tool *under)
{
    Band *target = band(bandName);
    QRect r = under ? under->screenRect() : QRect();
    // QRect's bottom is the last row inside the rectangle: a tool at 10 with a height of 20 ends
    // at 29, and the menu opens at 30. Without a visible tool the mouse position serves.
    const QPoint at = r.isValid() ? r.bottomLeft() + QPoint(0, 1) : QCursor::pos();
    target->popup(at);
}

// Call it once the bands are set up: it links drop-down names whose bands came after the tools,
// then has the window lay itself out anew.
void CommandBar::recalcLayout()
{
    for (Band *band : std::as_const(m_bands)) {
        band->resolveDropDowns();
        for (Band *child : band->childBands())
            child->resolveDropDowns();
    }
    if (auto *layout = m_window->layout())
        layout->invalidate();
}

} // namespace controls
