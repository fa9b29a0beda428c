/*
 * Shows a report in a maximised dialog with a paging viewer, and prints or exports its pages.
 * RunReport takes over the report, applies envelope printer settings if asked, and gives the
 * viewer the address of the report's page vector. If that is still empty, the run is queued for
 * the event loop, and PageAdded signals then raise the number of pages the viewer may show. Tool
 * clicks reach toolClicked, which tells the tools apart by their toolId property. Cancelling or
 * closing stops a run, and m_closing keeps a queued one from starting.
 */
#include "frmPreview.h"

#include "PageView.h"
#include "appinfo.h"
#include "core/CDBConnection.h"
#include "filedialog.h"
#include "frmTextExportOptions.h"
#include "WaitCursor.h"
#include "msgbox.h"
#include "printer/PrintDialog.h"
#include "printer/Printer.h"
#include "reportengine/ReportExport.h"
#include "reportengine/ReportPrint.h"

#include "controls/FocusRing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>

using namespace reportengine;

namespace {

constexpr int PrintToolID = 999;

// Database errors carry their own description; the text of any other exception is read as local
// 8-bit characters.
QString describe(const std::exception &error)
{
    if (const auto *ado = dynamic_cast<const ado::Error *>(&error))
        return ado->description();
    return QString::fromLocal8Bit(error.what());
}

// Exceptions other than ado::Error have no number, so they are reported under the general one.
qint32 numberOf(const std::exception &error)
{
    if (const auto *ado = dynamic_cast<const ado::Error *>(&error))
        return ado->number();
    return ado::ErrorNumber::General;
}

} // namespace

// ---------------------------------------------------------------- viewer

PreviewViewer::PreviewViewer(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(this);
    layout->addWidget(m_toolbar);
    auto *splitter = new QSplitter(this);
    layout->addWidget(splitter, 1);
    m_contents = new QListWidget(splitter);
    m_contents->setVisible(false);
    m_scroll = new QScrollArea(splitter);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    controls::FocusRing::attach(m_scroll);
    m_view = new PageView;
    // The scroll area takes ownership of the view here. It does not resize its widget by default,
    // so the size the view gives itself in pagesChanged sets the scroll range.
    m_scroll->setWidget(m_view);
    splitter->setStretchFactor(1, 1);

    AddTool(QStringLiteral("Contents"), 1)->setCheckable(true);
    m_toolbar->addSeparator();
    AddTool(QStringLiteral("Print"), 2);
    m_toolbar->addSeparator();
    AddTool(QStringLiteral("First Page"), 4);
    AddTool(QStringLiteral("Previous Page"), 5);
    AddTool(QStringLiteral("Next Page"), 6);
    AddTool(QStringLiteral("Last Page"), 7);
    m_toolbar->addSeparator();
    AddTool(QStringLiteral("Zoom Out"), 9);
    AddTool(QStringLiteral("Zoom In"), 10);
    m_zoomBox = new QComboBox(m_toolbar);
    m_zoomBox->setEditable(true);
    m_zoomBox->setAccessibleName(QStringLiteral("Zoom"));
    for (int zoom : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(zoom), zoom);
    m_toolbar->addWidget(m_zoomBox);
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) { SetZoom(m_zoomBox->itemData(index).toInt()); });
    // Handles typed text, while activated above handles a pick from the list. "80%" loses its sign
    // and is read as 80; text that is not a whole number leaves the zoom as it is.
    connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int zoom = m_zoomBox->currentText().remove(u'%').trimmed().toInt(&ok);
        if (ok)
            SetZoom(zoom);
    });
    connect(m_toolbar, &QToolBar::actionTriggered, this, [this](QAction *tool) {
        // The zoom box sits on the toolbar as an action without a toolId, so it is filtered out
        // here and in Tools().
        if (tool->property("toolId").isValid())
            emit ToolClick(tool);
    });
    connect(m_contents, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_view->setCurrentPage(row);
    });
    connect(m_view, &PageView::currentPageChanged, this, [this](int index) {
        // The view has already changed page, so the list's signal is blocked to keep the new row
        // from being sent back to the view as another page change.
        const QSignalBlocker block(m_contents);
        m_contents->setCurrentRow(index);
    });
    SetZoom(100);
}

// Returns the tools in toolbar order without separators or the zoom box. frmPreview relies on that
// order: index 0 is Contents and index 1 is Print.
QList<QAction *> PreviewViewer::Tools() const
{
    QList<QAction *> tools;
    for (QAction *action : m_toolbar->actions())
        if (action->property("toolId").isValid())
            tools << action;
    return tools;
}

QAction *PreviewViewer::AddTool(const QString &caption, int id)
{
    QAction *tool = m_toolbar->addAction(caption);
    tool->setProperty("toolId", id);
    tool->setObjectName(caption);
    return tool;
}

int PreviewViewer::Zoom() const
{
    return m_view->zoom();
}

void PreviewViewer::SetZoom(int percent)
{
    m_view->setZoom(percent);
    // The box shows the zoom read back from the view, which keeps it between 10 and 400, so
    // entering 1000 ends as "400%".
    m_zoomBox->setEditText(QStringLiteral("%1%").arg(m_view->zoom()));
}

void PreviewViewer::ShowToolbar(bool shown)
{
    m_toolbar->setVisible(shown);
}

void PreviewViewer::ShowTableOfContents(bool shown)
{
    m_contents->setVisible(shown);
}

bool PreviewViewer::ToolbarShown() const
{
    // isHidden() reports the widget's own state, whereas isVisible() would be false until the
    // window is shown. The frmPreview constructor asks before that, to set its menu ticks.
    return !m_toolbar->isHidden();
}

bool PreviewViewer::TableOfContentsShown() const
{
    return !m_contents->isHidden();
}

// The viewer keeps the pointer, so pages added to the vector later are reached through it. The
// vector must outlive its use here, and the view goes back to the first page.
void PreviewViewer::SetPages(const std::vector<reportengine::Page> *pages)
{
    m_view->setPages(pages, int(pages->size()));
    PagesReady(int(pages->size()));
}

// Brings the view and the contents list to the same number of pages, adding or removing entries at
// the end of the list. It can be called with any count, smaller or larger than before.
void PreviewViewer::PagesReady(int count, bool runEnded)
{
    m_view->setReadyPages(count);
    // setReadyPages does not redraw a page that is already showing, so the end of a run asks for
    // it explicitly.
    if (runEnded)
        m_view->pagesChanged();
    while (m_contents->count() < m_view->pageCount())
        m_contents->addItem(QStringLiteral("Page %1").arg(m_contents->count() + 1));
    // takeItem hands the entry over to the caller, which therefore has to delete it.
    while (m_contents->count() > m_view->pageCount())
        delete m_contents->takeItem(m_contents->count() - 1);
}

// ---------------------------------------------------------------- window

frmPreview::frmPreview(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Report Preview"));
    setWindowState(Qt::WindowMaximized);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    arvPreview = new PreviewViewer(this);
    layout->addWidget(arvPreview);

    mnuFile = menus->addMenu(QStringLiteral("&File"));
    miFTextExport = mnuFile->addAction(QStringLiteral("&Text Export"));
    miFPDFExport = mnuFile->addAction(QStringLiteral("P&DF Export "));
    miFRTFExport = mnuFile->addAction(QStringLiteral("&RTF Export"));
    miFExcelExport = mnuFile->addAction(QStringLiteral("&Excel Export"));
    miFHTMLExport = mnuFile->addAction(QStringLiteral("&HTML Export"));
    mnuFile->addSeparator();
    miFPrint = mnuFile->addAction(QStringLiteral("&Print"));
    miFPrint->setShortcut(QKeySequence::Print);
    mnuFile->addSeparator();
    miFExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuView = menus->addMenu(QStringLiteral("&View"));
    miVToolbar = mnuView->addAction(QStringLiteral("&Toolbar"));
    miVToolbar->setCheckable(true);
    miVTOC = mnuView->addAction(QStringLiteral("Table of &Contents"));
    miVTOC->setCheckable(true);

    // Load: the menu's ticks follow the viewer; its print tool is the
    // window's own; a Cancel tool ends a run.
    miVToolbar->setChecked(arvPreview->ToolbarShown());
    miVTOC->setChecked(arvPreview->TableOfContentsShown());
    // Index 1 is the Print tool, as separators are not counted. Its id changes from 2 to 999, the
    // value toolClicked answers with print(); a tool placed before it would shift the index.
    arvPreview->Tools().at(1)->setProperty("toolId", PrintToolID);
    arvPreview->AddTool(QStringLiteral("Cancel"), 12);

    connect(arvPreview, &PreviewViewer::ToolClick, this, &frmPreview::toolClicked);
    connect(miFTextExport, &QAction::triggered, this, &frmPreview::textExport);
    connect(miFPDFExport, &QAction::triggered, this, [this] { exportTo(QStringLiteral("PDF")); });
    connect(miFRTFExport, &QAction::triggered, this, [this] { exportTo(QStringLiteral("RTF")); });
    connect(miFExcelExport, &QAction::triggered, this, [this] { exportTo(QStringLiteral("Excel")); });
    connect(miFHTMLExport, &QAction::triggered, this, [this] { exportTo(QStringLiteral("HTML")); });
    connect(miFPrint, &QAction::triggered, this, &frmPreview::print);
    connect(miFExit, &QAction::triggered, this, &QDialog::close);
    connect(miVToolbar, &QAction::triggered, this, [this](bool checked) { arvPreview->ShowToolbar(checked); });
    connect(miVTOC, &QAction::triggered, this, [this](bool checked) {
        arvPreview->ShowTableOfContents(checked);
        // setChecked does not emit triggered, so the menu entry and the tool can set each other's
        // tick without going round in a loop.
        arvPreview->Tools().at(0)->setChecked(checked);
    });
}

// Covers a window destroyed without a close event; otherwise closeEvent has already stopped the
// run.
frmPreview::~frmPreview()
{
    if (m_report && m_report->Running())
        m_report->Stop();
}

void frmPreview::RunReport(std::unique_ptr<ReportDesign> rpt, qint32 PaperID)
{
    WaitCursor wait;
    m_report = std::move(rpt);
    if (!m_report)
        return;
    try {
        if (PaperID != 0)
            envelopeSetup(PaperID);
    } catch (const std::exception &error) {
        // When the envelope set-up fails, the method ends before the viewer gets any pages and
        // before a run is queued.
        failed(QStringLiteral("An unexpected error has occurred:\n%1: ").arg(numberOf(error)), error);
        return;
    }
    arvPreview->SetPages(&m_report->Pages());
    // The signal carries a 0-based index, so index 0 means that one page is ready.
    connect(m_report.get(), &ReportDesign::PageAdded, arvPreview, [this](int index) { arvPreview->PagesReady(index + 1); });
    arvPreview->SetZoom(75);
    setWindowTitle(QStringLiteral("Print Preview"));
    // A report its caller ran already shows its pages; any other runs once
    // the window shows, so that Cancel can stop it.
    if (m_report->Pages().empty())
        QTimer::singleShot(0, this, &frmPreview::startRun);
}

// Copies the stored printer, bin, paper size and orientation of one envelope set into the report's
// printer settings. It has to come before the run is queued. An ID without a record leaves the
// settings as they were.
void frmPreview::envelopeSetup(qint32 paperID)
{
    CDBConnection db;
    ado::Recordset rs = db->Open(QStringLiteral("SELECT PrinterName, PaperBin, PaperSize, Height, Width, Orientation "
                                                "FROM EnvelopeSetup Where EnvelopeID = ?"),
                                 {paperID});
    if (rs.isEmpty())
        return;
    PrinterSettings &printer = m_report->Printer();
    QString printerName = rs["PrinterName"].toString();
    try {
        if (!printerName.isEmpty())
            printer::Printer().setDeviceName(printerName);
    } catch (const printer::PrinterError &error) {
        // A printer that is gone is forgotten once; the envelope then prints
        // on the default printer.
        MsgBox(error.description(), vbOKOnly);
        db->Execute(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = '' WHERE EnvelopeID = ?"), {paperID});
        printerName.clear();
    }
    printer.DeviceName = printerName;
    printer.PaperBin = rs["PaperBin"].toInt();
    const int paperSize = rs["PaperSize"].toInt();
    printer.SetPaperSize(paperSize);
    printer.Orientation = PrinterSettings::Landscape;
    // The stored height and width count only for paper sizes from 256 up: 255 leaves them unread,
    // 256 uses them.
    if (paperSize >= 256) {
        // Whole twips; a stored size beyond the range ends at its edge.
        printer.PaperHeight = rs["Height"].toInt();
        printer.PaperWidth = rs["Width"].toInt();
    }
    db.CloseConnection();
}

void frmPreview::startRun()
{
    // The call was queued by RunReport, so the window may have begun to close before it arrives.
    if (!m_report || m_closing)
        return;
    try {
        m_report->Run(true);
        // The page count and the contents as the run ended them.
        arvPreview->PagesReady(int(m_report->Pages().size()), true);
    } catch (const std::exception &error) {
        // A failed run still publishes the pages it had finished, so they can be looked at after
        // the message.
        arvPreview->PagesReady(int(m_report->Pages().size()), true);
        failed(QStringLiteral("An unexpected error has occurred:\n%1: ").arg(numberOf(error)), error);
    }
}

// The prefix comes complete from the caller. For error number 94, RunReport and startRun pass a
// text ending in "94: ", and the description follows it.
void frmPreview::failed(const QString &prefix, const std::exception &error)
{
    MsgBox(prefix + describe(error), vbExclamation, appinfo::ProductName());
}

// An action without a toolId gives 0 and is ignored. Print is recognised by its replaced id and
// Cancel by its caption, so a new caption for Cancel has to be changed here too.
void frmPreview::toolClicked(QAction *tool)
{
    const int id = tool->property("toolId").toInt();
    PageView *view = arvPreview->View();
    if (id == 0)
        return;
    if (id == PrintToolID) {
        print();
    } else if (tool->text() == QLatin1String("Cancel")) {
        if (m_report)
            cancelRun();
    } else if (id == 1) {
        miVTOC->setChecked(tool->isChecked());
        arvPreview->ShowTableOfContents(tool->isChecked());
    } else if (id == 4) {
        view->setCurrentPage(0);
    } else if (id == 5) {
        // Stepping past either end needs no check here, because setCurrentPage limits the index:
        // from page 0 the -1 becomes 0 again.
        view->setCurrentPage(view->currentPage() - 1);
    } else if (id == 6) {
        view->setCurrentPage(view->currentPage() + 1);
    } else if (id == 7) {
        view->setCurrentPage(view->pageCount() - 1);
    } else if (id == 9) {
        // Steps of 25 are limited by the view: from 25 the result 0 becomes 10, and zooming in
        // from there gives 35.
        arvPreview->SetZoom(arvPreview->Zoom() - 25);
    } else if (id == 10) {
        arvPreview->SetZoom(arvPreview->Zoom() + 25);
    }
}

// Expects m_report to be set, which toolClicked has checked. The run is told to stop before the
// message appears, and close() then passes through closeEvent, which stops the report again only
// if it is still running.
void frmPreview::cancelRun()
{
    m_report->Stop();
    MsgBox(QStringLiteral("Report Canceled"), vbOKOnly);
    m_closing = true;
    close();
}

void frmPreview::print()
{
    // Also guards the dereference below, since pages exist only when there is a report.
    if (!ExportPages())
        return;
    try {
        reportengine::PrintReport(*m_report, true, this);
    } catch (const printer::PrinterError &error) {
        printdialog::ShowPrintError(error);
    } catch (const std::exception &error) {
        failed(QStringLiteral("An unexpected error has occurred: "), error);
    }
}

// Null means either no report or one without pages yet; print and both export methods then do
// nothing.
const std::vector<reportengine::Page> *frmPreview::ExportPages() const
{
    if (m_report && !m_report->Pages().empty())
        return &m_report->Pages();
    return nullptr;
}

// The caller must pass one of the four names in kinds, spelled exactly so, because the entry found
// is used straight away for the dialog's title and filter.
void frmPreview::exportTo(const QString &format)
{
    struct Kind
    {
        const char *format, *title, *filter;
    };
    static constexpr Kind kinds[] = {
        {"Excel", "Export to Excel", "Excel Format (*.xlsx)"},
        {"HTML", "Export to HTML", "Hyper Text Mark-Up Language (*.HTM)"},
        {"PDF", "Export to PDF", "Portable Document Format (*.PDF)"},
        {"RTF", "Export to RTF", "Rich Text Format (*.RTF)"},
    };
    const Kind *kind = std::find_if(std::begin(kinds), std::end(kinds), [&format](const Kind &k) { return format == QLatin1String(k.format); });
    const bool excel = format == QLatin1String("Excel");
    const std::optional<QString> path = filedialog::GetExportFileName(this, QLatin1String(kind->title), excel ? m_lastExcelFile : QString(),
                                                                    QLatin1String(kind->filter));
    if (!path)
        return;
    // Only the Excel export remembers its file name, for as long as this window lives. It is kept
    // even when there turn out to be no pages to write.
    if (excel)
        m_lastExcelFile = *path;
    const std::vector<reportengine::Page> *pages = ExportPages();
    if (!pages)
        return;
    try {
        // Declared inside the try block, so the normal cursor is back before a handler shows its
        // message.
        WaitCursor wait;
        // The HTML export takes folder and name apart: "C:/out/a.HTM" is passed as "C:/out/" and
        // "a.HTM".
        if (excel)
            ExportXlsx(*pages, *path);
        else if (format == QLatin1String("HTML"))
            ExportHtml(*pages, QFileInfo(*path).absolutePath() + u'/', QFileInfo(*path).fileName());
        else if (format == QLatin1String("PDF"))
            ExportPdf(*pages, *path);
        else
            ExportRtf(*pages, *path);
    } catch (const std::exception &error) {
        failed(QStringLiteral("An error has occurred : "), error);
    }
}

void frmPreview::textExport()
{
    frmTextExportOptions options(this);
    options.exec();
    // Either sign of a cancelled dialog ends the export. The dialog object lives until the method
    // returns, so its fields can still be read below.
    if (options.Cancelled || options.result() != QDialog::Accepted)
        return;
    const std::vector<reportengine::Page> *pages = ExportPages();
    if (!pages)
        return;
    try {
        WaitCursor wait;
        ExportText(*pages, QDir::fromNativeSeparators(options.txtFileName->text()),
                   {options.txtFieldDelimiter->text(), options.txtPageDelimiter->text(), options.chkSuppressBlank->isChecked()});
    } catch (const std::exception &error) {
        failed(QStringLiteral("An error has occurred : "), error);
    }
}

void frmPreview::closeEvent(QCloseEvent *event)
{
    // Set before the report is stopped, so that a start still waiting in the event loop finds it.
    m_closing = true;
    if (m_report && m_report->Running())
        m_report->Stop();
    QDialog::closeEvent(event);
}
