#pragma once

#include <QString>

// Pieces of SQL that several designs build their statements from.
namespace ReportSql {

// The location of a row as one text: the address and a line break (CR),
// the city and ", ", the state and two blanks, the postal code, then a line
// break and the country; a part that is absent or blank is left out with its
// separator. table names the table whose Address, City, State, PostalCode
// and Country columns are read.
QString Location(const QString &table);

// A person's name from GuestNames: title, first and last name each followed
// by a blank when present, then the suffix; absent parts left out.
QString ContactName();

// A caller's filter clause to follow a statement's own WHERE conditions:
// its leading WHERE keyword (any case) becomes AND, nothing else of it
// changes; a clause without one is joined with AND; empty stays empty.
QString AndClause(const QString &where);

} // namespace ReportSql
