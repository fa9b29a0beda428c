/*
 * Turns values into SQL literals for a report filter: text and dates come out in single quotes,
 * yes/no values and numbers bare.
 */
#include "ReportFilter.h"

#include "ado/Error.h"

namespace ReportFilter {

QString Text(const QString &text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString Date(const QDate &date)
{
    return u'\'' + date.toString(Qt::ISODate) + u'\'';
}

QString Number(qint64 value)
{
    return QString::number(value);
}

QString Number(const QString &text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    // Whole numbers are tried first, so long keys keep every digit; " 007 " gives 7, and "2.50"
    // falls through to the double and gives 2.5.
    const qint64 whole = trimmed.toLongLong(&ok);
    if (ok)
        return QString::number(whole);
    const double number = trimmed.toDouble(&ok);
    if (!ok)
        throw ado::Error(13, QStringLiteral("Type mismatch"));
    return QString::number(number, 'g', 15);
}

} // namespace ReportFilter
