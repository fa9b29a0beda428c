/*
 * Converts stored QVariant values to the types callers ask for, and moves a cursor over rows
 * already held in memory. Each conversion settles Null first, then the stored types that need
 * their own rule, and leaves the rest to QVariant. The cursor may rest one step before the first
 * row or on the end; reading a field there throws, as requireCurrent() guards each read.
 */
#include "Recordset.h"

#include "Error.h"

#include <cmath>
#include <limits>

namespace ado {

QString Field::toString() const
{
    if (isNull())
        return {};
    if (m_value.metaType() == QMetaType::fromType<Currency>())
        return m_value.value<Currency>().toInvariantText(4);
    if (m_value.metaType().id() == QMetaType::QDate)
        return m_value.toDate().toString(Qt::ISODate);
    if (m_value.metaType().id() == QMetaType::QTime)
        return m_value.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (m_value.metaType().id() == QMetaType::QDateTime)
        return m_value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (m_value.metaType().id() == QMetaType::Bool)
        return m_value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return m_value.toString();
}

qint64 Field::toLongLong() const
{
    if (isNull())
        return 0;
    // Rounding to whole units comes first, so that the division by Scale has no fraction left to
    // cut off.
    if (m_value.metaType() == QMetaType::fromType<Currency>())
        return m_value.value<Currency>().rounded(0).raw() / Currency::Scale;
    if (m_value.metaType().id() == QMetaType::Bool)
        return m_value.toBool() ? -1 : 0;
    if (m_value.metaType().id() == QMetaType::Double) {
        // A stored number beyond the whole numbers' range ends at its edge
        // rather than in an undefined conversion.
        const double value = m_value.toDouble();
        if (std::isnan(value))
            return 0;
        // As a double this literal is 2^63, one more than qint64 can hold, so the test must
        // include equality. The lower edge, -2^63, is itself a qint64 value.
        if (value >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        if (value <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qint64(qRound64(value));
    }
    return m_value.toLongLong();
}

double Field::toDouble() const
{
    if (isNull())
        return 0.0;
    if (m_value.metaType() == QMetaType::fromType<Currency>())
        return m_value.value<Currency>().toDouble();
    if (m_value.metaType().id() == QMetaType::Bool)
        return m_value.toBool() ? -1.0 : 0.0;
    return m_value.toDouble();
}

bool Field::toBool() const
{
    if (isNull())
        return false;
    // Text is judged by its wording, because a word such as "true" would read as the number 0 in
    // toLongLong().
    if (m_value.metaType().id() == QMetaType::QString) {
        const QString s = m_value.toString().trimmed();
        return !(s.isEmpty() || s == u'0' || s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0);
    }
    return toLongLong() != 0;
}

Currency Field::toCurrency() const
{
    if (isNull())
        return {};
    if (m_value.metaType() == QMetaType::fromType<Currency>())
        return m_value.value<Currency>();
    switch (m_value.metaType().id()) {
    case QMetaType::Double:
        return Currency::fromDouble(m_value.toDouble());
    case QMetaType::QString:
        // Text that does not parse as an amount gives a default Currency, not an error.
        return Currency::fromInvariantText(m_value.toString()).value_or(Currency());
    default:
        return Currency::fromUnits(m_value.toLongLong());
    }
}

static QDateTime parseStoredDateTime(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A time alone is placed on 30 December 1899, day zero of Jet's dates.
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        break;
    }
    const QString text = v.toString().trimmed();
    // The length tells the stored forms apart: "2024-05-01" has 10 characters and becomes midnight
    // of that day, "14:30:00" has 8 with a colon at index 2.
    if (text.size() == 10)
        return QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    if (text.size() == 8 && text[2] == u':')
        return QDateTime(QDate(1899, 12, 30), QTime::fromString(text, QStringLiteral("HH:mm:ss")));
    QString normal = text;
    normal.replace(u' ', u'T');
    // With the space turned into T and the text cut to 19 characters, "2024-05-01 14:30:00.250"
    // reads as 2024-05-01T14:30:00. Text that does not fit the pattern gives an invalid date-time.
    return QDateTime::fromString(normal.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Stored dates and times are read without a date-time of their own where
// the text allows: a local date-time looks up the time zone, and a list of
// thousands of dated rows would do that for every field.
QDate Field::toDate() const
{
    if (isNull())
        return {};
    if (m_value.metaType().id() == QMetaType::QDate)
        return m_value.toDate();
    if (m_value.metaType().id() == QMetaType::QString) {
        const QString text = m_value.toString().trimmed();
        if (text.size() == 10)
            return QDate::fromString(text, Qt::ISODate);
    }
    return parseStoredDateTime(m_value).date();
}

QTime Field::toTime() const
{
    if (isNull())
        return {};
    if (m_value.metaType().id() == QMetaType::QTime)
        return m_value.toTime();
    if (m_value.metaType().id() == QMetaType::QString) {
        const QString text = m_value.toString().trimmed();
        if (text.size() == 8 && text[2] == u':')
            return QTime::fromString(text, QStringLiteral("HH:mm:ss"));
    }
    return parseStoredDateTime(m_value).time();
}

QDateTime Field::toDateTime() const
{
    return isNull() ? QDateTime() : parseStoredDateTime(m_value);
}

QByteArray Field::toByteArray() const
{
    return isNull() ? QByteArray() : m_value.toByteArray();
}

// Each row must hold a value for every column, in the same order: field() checks an ordinal
// against m_columns alone and then uses it on the row.
Recordset::Recordset(QStringList columns, std::vector<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

void Recordset::MoveNext()
{
    // The step from the last row onto the end is allowed, so that a loop can test EOF_() after it.
    // With 3 rows, position 2 moves to 3, and the next call throws; an empty recordset throws at
    // once.
    if (EOF_())
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    ++m_position;
}

void Recordset::MovePrevious()
{
    if (m_position < 0)
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    --m_position;
}

void Recordset::Move(int absolutePosition)
{
    // The position counts from 0 and is not checked here; one outside the rows shows up when a
    // field is read.
    m_position = absolutePosition;
}

int Recordset::columnIndex(const QString &name) const
{
    // The first match wins, so of two columns whose names differ at most in case, the later can be
    // reached only by ordinal.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Recordset::requireCurrent() const
{
    if (m_position < 0 || m_position >= int(m_rows.size()))
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

Field Recordset::operator[](const QString &name) const
{
    // The name is looked up before the row is checked, so an unknown name gives ItemNotFound even
    // when there is no current row.
    const int index = columnIndex(name);
    if (index < 0)
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return field(index);
}

Field Recordset::field(int ordinal) const
{
    if (ordinal < 0 || ordinal >= m_columns.size())
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    requireCurrent();
    // The Field holds its own name and value, so it stays usable after the cursor moves on.
    return Field(m_columns[ordinal], m_rows[size_t(m_position)][ordinal]);
}

} // namespace ado
