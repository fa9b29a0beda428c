/*
 * Turns a report's sections and data rows into pages of display items. Run resets the state, lets
 * the handlers set up, opens the data and calls generate, which walks the rows, opens and closes
 * groups as their keys change and renders each section into a Band. Bands go to a Sink: a PageSink
 * lays them on pages, a BandSink collects them for a parent report. Headers formatted after their
 * group hold its bands back in m_deferred until it closes. Page numbers are filled in as each page
 * closes, the page count only at the end.
 */
#include "ReportDesign.h"

#include "ValueFormat.h"
#include "ado/Error.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace reportengine {

// ---------------------------------------------------------------- paper

namespace {

struct PaperCode
{
    int code;
    int width;
    int height;
};

// Standard paper sizes by their Windows codes, in twips (portrait).
constexpr PaperCode StandardPapers[] = {
    {1, 12240, 15840},  // letter
    {3, 15840, 24480},  // tabloid
    {5, 12240, 20160},  // legal
    {6, 7920, 12240},   // statement
    {7, 10440, 15120},  // executive
    {8, 16838, 23811},  // A3
    {9, 11906, 16838},  // A4
    {11, 8391, 11906},  // A5
    {13, 10319, 14571}, // B5
    {19, 5580, 12780},  // envelope #9
    {20, 5940, 13680},  // envelope #10
    {27, 6236, 12472},  // envelope DL
    {28, 9184, 12983},  // envelope C5
    {34, 7086, 13039},  // envelope B6 (C6-ish long)
    {37, 5580, 10800},  // envelope Monarch
};

} // namespace

// The stored measures do not change with the orientation; the swap happens here. A4 in landscape
// gives 16838 by 11906.
QSize PrinterSettings::PageSize() const
{
    return Orientation == Landscape ? QSize(PaperHeight, PaperWidth) : QSize(PaperWidth, PaperHeight);
}

// A code that is not in the table is stored all the same, and the width and height stay as they
// were.
void PrinterSettings::SetPaperSize(int code)
{
    PaperSize = code;
    for (const PaperCode &paper : StandardPapers)
        if (paper.code == code) {
            PaperWidth = paper.width;
            PaperHeight = paper.height;
        }
}

// ---------------------------------------------------------------- data

QVariant DataSource::Value(const QString &column) const
{
    if (!HasRow())
        return {};
    QString name = column.trimmed();
    name.remove(u'[').remove(u']');
    int index = m_rows.columnIndex(name);
    // The full name is tried first, so a column whose own name has a dot is found.
    // "[Orders].[Total]" is looked up as "Orders.Total" and then as "Total".
    if (index < 0 && name.contains(u'.'))
        index = m_rows.columnIndex(name.mid(name.lastIndexOf(u'.') + 1));
    // An unknown column gives an invalid value, just as a missing row does, and raises no error.
    if (index < 0)
        return {};
    return m_rows.row(m_rows.AbsolutePosition()).value(index);
}

// ---------------------------------------------------------------- sinks

class ReportDesign::Sink
{
public:
    virtual ~Sink() = default;
    // Takes over one finished band. Bands arrive in print order.
    virtual void put(Band band) = 0;
};

// Collects a sub-report's bands, one under the other.
class ReportDesign::BandSink : public Sink
{
public:
    void put(Band band) override { bands.push_back(std::move(band)); }
    std::vector<Band> bands;
};

namespace {

// A line may be drawn upwards, so its top is the smaller of its two ends.
int itemTop(const DisplayItem &item)
{
    return item.kind == ItemKind::Line ? std::min(item.line.y1(), item.line.y2()) : item.rect.top();
}

// Uses top plus height because QRect::bottom() is one less. An item of height 270 at 0 thus ends
// at 270, and a cut at 270 does not cross it.
int itemBottom(const DisplayItem &item)
{
    return item.kind == ItemKind::Line ? std::max(item.line.y1(), item.line.y2()) : item.rect.top() + item.rect.height();
}

// Moves both shapes without asking the kind, since a Line item carries a rectangle as well as its
// ends.
void moveItem(DisplayItem &item, int dx, int dy)
{
    item.rect.translate(dx, dy);
    item.line.translate(dx, dy);
}

// Cuts a band at a height: what starts below it goes to the returned rest.
ReportDesign::Band splitBand(ReportDesign::Band &band, int at)
{
    ReportDesign::Band rest;
    rest.columns = band.columns;
    rest.columnWidth = band.columnWidth;
    rest.columnSpacing = band.columnSpacing;
    rest.rowSpacing = band.rowSpacing;
    std::vector<DisplayItem> kept;
    for (DisplayItem &item : band.items) {
        // An item that starts above the cut stays whole in the upper part even if it reaches below
        // it. The others move to the rest, shifted up so that the cut becomes their zero.
        if (itemTop(item) < at) {
            kept.push_back(std::move(item));
        } else {
            moveItem(item, 0, -at);
            rest.items.push_back(std::move(item));
        }
    }
    band.items = std::move(kept);
    // Positions below the cut are counted from it: after a cut at 500, one at 800 becomes 300. One
    // exactly at the cut has been used and goes into neither part, which is what lets the loop in
    // PageSink::put come to an end.
    for (int s : band.splits)
        if (s > at)
            rest.splits.push_back(s - at);
    for (int b : band.breaks)
        if (b > at)
            rest.breaks.push_back(b - at);
    std::erase_if(band.splits, [at](int s) { return s >= at; });
    std::erase_if(band.breaks, [at](int b) { return b >= at; });
    rest.height = std::max(0, band.height - at);
    band.height = at;
    // The page change before a band belongs to its upper part and the one after it to the rest, so
    // BeforeAfter is shared out between them.
    if (band.newPage == NewPage::After || band.newPage == NewPage::BeforeAfter)
        rest.newPage = NewPage::After;
    band.newPage = band.newPage == NewPage::Before || band.newPage == NewPage::BeforeAfter ? NewPage::Before : NewPage::None;
    return rest;
}

} // namespace

// Lays bands out on pages between the page header and footer.
class ReportDesign::PageSink : public Sink
{
public:
    explicit PageSink(ReportDesign &report) : r(report) {}

    void put(Band band) override
    {
        while (!band.breaks.empty()) {
            const int at = band.breaks.front();
            Band rest = splitBand(band, at);
            putOne(std::move(band));
            // What follows a break has to start a page, so Before is added to whatever the rest
            // already asks for.
            rest.newPage = rest.newPage == NewPage::After ? NewPage::BeforeAfter : NewPage::Before;
            band = std::move(rest);
        }
        putOne(std::move(band));
    }

    // Closes the last page. With none open it opens one first, so a run that printed nothing still
    // gives a page with its header and footer; a stopped run that already has pages gets no
    // further one.
    void finish()
    {
        if (m_page < 0 && r.m_stopped && !r.m_pages.empty())
            return;
        if (m_page < 0)
            openPage();
        closePage();
    }

private:
    void putOne(Band band)
    {
        if (r.m_stopped)
            return;
        if (band.columns > 1) {
            putColumn(std::move(band));
            return;
        }
        // A full-width band ends a row of columns that is only partly filled, and drops the space
        // owed below it, as that is due only between rows.
        finishRow();
        m_rowSpacingDue = 0;
        // A page that has no body yet already serves as the new page, so no blank one is left
        // behind.
        if ((band.newPage == NewPage::Before || band.newPage == NewPage::BeforeAfter) && m_page >= 0 && !m_bodyEmpty)
            closePage();
        // Each round places the band, cuts it, or closes the page and tries again on a fresh one.
        // A fresh page has an empty body, so the next round places or cuts, and the loop cannot go
        // on opening pages for nothing.
        for (;;) {
            // A handler called while a page closes may stop the run; no new page is opened for the
            // remainder then.
            if (r.m_stopped && m_page < 0)
                return;
            ensurePage();
            const int avail = m_bodyBottom - m_y;
            if (band.height <= avail) {
                place(band, r.LeftMargin, m_y);
                m_y += band.height;
                break;
            }
            // Takes the lowest permitted cut that still fits. With 5000 twips left and cuts at
            // 2000, 4500 and 7000, the band is cut at 4500 and the rest keeps the last one as
            // 2500.
            int best = 0;
            for (int s : band.splits)
                if (s > 0 && s <= avail)
                    best = std::max(best, s);
            if (best > 0 || m_bodyEmpty) {
                // Too tall for an empty page and no place to cut: cut at the page's end.
                const int at = best > 0 ? best : std::max(avail, 1);
                Band rest = splitBand(band, at);
                place(band, r.LeftMargin, m_y);
                closePage();
                band = std::move(rest);
                continue;
            }
            closePage();
        }
        if (band.newPage == NewPage::After || band.newPage == NewPage::BeforeAfter)
            closePage();
    }

    // Places one card of a row. All cards of a row hang from m_rowTop, and m_y moves on only when
    // finishRow ends the row.
    void putColumn(Band band)
    {
        if (m_column == 0) {
            ensurePage();
            // The space owed by the row above is taken only now that another row follows. If the
            // page changes below, the row starts at the new page's own m_y instead.
            m_y += m_rowSpacingDue;
            m_rowSpacingDue = 0;
            if (band.height > m_bodyBottom - m_y && !m_bodyEmpty) {
                closePage();
                ensurePage();
            }
            m_rowTop = m_y;
            m_rowHeight = 0;
        }
        // With columns 3000 wide and 200 apart, the third card is shifted by 2 * 3200 = 6400.
        const int shift = m_column * (band.columnWidth + band.columnSpacing);
        place(band, r.LeftMargin + shift, m_rowTop, BandRole::Card, shift);
        m_rowHeight = std::max(m_rowHeight, band.height);
        m_rowSpacing = std::max(0, band.rowSpacing);
        if (++m_column >= band.columns)
            finishRow();
    }

    // Moves m_y below the tallest card of the row. It does nothing when no row is open, so it may
    // be called at any time.
    void finishRow()
    {
        if (m_column > 0) {
            m_y = m_rowTop + m_rowHeight;
            m_column = 0;
            m_rowSpacingDue = m_rowSpacing;
        }
    }

    void ensurePage()
    {
        if (m_page < 0)
            openPage();
    }

    // Copies the band's items instead of moving them, because a repeated header is placed from the
    // same band on page after page.
    void place(const Band &band, int x, int y, BandRole role = BandRole::Body, int columnShift = 0)
    {
        Page &page = r.m_pages[size_t(m_page)];
        ++m_bands;
        for (const DisplayItem &item : band.items) {
            DisplayItem placed = item;
            moveItem(placed, x, y);
            // Items placed together share this number, which tells them apart from those of other
            // bands.
            placed.band = m_bands;
            placed.bandRole = role;
            placed.columnShift = columnShift;
            page.items.push_back(std::move(placed));
        }
        // A band with neither height nor items leaves the page counting as empty, so a later page
        // change does not produce a blank page for it.
        if (band.height > 0 || !band.items.empty())
            m_bodyEmpty = false;
    }

    void openPage()
    {
        const QSize size = r.m_printer.PageSize();
        Page page;
        page.width = size.width();
        page.height = size.height();
        // The page is added before PageStart runs, so that PageInProgress already gives it to the
        // handlers.
        r.m_pages.push_back(std::move(page));
        m_page = int(r.m_pages.size()) - 1;
        m_bodyEmpty = true;
        m_column = 0;
        m_rowSpacingDue = 0;
        // Runs before the margins and the page header are read, so a handler can still change them
        // for this page. The paper size has been taken by then.
        r.PageStart();
        m_y = r.TopMargin;
        if (std::optional<Band> header = pageSection(r.PageHeader())) {
            place(*header, r.LeftMargin, m_y, BandRole::PageHeader);
            m_y += header->height;
        }
        // Headers of the groups still open, in the order in which they were delivered.
        for (const auto &[section, band] : r.m_repeated) {
            place(band, r.LeftMargin, m_y, BandRole::RepeatedHeader);
            m_y += band.height;
        }
        // What repeats is no body of its own: a band too tall for the rest
        // of the page is still cut here rather than sent to the next.
        m_bodyEmpty = true;
        // The footer gets its design height at the foot of the page and is later placed at
        // m_bodyBottom. On a page 16838 high with a bottom margin of 1440 and a footer of 500, the
        // body ends at 14898.
        m_bodyBottom = size.height() - r.BottomMargin - (r.PageFooter().Visible ? r.PageFooter().Height : 0);
        // However large the header and footer are, at least one twip of body remains; putOne needs
        // it to get on with a band.
        m_bodyBottom = std::max(m_bodyBottom, m_y + 1);
    }

    void closePage()
    {
        if (m_page < 0)
            return;
        finishRow();
        if (std::optional<Band> footer = pageSection(r.PageFooter()))
            place(*footer, r.LeftMargin, m_bodyBottom, BandRole::PageFooter);
        // The footer is in place and the page is still the last one when the handler runs, but
        // page numbers are not filled in yet.
        r.PageEnd();
        Page &page = r.m_pages[size_t(m_page)];
        for (DisplayItem &item : page.items)
            if (item.placeholder == Placeholder::PageNumber) {
                // m_page counts from 0, printed numbers from 1.
                item.text = FormatValue(m_page + 1, item.placeholderFormat);
                item.placeholder = Placeholder::None;
            }
        const int index = m_page;
        // Cleared before the signal, which needs the index kept apart. The page it announces is
        // complete except for page counts, which fillPageCount supplies when the run ends.
        m_page = -1;
        emit r.PageAdded(index);
    }

    // Takes a page header or footer through the same steps as emitSection, but hands the band
    // straight back. Going through deliver could hold it back with a group's bands, off the page
    // it belongs to.
    std::optional<Band> pageSection(Section &section)
    {
        // Binds the row that is current as the page opens or closes, so a data field in a page
        // header shows the row that caused the page.
        r.bindFields(section);
        if (section.Format)
            section.Format();
        if (!section.Visible)
            return std::nullopt;
        if (section.BeforePrint)
            section.BeforePrint();
        return r.renderSection(section, r.EffectivePrintWidth());
    }

    ReportDesign &r;
    int m_bands = 0; // bands placed so far
    // Index of the open page in m_pages, -1 while none is open.
    int m_page = -1;
    // Where the next band goes, measured from the top of the page.
    int m_y = 0;
    int m_bodyBottom = 0;
    bool m_bodyEmpty = true;
    // The column the next card goes to; 0 means that no row is open.
    int m_column = 0;
    int m_rowTop = 0;
    int m_rowHeight = 0;
    int m_rowSpacing = 0;
    // The space owed below the last row of columns, taken only when another
    // row follows on the same page.
    int m_rowSpacingDue = 0;
};

// ---------------------------------------------------------------- design

ReportDesign::ReportDesign()
    : m_reportHeader(std::make_unique<Section>(SectionKind::ReportHeader, QStringLiteral("ReportHeader"), 0)),
      m_pageHeader(std::make_unique<Section>(SectionKind::PageHeader, QStringLiteral("PageHeader"), 0)),
      m_detail(std::make_unique<Section>(SectionKind::Detail, QStringLiteral("Detail"), 0)),
      m_pageFooter(std::make_unique<Section>(SectionKind::PageFooter, QStringLiteral("PageFooter"), 0)),
      m_reportFooter(std::make_unique<Section>(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), 0))
{
}

// Group sections are held by plain pointers and belong to the report; the other sections are freed
// by their unique_ptr.
ReportDesign::~ReportDesign()
{
    for (Group &group : m_groups) {
        delete group.header;
        delete group.footer;
    }
}

// Groups nest in the order they are added, the first being the outermost. The report keeps
// ownership of the returned sections.
std::pair<Section *, Section *> ReportDesign::AddGroup(const QString &headerName, const QString &footerName, const QString &key,
                                                       int headerHeight, int footerHeight)
{
    auto *header = new Section(SectionKind::GroupHeader, headerName, headerHeight);
    auto *footer = new Section(SectionKind::GroupFooter, footerName, footerHeight);
    header->GroupKey = key;
    m_groups.push_back({header, footer});
    return {header, footer};
}

std::vector<Section *> ReportDesign::AllSections() const
{
    std::vector<Section *> all{m_reportHeader.get(), m_pageHeader.get()};
    for (const Group &group : m_groups)
        all.push_back(group.header);
    all.push_back(m_detail.get());
    // Footers go in reverse, since the innermost group closes first.
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        all.push_back(it->footer);
    all.push_back(m_pageFooter.get());
    all.push_back(m_reportFooter.get());
    return all;
}

// Ignores case and gives the first match in the order of AllSections.
Section *ReportDesign::FindSection(const QString &name) const
{
    for (Section *section : AllSections())
        if (section->Name().compare(name, Qt::CaseInsensitive) == 0)
            return section;
    return nullptr;
}

Section &ReportDesign::Sections(const QString &name) const
{
    if (Section *section = FindSection(name))
        return *section;
    throw ado::Error(ado::ErrorNumber::ItemNotFound, QStringLiteral("Section '%1' not found.").arg(name));
}

int ReportDesign::EffectivePrintWidth() const
{
    if (PrintWidth > 0)
        return PrintWidth;
    // Letter paper with margins of 1440 on both sides gives 12240 - 2880 = 9360. Margins that
    // leave too little still give 1440.
    return std::max(1440, m_printer.PageSize().width() - LeftMargin - RightMargin);
}

// ---------------------------------------------------------------- run

namespace {
// Leaves the run's state clean however the run ends.
struct RunGuard
{
    // Called from a destructor, also while an exception passes through, so it must be set and must
    // not throw.
    std::function<void()> done;
    ~RunGuard() { done(); }
};
} // namespace

namespace {

struct SharedConnections
{
    // Reports inside Run at the moment. Sub-reports are not counted, as they run within one that
    // is.
    int runs = 0;
    std::map<QString, ado::ConnectionPtr> open;
};

SharedConnections &sharedConnections()
{
    static SharedConnections shared;
    return shared;
}

// Counts a top-level run; the shared connections close when the last ends.
struct SharedRun
{
    SharedRun() { ++sharedConnections().runs; }
    ~SharedRun()
    {
        if (--sharedConnections().runs == 0)
            sharedConnections().open.clear();
    }
};

} // namespace

// During a run, reports with the same connection string share one connection, so a sub-report
// printed for every row does not open the database anew each time. Outside a run the caller gets a
// connection of its own.
ado::ConnectionPtr ReportDesign::OpenReadOnly(const QString &connectionString)
{
    ado::OpenOptions options;
    options.readOnly = true;
    SharedConnections &shared = sharedConnections();
    if (shared.runs == 0)
        return ado::Connection::OpenConnectionString(connectionString, options);
    // Creates an empty entry when the string is new. Should opening it then throw, the entry stays
    // empty and the next call tries again.
    ado::ConnectionPtr &connection = shared.open[connectionString];
    if (!connection || !connection->IsOpen())
        connection = ado::Connection::OpenConnectionString(connectionString, options);
    return connection;
}

void ReportDesign::resetRun()
{
    m_pages.clear();
    m_deferred.clear();
    m_repeated.clear();
    m_sums.clear();
    m_stopped = false;
    m_sinceYield = 0;
    m_data.m_rows = ado::Recordset();
    // Rows given to the report count only if they are given after this point, that is from
    // ReportStart or DataInitialize, which both come before openData.
    m_data.m_given = false;
}

// Rows handed to the report are only rewound. Otherwise the source is opened, and a blank source
// leaves the report without data.
void ReportDesign::openData()
{
    if (m_data.m_given) {
        if (!m_data.m_rows.isEmpty())
            m_data.m_rows.MoveFirst();
        return;
    }
    if (m_data.Source.trimmed().isEmpty())
        return;
    m_connection = OpenReadOnly(m_data.ConnectionString);
    m_data.m_rows = m_connection->Open(m_data.Source);
    if (!m_data.m_rows.isEmpty())
        m_data.m_rows.MoveFirst();
}

void ReportDesign::Run(bool yielding)
{
    // Handlers and the events processed in yieldNow can call back into the report, and a second
    // run would wipe the pages being built.
    if (m_running)
        throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The report is already running."));
    resetRun();
    // Declared before the guard and so destroyed after it: the report lets go of its own
    // connection first, then the shared ones are closed.
    SharedRun shared;
    m_running = true;
    m_yielding = yielding;
    RunGuard guard{[this] {
        m_running = false;
        m_deferred.clear();
        m_repeated.clear();
        m_connection.reset();
    }};
    m_width = EffectivePrintWidth();
    ReportStart();
    // Worked out again because ReportStart may have changed the paper, the margins or PrintWidth.
    m_width = EffectivePrintWidth();
    DataInitialize();
    openData();
    if (m_data.HasSource() && m_data.m_rows.isEmpty()) {
        bool cancel = false;
        NoData(cancel);
        // A cancelled run ends without pages and without ReportEnd or Terminate, but RunFinished
        // is still emitted.
        if (cancel) {
            m_pages.clear();
            emit RunFinished();
            return;
        }
    }
    PageSink sink(*this);
    generate(sink);
    // Must come before fillPageCount, as closing the last page may be what completes the number of
    // pages.
    sink.finish();
    fillPageCount();
    ReportEnd();
    Terminate();
    emit RunFinished();
}

// Only raises a flag. generate looks at it before each row and emitSection before each section;
// Run then still closes the page in progress and calls its end handlers.
void ReportDesign::Stop()
{
    m_stopped = true;
}

// Runs the report inside a parent's section. No PageSink takes part, so there are no page headers,
// footers or page events; the bands come back measured from their own top left, for renderControl
// to stack. The width comes from the control, not from this report's paper.
std::vector<ReportDesign::Band> ReportDesign::RunAsSubReport(int width)
{
    resetRun();
    // Put back by the guard, rather than simply cleared, so that a report already marked as
    // running stays so.
    const bool wasRunning = m_running;
    m_running = true;
    RunGuard guard{[this, wasRunning] {
        m_running = wasRunning;
        m_deferred.clear();
        m_repeated.clear();
        m_connection.reset();
    }};
    m_width = width;
    ReportStart();
    DataInitialize();
    openData();
    if (m_data.HasSource() && m_data.m_rows.isEmpty()) {
        bool cancel = false;
        NoData(cancel);
        if (cancel)
            return {};
    }
    BandSink sink;
    generate(sink);
    ReportEnd();
    Terminate();
    // The bands are a member of a local object, which a plain return would copy.
    return std::move(sink.bands);
}

void ReportDesign::fillPageCount()
{
    const int count = int(m_pages.size());
    for (Page &page : m_pages)
        for (DisplayItem &item : page.items)
            if (item.placeholder == Placeholder::PageCount) {
                item.text = FormatValue(count, item.placeholderFormat);
                item.placeholder = Placeholder::None;
            }
}

// Lets the event loop run after every sixteenth section, which gives the user interface a chance
// to repaint or to call Stop.
void ReportDesign::yieldNow()
{
    if (m_yielding && ++m_sinceYield >= 16) {
        m_sinceYield = 0;
        QCoreApplication::processEvents();
    }
}

// The pointer holds only until the next page is added, since the vector may then move its pages.
Page *ReportDesign::PageInProgress()
{
    return m_running && !m_pages.empty() ? &m_pages.back() : nullptr;
}

// Reads a group key in one of three forms: a column, "=Column", or "=Function(Column, numbers)".
// For a row whose City is "Berlin", "=Left(City, 3)" gives "Ber". Function names ignore case.
QVariant ReportDesign::evaluate(const QString &expression) const
{
    static const QRegularExpression call(QStringLiteral("^=\\s*(\\w+)\\s*\\((.*)\\)\\s*$"));
    const QString text = expression.trimmed();
    if (!text.startsWith(u'='))
        return m_data.Value(text);
    const QRegularExpressionMatch match = call.match(text);
    if (!match.hasMatch())
        return m_data.Value(text.mid(1));
    const QString function = match.captured(1).toLower();
    // Arguments are split at every comma, so the first has to be a plain column name; calls do not
    // nest.
    const QStringList args = match.captured(2).split(u',');
    const QVariant value = m_data.Value(args.value(0).trimmed());
    // A null stays null whatever the function, and forms a group key of its own.
    if (!value.isValid() || value.isNull())
        return {};
    const QString s = value.toString();
    const int n = args.value(1).trimmed().toInt();
    if (function == QLatin1String("left"))
        return s.left(n);
    if (function == QLatin1String("right"))
        return s.right(n);
    // Positions count from 1 in the key and from 0 in QString: "=Mid(City, 2, 3)" on "Berlin"
    // becomes mid(1, 3) and gives "erl".
    if (function == QLatin1String("mid"))
        return args.size() > 2 ? s.mid(n - 1, args.value(2).trimmed().toInt()) : s.mid(n - 1);
    if (function == QLatin1String("ucase"))
        return s.toUpper();
    if (function == QLatin1String("lcase"))
        return s.toLower();
    if (function == QLatin1String("trim"))
        return s.trimmed();
    throw ado::Error(ado::ErrorNumber::CommandError, QStringLiteral("Unknown function in group key: %1").arg(expression));
}

QVariant ReportDesign::groupKeyOf(const Section &header) const
{
    // A group without a key gets the same constant for every row, so it never breaks by itself and
    // closes only with an outer group or at the end.
    if (header.GroupKey.trimmed().isEmpty())
        return QStringLiteral("\x01keyless");
    const QVariant key = evaluate(header.GroupKey);
    // Compared as texts, so that 1 and 1.0 or a date and its text are one key.
    return key.isValid() && !key.isNull() ? QVariant(key.toString()) : QVariant();
}

// Produces the bands of a whole run, from report header to report footer. Groups open from the
// outermost inwards and close the other way round, in each of the three cases: no data source, a
// source without rows, and rows to walk.
void ReportDesign::generate(Sink &sink)
{
    emitSection(*m_reportHeader, m_width, sink);
    const size_t groups = m_groups.size();
    if (!m_data.HasSource()) {
        for (size_t i = 0; i < groups; ++i)
            openGroup(i, sink);
        // Without a source the detail prints once; bound fields find no row and get an invalid
        // value.
        countSummaries();
        emitSection(*m_detail, m_width, sink);
        for (size_t i = groups; i-- > 0;)
            closeGroup(i, sink);
    } else if (m_data.m_rows.isEmpty() && PrintGroupsWithoutRows) {
        // Headers and footers print around no detail, and their sums show 0.
        for (size_t i = 0; i < groups; ++i)
            openGroup(i, sink);
        for (size_t i = groups; i-- > 0;)
            closeGroup(i, sink);
    } else if (!m_data.m_rows.isEmpty()) {
        ado::Recordset &rows = m_data.m_rows;
        const int count = rows.RecordCount();
        std::vector<QVariant> keys(groups);
        for (int r = 0; r < count && !m_stopped; ++r) {
            rows.Move(r);
            std::vector<QVariant> next(groups);
            for (size_t i = 0; i < groups; ++i)
                next[i] = groupKeyOf(*m_groups[i].header);
            // The outermost group to open anew. The first row opens all of them, so it starts at
            // 0; for later rows, groups means that no key changed.
            size_t level = 0;
            if (r > 0) {
                level = groups;
                for (size_t i = 0; i < groups; ++i)
                    if (next[i] != keys[i] || (next[i].isNull() != keys[i].isNull())) {
                        // A change in one group also restarts those inside it, even if their keys
                        // are equal. Going from (North, Ulm) to (South, Ulm) gives level 0, so
                        // both groups close and open again.
                        level = i;
                        break;
                    }
                if (level < groups) {
                    // Footers belong to the group that ends, so the cursor goes back to its last
                    // row while they bind their fields and returns afterwards.
                    rows.Move(r - 1);
                    for (size_t i = groups; i-- > level;)
                        closeGroup(i, sink);
                    rows.Move(r);
                }
            }
            for (size_t i = level; i < groups; ++i)
                openGroup(i, sink);
            // After the headers, which reset the group sums, and before the detail, so that a
            // running sum printed there includes its own row.
            countSummaries();
            emitSection(*m_detail, m_width, sink);
            keys = std::move(next);
        }
        // A stopped run prints no closing footers. Otherwise they are bound to the last row.
        if (!m_stopped) {
            rows.MoveLast();
            for (size_t i = groups; i-- > 0;)
                closeGroup(i, sink);
        }
    }
    if (!m_stopped)
        emitSection(*m_reportFooter, m_width, sink);
}

void ReportDesign::openGroup(size_t index, Sink &sink)
{
    Section &header = *m_groups[index].header;
    // Done before the header prints, so a group sum in a header that prints at once is still 0. To
    // show the full sum, the header needs FormatGroupFirst, which renders it in closeGroup.
    resetGroupSums(header);
    if (!header.FormatGroupFirst) {
        emitSection(header, m_width, sink);
        return;
    }
    // The header is bound and formatted now, on the group's first row, but rendered only when the
    // group closes; what the group's sections do in between can still change it.
    bindFields(header);
    if (header.Format)
        header.Format();
    // From here on deliver collects the bands of the group in this entry.
    m_deferred.push_back({&header, {}});
}

// Ends a group: prints a header that was held back, then the bands collected under it, then the
// footer.
void ReportDesign::closeGroup(size_t index, Sink &sink)
{
    Section &header = *m_groups[index].header;
    forgetRepeated(header);
    if (header.FormatGroupFirst && !m_deferred.empty() && m_deferred.back().first == &header) {
        std::vector<Band> bands = std::move(m_deferred.back().second);
        // Removed before anything is delivered, so that the header and bands go on to the next
        // outer group held back, or to the sink, and not into this entry again.
        m_deferred.pop_back();
        if (header.Visible) {
            if (header.BeforePrint)
                header.BeforePrint();
            deliverHeader(header, renderSection(header, m_width), sink);
        }
        for (Band &band : bands)
            deliver(std::move(band), sink);
        // deliverHeader may just have registered the header so that it repeats over the bands
        // above. It must be gone before the footer, which could open a page of its own.
        forgetRepeated(header);
    }
    emitSection(*m_groups[index].footer, m_width, sink);
}

// The innermost group held back takes the band; only when there is none does it reach the sink.
void ReportDesign::deliver(Band band, Sink &sink)
{
    if (!m_deferred.empty())
        m_deferred.back().second.push_back(std::move(band));
    else
        sink.put(std::move(band));
}

void ReportDesign::deliverHeader(const Section &header, Band band, Sink &sink)
{
    // Only a header that goes to the page at once repeats; one held back
    // inside a group formatted first is not yet placed.
    const bool repeats = header.RepeatOnEveryPage && m_deferred.empty();
    Band again = repeats ? band : Band();
    // Delivered before it is registered below; the other way round, a page opened for this very
    // header would show it twice.
    deliver(std::move(band), sink);
    if (!repeats)
        return;
    // The copy is placed while a page is being opened, so it must not ask for another page itself.
    again.newPage = NewPage::None;
    again.breaks.clear();
    m_repeated.emplace_back(&header, std::move(again));
}

void ReportDesign::forgetRepeated(const Section &header)
{
    std::erase_if(m_repeated, [&header](const auto &repeated) { return repeated.first == &header; });
}

// Takes a section through its fixed steps: bind the fields, call Format, then, if it is still
// visible, call BeforePrint, render and deliver. Format can therefore override bound values or
// hide the section.
void ReportDesign::emitSection(Section &section, int width, Sink &sink)
{
    if (m_stopped)
        return;
    bindFields(section);
    if (section.Format)
        section.Format();
    if (section.Visible) {
        if (section.BeforePrint)
            section.BeforePrint();
        int sectionWidth = width;
        const bool columns = section.Kind() == SectionKind::Detail && section.ColumnCount > 1;
        const int spacing = std::max(0, section.ColumnSpacing);
        // A width of 9360 in 3 columns 180 apart gives (9360 - 360) / 3 = 3000 for each.
        if (columns)
            sectionWidth = std::max(1, (width - (section.ColumnCount - 1) * spacing) / section.ColumnCount);
        Band band = renderSection(section, sectionWidth);
        if (columns) {
            band.columns = section.ColumnCount;
            band.columnWidth = sectionWidth;
            band.columnSpacing = spacing;
            band.rowSpacing = section.RowSpacing;
        }
        if (section.Kind() == SectionKind::GroupHeader)
            deliverHeader(section, std::move(band), sink);
        else
            deliver(std::move(band), sink);
    }
    yieldNow();
}

// Loads the current row into the section's bound controls. Summaries are left out, because their
// DataField names the column to add up and renderControl sets their value.
void ReportDesign::bindFields(Section &section)
{
    for (int i = 0; i < section.ControlCount(); ++i) {
        Control &control = section.Controls(i);
        if (control.DataField.isEmpty() || control.SummaryType != Summary::None)
            continue;
        const QVariant value = m_data.Value(control.DataField);
        if (control.Kind() == ControlKind::Image)
            control.SetPictureBytes(value.toByteArray());
        else
            control.SetValue(value);
    }
}

namespace {

bool isSum(Summary summary)
{
    return summary == Summary::GroupSum || summary == Summary::RunningSum || summary == Summary::GrandSum;
}

// Adds one value to a total and picks the type of the result. Currency on either side keeps the
// sum in Currency, whole numbers stay 64-bit, and anything else is added as double: 2 + 3 is the
// whole number 5, and adding 0.5 gives the double 5.5. A null leaves the total alone, or starts it
// at 0.
QVariant added(const QVariant &total, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return total.isValid() ? total : QVariant(qint64(0));
    const QMetaType currency = QMetaType::fromType<Currency>();
    const QVariant base = total.isValid() ? total : QVariant(qint64(0));
    if (value.metaType() == currency || base.metaType() == currency) {
        auto asCurrency = [&](const QVariant &v) {
            return v.metaType() == currency ? v.value<Currency>() : Currency::fromDouble(v.toDouble());
        };
        return QVariant::fromValue(asCurrency(base) + asCurrency(value));
    }
    const int id = value.metaType().id();
    if ((id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Bool) && base.metaType().id() == QMetaType::LongLong)
        return QVariant(base.toLongLong() + value.toLongLong());
    return QVariant(base.toDouble() + value.toDouble());
}

} // namespace

// Adds the current row to every sum in every section, so it must run exactly once for a row.
// Running and grand sums build up alike and are not reset within a run; a grand sum is complete
// only after the last row.
void ReportDesign::countSummaries()
{
    for (Section *section : AllSections())
        for (int i = 0; i < section->ControlCount(); ++i) {
            Control &control = section->Controls(i);
            if (isSum(control.SummaryType) && !control.DataField.isEmpty())
                m_sums[&control] = added(m_sums[&control], m_data.Value(control.DataField));
        }
}

// Clears the sums that belong to the group starting here: those that name its header in
// SummaryGroup, and those that name no group but stand in its own header or footer. The rest keep
// counting.
void ReportDesign::resetGroupSums(const Section &header)
{
    const Section *footer = nullptr;
    for (const Group &group : m_groups)
        if (group.header == &header)
            footer = group.footer;
    for (Section *section : AllSections())
        for (int i = 0; i < section->ControlCount(); ++i) {
            Control &control = section->Controls(i);
            if (control.SummaryType != Summary::GroupSum)
                continue;
            const bool named = control.SummaryGroup.compare(header.Name(), Qt::CaseInsensitive) == 0;
            const bool own = control.SummaryGroup.isEmpty() && (section == &header || section == footer);
            if (named || own)
                m_sums[&control] = QVariant();
        }
}

namespace {

QString lineBreaks(QString text)
{
    // Pairs go first; replacing a single \r before them would make two line breaks of each.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

int alignmentOf(const Control &control)
{
    int flags = int(control.Alignment & Qt::AlignHorizontal_Mask);
    switch (control.VerticalAlign) {
    case VerticalAlignment::Top:
        flags |= Qt::AlignTop;
        break;
    case VerticalAlignment::Middle:
        flags |= Qt::AlignVCenter;
        break;
    case VerticalAlignment::Bottom:
        flags |= Qt::AlignBottom;
        break;
    }
    return flags;
}

// Builds the item the other kinds start from as well; they change its kind and add their own data.
// dy is how far growing controls above have pushed this one down.
DisplayItem textItem(const Control &control, int dy, const QString &text)
{
    DisplayItem item;
    item.kind = ItemKind::Text;
    item.name = control.Name();
    item.rect = QRect(control.Left, control.Top + dy, control.Width, control.Height);
    item.text = text;
    item.font = control.Font;
    item.color = control.ForeColor;
    item.backColor = control.BackColor;
    item.alignment = alignmentOf(control);
    item.angle = control.Angle;
    item.wordWrap = control.WordWrap;
    return item;
}

int textHeight(const Control &control, const QString &text)
{
    if (text.isEmpty())
        return 0;
    QFontMetricsF metrics(twipFont(control.Font));
    const int flags = Qt::AlignLeft | Qt::AlignTop | (control.WordWrap ? Qt::TextWordWrap : 0);
    // Measured in a box tall enough to set no limit, and rounded up so that the last line is not
    // clipped.
    return int(std::ceil(metrics.boundingRect(QRectF(0, 0, control.Width, 1e7), flags, text).height()));
}

} // namespace

// Adds a control's items to the band and returns the height the control needs, which renderSection
// compares with its design height to move what lies below.
int ReportDesign::renderControl(Control &control, int dy, Band &band)
{
    int needed = control.Height;
    switch (control.Kind()) {
    case ControlKind::Label:
        band.items.push_back(textItem(control, dy, lineBreaks(control.Caption)));
        band.items.back().caption = true;
        break;
    case ControlKind::Field: {
        // The sum is put in only now, as the section prints, and replaces any text a Format
        // handler gave the field. The count test keeps operator[] from adding an entry for a
        // control that was never summed.
        if (isSum(control.SummaryType))
            control.SetValue(m_sums.count(&control) && m_sums[&control].isValid() ? m_sums[&control] : QVariant(qint64(0)));
        DisplayItem item = textItem(control, dy, lineBreaks(control.Text));
        item.value = control.ShownValue();
        item.valueFormat = control.ShownFormat();
        // The page is settled only when a PageSink places the band, so the item leaves here
        // without text or value, and closePage or fillPageCount fills it in.
        if (control.SummaryType == Summary::PageNumber || control.SummaryType == Summary::PageCount) {
            item.placeholder = control.SummaryType == Summary::PageNumber ? Placeholder::PageNumber : Placeholder::PageCount;
            item.placeholderFormat = control.OutputFormat;
            item.text.clear();
            item.value.clear();
        } else if (control.CanGrow) {
            needed = std::max(needed, textHeight(control, item.text));
            item.rect.setHeight(needed);
        }
        band.items.push_back(std::move(item));
        break;
    }
    case ControlKind::CheckBox: {
        DisplayItem item = textItem(control, dy, lineBreaks(control.Caption));
        item.kind = ItemKind::CheckBox;
        item.checked = IsTicked(control.Value);
        item.value = control.ShownCaptionValue();
        item.valueFormat = control.ShownCaptionFormat();
        band.items.push_back(std::move(item));
        break;
    }
    case ControlKind::Line: {
        DisplayItem item;
        item.kind = ItemKind::Line;
        item.name = control.Name();
        item.line = QLine(control.X1, control.Y1 + dy, control.X2, control.Y2 + dy);
        item.rect = QRect(item.line.p1(), item.line.p2()).normalized();
        item.lineWidth = control.LineWeight;
        item.lineColor = control.LineColor;
        band.items.push_back(std::move(item));
        needed = std::max(control.Y1, control.Y2) - control.Top;
        break;
    }
    case ControlKind::Box: {
        DisplayItem item = textItem(control, dy, {});
        item.kind = ItemKind::Box;
        item.lineWidth = control.LineWeight;
        item.lineColor = control.LineColor;
        band.items.push_back(std::move(item));
        break;
    }
    case ControlKind::Image: {
        DisplayItem item = textItem(control, dy, {});
        item.kind = ItemKind::Image;
        // Kept no finer than 300 dots an inch of its box, so that photographs
        // on every page of a long run do not fill the memory; a picture that
        // is fine enough keeps its file bytes and is read when drawn.
        const QSize finest(std::max(1, control.Width * 300 / 1440), std::max(1, control.Height * 300 / 1440));
        const QImage &picture = control.Picture;
        // A box of 2880 by 1440 twips keeps at most 600 by 300 dots, so a picture of 3000 by 2000
        // is reduced to 450 by 300, its proportions kept.
        if (picture.width() > finest.width() || picture.height() > finest.height())
            item.image = picture.scaled(finest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        else if (const QByteArray source = control.PictureSource(); !source.isEmpty())
            item.imageData = source;
        else
            item.image = picture;
        // Taken from the picture when only its bytes are kept, so the size is known without
        // reading them.
        item.imageSize = item.image.isNull() ? picture.size() : item.image.size();
        band.items.push_back(std::move(item));
        break;
    }
    case ControlKind::RichText: {
        if (control.RichTextPainter) {
            DisplayItem item = textItem(control, dy, lineBreaks(control.Text));
            item.kind = ItemKind::Picture;
            // Called whenever the page is painted, long after this section is done, so whatever
            // the function refers to must live as long as the pages do.
            item.draw = control.RichTextPainter;
            band.items.push_back(std::move(item));
            break;
        }
        // Laid out at screen resolution and drawn scaled to twips.
        constexpr double TwipsPerPixel = 15.0;
        QTextDocument document;
        document.setHtml(control.RichTextHtml);
        document.setTextWidth(control.Width / TwipsPerPixel);
        auto picture = std::make_shared<QPicture>();
        {
            // The inner block ends the painter, and with it the recording, before the picture is
            // passed on.
            QPainter painter(picture.get());
            painter.scale(TwipsPerPixel, TwipsPerPixel);
            document.drawContents(&painter);
        }
        DisplayItem item = textItem(control, dy, document.toPlainText());
        item.kind = ItemKind::Picture;
        item.picture = std::move(picture);
        if (control.CanGrow)
            needed = std::max(needed, int(std::ceil(document.size().height() * TwipsPerPixel)));
        item.rect.setHeight(needed);
        band.items.push_back(std::move(item));
        break;
    }
    case ControlKind::Chart: {
        auto picture = std::make_shared<QPicture>();
        if (control.ChartPainter) {
            QPainter painter(picture.get());
            // Recorded once, here, so later painting does not depend on the chart's data. Without
            // a painter the picture stays empty, and the item still carries the title as its text.
            control.ChartPainter(painter, QRectF(0, 0, control.Width, control.Height));
        }
        DisplayItem item = textItem(control, dy, control.ChartTitle);
        item.kind = ItemKind::Picture;
        item.picture = std::move(picture);
        band.items.push_back(std::move(item));
        break;
    }
    case ControlKind::SubReport: {
        if (!control.SubReport())
            break;
        // The whole sub-report runs here, each time the parent's section is rendered, so the
        // parent's Format and BeforePrint handlers have already had their chance to set it up.
        std::vector<Band> child = control.SubReport()->RunAsSubReport(control.Width);
        int y = control.Top + dy;
        for (Band &part : child) {
            for (DisplayItem &item : part.items) {
                moveItem(item, control.Left, y);
                band.items.push_back(std::move(item));
            }
            for (int s : part.splits)
                band.splits.push_back(y + s);
            for (int b : part.breaks)
                band.breaks.push_back(y + b);
            y += part.height;
            // A page may be cut after each band of the sub-report: three bands of 300 starting at
            // 1000 allow cuts at 1300, 1600 and 1900.
            band.splits.push_back(y);
        }
        needed = y - (control.Top + dy);
        break;
    }
    case ControlKind::PageBreak:
        // Only marks the place; PageSink::put cuts the band there.
        band.breaks.push_back(control.Top + dy);
        needed = 0;
        break;
    }
    return needed;
}

ReportDesign::Band ReportDesign::renderSection(Section &section, int width)
{
    Band band;
    band.newPage = section.NewPageMode;
    std::vector<Control *> controls;
    for (int i = 0; i < section.ControlCount(); ++i)
        if (section.Controls(i).Visible)
            controls.push_back(&section.Controls(i));
    // Upper controls go first because their growth decides where the lower ones land. The sort is
    // stable, so controls with the same top keep their design order.
    std::stable_sort(controls.begin(), controls.end(), [](const Control *a, const Control *b) { return a->Top < b->Top; });
    // A control that grows pushes down the controls that start below its
    // design bottom, by as much as it grew.
    std::vector<std::pair<int, int>> growth; // design bottom, total shift below it
    int extra = 0;
    for (Control *control : controls) {
        int shift = 0;
        for (const auto &[bottom, delta] : growth)
            if (bottom <= control->Top)
                shift = std::max(shift, delta);
        const int needed = renderControl(*control, shift, band);
        const int grown = section.CanGrow ? std::max(0, needed - control->Height) : 0;
        if (grown > 0)
            growth.emplace_back(control->Top + control->Height, shift + grown);
        extra = std::max(extra, shift + grown);
    }
    // The section grows by the largest total shift, so space left under its lowest control is
    // kept.
    band.height = std::max(0, section.Height + extra);
    (void)width;
    // A cut may fall only where it crosses no item.
    std::vector<int> splits;
    for (int s : band.splits) {
        // A cut at the very top or bottom would leave one part empty.
        if (s <= 0 || s >= band.height)
            continue;
        const bool crosses = std::any_of(band.items.begin(), band.items.end(), [s](const DisplayItem &item) {
            // Both comparisons are strict, so a cut may touch the edge of an item.
            return itemTop(item) < s && itemBottom(item) > s;
        });
        if (!crosses)
            splits.push_back(s);
    }
    std::sort(splits.begin(), splits.end());
    splits.erase(std::unique(splits.begin(), splits.end()), splits.end());
    band.splits = std::move(splits);
    return band;
}

} // namespace reportengine
