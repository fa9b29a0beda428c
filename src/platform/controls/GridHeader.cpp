/*
 * Paints each caption through Qt's own header painting, then, where the model's ButtonRole for
 * that section is 1 or 2, draws the cell button over it, pressed for 2.
 */
#include "GridHeader.h"

#include "Grid.h"
#include "GridDelegate.h"
#include "GridModel.h"

#include <QPainter>

namespace controls {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setHighlightSections(false);
    setSectionsClickable(false);
    setDefaultAlignment(Qt::AlignCenter);
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class may change the painter's state, so it is put back before the button is drawn.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const int button = model() ? model()->headerData(logicalIndex, Qt::Horizontal, GridModel::ButtonRole).toInt() : 0;
    if (button > 0) {
        // The caption row of the grid or of its frozen columns' view.
        const Grid *grid = nullptr;
        for (const QWidget *w = parentWidget(); w && !grid; w = w->parentWidget())
            grid = qobject_cast<const Grid *>(w);
        GridDelegate::drawButton(painter, rect.adjusted(0, 0, -1, 0), button == 2, this, grid ? grid->buttonColor() : QColor());
    }
}

} // namespace controls
