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
#include <map>
#include <optional>

namespace reportengine {

using namespace ExportFiles;

namespace {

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

Cell cellOf(const TextRun &run)
{
    Cell cell;
    cell.text = plainLines(run.text);
    const DisplayItem *item = run.item;
    if (!item)
        return cell;
    if (item->kind == ItemKind::CheckBox) {
        if (item->text.isEmpty()) {
            cell.kind = Cell::Kind::Boolean;
            cell.ticked = item->checked;
            cell.text = item->checked ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        }
        return cell;
    }
    if (item->kind != ItemKind::Text)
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

void ExportXlsx(const std::vector<Page> &pages, const QString &path)
{
    if (pages.empty())
        return;
    requireFolder(path);
    std::vector<SheetColumns::Line> lines;
    for (const Page &page : pages)
        for (auto &line : TextLines(page, true))
            lines.push_back(std::move(line));
    const SheetColumns columns(lines);

    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *workbook = workbook_new(file.constData());
    if (!workbook)
        fail(QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(path)));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Report");
    Formats formats(workbook);
    std::vector<int> widths(size_t(columns.count()), 0);
    for (size_t row = 0; row < lines.size(); ++row) {
        const SheetColumns::Line &line = lines[row];
        // Texts of one field that share a line share its cell, as text.
        std::map<int, std::vector<size_t>> cells;
        for (size_t i = 0; i < line.size(); ++i)
            cells[columns.column(row, i)].push_back(i);
        for (const auto &[column, texts] : cells) {
            Cell cell = cellOf(line[texts.front()]);
            if (texts.size() > 1) {
                QStringList joined;
                for (size_t i : texts)
                    joined << plainLines(line[i].text);
                cell = Cell{Cell::Kind::Text, joined.join(u' ')};
            }
            lxw_format *format = formats.of(cell, line[texts.front()]);
            const auto r = lxw_row_t(row);
            const auto c = lxw_col_t(column);
            switch (cell.kind) {
            case Cell::Kind::Number:
                worksheet_write_number(sheet, r, c, cell.number, format);
                break;
            case Cell::Kind::Boolean:
                worksheet_write_boolean(sheet, r, c, cell.ticked, format);
                break;
            case Cell::Kind::Text:
                worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), format);
                break;
            }
            // A text across the page runs on over the empty cells beside it
            // and leaves its column's width to the others.
            if (line[texts.front()].rect.width() < SheetColumns::WideText)
                widths[size_t(column)] = std::max(widths[size_t(column)], widthOf(cell.text));
        }
    }
    // Each column as wide as its widest text, so that no amount shows as ####.
    for (size_t column = 0; column < widths.size(); ++column)
        worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), std::clamp(widths[column] + 2, 8, 60), nullptr);
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(result))));
}

} // namespace reportengine
