/*
 * Builds SQL text for the report designs: column expressions, FROM clauses, and the joining of a
 * caller's filter and order to a statement. Nothing is run here; the results are strings that a
 * design concatenates. The name expressions are put together from Part, and both address forms
 * share one helper.
 */
#include "ReportSql.h"

#include "AddressLines.h"

#include <QStringList>

namespace ReportSql {

QString Part(const QString &column, const QString &before, const QString &after)
{
    // In SQL, joining NULL with || gives NULL, so an absent column is turned into '' to keep it
    // from wiping out the whole text. With "' '" as after, a filled column c becomes c || ' '.
    return QStringLiteral("CASE WHEN Trim(COALESCE(%1, '')) = '' THEN '' ELSE %2%1%3 END")
        .arg(column, before.isEmpty() ? QString() : before + QStringLiteral(" || "),
             after.isEmpty() ? QString() : QStringLiteral(" || ") + after);
}

QString WithCondition(const QString &sqlWhere, const QString &condition)
{
    return sqlWhere + (sqlWhere.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive) ? QStringLiteral(" and ") : QStringLiteral(" Where ")) + condition;
}

QString PartyOrder(const QString &sqlOrderBy, const QString &blocks)
{
    QString rest = sqlOrderBy.trimmed();
    // The caller's keyword, 8 characters long, is cut off because the clause gets its own. "ORDER
    // BY GuestNames.GLName" with the block "PartyDetails.Hotel" gives " ORDER BY Parties.PartyID,
    // PartyDetails.Hotel, GuestNames.GLName".
    if (rest.startsWith(QStringLiteral("ORDER BY"), Qt::CaseInsensitive))
        rest = rest.mid(8).trimmed();
    return QStringLiteral(" ORDER BY Parties.PartyID") + (blocks.isEmpty() ? QString() : QStringLiteral(", ") + blocks)
           + (rest.isEmpty() ? QString() : QStringLiteral(", ") + rest);
}

namespace {

QString addressLines(const QString &table, bool withCountry)
{
    const AddressLines::CitySeparators separators = AddressLines::ReportSeparators();
    QStringList columns{QStringLiteral("Address"), QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("PostalCode")};
    if (withCountry)
        columns << QStringLiteral("Country");
    for (QString &column : columns)
        column = table + u'.' + column;
    // The statement calls an SQL function AddressLines, which the connection must provide. It gets
    // the line break, the two separators as literals, then four columns, or five with the country.
    return QStringLiteral("AddressLines(char(13), '%1', '%2', %3)").arg(separators.afterCity, separators.afterState, columns.join(QStringLiteral(", ")));
}

} // namespace

QString PostalAddress(const QString &table)
{
    return addressLines(table, false);
}

QString Location(const QString &table)
{
    return addressLines(table, true);
}

QString InvitedPersons()
{
    // Invitees is matched on the party as well as the guest; otherwise a guest invited to two
    // parties would show up under each of them once per invitation.
    return QStringLiteral("FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                          "INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                          "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                          "INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                          "INNER JOIN Invitees ON GuestNames.GuestID = Invitees.GuestID AND Invitees.PartyID = Parties.PartyID ");
}

QString InvitedGroups()
{
    // The Type = 0 test stands in the join, not in a WHERE clause, so a group without such a guest
    // keeps its row, with empty name columns.
    return QStringLiteral("FROM SubEvents INNER JOIN Parties ON SubEvents.SubEventID = Parties.SubEventID "
                          "INNER JOIN PartyDetails ON Parties.PartyID = PartyDetails.PartyID "
                          "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID "
                          "LEFT JOIN GuestNames ON GuestNames.GroupID = GroupIDs.GroupID AND GuestNames.Type = 0 ");
}

QString HasInvitee()
{
    // The alias Invited keeps these guests apart from the GuestNames of the surrounding statement,
    // and EXISTS adds no rows however many persons are invited.
    return QStringLiteral("EXISTS (SELECT 1 FROM GuestNames AS Invited INNER JOIN Invitees ON Invited.GuestID = Invitees.GuestID "
                          "WHERE Invited.GroupID = PartyDetails.GroupID AND Invitees.PartyID = PartyDetails.PartyID)");
}

QString ContactName()
{
    return NameOf(QStringLiteral("GuestNames.GTitle"), QStringLiteral("GuestNames.GFName"), QStringLiteral("GuestNames.GLName"),
                  QStringLiteral("GuestNames.GSuffix"));
}

QString NameOf(const QString &title, const QString &first, const QString &last, const QString &suffix)
{
    // "Ann", "Lee" and "Jr." without a title give "Ann Lee Jr."; without the suffix a blank
    // remains at the end.
    return QStringList({Part(title, {}, QStringLiteral("' '")), Part(first, {}, QStringLiteral("' '")), Part(last, {}, QStringLiteral("' '")),
                        Part(suffix, {}, {})})
        .join(QStringLiteral(" || "));
}

bool HasWhere(const QString &clause)
{
    static const QLatin1String Where("WHERE");
    const QString trimmed = clause.trimmed();
    // The size is checked first, so a clause of just the keyword is not read past its end; the
    // blank test keeps a longer word that starts with WHERE from counting.
    return trimmed.startsWith(Where, Qt::CaseInsensitive) && (trimmed.size() == Where.size() || trimmed.at(Where.size()).isSpace());
}

QString AndClause(const QString &where)
{
    const QString clause = where.trimmed();
    if (clause.isEmpty())
        return {};
    if (HasWhere(clause))
        return QStringLiteral("AND") + clause.mid(5) + u' ';
    return QStringLiteral("AND ") + clause + u' ';
}

} // namespace ReportSql
