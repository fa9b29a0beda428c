#pragma once

#include "reportengine/ReportPage.h"

#include <QWidget>

#include <vector>

// One page of a report drawn at a zoom, on white paper with a shadow.
class PageView : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    // The pages of a report; the first ready of them are shown (a run's
    // page that is still being laid out is not). A page once ready stays as
    // it is, so more pages becoming ready redraw nothing unless the page
    // shown is among them; pagesChanged() redraws after a change to pages.
    void setPages(const std::vector<reportengine::Page> *pages, int ready);
    void setReadyPages(int ready);
    int pageCount() const;
    int currentPage() const { return m_current; } // 0-based
    void setCurrentPage(int index);
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    // Call when pages were added or the list changed.
    void pagesChanged();

    QSize sizeHint() const override;

signals:
    void currentPageChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize pageSize() const;

    const std::vector<reportengine::Page> *m_pages = nullptr;
    int m_ready = 0;
    int m_current = 0;
    int m_zoom = 100;
};
