#pragma once

#include <algorithm>
#include <limits>

#include "Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <memory>
#include <vector>

namespace ado {

// One value of a row. Null is an invalid QVariant. Conversions follow the
// Jet conventions: Yes/No is true when non-zero, dates are ISO text.
class Field
{
public:
    Field(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}

    const QString &name() const { return m_name; }
    const QVariant &value() const { return m_value; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }

    QString toString() const;                 // Null gives ""
    qint64 toLongLong() const;                // Null gives 0
    // Saturates at the edges of int's range.
    int toInt() const { return int(std::clamp<qint64>(toLongLong(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max())); }
    double toDouble() const;
    bool toBool() const;                      // non-zero is true
    Currency toCurrency() const;
    QDate toDate() const;                     // Null or unreadable gives an invalid date
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toByteArray() const;

private:
    QString m_name;
    QVariant m_value;
};

// The rows of a query, read at once; navigated like a keyset recordset but
// never written through: edits are explicit SQL on the base tables.
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<QVariantList> rows);

    bool EOF_() const { return m_position >= int(m_rows.size()); }
    bool BOF() const { return m_position < 0 || m_rows.empty(); }
    bool isEmpty() const { return m_rows.empty(); }
    int RecordCount() const { return int(m_rows.size()); }
    int AbsolutePosition() const { return m_position; }

    void MoveFirst() { m_position = 0; }
    void MoveLast() { m_position = int(m_rows.size()) - 1; }
    void MoveNext();
    void MovePrevious();
    void Move(int absolutePosition);

    // The field of the current row by name (case-insensitive) or ordinal;
    // no current row gives error 3021, an unknown name 3265.
    Field operator[](const QString &name) const;
    Field operator[](const char *name) const { return (*this)[QString::fromUtf8(name)]; }
    Field field(int ordinal) const;
    QVariant value(const QString &name) const { return (*this)[name].value(); }

    const QStringList &columns() const { return m_columns; }
    int columnIndex(const QString &name) const; // -1 when absent
    const QVariantList &row(int index) const { return m_rows.at(size_t(index)); }

private:
    void requireCurrent() const;

    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    int m_position = 0;
};

} // namespace ado
