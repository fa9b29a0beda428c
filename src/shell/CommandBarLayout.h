#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace controls {
class CommandBar;
}

// The layout of the main window's command bar: its bands, their tools with
// captions, tooltips and kinds, and the page tools that ToolbarMask shows.
namespace CommandBarLayout {

// The bits of a ToolbarMask and the page tools each shows (bit 1 names none).
namespace ToolbarMask {
constexpr int AddDelete = 2;
constexpr int EMail = 4;
constexpr int Detail = 8;
constexpr int InviteAll = 16;
constexpr int Menu = 32;
constexpr int Timeline = 64;
constexpr int Print = 128;
constexpr int Internet = 256;
constexpr int PrintDD = 512;
constexpr int Summary = 1024;
} // namespace ToolbarMask

// The twelve page tools in the order DisplayButtons sets them, each with its bit.
const QList<QPair<QString, int>> &PageTools();
// The page tools a mask shows, in that order.
QStringList ToolsOfMask(int mask);

// The slider's groups and their tools, in order.
struct SliderGroup
{
    QString name;
    QString caption;
    QList<QPair<QString, QString>> tools; // name, caption
};
const QList<SliderGroup> &SliderGroups();

// Creates every band and tool of the layout on the bar, in the bar's order.
void Build(controls::CommandBar &bar);

} // namespace CommandBarLayout
