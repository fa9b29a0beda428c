#pragma once

class QWidget;
namespace controls {
class CommandBar;
}

// The stationery designer's command bar as it is laid out: the menu bar
// with its menus and submenus, the standard tool bar, the format bar holding
// the text control's format buttons and the status band holding its status
// bar, with every tool's caption, tooltip, key, tick and enabled state.
namespace DesignerCommandBar {

void Layout(controls::CommandBar &bar, QWidget *formatBar, QWidget *statusBar);

// Enables or disables the tools that need a template to work on.
void EnableTemplateMenus(controls::CommandBar &bar, bool enabled);

} // namespace DesignerCommandBar
