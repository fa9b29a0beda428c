#pragma once

#include "ado/Connection.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// What the report list reads of the catalogue tables: its headings and
// reports, a report's pickers and sort choices, and the entries of a list
// picker from the SQL stored with it.
namespace ReportCatalogue {

struct Row
{
    bool heading = false;
    QString text;
    qint32 formID = 0; // 0 on headings
};
// Headings in their order, each followed by its reports by name.
std::vector<Row> Rows(ado::Connection &cnn);

struct Param
{
    QString labelName;
    QString reportFieldName;
    int usePrevValue = 0;
    std::optional<QString> valueSQL;
    int dataType = 0;
    bool addWildCard = false;
};
struct Form
{
    QString description;
    std::vector<Param> params; // in their order
};
Form Params(ado::Connection &cnn, qint32 formID);

struct Sort
{
    QString sortName;
    QString sortField;
    std::optional<int> defaultOrder;
};
std::vector<Sort> Sorts(ado::Connection &cnn, qint32 formID);

struct Entry
{
    QString text;
    std::optional<qint32> key;
};
// A condition of an earlier picker on this one's list: its field text and
// the entry chosen in it.
struct Chain
{
    QString reportFieldName;
    QString chosenText;
};
// The SQL of a list picker as it runs: upper-cased, the event and event type
// filled in, and the chained pickers' conditions (nearest first) appended,
// their texts as literals.
QString ListSql(const QString &valueSQL, qint32 eventID, qint32 eventTypeID, const std::vector<Chain> &chain);
// The picker's entries in text order: two columns of which the first is a
// number give a key and a text, any other result the first column alone.
// When the prepared statement fails the stored one runs as it stands.
std::vector<Entry> ListEntries(ado::Connection &cnn, const Param &param, qint32 eventID, qint32 eventTypeID, const std::vector<Chain> &chain);

} // namespace ReportCatalogue
