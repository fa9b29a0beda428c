#include "ReportSql.h"

#include <QStringList>

namespace ReportSql {

namespace {

// The column's text followed (or preceded) by a separator, or nothing when
// the column is absent or blank.
QString part(const QString &column, const QString &before, const QString &after)
{
    return QStringLiteral("CASE WHEN Trim(COALESCE(%1, '')) = '' THEN '' ELSE %2%1%3 END")
        .arg(column, before.isEmpty() ? QString() : before + QStringLiteral(" || "),
             after.isEmpty() ? QString() : QStringLiteral(" || ") + after);
}

} // namespace

QString Location(const QString &table)
{
    return QStringList({part(table + QStringLiteral(".Address"), {}, QStringLiteral("char(13)")),
                       part(table + QStringLiteral(".City"), {}, QStringLiteral("', '")),
                       part(table + QStringLiteral(".State"), {}, QStringLiteral("'  '")),
                       part(table + QStringLiteral(".PostalCode"), {}, {}),
                       part(table + QStringLiteral(".Country"), QStringLiteral("char(13)"), {})})
        .join(QStringLiteral(" || "));
}

QString ContactName()
{
    return QStringList({part(QStringLiteral("GuestNames.GTitle"), {}, QStringLiteral("' '")),
                       part(QStringLiteral("GuestNames.GFName"), {}, QStringLiteral("' '")),
                       part(QStringLiteral("GuestNames.GLName"), {}, QStringLiteral("' '")),
                       part(QStringLiteral("GuestNames.GSuffix"), {}, {})})
        .join(QStringLiteral(" || "));
}

QString AndClause(const QString &where)
{
    const QString clause = where.trimmed();
    if (clause.isEmpty())
        return {};
    static const QLatin1String Where("WHERE");
    if (clause.startsWith(Where, Qt::CaseInsensitive) && (clause.size() == Where.size() || clause.at(Where.size()).isSpace()))
        return QStringLiteral("AND") + clause.mid(Where.size()) + u' ';
    return QStringLiteral("AND ") + clause + u' ';
}

} // namespace ReportSql
