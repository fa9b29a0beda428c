#pragma once

#include <QString>

class QWidget;
namespace controls {
class CommandBar;
class Tool;
} // namespace controls
namespace richtext {
class TextControl;
}

// The designer's commands that act on the text and on what the window
// shows (the Edit, View, Zoom, Insert-field, Format and Table entries), and
// the refresh of the Edit, View, Zoom and Table menus as they open.
class DesignerTextCommands
{
public:
    DesignerTextCommands(controls::CommandBar &bar, richtext::TextControl &text, QWidget &ruler);

    // Runs the tool's command; false when the tool is not one of these.
    bool Run(const controls::Tool &tool);
    // Brings a menu's entries in line with the editor before it opens.
    void MenuOpening(const QString &bandName);

private:
    void setView(const QString &toolName);
    void setZoom(const QString &toolName);
    void headersAndFooters();
    void toggleBand(const char *bandName);
    void insertField(const QString &toolName);
    void enable(const char *bandName, const char *toolName, bool enabled);
    void tick(const char *bandName, const char *toolName, bool checked);

    controls::CommandBar &m_bar;
    richtext::TextControl &m_text;
    QWidget &m_ruler;
};
