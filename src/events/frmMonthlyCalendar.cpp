/*
 * Shows one month as a grid of weeks and prints it. Display opens the database connection, fills
 * the pickers and makes the first draw; before that Redraw does nothing for lack of a connection.
 * A change of month, year or filter leads to Redraw, which fills two grids alike: the visible one
 * and the hidden grdPrint, from which paintMonth takes its texts, so printing reads no data of its
 * own. showTasks lays a read-only box over one cell of the visible grid.
 */
#include "frmMonthlyCalendar.h"

#include "core/CDBConnection.h"
#include "CalendarMonth.h"
#include "shell/ErrorTrap.h"
#include "controls/Fields.h"
#include "controls/Grid.h"
#include "shell/PageHost.h"
#include "shell/PageWidgets.h"
#include "core/Screen.h"
#include "printer/PrintDialog.h"
#include "printer/Printer.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

const QStringList dayHeaders{QStringLiteral("SUN"), QStringLiteral("MON"), QStringLiteral("TUE"), QStringLiteral("WED"),
                             QStringLiteral("THU"), QStringLiteral("FRI"), QStringLiteral("SAT")};

controls::Grid *calendarGrid(QWidget *parent)
{
    auto *grid = new controls::Grid(parent);
    grid->setColumns(dayHeaders, dayHeaders);
    for (int c = 0; c < 7; ++c)
        grid->setColumnAlignment(c, Qt::AlignTop | Qt::AlignRight);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setWordWrap(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

} // namespace

frmMonthlyCalendar::frmMonthlyCalendar(PageHost &host, QWidget *parent)
    : Page(QStringLiteral("frmMonthlyCalendar"), parent), m_host(host)
{
    setWindowTitle(QStringLiteral("Calendar of Events"));
    lblHeader = PageWidgets::headerLabel(QStringLiteral("Calendar of Events"), this);
    cboMonth = new QComboBox(this);
    cboMonth->setEditable(false);
    lngYear = new controls::NumberField(this);
    lngYear->setRange(100, 9999);
    lngYear->setMaxLength(4);
    lngYear->setMaximumWidth(80);
    cboShow = new QComboBox(this);
    cboShow->setEditable(false);
    vsfCalendar = calendarGrid(this);
    vsfCalendar->setEditable(true);
    // The filter goes on before txtTasks is created, and adding that child already sends the
    // viewport events, so eventFilter runs while the pointer is still null.
    vsfCalendar->viewport()->installEventFilter(this);
    PageWidgets::nameView(vsfCalendar, lblHeader->text());
    // A child of the viewport, not of the page, so that the cell rectangle from visualRect can
    // serve as its geometry without mapping.
    txtTasks = new QPlainTextEdit(vsfCalendar->viewport());
    txtTasks->setReadOnly(true);
    txtTasks->document()->setDefaultTextOption(QTextOption(Qt::AlignRight));
    txtTasks->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtTasks->hide();
    txtTasks->installEventFilter(this);
    // Kept out of the layout below, so its size stays the one FillCalendar gives it whatever the
    // window does.
    grdPrint = calendarGrid(this);
    grdPrint->hide();

    auto *pickers = new QHBoxLayout;
    auto caption = [this](const QString &text, QWidget *buddy) {
        auto *label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    pickers->addWidget(caption(QStringLiteral("Month:"), cboMonth));
    pickers->addWidget(cboMonth);
    pickers->addWidget(caption(QStringLiteral("Year:"), lngYear));
    pickers->addWidget(lngYear);
    pickers->addWidget(caption(QStringLiteral("Show:"), cboShow));
    pickers->addWidget(cboShow);
    pickers->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblHeader);
    layout->addLayout(pickers);
    layout->addWidget(vsfCalendar, 1);

    connect(cboMonth, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(cboShow, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(lngYear, &QLineEdit::textChanged, this, [this](const QString &text) {
        // While a year is being typed the old month stays: 2, 20 and 202 draw nothing, 2025 does.
        if (text.size() == 4)
            Redraw();
    });
    // The grid is never edited: an edit gesture opens the day's full text.
    connect(vsfCalendar, &controls::Grid::beforeEdit, this, [this](int row, int col, bool &cancel) {
        cancel = true;
        showTasks(row, col);
    });
    setOperation(QStringLiteral("PrintCalendar"), [this](const QString &) { PrintCalendar(); });
}

frmMonthlyCalendar::~frmMonthlyCalendar() = default;

int frmMonthlyCalendar::fWeekNum(const QDate &sDate)
{
    return CalendarMonth::fWeekNum(sDate);
}

void frmMonthlyCalendar::Display(const QVariantList &)
{
    Display();
}

void frmMonthlyCalendar::Display()
{
    // Filling the combo boxes and setting the year emit the change signals that call Redraw. The
    // flag holds those calls back, so half-filled pickers cause no reads and the one Redraw below
    // does the work.
    m_loading = true;
    m_db = std::make_unique<CDBConnection>();
    const QLocale locale;
    cboMonth->clear();
    for (int month = 1; month <= 12; ++month)
        cboMonth->addItem(locale.standaloneMonthName(month, QLocale::LongFormat));
    cboShow->clear();
    cboShow->addItem(QStringLiteral("Active"), int(CalendarMonth::Active));
    cboShow->addItem(QStringLiteral("Prospective"), int(CalendarMonth::Prospective));
    cboShow->addItem(QStringLiteral("Active & Prospective"), int(CalendarMonth::ActiveAndProspective));
    const QDate today = QDate::currentDate();
    cboMonth->setCurrentIndex(today.month() - 1);
    lngYear->setValue(today.year());
    cboShow->setCurrentIndex(0);
    m_loading = false;
    Redraw();
    m_host.EnableTool(QStringLiteral("btnPrint"));
    show();
}

void frmMonthlyCalendar::Redraw()
{
    if (m_loading || !m_db || cboMonth->currentIndex() < 0 || cboShow->currentIndex() < 0 || lngYear->text().size() != 4)
        return;
    const QDate month(int(lngYear->value()), cboMonth->currentIndex() + 1, 1);
    if (!month.isValid())
        return;
    ErrorTrap::Run([&] {
        FillCalendar(vsfCalendar, month, cboShow->currentData().toInt());
        FillCalendar(grdPrint, month, cboShow->currentData().toInt());
    });
}

void frmMonthlyCalendar::FillCalendar(controls::Grid *grid, const QDate &month, int filter)
{
    const Screen::BusyScope busy;
    if (grid == vsfCalendar)
        txtTasks->hide();
    const QList<CalendarMonth::Entry> entries =
        CalendarMonth::ReadMonth(*m_db->DBConnection(), month.year(), month.month(), filter);
    const CalendarMonth::Grid cells = CalendarMonth::Build(month.year(), month.month(), entries, m_host.GridTimeFormat());
    grid->clearRows();
    for (const auto &week : cells.cells) {
        // Only line feeds go into the grid. Each cell is copied first because replace changes the
        // string it is called on and the weeks are const here.
        QStringList texts;
        for (const QString &cell : week)
            texts.append(QString(cell).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        grid->addRow(texts);
    }
    // The hidden grid gets a fixed size, by whole-number division 933 by 666 pixels, for
    // layoutCalendar to work from.
    if (grid == grdPrint)
        grid->resize(14000 / 15, 10000 / 15);
    layoutCalendar(grid);
}

void frmMonthlyCalendar::layoutCalendar(controls::Grid *grid)
{
    const int weeks = grid->rowCount();
    // An empty grid would make the row height below a division by zero.
    if (weeks == 0)
        return;
    const QSize area = grid->viewport()->size();
    for (int c = 0; c < 7; ++c)
        grid->setColumnWidth(c, area.width() / 7);
    // A viewport 600 high gives five weeks 120 each and six weeks 100, but a row never gets less
    // than two lines of text, even if the last weeks then run out of view.
    for (int r = 0; r < weeks; ++r)
        grid->setRowHeight(r, std::max(grid->fontMetrics().height() * 2, area.height() / weeks));
}

void frmMonthlyCalendar::showTasks(int row, int col)
{
    const QString text = vsfCalendar->text(row, col);
    // Three characters or fewer count as nothing more to read: a box left open elsewhere is closed
    // and none opens.
    if (text.size() <= 3) {
        txtTasks->hide();
        return;
    }
    const QRect cell = vsfCalendar->visualRect(vsfCalendar->model()->index(row, col));
    txtTasks->setGeometry(cell);
    txtTasks->setPlainText(text);
    txtTasks->show();
    // The focus is what closes the box later: eventFilter hides it on FocusOut, an event a box
    // without focus would not get.
    txtTasks->setFocus(Qt::OtherFocusReason);
}

void frmMonthlyCalendar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The box was placed over the cell's old rectangle and would not follow the cell.
    txtTasks->hide();
    layoutCalendar(vsfCalendar);
}

// Closes the box when it loses focus, and lays the grid out again when its viewport, whose size
// layoutCalendar measures, is resized. Events are only observed: the base class returns false, so
// they still reach their targets.
bool frmMonthlyCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtTasks && event->type() == QEvent::FocusOut)
        txtTasks->hide();
    else if (watched == vsfCalendar->viewport() && event->type() == QEvent::Resize)
        layoutCalendar(vsfCalendar);
    return QWidget::eventFilter(watched, event);
}

void frmMonthlyCalendar::PrintCalendar()
{
    const QString jobName = CalendarMonth::PrintJobName(m_host.companyname(), cboMonth->currentText(), int(lngYear->value()));
    const std::optional<printdialog::PrintChoice> choice = printdialog::ShowPrinter(
        this, {printer::DefaultPrinter(), 1, true, 1, 1, printdialog::SuggestedPdfFile(jobName)}, 1, 1);
    if (!choice)
        return;
    try {
        printer::Printer chosen = printdialog::ChosenPrinter(*choice);
        chosen.setOrientation(2);
        QPrinter printer(QPrinter::HighResolution);
        printer.setCopyCount(choice->copies);
        chosen.applyTo(printer, jobName);
        const qreal margin = 700.0 / 1440.0 * 25.4;
        printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
        if (!PrintMonth(printer))
            throw printer::PrinterError(printer::ErrPrinterError, QStringLiteral("The calendar could not be printed."));
    } catch (const printer::PrinterError &error) {
        // A printer gone since the dialog, or one that refused the job.
        printdialog::ShowPrintError(error);
    }
}

bool frmMonthlyCalendar::PrintMonth(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the corner of the printable area, not of the paper, so the rectangle
    // starts at 0,0 and takes only the size, in the printer's own pixels.
    paintMonth(painter, QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
               printer.docName());
    // Ending the painter here rather than in its destructor is what tells whether the job was
    // finished.
    return painter.end();
}

void frmMonthlyCalendar::paintMonth(QPainter &painter, const QRectF &area, const QString &title) const
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal line = metrics.height();
    const qreal pad = metrics.averageCharWidth() / 2;
    QRectF days = area;
    if (!title.isEmpty()) {
        painter.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.5), Qt::AlignLeft | Qt::AlignTop, title);
        days.setTop(area.top() + line * 2);
    }
    const qreal headerHeight = line * 1.5;
    const int weeks = grdPrint->rowCount();
    const qreal columnWidth = days.width() / 7;
    const qreal rowHeight = weeks > 0 ? (days.height() - headerHeight) / weeks : 0;
    for (int c = 0; c < 7; ++c) {
        const qreal left = days.left() + c * columnWidth;
        const QRectF caption(left, days.top(), columnWidth, headerHeight);
        painter.drawRect(caption);
        painter.drawText(caption, Qt::AlignCenter, dayHeaders[c]);
        for (int r = 0; r < weeks; ++r) {
            const QRectF day(left, days.top() + headerHeight + r * rowHeight, columnWidth, rowHeight);
            painter.drawRect(day);
            // Text too long for its day is cut at the border. The clip must be undone after each
            // day, or it would also cut off the next day's border and the next column's day name.
            painter.save();
            painter.setClipRect(day);
            painter.drawText(day.adjusted(pad, pad, -pad, -pad), Qt::AlignTop | Qt::AlignRight | Qt::TextWordWrap,
                             grdPrint->text(r, c));
            painter.restore();
        }
    }
}
