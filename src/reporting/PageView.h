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

    void setPages(const std::vector<reportengine::Page> *pages);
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
    int m_current = 0;
    int m_zoom = 100;
};
