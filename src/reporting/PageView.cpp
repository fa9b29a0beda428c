/*
 * Draws one page of a laid-out report on a dark ground, scaled by the zoom. The page vector is
 * only borrowed, so its owner must keep it alive, and m_ready limits how much of it counts. A
 * change of page or zoom goes through pagesChanged, which resizes the widget and repaints it.
 */
#include "PageView.h"

#include <QPainter>

namespace {
constexpr int Gap = 16;
}

PageView::PageView(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void PageView::setPages(const std::vector<reportengine::Page> *pages, int ready)
{
    m_pages = pages;
    m_ready = ready;
    m_current = 0;
    pagesChanged();
}

void PageView::setReadyPages(int ready)
{
    // Worked out before m_ready changes, since pageCount() reads it: with page 0 current, going
    // from 0 to 1 ready redraws, from 1 to 2 does not.
    const bool shownNow = m_current >= pageCount() && m_current < ready;
    m_ready = ready;
    if (shownNow)
        pagesChanged();
}

int PageView::pageCount() const
{
    return m_pages ? std::min(m_ready, int(m_pages->size())) : 0;
}

void PageView::setCurrentPage(int index)
{
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (index == m_current)
        return;
    m_current = index;
    pagesChanged();
    emit currentPageChanged(index);
}

void PageView::setZoom(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    pagesChanged();
}

void PageView::pagesChanged()
{
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize PageView::pageSize() const
{
    int width = 12240, height = 15840;
    if (pageCount() > 0) {
        const reportengine::Page &page = (*m_pages)[size_t(m_current)];
        width = page.width;
        height = page.height;
    }
    // Page sizes are twips, 1440 to the inch: 12240 at 96 dpi and 100 % gives 816 pixels.
    const double scale = logicalDpiX() / 1440.0 * m_zoom / 100.0;
    return QSize(qRound(width * scale), qRound(height * scale));
}

QSize PageView::sizeHint() const
{
    return pageSize() + QSize(2 * Gap, 2 * Gap);
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSize size = pageSize();
    const QRect paper(QPoint(std::max(Gap, (width() - size.width()) / 2), Gap), size);
    painter.fillRect(paper.translated(4, 4), QColor(0, 0, 0, 90));
    painter.fillRect(paper, Qt::white);
    if (pageCount() > 0)
        reportengine::PaintPage((*m_pages)[size_t(m_current)], painter, paper);
}
