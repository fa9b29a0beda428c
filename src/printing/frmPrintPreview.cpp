/*
 * Shows a document page by page in a modal window and sends it to the printer. ShowPreview builds
 * the dialog, lets Prepare copy and perhaps merge the document, and runs the window only if
 * Prepare agrees. The current page, the zoom level and the two-page flag are the shared state: a
 * handler changes them, then calls UpdateNavigation for the buttons and LayoutPages or Repaint for
 * the boxes. The page boxes are plain widgets, so eventFilter does their painting and takes their
 * clicks. Prepare has to run before the window shows, as it supplies the document and the page
 * size that the layout divides by.
 */
#include "frmPrintPreview.h"

#include "core/CDBConnection.h"
#include "core/Screen.h"
#include "designer/DesignerPrint.h"
#include "reportslib/StationeryMerge.h"

#include "appinfo.h"
#include "controls/ColumnSpec.h"
#include "msgbox.h"
#include "richtext/Document.h"
#include "richtext/TextControl.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

using controls::twipsToPixels;

namespace {

const QString NoNamesQuestion = QStringLiteral("You are printing a document that contains merge fields, but you have not selected "
                                               "any names from the Merge Fields.  Would you like to continue?");

// The page area's margins, as twips on the screen.
int gap(int twips)
{
    return twipsToPixels(twips);
}

// The zoom of a page box sized at 75 % and 100 % of the page.
double zoomOfLevel(int level)
{
    // SetZoom asks for levels 1 and 2 alone; level 0, the page fitted into the window, has no
    // fixed factor and is sized by LayoutPages.
    return level == 1 ? 0.75 : 1.0;
}

} // namespace

frmPrintPreview::frmPrintPreview(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      txcHidden(std::make_unique<richtext::Document>())
{
    setWindowTitle(QStringLiteral("Print Preview"));
    setModal(true);
    // The whole screen also where no window manager maximises windows.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);

    Frame1 = new QWidget(this);
    btnPrint = new QPushButton(QStringLiteral("&Print"), Frame1);
    btnNext = new QPushButton(QStringLiteral("&Next"), Frame1);
    btnPrevious = new QPushButton(QStringLiteral("&Previous"), Frame1);
    btnPages = new QPushButton(QStringLiteral("&Two Pages"), Frame1);
    btnZoomIn = new QPushButton(QStringLiteral("Zoom &In"), Frame1);
    btnZoomOut = new QPushButton(QStringLiteral("Zoom &Out"), Frame1);
    btnClose = new QPushButton(QStringLiteral("&Close"), Frame1);
    lblPage = new QLabel(Frame1);
    auto *bar = new QHBoxLayout(Frame1);
    bar->setContentsMargins(4, 4, 4, 4);
    for (QPushButton *button : {btnPrint, btnNext, btnPrevious, btnPages, btnZoomIn, btnZoomOut}) {
        // Buttons in a dialog are auto-default unless told otherwise, and the focused one would
        // then take the Enter key. With this off, Enter goes to Close, the default button.
        button->setAutoDefault(false);
        bar->addWidget(button);
    }
    bar->addSpacing(12);
    btnClose->setAutoDefault(false);
    btnClose->setDefault(true);
    bar->addWidget(btnClose);
    bar->addStretch();
    bar->addWidget(lblPage);

    picMain = new QWidget(this);
    picMain->setAutoFillBackground(true);
    QPalette area = picMain->palette();
    area.setColor(QPalette::Window, area.color(QPalette::Dark));
    picMain->setPalette(area);
    picPage1 = new QWidget(picMain);
    picPage2 = new QWidget(picMain);
    for (QWidget *box : {picPage1, picPage2}) {
        // Qt fills the background before it delivers the paint event, so a box shows blank paper
        // even though eventFilter keeps that event from the widget.
        box->setAutoFillBackground(true);
        QPalette page = box->palette();
        page.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
        box->setPalette(page);
        box->setCursor(Qt::PointingHandCursor);
        box->installEventFilter(this);
    }
    // The bars are made after the page boxes and so lie above them where they overlap. picMain has
    // no layout; LayoutPages places its four children by hand.
    scrollV = new QScrollBar(Qt::Vertical, picMain);
    scrollH = new QScrollBar(Qt::Horizontal, picMain);
    picMain->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Frame1);
    layout->addWidget(picMain, 1);

    // Neither this handler nor the next checks the range: UpdateNavigation disables a button at
    // its end of the document. The pages share one size, so a repaint is enough and the boxes stay
    // where they are.
    connect(btnNext, &QPushButton::clicked, this, [this] {
        ++m_currentPage;
        UpdateNavigation();
        Repaint();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] {
        --m_currentPage;
        UpdateNavigation();
        Repaint();
    });
    connect(btnPages, &QPushButton::clicked, this, &frmPrintPreview::btnPages_Click);
    connect(btnZoomIn, &QPushButton::clicked, this, [this] { SetZoom(m_zoomLevel + 1); });
    connect(btnZoomOut, &QPushButton::clicked, this, [this] { SetZoom(m_zoomLevel - 1); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(btnPrint, &QPushButton::clicked, this, &frmPrintPreview::btnPrint_Click);
    // Each bar moves the page along its own axis and keeps the other coordinate. At position 0 the
    // page's edge stands one margin, 100 twips, inside the area.
    connect(scrollH, &QScrollBar::valueChanged, this, [this](int position) {
        picPage1->move(gap(100) - position, picPage1->y());
        Repaint();
    });
    connect(scrollV, &QScrollBar::valueChanged, this, [this](int position) {
        picPage1->move(picPage1->x(), gap(100) - position);
        Repaint();
    });
}

// Defined here because the header only declares richtext::Document, and the unique_ptr needs the
// complete type to delete it.
frmPrintPreview::~frmPrintPreview() = default;

void frmPrintPreview::ShowPreview(const richtext::TextControl &txText, qint32 StationeryID, bool MailMerge, QWidget *parent)
{
    frmPrintPreview preview(parent);
    if (!preview.Prepare(txText, StationeryID, MailMerge))
        return;
    preview.exec();
}

bool frmPrintPreview::Prepare(const richtext::TextControl &txText, qint32 StationeryID, bool MailMerge)
{
    // The caller's document is only read: the preview works on a copy with
    // its page set-up.
    txcHidden = txText.document().clone();
    // Merging replaces txcHidden, so it has to come before the page size and the page count are
    // read from it.
    if (MailMerge && !MergeNames(StationeryID))
        return false;
    m_pageWidth = txcHidden->pageGeometry().width;
    m_pageHeight = txcHidden->pageGeometry().height;
    m_currentPage = 1;
    m_zoomLevel = 0;
    m_twoPages = false;
    // Hidden explicitly, these stay hidden when the window shows. The LayoutPages call below works
    // with the sizes of a window not yet shown; picMain's show and resize events lay the pages out
    // again.
    picPage2->hide();
    scrollV->hide();
    scrollH->hide();
    UpdateNavigation();
    LayoutPages();
    return true;
}

bool frmPrintPreview::MergeNames(qint32 stationeryID)
{
    const Screen::BusyScope busy;
    CDBConnection db;
    const StationeryMerge merge(*db.DBConnection(), stationeryID, *txcHidden);
    const QList<StationeryMerge::Name> names = merge.selectedNames();
    if (names.isEmpty()) {
        // Going on shows the document with its placeholders.
        return MsgBox(NoNamesQuestion, vbYesNo | vbQuestion, appinfo::ProductName()) != vbNo;
    }
    // The merged document is built aside, because txcHidden is the pattern that each copy is
    // filled from. If a copy fails, the exception leaves txcHidden as it was.
    std::unique_ptr<richtext::Document> copies;
    for (const StationeryMerge::Name &name : names) {
        std::unique_ptr<richtext::Document> copy = StationeryMerge::fill(*txcHidden, merge.valuesFor(name));
        // For names A, B and C, the copy of A is moved in as the base, then those of B and C are
        // appended in that order.
        if (!copies)
            copies = std::move(copy);
        else
            copies->append(*copy, true);
    }
    txcHidden = std::move(copies);
    return true;
}

int frmPrintPreview::pageCount() const
{
    return txcHidden->pageCount();
}

// Sets the buttons from the shared state, so it must follow each change of page or zoom. Next
// moves one page also in the two-page view: three pages show as 1 and 2, then 2 and 3, then 3
// beside an empty box. The label names the left page.
void frmPrintPreview::UpdateNavigation()
{
    const int pages = pageCount();
    btnNext->setEnabled(m_currentPage < pages);
    btnPrevious->setEnabled(m_currentPage > 1);
    // Two pages are shown at the fitted zoom alone, so the choice is closed at 75 % and 100 %.
    btnPages->setEnabled(m_zoomLevel == 0 && pages > 1);
    btnZoomIn->setEnabled(m_zoomLevel < 2);
    btnZoomOut->setEnabled(m_zoomLevel > 0);
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(m_currentPage).arg(pages));
}

void frmPrintPreview::btnPages_Click()
{
    m_zoomLevel = 0;
    m_twoPages = !m_twoPages;
    // The caption names the view that the next click brings, not the present one.
    btnPages->setText(m_twoPages ? QStringLiteral("One Page") : QStringLiteral("Two Pages"));
    picPage2->setVisible(m_twoPages);
    UpdateNavigation();
    LayoutPages();
}

// Levels run from 0, fitted, to 2, full size; others are ignored. m_twoPages keeps its value while
// zoomed in, so going back to level 0 brings the second page back.
void frmPrintPreview::SetZoom(int level)
{
    if (level < 0 || level > 2)
        return;
    m_zoomLevel = level;
    if (level == 0) {
        scrollV->hide();
        scrollH->hide();
        picPage2->setVisible(m_twoPages);
    } else {
        scrollV->show();
        scrollH->show();
        picPage2->hide();
        // At these levels LayoutPages only moves the box, so its size is set here first. A page of
        // 12240 by 15840 twips at 75 % becomes 9180 by 11880 twips, then pixels.
        picPage1->resize(twipsToPixels(int(std::lround(zoomOfLevel(level) * m_pageWidth))),
                         twipsToPixels(int(std::lround(zoomOfLevel(level) * m_pageHeight))));
    }
    UpdateNavigation();
    LayoutPages();
}

void frmPrintPreview::LayoutPages()
{
    const int areaWidth = picMain->width();
    const int areaHeight = picMain->height();
    scrollV->setGeometry(areaWidth - scrollV->sizeHint().width(), 0, scrollV->sizeHint().width(),
                         std::max(0, areaHeight - scrollH->sizeHint().height()));
    scrollH->setGeometry(0, areaHeight - scrollH->sizeHint().height(), std::max(0, areaWidth - scrollV->sizeHint().width()),
                         scrollH->sizeHint().height());
    const double pw = m_pageWidth;
    const double ph = m_pageHeight;
    if (m_zoomLevel == 0 && !m_twoPages) {
        // The full height is tried first and the width follows the page's proportions: with 770
        // pixels of height, a 12240 by 15840 page is 595 wide. If only 510 pixels of width are
        // free, the width rules instead and the height becomes 660.
        int t = areaHeight - gap(300);
        int u = int(t * pw / ph);
        QPoint place((areaWidth - u) / 2, gap(100));
        if (areaWidth - gap(300) < u) {
            u = areaWidth - gap(300);
            t = int(u * ph / pw);
            place = QPoint(gap(100), (areaHeight - t) / 2);
        }
        picPage1->move(place);
        // A window too small for its margins gives sizes of zero or less; the box then keeps its
        // last size.
        if (t > 0 && u > 0)
            picPage1->resize(u, t);
    } else if (m_zoomLevel == 0) {
        int w = (areaWidth - gap(400)) / 2;
        int h = int(w * ph / pw);
        QPoint first(gap(100), (areaHeight - h) / 2);
        QPoint second(w + gap(200), first.y());
        if (areaHeight - gap(300) < h) {
            h = areaHeight - gap(300);
            w = int(h * pw / ph);
            // When the height rules, the width left over is split into three equal gaps. An area
            // of 1300 with pages 500 wide gives gaps of 100 and puts the pages at 100 and 700.
            const int g = (areaWidth - 2 * w) / 3;
            first = QPoint(g, gap(100));
            second = QPoint(2 * g + w, gap(100));
        }
        picPage1->move(first);
        picPage2->move(second);
        if (h > 0 && w > 0) {
            picPage1->resize(w, h);
            picPage2->resize(w, h);
        }
    } else {
        // The page at its zoomed size: the bars scroll what does not fit.
        const auto fit = [](QScrollBar *bar, int box, int area) {
            // What the box and its two margins exceed the area by is the scroll range. A box of
            // 1000 with margins of 14 in an area of 800 gives a maximum of 214, a page step of 168
            // and a single step of 42.
            const int overflow = box + gap(200) - area;
            if (overflow > 0) {
                bar->setMaximum(overflow);
                bar->setPageStep(std::max(1, int(double(area) / (box + gap(200)) * overflow)));
                bar->setSingleStep(std::max(1, int(overflow * 0.2)));
            } else {
                bar->setMaximum(0);
            }
        };
        fit(scrollV, picPage1->height(), areaHeight);
        fit(scrollH, picPage1->width(), areaWidth);
        int width = areaWidth;
        int height = areaHeight;
        if (width > scrollV->width())
            width -= scrollV->width();
        if (height > scrollH->height())
            height -= scrollH->height();
        const int left = (width - picPage1->width()) / 2;
        const int top = (height - picPage1->height()) / 2;
        // A page that leaves at least a margin on both sides is centred and its bar disabled;
        // otherwise it starts at the margin, less the scrolled distance. A page larger than the
        // area makes left or top negative, which also ends in the scrolled case.
        scrollH->setEnabled(left < gap(100));
        scrollV->setEnabled(top < gap(100));
        picPage1->move(left >= gap(100) ? left : gap(100) - scrollH->value(), top >= gap(100) ? top : gap(100) - scrollV->value());
    }
    Repaint();
}

int frmPrintPreview::FitZoomFactor(const QWidget *pageBox) const
{
    // The smaller of the two ratios counts. A box of 9180 by 11880 twips for a page of 12240 by
    // 15840 gives 75.
    const double height = controls::pixelsToTwips(pageBox->height());
    const double width = controls::pixelsToTwips(pageBox->width());
    return std::min(int(std::lround(height * 100 / m_pageHeight)), int(std::lround(width * 100 / m_pageWidth)));
}

void frmPrintPreview::Repaint()
{
    picPage1->update();
    if (m_twoPages)
        picPage2->update();
}

void frmPrintPreview::PaintPageBox(QWidget *box, int page)
{
    // A box too small to read is left empty, and so is the box that
    // stands for the page after the last.
    if (FitZoomFactor(box) < 10 || page > pageCount())
        return;
    QPainter painter(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    txcHidden->renderPage(painter, page, QRectF(box->rect()));
}

// The click's share of the old box is applied to the scroll range: a click at 300 in a box 600
// wide, with a maximum of 214, scrolls to 107. It has to follow SetZoom, which sets the new
// maximum through LayoutPages.
void frmPrintPreview::ScrollTo(const QPoint &position, const QSize &boxBefore)
{
    if (m_zoomLevel == 0 || boxBefore.width() <= 0 || boxBefore.height() <= 0)
        return;
    scrollH->setValue(int(double(position.x()) / boxBefore.width() * scrollH->maximum()));
    scrollV->setValue(int(double(position.y()) / boxBefore.height() * scrollV->maximum()));
}

void frmPrintPreview::PageClicked(QWidget *box, const QPoint &position, Qt::KeyboardModifiers modifiers)
{
    const bool modified = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    // Taken before SetZoom resizes the box; the position clicked is relative to this size.
    const QSize before = box->size();
    if (box == picPage1) {
        if (!modified && m_zoomLevel < 2)
            SetZoom(m_zoomLevel + 1);
        else if (modified && m_zoomLevel > 0)
            SetZoom(m_zoomLevel - 1);
        else
            return;
    } else {
        // The second box shows the page after the current one. Past the last page it is empty, and
        // clicking it does nothing.
        if (m_currentPage >= pageCount() || modified)
            return;
        // The clicked page shown alone at 75 %.
        ++m_currentPage;
        SetZoom(m_zoomLevel + 1);
    }
    ScrollTo(position, before);
}

void frmPrintPreview::btnPrint_Click()
{
    // Prints the prepared document with its merged copies, not just the page in view.
    DesignerPrint::PrintDocument(this, *txcHidden);
    Repaint();
}

bool frmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picMain && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        LayoutPages();
    } else if ((watched == picPage1 || watched == picPage2) && event->type() == QEvent::Paint) {
        // Runs while the box's paint event is being delivered, which is when Qt allows a QPainter
        // on the widget.
        PaintPageBox(static_cast<QWidget *>(watched), m_currentPage + (watched == picPage2 ? 1 : 0));
        return true;
    } else if ((watched == picPage1 || watched == picPage2) && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            PageClicked(static_cast<QWidget *>(watched), mouse->position().toPoint(), mouse->modifiers());
        // Releases of the other mouse buttons are swallowed too, without effect.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
