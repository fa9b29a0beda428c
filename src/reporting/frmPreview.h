#pragma once

#include "reportengine/ReportDesign.h"

#include <QDialog>

#include <functional>
#include <memory>

class PageView;
class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QPrinter;
class QScrollArea;
class QToolBar;

// The viewer of the preview window: its toolbar of tools with captions and
// ids, the table of contents, and the pages of the report it holds.
class PreviewViewer : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewViewer(QWidget *parent = nullptr);

    QToolBar *Toolbar() const { return m_toolbar; }
    QListWidget *TableOfContents() const { return m_contents; }
    PageView *View() const { return m_view; }
    // The tools in toolbar order; a tool's id is its "toolId" property.
    QList<QAction *> Tools() const;
    QAction *AddTool(const QString &caption, int id);
    int Zoom() const;
    void SetZoom(int percent);
    void ShowToolbar(bool shown);
    void ShowTableOfContents(bool shown);
    bool ToolbarShown() const;
    bool TableOfContentsShown() const;

    // The pages shown: the report's own, as they come. SetPages shows those
    // there are; PagesReady says how many of them are laid out, and once the
    // run has ended redraws them with what the end filled in (page counts).
    void SetPages(const std::vector<reportengine::Page> *pages);
    void PagesReady(int count, bool runEnded = false);

signals:
    void ToolClick(QAction *tool);

private:
    QToolBar *m_toolbar;
    QComboBox *m_zoomBox;
    QListWidget *m_contents;
    QScrollArea *m_scroll;
    PageView *m_view;
};

// The window in which every report is shown, printed and exported.
class frmPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);
    ~frmPreview() override;

    // Takes the report and, once the window shows, runs it with its pages
    // appearing as they come. PaperID is the envelope set of an envelope,
    // 0 for every other report.
    void RunReport(std::unique_ptr<reportengine::ReportDesign> rpt, qint32 PaperID);

    reportengine::ReportDesign *Report() const { return m_report.get(); }
    PreviewViewer *arvPreview;

    QMenu *mnuFile;
    QAction *miFTextExport, *miFPDFExport, *miFRTFExport, *miFExcelExport, *miFHTMLExport, *miFPrint, *miFExit;
    QMenu *mnuView;
    QAction *miVToolbar, *miVTOC;

    // The pages an export writes: the viewer's, else the report's, else none.
    const std::vector<reportengine::Page> *ExportPages() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void startRun();
    void envelopeSetup(qint32 paperID);
    void toolClicked(QAction *tool);
    void print();
    void exportTo(const QString &format);
    void textExport();
    void cancelRun();
    void failed(const QString &prefix, const std::exception &error);

    std::unique_ptr<reportengine::ReportDesign> m_report;
    QString m_lastExcelFile;
    bool m_closing = false;
};
