#pragma once

#include <QString>

// Pieces of SQL that several designs build their statements from.
namespace ReportSql {

// The postal address of a row as one text: the address, a line break (CR),
// then the city, ", ", the state, two blanks and the postal code; a part
// that is absent or blank is left out with its separator, and so is a line
// left empty (AddressLines). table names the table whose Address, City,
// State and PostalCode columns are read.
QString PostalAddress(const QString &table);
// The location of a row: its postal address, then a line break and the
// country of its Country column, left out in the same way.
QString Location(const QString &table);

// The column's text with a separator before and/or after it (SQL pieces,
// such as "char(13)" or "' (H)'"), or nothing when the column is absent or
// blank after trimming.
QString Part(const QString &column, const QString &before, const QString &after);

// Adds a condition to a filter: after " and " when the filter already holds
// a WHERE clause (in any letter case), otherwise as a WHERE clause of its own.
QString WithCondition(const QString &sqlWhere, const QString &condition);

// The order of a report in party blocks: by party first, then by the
// caller's order ("ORDER BY ..." or empty); a design's own blocks inside
// the party (such as "PartyDetails.Hotel") come between the two.
QString PartyOrder(const QString &sqlOrderBy, const QString &blocks = {});

// The parties with their invited groups and each group's persons invited
// to the party: SubEvents, Parties, PartyDetails, GroupIDs, GuestNames and
// Invitees joined, as a FROM clause.
QString InvitedPersons();

// The parties with their invited groups (one row per PartyDetails row),
// each named by its primary guest (GuestNames), as a FROM clause; and the
// condition that keeps the groups with a person invited to the party.
QString InvitedGroups();
QString HasInvitee();

// A person's name from GuestNames: title, first and last name each followed
// by a blank when present, then the suffix; absent parts left out.
QString ContactName();
// The same of another table's name columns, given by their qualified names.
QString NameOf(const QString &title, const QString &first, const QString &last, const QString &suffix);

// Whether a caller's clause begins with the WHERE keyword (any case, blanks
// before it allowed); a WHERE further on, inside a literal or a sub-query,
// does not count.
bool HasWhere(const QString &clause);

// A caller's filter clause to follow a statement's own WHERE conditions:
// its leading WHERE keyword (any case) becomes AND, nothing else of it
// changes; a clause without one is joined with AND; empty stays empty.
QString AndClause(const QString &where);

} // namespace ReportSql
