#pragma once

#include <QLayout>

#include <array>
#include <functional>

// The body of the seating page, side by side: a panel and the two guest
// trees. Each tree keeps its floor first (the width for names of a
// planner's usual length, given by the page), then the panel gets up to its
// greatest width, then the trees up to the width their names ask for whole
// (their size hints), first the one that asks for more beyond its floor;
// what is left after that goes to the trees evenly. Where not even the
// floors fit beside the panel's least width, the trees share the room in
// proportion to them.
class TreesFirstLayout : public QLayout
{
public:
    // The floor of a tree: the width it keeps while the room is short.
    using Floor = std::function<int(const QWidget *tree)>;

    TreesFirstLayout(QWidget *panel, QWidget *firstTree, QWidget *secondTree, Floor floor);
    ~TreesFirstLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    int gap() const;
    // The widths of the panel and the trees in a row of the width given:
    // the least width of each, the floors and the wanted widths of the trees
    // (at places 1 and 2) and the panel's greatest width.
    static std::array<int, 3> share(int width, const std::array<int, 3> &least, const std::array<int, 3> &floor,
                                    const std::array<int, 3> &wanted, int panelMost);

    std::array<QLayoutItem *, 3> m_items{}; // the panel, the first and the second tree
    Floor m_floor;
};
