/*
 * Fills a list with the catalogue's reports and, for the one chosen, shows the filter and sort
 * pickers its parameters call for, then turns the picks into SQL text and hands a report object to
 * the preview. Load opens the connection and reads the rows; each move in the list goes through
 * rowChanged to showReport, which rebuilds the pickers. PreviewReport collects the picks with
 * CurrentTexts, settles which design to print and passes the result to launch. The shown row, its
 * parameters and the room-layout flag are shared state, and the methods that query need the
 * connection that lives from Load to Unload.
 */
#include "frmReports.h"

#include "reportslib/Report.h"
#include "reportslib/ReportFilter.h"
#include "reportslib/ReportPreview.h"
#include "ReportLaunch.h"
#include "controls/Fields.h"
#include "core/CDBConnection.h"
#include "WaitCursor.h"
#include "msgbox.h"
#include "appinfo.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "printing/frmConfigureNames2.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <array>
#include <QStyle>
#include <QVBoxLayout>

using namespace ReportCatalogue;

namespace {

// These names are compared with the text of the shown row, so they must match the catalogue's
// wording exactly; a row worded differently would lose its special handling and be asked for under
// its own text.
const QString TableByGuest = QStringLiteral("Table Assignments By Guest");
const QString TableByTable = QStringLiteral("Table Assignments By Table");
const QString PieCharts = QStringLiteral("Pie Charts");
const QString ActualWorksheets = QStringLiteral("Actual Worksheets");

// Whether the library has the designs a catalogue entry prints: entries
// that print under other report names are asked by those.
bool printable(const QString &entry)
{
    if (entry == PieCharts)
        return Report::HasDesign(QStringLiteral("PieChart"));
    // Both designs are required because PreviewReport picks one or the other, or both, from the
    // expense categories, and that is known only when the report is run.
    if (entry == ActualWorksheets)
        return Report::HasDesign(QStringLiteral("Budget Worksheets")) && Report::HasDesign(QStringLiteral("Event Pros - Estimates"));
    return Report::HasDesign(entry);
}

frmReports::Factory &factory()
{
    // Built on first call, so a factory can be set before any page exists; it is shared by all
    // pages, and while it is empty launch asks the report library instead.
    static frmReports::Factory made;
    return made;
}

QRect twips(int left, int top, int width, int height)
{
    // At 96 dots per inch a pixel is 15 twips, so the header's 8325 by 420 becomes 555 by 28
    // pixels. The division is on integers and drops any remainder.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The sorts of the seating reports in room-layout mode, by picker.
const std::array<QStringList, 2> &roomSorts()
{
    // The first list goes to the first sort picker and the second to the second. CurrentTexts
    // tells the two table sorts apart by position, index 0 being the table name, so their order
    // here must not change alone.
    static const std::array<QStringList, 2> sorts{QStringList{QStringLiteral("Room Name")},
                                                  QStringList{QStringLiteral("Table Name"), QStringLiteral("Table Number")}};
    return sorts;
}

} // namespace

// Builds and wires the widgets only. Nothing here reads the database, as the connection is not
// made until Load.
frmReports::frmReports(PageHost &host, QWidget *parent) : Page(QStringLiteral("frmReports"), parent), m_host(host)
{
    lblHeader = new QLabel(QStringLiteral("Reports"), this);
    lblHeader->setGeometry(twips(60, 60, 8325, 420));
    // The layout set at the end of the constructor takes over the geometry, so the drawn height of
    // 28 pixels is kept as a minimum.
    lblHeader->setMinimumHeight(lblHeader->height());
    QFont header = lblHeader->font();
    header.setPointSizeF(13.5);
    header.setBold(true);
    lblHeader->setFont(header);
    lblHeader->setAutoFillBackground(true);
    QPalette palette = lblHeader->palette();
    // The colours are read from the active group but set for every group, so the header looks the
    // same when the window loses focus.
    palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::HighlightedText));
    lblHeader->setPalette(palette);

    vsfReports = new QListWidget(this);
    vsfReports->setAccessibleName(lblHeader->text());
    vsfReports->setMinimumWidth(twips(0, 0, 2820, 0).width());

    // The filter pickers: a caption and its list or date field per row; the
    // rows keep their height while a report shows fewer pickers, so that
    // the frames below stay in place.
    fraReports[0] = new QGroupBox(this);
    auto *pickers = new QGridLayout(fraReports[0]);
    pickers->setColumnStretch(1, 1);
    for (int i = 0; i < 5; ++i) {
        lblReport[i] = new QLabel(fraReports[0]);
        cboParam[i] = new QComboBox(fraReports[0]);
        lblReport[i]->setBuddy(cboParam[i]);
        cboParam[i]->hide();
        dtmParam[i] = new controls::DateField(fraReports[0]);
        dtmParam[i]->hide();
        pickers->addWidget(lblReport[i], i, 0);
        pickers->addWidget(cboParam[i], i, 1);
        // The date field shares the grid cell of the list beside it; both start hidden and
        // showReport shows one of them at most.
        pickers->addWidget(dtmParam[i], i, 1);
        pickers->setRowMinimumHeight(i, std::max(cboParam[i]->sizeHint().height(), dtmParam[i]->sizeHint().height()));
        // The whole entry shows in the tip where the list is narrower.
        connect(cboParam[i], &QComboBox::currentTextChanged, cboParam[i], &QComboBox::setToolTip);
    }
    // The name-format buttons stand where the third to fifth pickers would.
    szrConfig = new QWidget(fraReports[0]);
    szrConfig->hide();
    // The doubled ampersand shows as a single one; one alone would be taken as the mark of a
    // shortcut key.
    cmdConfig[0] = new QPushButton(QStringLiteral("Guest(s) Name && Address"), szrConfig);
    cmdConfig[1] = new QPushButton(QStringLiteral("Casual Name(s)"), szrConfig);
    auto *config = new QHBoxLayout(szrConfig);
    config->setContentsMargins(0, 0, 0, 0);
    config->addStretch();
    config->addWidget(cmdConfig[0]);
    config->addWidget(cmdConfig[1]);
    config->addStretch();
    // Spans three rows from row 2 and both columns, which leaves the first two pickers free for
    // the reports that show these buttons.
    pickers->addWidget(szrConfig, 2, 0, 3, 2);
    // The name formats of the sub-event chosen in the first list.
    for (int i = 0; i < 2; ++i)
        connect(cmdConfig[i], &QPushButton::clicked, this,
                [this, i] { frmConfigureNames2::EditPartyNames(cboParam[0]->currentData().toInt(), i + 1, this); });

    fraReports[1] = new QGroupBox(this);
    auto *sortRow = new QHBoxLayout(fraReports[1]);
    for (int k = 0; k < 3; ++k) {
        cboSort[k] = new QComboBox(fraReports[1]);
        cboSort[k]->setEnabled(false);
        cboSort[k]->setAccessibleName(QStringList{QStringLiteral("First sort order"), QStringLiteral("Second sort order"),
                                                  QStringLiteral("Third sort order")}[k]);
        sortRow->addWidget(cboSort[k], 1);
    }

    fraReports[2] = new QGroupBox(this);
    lblReportDescription = new QLabel(fraReports[2]);
    lblReportDescription->setWordWrap(true);
    lblReportDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *about = new QVBoxLayout(fraReports[2]);
    about->addWidget(lblReportDescription, 1);

    // The list takes the room the choices leave beside it; the choices are
    // as wide as their fields and entries need, the description below them
    // takes the height that is left.
    auto *choices = new QVBoxLayout;
    choices->addWidget(fraReports[0]);
    choices->addWidget(fraReports[1]);
    choices->addWidget(fraReports[2], 1);
    auto *body = new QHBoxLayout;
    body->addWidget(vsfReports, 1);
    body->addLayout(choices);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(twips(60, 0, 0, 0).left(), twips(0, 60, 0, 0).top(), twips(60, 0, 0, 0).left(),
                               twips(0, 60, 0, 0).top());
    layout->addWidget(lblHeader);
    layout->addLayout(body, 1);

    connect(vsfReports, &QListWidget::currentRowChanged, this, &frmReports::rowChanged);
    // The signal comes only from a choice made by the user, not from filling or clearing a list,
    // so resetPickers cannot wipe what is remembered. The caption is the key, which lets a choice
    // carry over to another report whose picker has the same caption.
    for (int i = 0; i < 5; ++i)
        connect(cboParam[i], &QComboBox::activated, this, [this, i](int) { m_chosen[lblReport[i]->text()] = cboParam[i]->currentText(); });
    // The first list decides whether the seating reports work by room, so a new choice there
    // refills the room list, and the widths are then fitted to the new entries.
    connect(cboParam[0], &QComboBox::activated, this, [this](int) {
        roomChoice();
        fitPickers();
    });
    setOperation(QStringLiteral("PreviewReport"), [this](const QString &) { PreviewReport(); });
    // Enter on a report of the list previews it, as the Print tool does.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *preview = new QShortcut(QKeySequence(key), vsfReports);
        // Works only while the list itself has the focus, so Enter in a picker does not start a
        // report.
        preview->setContext(Qt::WidgetShortcut);
        connect(preview, &QShortcut::activated, this, [this] { invoke(QStringLiteral("PreviewReport"), QStringLiteral("btnPrint")); });
    }
}

frmReports::~frmReports() = default;

void frmReports::SetFactory(Factory make)
{
    factory() = std::move(make);
}

void frmReports::Load()
{
    // The order matters here: the connection comes first, then the rows, then fitToTexts, which
    // queries the sorts of each row, and last showReport, which needs both.
    m_eventID = m_host.EventID();
    m_eventTypeID = m_host.EventTypeID();
    m_db = std::make_unique<CDBConnection>();
    for (controls::DateField *field : dtmParam)
        field->setDisplayFormat(m_host.DateFormat());
    m_rows = Rows(*m_db->DBConnection());
    // Keeps rowChanged from running while the list is emptied, filled and moved to its first
    // report. Load calls showReport itself instead, so the pickers are built once.
    const QSignalBlocker block(vsfReports);
    vsfReports->clear();
    for (const Row &row : m_rows) {
        auto *item = new QListWidgetItem(row.text, vsfReports);
        item->setData(Qt::UserRole, row.formID);
        if (row.heading) {
            item->setBackground(palette().color(QPalette::Dark));
            item->setForeground(palette().color(QPalette::HighlightedText));
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    fitToTexts();
    // Row 0 is taken to be a heading, so the first report stands at row 1 and a list of one row or
    // none shows nothing.
    if (vsfReports->count() > 1) {
        showReport(1);
        vsfReports->setCurrentRow(1);
    }
    printToolRule();
}

// The list at least as wide as its longest report name, the sort pickers
// as wide as the longest sort of any report and the frames at least as wide
// as they were drawn, so that moving between reports keeps the page still.
void frmReports::fitToTexts()
{
    // The frame, a scroll bar and 4 spare pixels are added to the longest name, so that names are
    // not cut when the bar appears. The minimum never falls below 188 pixels.
    vsfReports->setMinimumWidth(std::max(twips(0, 0, 2820, 0).width(),
                                         vsfReports->sizeHintForColumn(0) + 2 * vsfReports->frameWidth() +
                                             vsfReports->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4));
    // The room sorts are not in the catalogue's own lists, yet roomChoice puts them in the same
    // pickers, so they are measured too.
    QStringList sortNames = roomSorts()[0] + roomSorts()[1];
    for (const Row &row : m_rows)
        if (!row.heading)
            for (const Sort &sort : Sorts(*m_db->DBConnection(), row.formID))
                sortNames << sort.sortName;
    for (QComboBox *sort : cboSort)
        sort->setMinimumWidth(std::max(twips(0, 0, 1710, 0).width(), PageWidgets::widthForEntries(sort, sortNames)));
    for (QGroupBox *frame : fraReports)
        frame->setMinimumWidth(twips(0, 0, 5445, 0).width());
}

// Each list picker as wide as its longest entry, its entries' whole texts
// in their tips.
void frmReports::fitPickers()
{
    for (QComboBox *list : cboParam) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->itemText(i);
            list->setItemData(i, list->itemText(i), Qt::ToolTipRole);
        }
        // An empty list gets a minimum of 0, which releases the width an earlier report's entries
        // had asked for.
        list->setMinimumWidth(texts.isEmpty() ? 0 : PageWidgets::widthForEntries(list, texts));
    }
}

void frmReports::Unload()
{
    Page::Unload();
    // The connection may be missing if the page was never loaded. Once it is dropped, the methods
    // that query must not run until Load has made a new one.
    if (m_db)
        m_db->CloseConnection();
    m_db.reset();
}

QString frmReports::formName() const
{
    // Gives an empty text when no row is shown. The text doubles as the report's name wherever a
    // special case is tested.
    return m_shownRow >= 0 && m_shownRow < int(m_rows.size()) ? m_rows[size_t(m_shownRow)].text : QString();
}

void frmReports::rowChanged(int row)
{
    // The flag stops the nested call that setCurrentRow below would cause. A row of -1, which
    // means no current item, is ignored as well.
    if (m_moving || row < 0 || row >= int(m_rows.size()))
        return;
    if (m_rows[size_t(row)].heading) {
        // Headings are never chosen: moving up lands on the report above
        // (the first heading refuses), moving down on the report below.
        int target = row > m_shownRow ? row + 1 : row - 1;
        // With headings at rows 0 and 5, going down from 4 reaches 5 and is sent on to 6, and
        // going up from 6 is sent back to 4. From row 1 upwards the target would be -1, so the
        // selection returns to 1. Two headings in a row or a heading at the end also return to the
        // shown report.
        if (row == 0 || target < 0 || target >= int(m_rows.size()) || m_rows[size_t(target)].heading)
            target = m_shownRow;
        m_moving = true;
        vsfReports->setCurrentRow(target);
        m_moving = false;
        if (target != m_shownRow)
            showReport(target);
    } else if (row != m_shownRow) {
        showReport(row);
    }
    printToolRule();
}

void frmReports::resetPickers()
{
    for (int i = 0; i < 5; ++i) {
        cboParam[i]->clear();
        cboParam[i]->hide();
        dtmParam[i]->hide();
        dtmParam[i]->setDate(QDate());
        lblReport[i]->clear();
        // The tag holds the report field a picker filters on. It is cleared with the caption so
        // that no field name stays behind from the previous report.
        lblReport[i]->setProperty("tag", QString());
    }
    for (QComboBox *sort : cboSort) {
        sort->clear();
        sort->setEnabled(false);
    }
}

void frmReports::showReport(int row)
{
    // Set before anything else because formName, and through it roomChoice, reads the row shown.
    m_shownRow = row;
    WaitCursor wait;
    resetPickers();
    const QString name = formName();
    szrConfig->setVisible(name == QLatin1String("Guest List - with notes") || name == QLatin1String("Guest List - without notes"));
    const Form form = Params(*m_db->DBConnection(), m_rows[size_t(row)].formID);
    QString description = form.description;
    // This only adds a notice to the description; the report can still be asked for, and launch
    // then refuses it if no report object can be made.
    if (!printable(name))
        description += QStringLiteral("\n\nThis report cannot be printed in this version of Celebrix yet.");
    lblReportDescription->setText(description.trimmed());
    m_params = form.params;
    // There are five picker rows, so further parameters are dropped here, and CurrentTexts then
    // indexes the pickers by the same shortened list.
    if (m_params.size() > 5)
        m_params.resize(5);
    // The pickers must be filled in ascending order, since fillList may read the tag and the
    // current text of those before it.
    for (size_t i = 0; i < m_params.size(); ++i) {
        const Param &param = m_params[i];
        lblReport[i]->setText(param.labelName);
        lblReport[i]->setProperty("tag", param.reportFieldName);
        // The caption names the picker shown beside it.
        lblReport[i]->setBuddy(param.dataType == 7 ? static_cast<QWidget *>(dtmParam[i]) : cboParam[i]);
        // Data type 7 gets the date field, and every other type gets a list.
        if (param.dataType == 7) {
            dtmParam[i]->show();
        } else {
            fillList(int(i), param);
            cboParam[i]->show();
        }
    }
    const std::vector<Sort> sorts = Sorts(*m_db->DBConnection(), m_rows[size_t(row)].formID);
    if (!sorts.empty())
        for (int k = 0; k < 3; ++k) {
            cboSort[k]->setEnabled(true);
            // Only an entry preselected for this picker is chosen; the others start empty.
            int selected = -1;
            // Usually -1, as resetPickers emptied the picker; it is restored because adding the
            // first entry to an empty combo box selects it. For tables by room, roomChoice has
            // already filled the first two pickers and chosen entry 0, which then stays chosen
            // unless a default below replaces it.
            const int before = cboSort[k]->currentIndex();
            for (const Sort &sort : sorts) {
                cboSort[k]->addItem(sort.sortName);
                if (sort.defaultOrder == k)
                    selected = cboSort[k]->count() - 1;
            }
            cboSort[k]->setCurrentIndex(selected >= 0 ? selected : before);
        }
    fitPickers();
}

void frmReports::fillList(int index, const Param &param)
{
    std::vector<Chain> chain;
    // Collects the pickers before this one, nearest first. For index 2 and a count of 2 that is
    // picker 1, then picker 0; for index 1 and a count of 3 it stops after picker 0.
    for (int j = 1; j <= param.usePrevValue && index - j >= 0; ++j)
        chain.push_back({lblReport[index - j]->property("tag").toString(), cboParam[index - j]->currentText()});
    QComboBox *list = cboParam[index];
    std::vector<Entry> entries = ListEntries(*m_db->DBConnection(), param, m_eventID, m_eventTypeID, chain);
    // The wildcard carries no key, so its item data is invalid. Later code relies on this to tell
    // it from a real entry.
    if (param.addWildCard)
        entries.insert(entries.begin(), {QStringLiteral("*"), std::nullopt});
    for (const Entry &entry : entries)
        list->addItem(entry.text, entry.key ? QVariant(*entry.key) : QVariant());
    // The entry chosen for an earlier report stays chosen when this list has
    // it, so that moving to another report keeps the sub-event.
    const int kept = m_chosen.contains(param.labelName) ? list->findText(m_chosen.value(param.labelName), Qt::MatchExactly) : -1;
    // Falls back to the first entry when the remembered one is not in this list, and to no
    // selection when the list is empty.
    list->setCurrentIndex(kept >= 0 ? kept : list->count() > 0 ? 0 : -1);
    if (index == 0)
        roomChoice();
}

void frmReports::roomChoice()
{
    const QString name = formName();
    // Other reports leave the room flag as it was, so it can be stale for them; each use of it
    // must also check the report's name.
    if (name != TableByGuest && name != TableByTable)
        return;
    const QVariant party = cboParam[0]->currentData();
    // Without a key, as for the wildcard or an empty list, the room layout is off and no query is
    // made.
    m_roomMode = party.isValid()
                 && m_db->DBConnection()->Scalar(QStringLiteral("SELECT UseSalonyx5 FROM Parties WHERE PartyID = ?"), {party}).toLongLong() != 0;
    if (!m_roomMode) {
        cboParam[1]->clear();
        cboParam[1]->hide();
        lblReport[1]->clear();
        cboSort[0]->clear();
        cboSort[1]->clear();
        return;
    }
    cboParam[1]->clear();
    cboParam[1]->show();
    // This entry has no data either and means all rooms; CurrentTexts adds a room condition only
    // for an entry that has an id.
    cboParam[1]->addItem(QStringLiteral("*"));
    ado::Recordset rooms = m_db->DBConnection()->Open(QStringLiteral("SELECT RoomID, RoomName FROM Rooms WHERE PartyID = ? ORDER BY RoomName"), {party});
    for (int i = 0; i < rooms.RecordCount(); ++i) {
        rooms.Move(i);
        cboParam[1]->addItem(rooms["RoomName"].toString(), rooms["RoomID"].toInt());
    }
    cboParam[1]->setCurrentIndex(0);
    lblReport[1]->setText(QStringLiteral("Room:"));
    if (name == TableByTable) {
        cboSort[0]->clear();
        cboSort[1]->clear();
        cboSort[0]->setEnabled(true);
        cboSort[1]->setEnabled(true);
        for (const QString &sort : roomSorts()[0])
            cboSort[0]->addItem(sort);
        for (const QString &sort : roomSorts()[1])
            cboSort[1]->addItem(sort);
        cboSort[0]->setCurrentIndex(0);
        cboSort[1]->setCurrentIndex(0);
    }
}

void frmReports::printToolRule()
{
    // Visibility is asked relative to this page, because Load can reach this before the page
    // itself is on screen. A first list that is shown but empty leaves nothing to report on, so
    // the print tool is turned off.
    if (cboParam[0]->isVisibleTo(this) && cboParam[0]->count() == 0)
        m_host.DisableTool(QStringLiteral("btnPrint"));
    else
        m_host.EnableTool(QStringLiteral("btnPrint"));
}

ReportLaunch::Texts frmReports::CurrentTexts() const
{
    std::vector<ReportLaunch::Picker> pickers;
    for (size_t k = 0; k < m_params.size(); ++k) {
        ReportLaunch::Picker picker;
        picker.labelCaption = lblReport[k]->text();
        picker.listShown = cboParam[k]->isVisibleTo(this);
        picker.listText = cboParam[k]->currentText();
        // The key stays unset for entries without one, so that the builder can tell them from a
        // key of 0.
        if (cboParam[k]->currentData().isValid())
            picker.key = cboParam[k]->currentData().toInt();
        picker.dateShown = dtmParam[k]->isVisibleTo(this);
        picker.date = dtmParam[k]->date();
        picker.dateText = dtmParam[k]->text();
        pickers.push_back(picker);
    }
    const QString name = formName();
    // The checked access throws if no report is shown, and PreviewReport turns that into a
    // message.
    ReportLaunch::Texts texts = ReportLaunch::Build(m_params, pickers, Sorts(*m_db->DBConnection(), m_rows.at(size_t(m_shownRow)).formID),
                                                    {cboSort[0]->currentText(), cboSort[1]->currentText(), cboSort[2]->currentText()});
    const bool tables = name == TableByGuest || name == TableByTable;
    // The condition is joined with AND, so the filter text built above must already hold one.
    if (tables && m_roomMode && cboParam[1]->currentText() != QLatin1String("*") && cboParam[1]->currentData().isValid())
        texts.sqlWhere += QStringLiteral(" AND Rooms.RoomID = ") + ReportFilter::Number(cboParam[1]->currentData().toInt());
    // Replaces the order that was built from the sort texts, as the room sorts are not the
    // catalogue's. The first entry, the table name, sorts by ObjectLabel and the other by
    // ItemNumber, both within the room name.
    if (m_roomMode && name == TableByTable)
        texts.sqlOrderBy = cboSort[1]->currentIndex() == 0 ? QStringLiteral("ORDER BY RoomName, ObjectLabel, ChairNumber  ")
                                                             : QStringLiteral("ORDER BY RoomName, ItemNumber, ChairNumber  ");
    texts.sqlOrderBy = ReportLaunch::FinishSort(texts.sqlOrderBy);
    return texts;
}

void frmReports::PreviewReport()
{
    // Errors from collecting the picks, from the queries and from launch all end in the one
    // message below, so launch and CurrentTexts can simply throw.
    try {
        const QString name = formName();
        ReportLaunch::Texts texts = CurrentTexts();
        QString asked = name;
        if (name == QLatin1String("Budget Summary")) {
            // Picking the entry that equals the event's name asks for the summary of the whole
            // event; any other entry keeps the plain summary.
            asked = cboParam[0]->currentText() == m_host.EventName() ? QStringLiteral("Master Budget Summary") : name;
        } else if (name == QLatin1String("Budget Worksheets")) {
            // An empty filter needs its own WHERE, while a filter already there is extended with
            // AND.
            texts.sqlWhere = texts.sqlWhere.isEmpty() ? QStringLiteral("WHERE WorksheetType = 0") : texts.sqlWhere + QStringLiteral(" AND WorksheetType = 0");
        } else if (name == PieCharts) {
            asked = QStringLiteral("PieChart");
        } else if (name == TableByGuest && m_roomMode) {
            asked = QStringLiteral("GuestTables2");
        } else if (name == TableByTable && m_roomMode) {
            asked = QStringLiteral("TableAssign2");
        } else if (name == ActualWorksheets) {
            ado::Connection &cnn = *m_db->DBConnection();
            // No filter means that no single category was picked. The counts then decide: both
            // kinds present run two reports, one kind runs one, and none raises an error.
            if (texts.sqlWhere.isEmpty()) {
                // The current event's categories decide whether one report or two are needed.
                const qint64 withPros =
                    cnn.Scalar(QStringLiteral("SELECT Count(1) FROM SPCategories Where VendorRequired <> 0 AND EventID = ?"), {m_eventID}).toLongLong();
                const qint64 builtIn =
                    cnn.Scalar(QStringLiteral("SELECT Count(1) FROM SPCategories Where VendorRequired = 0 AND EventID = ?"), {m_eventID}).toLongLong();
                if (withPros > 0 && builtIn > 0) {
                    MsgBox(QStringLiteral("Since you have some expense categories that require wedding professionals "
                                          "and others that do not, Celebrix has to generate two different reports.  "
                                          "they will be run one after the other."),
                           vbInformation | vbOKOnly, appinfo::ProductName());
                    // If this first report fails, the exception leaves the method and the second
                    // one is not started.
                    launch(QStringLiteral("Budget Worksheets"), QStringLiteral("WHERE WorksheetType = 1 AND VendorRequired = 0 "), texts.sqlOrderBy,
                           texts.criteria, true);
                    launch(QStringLiteral("Event Pros - Estimates"), QStringLiteral("Where Selected <> 0 "), texts.sqlOrderBy, texts.criteria, false);
                    return;
                }
                if (withPros > 0) {
                    launch(QStringLiteral("Event Pros - Estimates"), QStringLiteral(" AND Selected <> 0 "), texts.sqlOrderBy, texts.criteria, false);
                } else if (builtIn > 0) {
                    launch(QStringLiteral("Budget Worksheets"), QStringLiteral("WHERE WorksheetType = 1 AND VendorRequired = 0 "), texts.sqlOrderBy,
                           texts.criteria, true);
                } else {
                    throw ado::Error(ado::ErrorNumber::General, QStringLiteral("This event has no expense categories to print."));
                }
                return;
            }
            // A filter is present here, so the chosen category is looked up within the current
            // event, and its first row decides which of the two designs fits.
            ado::Recordset rs = cnn.Open(QStringLiteral("SELECT VendorRequired FROM SPCategories ") + texts.sqlWhere + QStringLiteral(" AND EventID = ?"),
                                         {m_eventID});
            if (rs.isEmpty())
                throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The expense category chosen is not in this event's budget."));
            rs.MoveFirst();
            if (rs["VendorRequired"].toBool())
                launch(QStringLiteral("Event Pros - Estimates"), texts.sqlWhere + QStringLiteral(" AND Selected <> 0 AND WorksheetType = 2 "),
                       texts.sqlOrderBy, texts.criteria, false);
            else
                launch(QStringLiteral("Budget Worksheets"), texts.sqlWhere + QStringLiteral(" AND WorksheetType = 1 "), texts.sqlOrderBy, texts.criteria, true);
            return;
        }
        launch(asked, texts.sqlWhere, texts.sqlOrderBy, texts.criteria, false);
    } catch (const std::exception &error) {
        const auto *ado = dynamic_cast<const ado::Error *>(&error);
        MsgBox(ado ? ado->description() : QString::fromLocal8Bit(error.what()), vbOKOnly);
    }
}

void frmReports::launch(const QString &name, const QString &sqlWhere, const QString &orderBy, const QString &criteria, bool actualWorksheets)
{
    // The report object is made afresh for every run, because it is given away to the preview at
    // the end.
    std::unique_ptr<ReportObject> report = factory() ? factory()(name) : Report().GetNewReport(name);
    // Two causes are told apart: a name the library knows but cannot build, and a name it does not
    // know at all.
    if (!report)
        throw ado::Error(91, Report::IsReportName(name) ? QStringLiteral("The report \"%1\" cannot be printed in this version of Celebrix yet.").arg(name)
                                                        : QStringLiteral("There is no report named \"%1\".").arg(name));
    // Set only for runs of the budget worksheet design with actual figures; the plain Budget
    // Worksheets entry goes through without it.
    if (actualWorksheets)
        report->SetProperty(QStringLiteral("WorkSheetType"), 1);
    report->SetProperty(QStringLiteral("EventID"), m_eventID);
    report->SetProperty(QStringLiteral("TimeFormat"), m_host.TimeFormat());
    report->SetProperty(QStringLiteral("DateFormat"), m_host.DateFormat());
    report->SetProperty(QStringLiteral("Title"), m_host.EventName());
    report->SetProperty(QStringLiteral("ConnectionString"), m_db->DBConnection()->ConnectionString());
    report->SetProperty(QStringLiteral("SQLWhere"), sqlWhere);
    report->SetProperty(QStringLiteral("SQLOrderBy"), orderBy);
    report->SetProperty(QStringLiteral("Criteria"), criteria);
    // This is the text of the list row, which can differ from the name asked for: the row Pie
    // Charts runs the design PieChart but passes on its own wording.
    report->SetProperty(QStringLiteral("ReportName"), formName());
    // Ownership passes to the preview, so all properties must be set before this call and the
    // pointer must not be used after it.
    ReportPreview::Show(std::move(report));
}
