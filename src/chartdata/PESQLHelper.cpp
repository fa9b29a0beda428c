/*
 * Turns query records into the numbers and labels a chart is filled with. A value load picks its
 * fields with chosenFields, takes the point count from the records, sizes its table and then reads
 * each value through numberAt and numberOf. X and Y values have a table each, but MinPoints and
 * MaxPoints are shared, so a later load overwrites what an earlier one reported. Loads start at
 * the current record and some leave the records past the end, so the caller has to return to the
 * first record between those.
 */
#include "PESQLHelper.h"

#include "ado/Error.h"
#include "userlocale.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

constexpr std::int32_t SubscriptOutOfRange = 9;
// The largest amount the fixed-point type holds, with room to spare.
constexpr double LargestAmount = 9.0e14;

[[noreturn]] void outOfRange()
{
    throw ado::Error(SubscriptOutOfRange, QStringLiteral("Subscript out of range"), QStringLiteral("PESQLHelper"));
}

// The size counts the spare slot too, so callers pass their count plus one or a list that already
// holds the extra entry.
void requireIndex(int index, qsizetype size)
{
    if (index < 0 || index >= size)
        outOfRange();
}

bool isCurrency(const QVariant &value) { return value.metaType() == QMetaType::fromType<Currency>(); }

// A value as a number, as the chart takes it: amounts, whole and decimal
// numbers, Yes/No, and text that reads as a number. Null, other text, dates
// and binary values are no number.
std::optional<Currency> numberOf(const ado::Field &field)
{
    if (field.isNull())
        return std::nullopt;
    // Currency is tested ahead of the switch because its metatype id is only known at run time and
    // cannot be a case label.
    const QVariant &value = field.value();
    if (isCurrency(value))
        return value.value<Currency>();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        // Yes counts as -1 and No as 0, so a Yes/No field charts downwards.
        return Currency::fromUnits(value.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Currency::fromUnits(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // The range is checked before the conversion: NaN, infinities and amounts beyond 9.0e14 in
        // either direction become no number, while exactly 9.0e14 is still taken.
        if (!std::isfinite(number) || std::fabs(number) > LargestAmount)
            return std::nullopt;
        return Currency::fromDouble(number);
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        // Text is read by the user's locale first; the invariant form is tried only when that
        // fails, so the locale wins where both could read it.
        if (auto parsed = Currency::parse(text, QLocale()))
            return parsed;
        return Currency::fromInvariantText(text);
    }
    default:
        return std::nullopt;
    }
}

// GeneralDate needs both halves of a date and time. A bare date is given midnight, and a bare time
// is given 30 December 1899, day zero of OLE dates.
QString dateText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return userlocale::GeneralDate(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QTime:
        return userlocale::GeneralDate(QDateTime(QDate(1899, 12, 30), value.toTime()));
    default:
        return userlocale::GeneralDate(value.toDateTime());
    }
}

bool isDate(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime;
}

QString labelOf(const ado::Field &field)
{
    if (field.isNull())
        return {};
    const QVariant &value = field.value();
    if (isCurrency(value))
        return currencyText(value.value<Currency>(), QLocale());
    if (isDate(value))
        return dateText(value);
    // The shortest form that reads back to the same double keeps 0.1 from showing a tail of stray
    // digits.
    if (value.metaType().id() == QMetaType::Double)
        return QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return field.toString();
}

} // namespace

// Resizes and zeroes the whole table, so nothing of an earlier load remains. Three subsets of 12
// points take 4 * 13 = 52 slots, spare ones included.
void PESQLHelper::Table::reset(int subsetCount, int pointCount)
{
    subsets = subsetCount;
    points = pointCount;
    values.assign(size_t(subsetCount + 1) * size_t(pointCount + 1), Currency());
}

// Subsets lie one after another, each points + 1 long. With 3 subsets of 12 points, subset 2 at
// point 5 is slot 2 * 13 + 5 = 31, and the last spare is 3 * 13 + 12 = 51.
size_t PESQLHelper::Table::index(int subset, int point) const
{
    requireIndex(subset, subsets + 1);
    requireIndex(point, points + 1);
    return size_t(subset) * size_t(points + 1) + size_t(point);
}

Currency &PESQLHelper::Table::at(int subset, int point) { return values[index(subset, point)]; }

Currency PESQLHelper::Table::read(int subset, int point) const { return values[index(subset, point)]; }

QList<int> PESQLHelper::chosenFields(const ado::Recordset &rs, const FieldList &fields, bool allTable)
{
    QList<int> chosen;
    if (allTable) {
        for (int i = 0; i < rs.columns().size(); ++i)
            chosen << i;
        return chosen;
    }
    // Stops one short of the end, so a list of one element, like an empty one, chooses no field.
    for (qsizetype i = 0; i + 1 < fields.size(); ++i)
        chosen << fields.at(i);
    return chosen;
}

Currency PESQLHelper::numberAt(const ado::Recordset &rs, int field, int point)
{
    if (auto number = numberOf(rs.field(field)))
        return *number;
    // The minimum is kept because points restart at 0 for each field: a miss at point 7 in one
    // field and at 3 in the next leaves 3.
    m_minPoints = std::min(m_minPoints, qint32(point));
    return Currency();
}

// Relies on m_maxPoints and the table's size being set beforehand. Each field takes a full pass
// over the records, so they go back to the first one after every pass.
void PESQLHelper::loadTable(Table &table, ado::Recordset &rs, const QList<int> &fields, bool toCents)
{
    for (int subset = 0; subset < fields.size(); ++subset) {
        for (int point = 0; point < m_maxPoints; ++point) {
            const Currency value = numberAt(rs, fields.at(subset), point);
            table.at(subset, point) = toCents ? value.rounded(2) : value;
            rs.MoveNext();
        }
        rs.MoveFirst();
    }
}

// One pass is enough, since a single field fills every subset. Unlike loadTable it does not
// rewind, so the records end up after the last.
void PESQLHelper::loadSameX(Table &table, ado::Recordset &rs, const QList<int> &fields)
{
    if (fields.isEmpty())
        return;
    for (int point = 0; point < m_maxPoints; ++point) {
        const Currency value = numberAt(rs, fields.first(), point);
        for (int subset = 0; subset < fields.size(); ++subset)
            table.at(subset, point) = value;
        rs.MoveNext();
    }
}

void PESQLHelper::LoadXData(ado::Recordset &rs, const FieldList &XDataField, bool AllTable, bool SameX)
{
    m_minPoints = AllNumeric;
    const QList<int> fields = chosenFields(rs, XDataField, AllTable);
    m_maxPoints = rs.RecordCount();
    m_x.reset(int(fields.size()), m_maxPoints);
    // AllTable overrides SameX, and it also turns off the rounding to cents.
    if (SameX && !AllTable)
        loadSameX(m_x, rs, fields);
    else
        loadTable(m_x, rs, fields, !AllTable);
}

void PESQLHelper::LoadYData(ado::Recordset &rs, const FieldList &YDataField, bool AllTable)
{
    // Discards what the X load found, so MinPoints for X must be read before the Y load.
    m_minPoints = AllNumeric;
    const QList<int> fields = chosenFields(rs, YDataField, AllTable);
    m_maxPoints = rs.RecordCount();
    m_y.reset(int(fields.size()), m_maxPoints);
    loadTable(m_y, rs, fields, false);
}

void PESQLHelper::LoadSubsetLabels(const ado::Recordset &rs, const FieldList &FieldsForLabels, bool AllTable)
{
    m_subsetLabels.clear();
    for (int field : chosenFields(rs, FieldsForLabels, AllTable)) {
        // A field number outside the columns raises error 9 here, before it reaches the list's own
        // unchecked access.
        requireIndex(field, rs.columns().size());
        m_subsetLabels << rs.columns().at(field);
    }
    m_subsetLabels << QString();
}

void PESQLHelper::LoadPointLabels(ado::Recordset &rs, qint16 PointLabelField, bool DateTime)
{
    m_maxPoints = rs.RecordCount();
    m_pointLabels.clear();
    for (int point = 0; point < m_maxPoints; ++point) {
        const ado::Field field = rs.field(PointLabelField);
        // Only numbers are taken as day counts, including text that reads as one. Real date fields
        // are no number to numberOf, so they fall through to labelOf, which writes them as dates
        // anyway.
        const std::optional<Currency> number = DateTime ? numberOf(field) : std::nullopt;
        m_pointLabels << (number ? userlocale::GeneralDate(userlocale::FromDayCount(number->toDouble())) : labelOf(field));
        rs.MoveNext();
    }
    m_pointLabels << QString();
}

Currency PESQLHelper::XValues(int subset, int point) const { return m_x.read(subset, point); }

Currency PESQLHelper::YValues(int subset, int point) const { return m_y.read(subset, point); }

QString PESQLHelper::SubsetLabelString(int subset) const
{
    requireIndex(subset, m_subsetLabels.size());
    return m_subsetLabels.at(subset);
}

QString PESQLHelper::PointLabelString(int point) const
{
    requireIndex(point, m_pointLabels.size());
    return m_pointLabels.at(point);
}
