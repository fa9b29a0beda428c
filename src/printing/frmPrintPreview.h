#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QScrollBar;
namespace richtext {
class Document;
class TextControl;
} // namespace richtext

// "Print Preview" of a stationery item printed one page per name: a copy
// of the item's document for each ticked name, its placeholders filled,
// each copy starting on a new page; shown a page or two pages at a time,
// fitted into the window or at 75 % and 100 %, and printed through the
// print dialog. It only reads the database.
class frmPrintPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrintPreview(QWidget *parent = nullptr);
    ~frmPrintPreview() override;

    // Prepares the document shown in txText and shows the preview modally;
    // with MailMerge the names ticked for the item are merged first. Returns
    // when the window closes, or at once when the planner declines to go on
    // without names. Failures of preparing reach the caller.
    static void ShowPreview(const richtext::TextControl &txText, qint32 StationeryID, bool MailMerge, QWidget *parent = nullptr);

    // The preparing alone: false when the planner declined.
    bool Prepare(const richtext::TextControl &txText, qint32 StationeryID, bool MailMerge);

    // What the window shows (for its callers' tests).
    const richtext::Document &Document() const { return *txcHidden; }
    int CurrentPage() const { return m_currentPage; }
    bool TwoPages() const { return m_twoPages; }
    int ZoomLevel() const { return m_zoomLevel; }
    // The zoom a page box is painted at, in percent (below 10 it is left empty).
    int FitZoomFactor(const QWidget *pageBox) const;

    QWidget *Frame1;
    QPushButton *btnPrint;
    QPushButton *btnNext;
    QPushButton *btnPrevious;
    QPushButton *btnPages;
    QPushButton *btnZoomIn;
    QPushButton *btnZoomOut;
    QPushButton *btnClose;
    QLabel *lblPage;
    QWidget *picMain;
    QWidget *picPage1;
    QWidget *picPage2;
    QScrollBar *scrollV;
    QScrollBar *scrollH;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives txcHidden one copy per ticked name; false when the planner
    // declined to go on without names.
    bool MergeNames(qint32 stationeryID);
    void SetZoom(int level);
    void UpdateNavigation();
    void LayoutPages();
    void PaintPageBox(QWidget *box, int page);
    void Repaint();
    void PageClicked(QWidget *box, const QPoint &position, Qt::KeyboardModifiers modifiers);
    // Scrolls so that the point clicked in a box of the given size shows.
    void ScrollTo(const QPoint &position, const QSize &boxBefore);
    void btnPages_Click();
    void btnPrint_Click();
    int pageCount() const;

    std::unique_ptr<richtext::Document> txcHidden;
    int m_pageWidth = 12240; // twips
    int m_pageHeight = 15840;
    int m_currentPage = 1;
    bool m_twoPages = false;
    int m_zoomLevel = 0;
};
