#pragma once

#include "ReportPage.h"
#include "Section.h"
#include "ado/Connection.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace reportengine {

// The paper a report prints on, kept as plain values until a printer takes
// them: the Windows paper-size code (below 256 a standard size, 256 and
// above the size given in twips), orientation 1 portrait or 2 landscape,
// the paper bin and the printer by device name (empty: the default).
struct PrinterSettings
{
    QString DeviceName;
    int PaperSize = 1; // letter
    int Orientation = 1;
    int PaperBin = 0;
    int PaperWidth = 12240;  // twips, portrait
    int PaperHeight = 15840;

    static constexpr int Portrait = 1;
    static constexpr int Landscape = 2;
    // The page in twips as the orientation turns it.
    QSize PageSize() const;
    // Sets a standard paper-size code and its size; an unknown code keeps the
    // size in twips as it stands.
    void SetPaperSize(int code);
};

// The rows a design reads: a connection string and SQL settable until the run
// starts, read on a read-only connection of the run's own.
class DataSource
{
public:
    QString ConnectionString;
    QString Source;

    // The current row of the run (empty before the data is read or when
    // there are no rows).
    ado::Recordset &Rows() { return m_rows; }
    const ado::Recordset &Rows() const { return m_rows; }
    // Whether there is a current row.
    bool HasRow() const { return !m_rows.isEmpty() && !m_rows.EOF_() && m_rows.AbsolutePosition() >= 0; }
    // Rows the design computed itself in its ReportStart (a crosstab pivoted
    // in code) in place of reading Source; they serve that one run.
    void SetRows(ado::Recordset rows)
    {
        m_rows = std::move(rows);
        m_given = true;
    }
    // Whether the run reads rows (from Source or given).
    bool HasSource() const { return m_given || !Source.trimmed().isEmpty(); }
    // The value of a column of the current row by output name ("Budget") or
    // qualified name ("Events.Budget"); Null without a row.
    QVariant Value(const QString &column) const;

private:
    friend class ReportDesign;
    ado::Recordset m_rows;
    bool m_given = false;
};

// A banded report design and its run. A design is a subclass that builds its
// sections in its constructor and answers the run's events; the run lays the
// sections out on pages as display lists.
class ReportDesign : public QObject
{
    Q_OBJECT

public:
    ReportDesign();
    ~ReportDesign() override;

    // The fixed sections, present in every design (height 0 until given one).
    Section &ReportHeader() { return *m_reportHeader; }
    Section &PageHeader() { return *m_pageHeader; }
    Section &Detail() { return *m_detail; }
    Section &PageFooter() { return *m_pageFooter; }
    Section &ReportFooter() { return *m_reportFooter; }
    // Adds a group inside those added before: its header and footer.
    std::pair<Section *, Section *> AddGroup(const QString &headerName, const QString &footerName, const QString &key,
                                             int headerHeight = 0, int footerHeight = 0);
    // A section by name (case-insensitive); an unknown name is error 3265.
    Section &Sections(const QString &name) const;
    Section *FindSection(const QString &name) const;
    // Sections in printing order.
    std::vector<Section *> AllSections() const;

    DataSource &DataControl() { return m_data; }
    PrinterSettings &Printer() { return m_printer; }
    const PrinterSettings &Printer() const { return m_printer; }

    int LeftMargin = 720;
    int RightMargin = 720;
    int TopMargin = 720;
    int BottomMargin = 720;
    // The printable width; 0 means the page width less the margins.
    int PrintWidth = 0;
    int EffectivePrintWidth() const;
    // With a data source that gives no rows, the group headers and footers
    // still print once (with no detail) instead of nothing.
    bool PrintGroupsWithoutRows = false;

    // Runs the design to its pages. With yielding, the event loop runs
    // between sections (pages appear as they come; Stop can end the run).
    // A failure of a handler ends the run and is thrown to the caller.
    void Run(bool yielding = false);
    // Ends a run at the next section; the pages so far stay.
    void Stop();
    bool Running() const { return m_running; }
    bool Stopped() const { return m_stopped; }
    const std::vector<Page> &Pages() const { return m_pages; }
    QString Dump() const { return DumpPages(m_pages); }

    // A read-only connection for a design's own queries. While a run is in
    // progress the connections of one connection string are shared by the
    // run and its sub-reports, so a sub-report that runs for every row of its
    // parent does not open the file each time.
    static ado::ConnectionPtr OpenReadOnly(const QString &connectionString);

    // Renders the run as bands for a parent report: page sections ignored.
    struct Band;
    std::vector<Band> RunAsSubReport(int width);

    // The number of the page being laid out (1-based), for handlers.
    int PageNumber() const { return int(m_pages.size()); }

signals:
    void PageAdded(int index);
    void RunFinished();

protected:
    // The run's events, in this order: ReportStart (may change source,
    // layout, printer, add controls), DataInitialize, NoData (no rows; may
    // cancel: no pages), then PageStart of each page and the sections'
    // Format and BeforePrint, ReportEnd, Terminate.
    virtual void ReportStart() {}
    virtual void DataInitialize() {}
    virtual void NoData(bool &cancel) {}
    virtual void PageStart() {}
    virtual void PageEnd() {}
    virtual void ReportEnd() {}
    virtual void Terminate() {}

    // The page being laid out, from its PageStart to its PageEnd, so that a
    // handler can complete what the page header shows once the page's body
    // is known; none outside a run.
    Page *PageInProgress();

public:
    struct Band
    {
        int height = 0;
        std::vector<DisplayItem> items;
        std::vector<int> splits; // where the band may be cut across pages
        NewPage newPage = NewPage::None;
        int columns = 1;         // detail bands laid out across
        int columnWidth = 0;
        int columnSpacing = 0;
        int rowSpacing = 0;      // between rows of columns
        std::vector<int> breaks; // page breaks asked for inside the band
    };

private:
    class Sink;
    class PageSink;
    class BandSink;
    struct Group
    {
        Section *header;
        Section *footer;
    };

    void resetRun();
    void openData();
    void generate(Sink &sink);
    void emitSection(Section &section, int width, Sink &sink);
    Band renderSection(Section &section, int width);
    void bindFields(Section &section);
    void countSummaries();
    void resetGroupSums(const Section &header);
    void resetAllSums();
    QVariant groupKeyOf(const Section &header) const;
    void yieldNow();
    int renderControl(Control &control, int dy, Band &band);
    void deliver(Band band, Sink &sink);
    void deliverHeader(const Section &header, Band band, Sink &sink);
    void forgetRepeated(const Section &header);
    void openGroup(size_t index, Sink &sink);
    void closeGroup(size_t index, Sink &sink);
    QVariant evaluate(const QString &expression) const;
    void fillPageCount();

    std::unique_ptr<Section> m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    std::vector<Group> m_groups;
    DataSource m_data;
    PrinterSettings m_printer;
    ado::ConnectionPtr m_connection;
    std::vector<Page> m_pages;
    std::vector<std::pair<Section *, std::vector<Band>>> m_deferred;
    // The headers of the open groups that print again on each new page, as
    // they were placed, outermost first.
    std::vector<std::pair<const Section *, Band>> m_repeated;
    std::map<const Control *, QVariant> m_sums;
    int m_width = 0;
    bool m_running = false;
    bool m_stopped = false;
    bool m_yielding = false;
    int m_sinceYield = 0;
};

} // namespace reportengine
