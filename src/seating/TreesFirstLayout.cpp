/*
 * Lays three widgets out in one row and divides the width by priority instead of by stretch
 * factors. setGeometry gathers the least, floor and wanted widths, share turns them into three
 * widths, and the items are then placed from left to right with gap() between them. The size and
 * index functions skip a place emptied by takeAt, while setGeometry needs all three filled.
 */
#include "TreesFirstLayout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>
#include <utility>

TreesFirstLayout::TreesFirstLayout(QWidget *panel, QWidget *firstTree, QWidget *secondTree, Floor floor) : m_floor(std::move(floor))
{
    m_items = {new QWidgetItem(panel), new QWidgetItem(firstTree), new QWidgetItem(secondTree)};
    for (QWidget *w : {panel, firstTree, secondTree})
        addChildWidget(w);
}

TreesFirstLayout::~TreesFirstLayout()
{
    // Only the wrappers go here: a QWidgetItem does not own its widget. A place emptied by takeAt
    // holds null, which delete ignores.
    for (QLayoutItem *item : m_items)
        delete item;
}

int TreesFirstLayout::gap() const
{
    // spacing() can be -1 when no value is set and the style gives none; a negative gap would make
    // the items overlap.
    return std::max(0, spacing());
}

void TreesFirstLayout::addItem(QLayoutItem *item)
{
    // The three places are fixed when the layout is made.
    delete item;
}

int TreesFirstLayout::count() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const QLayoutItem *item) { return item != nullptr; }));
}

QLayoutItem *TreesFirstLayout::itemAt(int index) const
{
    for (QLayoutItem *item : m_items)
        if (item && index-- == 0)
            return item;
    return nullptr;
}

QLayoutItem *TreesFirstLayout::takeAt(int index)
{
    // The reference lets exchange clear the member itself, so ownership passes to the caller and
    // the destructor does not delete the item again.
    for (QLayoutItem *&item : m_items)
        if (item && index-- == 0)
            return std::exchange(item, nullptr);
    return nullptr;
}

QSize TreesFirstLayout::sizeHint() const
{
    QSize hint(2 * gap(), 0);
    for (const QLayoutItem *item : m_items)
        if (item)
            hint = QSize(hint.width() + item->sizeHint().width(), std::max(hint.height(), item->sizeHint().height()));
    const QMargins margins = contentsMargins();
    return hint.grownBy(margins);
}

QSize TreesFirstLayout::minimumSize() const
{
    QSize least(2 * gap(), 0);
    for (const QLayoutItem *item : m_items)
        if (item)
            least = QSize(least.width() + item->minimumSize().width(), std::max(least.height(), item->minimumSize().height()));
    return least.grownBy(contentsMargins());
}

std::array<int, 3> TreesFirstLayout::share(int width, const std::array<int, 3> &least, const std::array<int, 3> &floor,
                                           const std::array<int, 3> &wanted, int panelMost)
{
    std::array<int, 3> widths = least;
    std::array<int, 3> want = wanted, keep = floor;
    for (size_t i : {1, 2}) {
        want[i] = std::max(wanted[i], least[i]);
        keep[i] = std::clamp(floor[i], least[i], want[i]);
    }
    // The trees' floors first, beside the panel's least width; where even
    // they do not fit, the trees share the room in proportion to them.
    const int forTrees = std::max(0, width - least[0]);
    const int floors = keep[1] + keep[2];
    if (floors >= forTrees) {
        // With a width of 500, a panel least of 100 and floors of 300 and 200, forTrees is 400 and
        // the trees get 240 and 160. The least widths still win, even if the row then grows wider
        // than asked.
        widths[1] = std::max(least[1], floors > 0 ? int(qint64(forTrees) * keep[1] / floors) : forTrees / 2);
        widths[2] = std::max(least[2], forTrees - widths[1]);
        return widths;
    }
    widths[1] = keep[1];
    widths[2] = keep[2];
    // Then the panel, up to its greatest width.
    widths[0] = std::clamp(width - floors, least[0], std::max(least[0], panelMost));
    // Then the trees up to the width they ask for, first the one that asks
    // for more beyond its floor; what is left over after that, evenly.
    int rest = width - widths[0] - floors;
    // Say 300 is left, the first tree asks for 150 beyond its floor and the second for 50: they
    // get 150 and 50, and the last 100 is split evenly. The second tree takes an odd pixel.
    const size_t more = want[1] - keep[1] >= want[2] - keep[2] ? 1 : 2, less = 3 - more;
    for (size_t i : {more, less}) {
        const int given = std::min(rest, want[i] - keep[i]);
        widths[i] += given;
        rest -= given;
    }
    widths[1] += rest / 2;
    widths[2] += rest - rest / 2;
    return widths;
}

void TreesFirstLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (std::any_of(m_items.begin(), m_items.end(), [](const QLayoutItem *item) { return !item; }))
        return;
    const QRect area = rect.marginsRemoved(contentsMargins());
    std::array<int, 3> least{}, floor{}, wanted{};
    for (int i = 0; i < 3; ++i) {
        least[size_t(i)] = m_items[size_t(i)]->minimumSize().width();
        wanted[size_t(i)] = m_items[size_t(i)]->sizeHint().width();
        // The panel has no floor of its own, and without a callback neither has a tree; the least
        // width stands in.
        floor[size_t(i)] = i > 0 && m_floor ? m_floor(m_items[size_t(i)]->widget()) : least[size_t(i)];
    }
    const std::array<int, 3> widths = share(area.width() - 2 * gap(), least, floor, wanted, m_items[0]->maximumSize().width());
    int x = area.left();
    for (int i = 0; i < 3; ++i) {
        m_items[size_t(i)]->setGeometry(QRect(x, area.top(), widths[size_t(i)], area.height()));
        x += widths[size_t(i)] + gap();
    }
}
