#include "ColumnShare.h"

#include "controls/Grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>

namespace {

struct Share
{
    int col = 0;
    int natural = 0; // its caption and every text whole
    int least = 0;   // its caption and about ten characters
    int weight = 1;
    int width = 0;
};

// The width of every column at the level: as wide as its texts, or cut to
// the level times its weight, but never below its least width.
int widthAt(const Share &s, qint64 level)
{
    return int(std::min<qint64>(s.natural, std::max<qint64>(s.least, s.weight * level)));
}

qint64 totalAt(const QList<Share> &shares, qint64 level)
{
    qint64 total = 0;
    for (const Share &s : shares)
        total += widthAt(s, level);
    return total;
}

} // namespace

ColumnShare::ColumnShare(controls::Grid *grid) : QObject(grid), m_grid(grid)
{
    grid->viewport()->installEventFilter(this);
}

void ColumnShare::setColumns(QList<int> textColumns, int mainColumn, int fillColumn)
{
    m_columns = std::move(textColumns);
    m_main = mainColumn;
    m_fill = fillColumn;
}

void ColumnShare::fit()
{
    if (m_fitting)
        return;
    const QScopedValueRollback fitting(m_fitting, true);
    controls::Grid &g = *m_grid;
    const QHeaderView *header = g.horizontalHeader();

    QList<Share> shares;
    int others = 0;
    for (int col = 0; col < g.columnCount(); ++col) {
        if (g.isColumnHidden(col))
            continue;
        if (!m_columns.contains(col)) {
            others += g.columnWidth(col);
            continue;
        }
        Share s;
        s.col = col;
        const int caption = header->isHidden() ? 0 : header->sectionSizeHint(col);
        s.natural = std::max(caption, g.contentWidth(col));
        const int tenCharacters =
            10 * g.fontMetrics().averageCharWidth() + 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
        s.least = std::max(caption, std::min(s.natural, tenCharacters));
        s.weight = col == m_main ? 2 : 1;
        shares.append(s);
    }
    if (shares.isEmpty())
        return;

    const int room = g.viewport()->width() - others;
    qint64 natural = 0, least = 0;
    for (const Share &s : shares) {
        natural += s.natural;
        least += s.least;
    }
    if (natural <= room || least > room) {
        // Every text whole, what is left to the fill column; or, where even
        // the least widths do not fit, whole and scrolled sideways.
        for (Share &s : shares)
            s.width = s.natural;
        const auto fill = std::find_if(shares.begin(), shares.end(), [this](const Share &s) { return s.col == m_fill; });
        if (natural < room)
            (fill == shares.end() ? shares.last() : *fill).width += int(room - natural);
    } else {
        // The highest level whose widths fit, then the pixels left over one
        // by one to the columns still cut, the main column first.
        qint64 low = 0, high = 0;
        for (const Share &s : shares)
            high = std::max<qint64>(high, s.natural);
        while (low < high) {
            const qint64 mid = (low + high + 1) / 2;
            if (totalAt(shares, mid) <= room)
                low = mid;
            else
                high = mid - 1;
        }
        for (Share &s : shares)
            s.width = widthAt(s, low);
        std::stable_sort(shares.begin(), shares.end(), [this](const Share &a, const Share &b) {
            return (a.col == m_main) > (b.col == m_main);
        });
        qint64 left = room - totalAt(shares, low);
        while (left > 0) {
            bool grew = false;
            for (Share &s : shares) {
                if (left > 0 && s.width < s.natural) {
                    ++s.width;
                    --left;
                    grew = true;
                }
            }
            if (!grew)
                break;
        }
    }
    for (const Share &s : shares)
        if (g.columnWidth(s.col) != s.width)
            g.setColumnWidth(s.col, s.width);
}

bool ColumnShare::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}
