#include "ReportExport.h"

#include "Currency.h"
#include "ExportFiles.h"
#include "SheetColumns.h"
#include "ValueFormat.h"
#include "controls/CellText.h"
#include "userlocale.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <xlsxwriter.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace reportengine {

using namespace ExportFiles;

namespace {

// What ends a text cut short to fit a cell.
constexpr char CutMark[] = " [\u2026]";

// A text that a number format shows as it stands.
QString quoted(const QString &literal)
{
    if (literal.isEmpty())
        return {};
    QString escaped = literal;
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// One section of a currency format: the sample's text around its digits
// kept as it stands, the digits as grouped thousands with two decimals.
QString currencySection(const QString &sample)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < sample.size(); ++i)
        if (sample[i].isDigit()) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return QStringLiteral("#,##0.00");
    return quoted(sample.left(first)) + QStringLiteral("#,##0.00") + quoted(sample.mid(last + 1));
}

// The user's currency format as a spreadsheet's number format: the symbol
// where the user's amounts show it, and their negative form.
QString currencyFormat()
{
    const QLocale locale;
    const QString positive = currencySection(controls::CellText::formatCurrency(Currency::fromUnits(1234), locale));
    const QString negative = currencySection(controls::CellText::formatCurrency(-Currency::fromUnits(1234), locale));
    return positive + u';' + negative;
}

// A Qt date and time pattern as a spreadsheet's date format.
QString dateFormatOfPattern(const QString &qtPattern)
{
    QString out;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern[i];
        if (c == u'\'') {
            const qsizetype end = qtPattern.indexOf(u'\'', i + 1);
            const QString literal = qtPattern.mid(i + 1, (end < 0 ? qtPattern.size() : end) - i - 1);
            out += literal.isEmpty() ? QStringLiteral("'") : quoted(literal);
            i = end < 0 ? qtPattern.size() : end + 1;
            continue;
        }
        if ((c == u'A' || c == u'a') && i + 1 < qtPattern.size() && (qtPattern[i + 1] == u'P' || qtPattern[i + 1] == u'p')) {
            out += QStringLiteral("AM/PM");
            i += 2;
            continue;
        }
        qsizetype n = 1;
        while (i + n < qtPattern.size() && qtPattern[i + n] == c)
            ++n;
        switch (c.unicode()) {
        case u'd':
        case u'y':
        case u's':
            out += QString(n, c);
            break;
        case u'M': // months
            out += QString(n, u'm');
            break;
        case u'm': // minutes
            out += QString(std::min<qsizetype>(n, 2), u'm');
            break;
        case u'h':
        case u'H':
            out += QString(std::min<qsizetype>(n, 2), u'h');
            break;
        case u'z': // milliseconds
            out += QString(n, u'0');
            break;
        default:
            out += c.isLetter() ? quoted(QString(n, c)) : QString(n, c);
            break;
        }
        i += n;
    }
    return out.isEmpty() ? QStringLiteral("General") : out;
}

// The Qt pattern of the text FormatValue writes for a date or time value:
// the named formats as it writes them, else the format as the user's
// picture.
QString momentPattern(const QVariant &value, const QString &format)
{
    const QLocale locale;
    const QString shortDate = userlocale::ToQtPattern(userlocale::ShortDatePattern(locale));
    const QString longTime = userlocale::ToQtPattern(userlocale::TimePattern(locale));
    const int id = value.metaType().id();
    if (format.isEmpty() && id == QMetaType::QTime)
        return longTime;
    if (format.isEmpty() || IsNamedFormat(format, "General Date")) {
        if (id == QMetaType::QDate)
            return shortDate;
        const QDateTime moment = id == QMetaType::QTime ? QDateTime(QDate(1899, 12, 30), value.toTime()) : value.toDateTime();
        if (moment.time() == QTime(0, 0))
            return shortDate;
        return moment.date() == QDate(1899, 12, 30) ? longTime : shortDate + u' ' + longTime;
    }
    if (IsNamedFormat(format, "Short Date"))
        return shortDate;
    if (IsNamedFormat(format, "Long Date"))
        return locale.dateFormat(QLocale::LongFormat);
    if (IsNamedFormat(format, "Long Time"))
        return longTime;
    if (IsNamedFormat(format, "Short Time"))
        return QStringLiteral("HH:mm");
    return userlocale::ToQtPattern(format);
}

// The day count a spreadsheet keeps a moment as, the time of day its
// fraction; none before 1900, which spreadsheets do not show as dates.
std::optional<double> dayCount(const QVariant &value)
{
    constexpr double MillisecondsPerDay = 86400000.0;
    const int id = value.metaType().id();
    if (id == QMetaType::QTime)
        return value.toTime().msecsSinceStartOfDay() / MillisecondsPerDay;
    const QDate date = id == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
    const QTime time = id == QMetaType::QDate ? QTime(0, 0) : value.toDateTime().time();
    if (!date.isValid() || date.year() < 1900)
        return std::nullopt;
    double days = double(QDate(1899, 12, 30).daysTo(date));
    // Spreadsheets count a 29 February 1900 that never was.
    if (date < QDate(1900, 3, 1))
        days -= 1;
    return days + time.msecsSinceStartOfDay() / MillisecondsPerDay;
}

// The number format of a number written in a report format: a currency
// amount in the user's currency format, the named formats as FormatValue
// writes them, a number picture as it stands.
QString numberFormat(const QVariant &value, const QString &format)
{
    if (IsNamedFormat(format, "Currency"))
        return currencyFormat();
    if (IsNamedFormat(format, "Fixed") || (format.isEmpty() && value.metaType() == QMetaType::fromType<Currency>()))
        return QStringLiteral("0.00");
    if (IsNamedFormat(format, "Standard"))
        return QStringLiteral("#,##0.00");
    if (format.isEmpty() || IsNamedFormat(format, "General Number"))
        return {};
    return format;
}

// What one cell holds and how it shows it.
struct Cell
{
    enum class Kind { Text, Number, Boolean } kind = Kind::Text;
    QString text;   // Text: the text; else the text the report printed
    double number = 0;
    bool ticked = false;
    QString numberFormat;
};

// A text as a cell keeps it: without the blanks a name ends in, and cut
// short with a mark where it is longer than a cell holds.
QString cellText(const QString &text, int longest)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    if (end <= longest)
        return text.left(end);
    const QString mark = QString::fromUtf8(CutMark);
    qsizetype keep = std::max<qsizetype>(0, longest - mark.size());
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep) + mark;
}

// The cell of a run: a check box's tick (a run without text) TRUE or FALSE,
// a value the report showed as a number, a date or a time as such, any other
// text as text.
Cell cellOf(const TextRun &run, int longest)
{
    Cell cell{Cell::Kind::Text, cellText(plainLines(run.text), longest)};
    const DisplayItem *item = run.item;
    if (!item)
        return cell;
    if (item->kind == ItemKind::CheckBox && run.text.isEmpty()) {
        cell.kind = Cell::Kind::Boolean;
        cell.ticked = item->checked;
        cell.text = item->checked ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return cell;
    }
    if (item->kind != ItemKind::Text && item->kind != ItemKind::CheckBox)
        return cell;
    const QVariant typed = TypedValue(item->value, item->valueFormat);
    const int id = typed.metaType().id();
    if (id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime) {
        if (const std::optional<double> days = dayCount(typed)) {
            cell.kind = Cell::Kind::Number;
            cell.number = *days;
            cell.numberFormat = dateFormatOfPattern(momentPattern(typed, item->valueFormat));
        }
    } else if (typed.isValid()) {
        cell.kind = Cell::Kind::Number;
        cell.number = typed.metaType() == QMetaType::fromType<Currency>() ? typed.value<Currency>().toDouble() : typed.toDouble();
        cell.numberFormat = numberFormat(typed, item->valueFormat);
    }
    return cell;
}

// Whether an item of a page is one of the sheet's: the report's header
// once, at the top; no page footer, and no header a page repeats.
bool inSheet(const DisplayItem &item, bool firstPage)
{
    switch (item.bandRole) {
    case BandRole::Body:
    case BandRole::Card:
        return true;
    case BandRole::PageHeader:
        return firstPage;
    case BandRole::PageFooter:
    case BandRole::RepeatedHeader:
        break;
    }
    return false;
}

// A check box with a caption gives two texts, so that the tick and the
// caption (the day a payment was made) each keep a column of their own: the
// tick's square at the left, the caption beside it.
void splitCheckBoxes(SheetColumns::Line &line)
{
    SheetColumns::Line out;
    for (TextRun &run : line) {
        if (!run.item || run.item->kind != ItemKind::CheckBox || run.text.isEmpty()) {
            out.push_back(std::move(run));
            continue;
        }
        const int square = std::clamp(run.rect.height(), 1, std::max(1, run.rect.width()));
        out.push_back({QRect(run.rect.left(), run.rect.top(), square, run.rect.height()), QString(), run.name, run.item});
        out.push_back({run.rect.adjusted(square, 0, 0, 0), run.text, run.name + QStringLiteral("#caption"), run.item});
    }
    line = std::move(out);
}

// The field a label of a card captions: the one on its line that begins
// nearest to its right.
const DisplayItem *fieldCaptioned(const std::vector<DisplayItem> &items, const DisplayItem &label)
{
    const DisplayItem *field = nullptr;
    for (const DisplayItem &item : items)
        if (item.kind == ItemKind::Text && !item.caption && std::abs(item.rect.top() - label.rect.top()) <= LineTolerance
            && item.rect.left() >= label.rect.center().x() && (!field || item.rect.left() < field->rect.left()))
            field = &item;
    return field;
}

// The report as the sheet's lines, top to bottom: on each page the bands in
// the order the run placed them, each band's texts in lines. A record of a
// detail laid out in columns across (a card) is moved back to the first
// column and takes one line, its fields in reading order; the labels of its
// fields stand once, as captions over the fields' columns before the first
// record.
class SheetLines
{
public:
    explicit SheetLines(const std::vector<Page> &pages)
    {
        for (size_t p = 0; p < pages.size(); ++p) {
            std::map<int, size_t> bandOfPage;
            const size_t first = m_bands.size();
            for (const DisplayItem &item : pages[p].items) {
                if (!inSheet(item, p == 0))
                    continue;
                const auto [at, added] = bandOfPage.try_emplace(item.band, m_bands.size());
                if (added)
                    m_bands.emplace_back();
                DisplayItem moved = item;
                moved.rect.translate(-item.columnShift, 0);
                moved.line.translate(-item.columnShift, 0);
                m_bands[at->second].items.push_back(std::move(moved));
            }
            const size_t last = m_bands.size();
            for (size_t b = first; b < last; ++b) {
                Page &band = m_bands[b];
                if (!band.items.empty() && band.items.front().bandRole == BandRole::Card && !repeatsAField(band)) {
                    addCard(band);
                    continue;
                }
                for (SheetColumns::Line &line : TextLines(band, true)) {
                    splitCheckBoxes(line);
                    lines.push_back(std::move(line));
                }
            }
        }
    }
    SheetLines(const SheetLines &) = delete;
    SheetLines &operator=(const SheetLines &) = delete;

    std::vector<SheetColumns::Line> lines;

private:
    // A card that lists rows of its own (a sub-report's contacts) keeps a
    // line for each, as the page shows them.
    static bool repeatsAField(const Page &card)
    {
        std::set<QString> names;
        for (const DisplayItem &item : card.items)
            if ((item.kind == ItemKind::Text || item.kind == ItemKind::CheckBox) && !item.caption && !names.insert(item.name).second)
                return true;
        return false;
    }

    void addCard(Page &card)
    {
        std::vector<DisplayItem> fields, captions;
        for (const DisplayItem &item : card.items) {
            const DisplayItem *field = item.caption ? fieldCaptioned(card.items, item) : nullptr;
            if (!field) {
                fields.push_back(item);
                continue;
            }
            // The caption takes the place of its field, so that it falls in
            // the field's column.
            DisplayItem caption = item;
            caption.name = field->name;
            caption.rect = field->rect;
            caption.alignment = field->alignment;
            captions.push_back(std::move(caption));
        }
        card.items = std::move(fields);
        if (!m_captioned && !captions.empty()) {
            m_bands.emplace_back();
            m_bands.back().items = std::move(captions);
            addOneLine(m_bands.back());
        }
        m_captioned = true;
        addOneLine(card);
    }

    void addOneLine(const Page &band)
    {
        SheetColumns::Line all;
        for (SheetColumns::Line &line : TextLines(band, true)) {
            splitCheckBoxes(line);
            std::move(line.begin(), line.end(), std::back_inserter(all));
        }
        if (!all.empty())
            lines.push_back(std::move(all));
    }

    std::deque<Page> m_bands; // what the lines' texts point into
    bool m_captioned = false; // the cards' captions stand
};

// The workbook's formats, one per number format, emphasis and alignment.
class Formats
{
public:
    explicit Formats(lxw_workbook *workbook) : m_workbook(workbook) {}

    lxw_format *of(const Cell &cell, const TextRun &run)
    {
        const DisplayItem *item = run.item;
        const bool bold = item && item->font.bold;
        const bool wrap = cell.kind == Cell::Kind::Text && cell.text.contains(u'\n');
        int align = LXW_ALIGN_NONE;
        if (cell.kind == Cell::Kind::Text && item) {
            if (item->alignment & Qt::AlignRight)
                align = LXW_ALIGN_RIGHT;
            else if (item->alignment & Qt::AlignHCenter)
                align = LXW_ALIGN_CENTER;
        }
        if (cell.numberFormat.isEmpty() && !bold && !wrap && align == LXW_ALIGN_NONE)
            return nullptr;
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(cell.numberFormat).arg(bold).arg(wrap).arg(align);
        lxw_format *&format = m_formats[key];
        if (!format) {
            format = workbook_add_format(m_workbook);
            if (!cell.numberFormat.isEmpty())
                format_set_num_format(format, cell.numberFormat.toUtf8().constData());
            if (bold)
                format_set_bold(format);
            if (wrap)
                format_set_text_wrap(format);
            if (align != LXW_ALIGN_NONE)
                format_set_align(format, uint8_t(align));
        }
        return format;
    }

private:
    lxw_workbook *m_workbook;
    std::map<QString, lxw_format *> m_formats;
};

// The widest line of a text, in characters.
int widthOf(const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, int(line.size()));
    return widest;
}

} // namespace

void ExportXlsx(const std::vector<Page> &pages, const QString &path, const SheetLimits &limits)
{
    if (pages.empty())
        return;
    requireFolder(path);
    const SheetLines sheetLines(pages);
    const std::vector<SheetColumns::Line> &lines = sheetLines.lines;
    const SheetColumns columns(lines);
    if (columns.count() > LXW_COL_MAX)
        fail(QStringLiteral("%1 was not written: the report has %2 columns across, more than the %3 a sheet holds.")
                 .arg(QDir::toNativeSeparators(path))
                 .arg(columns.count())
                 .arg(LXW_COL_MAX));
    const int rowsPerSheet = std::clamp(limits.rows, 1, int(LXW_ROW_MAX));
    const int longest = std::clamp(limits.textLength, int(QString::fromUtf8(CutMark).size()), SheetLimits().textLength);

    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(file.constData());
    if (!workbook)
        fail(QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(path)));
    // Freed unless it is closed, which writes the file.
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook *)> unwritten(workbook, lxw_workbook_free);
    const auto check = [&](lxw_error result, const QString &what) {
        if (result != LXW_NO_ERROR)
            fail(QStringLiteral("%1 could not be written: %2: %3").arg(QDir::toNativeSeparators(path), what, QString::fromUtf8(lxw_strerror(result))));
    };
    // A report longer than a sheet goes on in the next: "Report", "Report (2)" ...
    std::vector<lxw_worksheet *> sheets;
    const auto sheetOf = [&](size_t row) {
        const size_t index = row / size_t(rowsPerSheet);
        while (sheets.size() <= index) {
            const QByteArray name = sheets.empty() ? QByteArrayLiteral("Report") : "Report (" + QByteArray::number(qulonglong(sheets.size() + 1)) + ')';
            lxw_worksheet *sheet = workbook_add_worksheet(workbook, name.constData());
            if (!sheet)
                fail(QStringLiteral("%1 could not be written: no sheet %2 could be added.").arg(QDir::toNativeSeparators(path), QString::fromUtf8(name)));
            sheets.push_back(sheet);
        }
        return sheets[index];
    };
    Formats formats(workbook);
    std::vector<int> widths(size_t(columns.count()), 0);
    for (size_t row = 0; row < lines.size(); ++row) {
        const SheetColumns::Line &line = lines[row];
        lxw_worksheet *sheet = sheetOf(row);
        const auto r = lxw_row_t(row % size_t(rowsPerSheet));
        // Texts of one field that share a line share its cell, as text.
        std::map<int, std::vector<size_t>> cells;
        for (size_t i = 0; i < line.size(); ++i)
            cells[columns.column(row, i)].push_back(i);
        for (const auto &[column, texts] : cells) {
            Cell cell = cellOf(line[texts.front()], longest);
            if (texts.size() > 1) {
                QStringList joined;
                for (size_t i : texts)
                    joined << plainLines(line[i].text);
                cell = Cell{Cell::Kind::Text, cellText(joined.join(u' '), longest)};
            }
            lxw_format *format = formats.of(cell, line[texts.front()]);
            const auto c = lxw_col_t(column);
            const QString where = QStringLiteral("row %1, column %2 of sheet %3").arg(r + 1).arg(column + 1).arg(sheets.size());
            switch (cell.kind) {
            case Cell::Kind::Number:
                check(worksheet_write_number(sheet, r, c, cell.number, format), where);
                break;
            case Cell::Kind::Boolean:
                check(worksheet_write_boolean(sheet, r, c, cell.ticked, format), where);
                break;
            case Cell::Kind::Text:
                check(worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), format), where);
                break;
            }
            // A text across the page runs on over the empty cells beside it
            // and leaves its column's width to the others.
            if (line[texts.front()].rect.width() < SheetColumns::WideText)
                widths[size_t(column)] = std::max(widths[size_t(column)], widthOf(cell.text));
        }
    }
    // Each column as wide as its widest text, so that no amount shows as ####.
    sheetOf(0);
    for (lxw_worksheet *sheet : sheets)
        for (size_t column = 0; column < widths.size(); ++column)
            check(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), std::clamp(widths[column] + 2, 8, 60), nullptr),
                  QStringLiteral("the width of column %1").arg(column + 1));
    unwritten.release();
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(result))));
}

} // namespace reportengine
