/*
 * Reads the report catalogue from the database and turns stored picker statements into lists of
 * choices. Rows, Params and Sorts each run one fixed query and copy its records into plain
 * structs. ListEntries takes a Param read by Params, has ListSql fill in the event and the
 * conditions of other pickers, and passes the result to entriesOf for sorting. Nothing is kept
 * between calls, so the caller holds the structs and supplies the connection each time.
 */
#include "ReportCatalogue.h"

#include "ReportFilter.h"

#include <QCollator>

#include <algorithm>

namespace ReportCatalogue {

std::vector<Row> Rows(ado::Connection &cnn)
{
    ado::Recordset rs = cnn.Open(QStringLiteral("SELECT ReportCategories.SortOrder, ReportCategories.ReportCategoryID, ReportCategories.ReportCategory, "
                                                "ReportForms.FormID, ReportForms.FormName "
                                                "FROM ReportCategories INNER JOIN ReportForms ON ReportCategories.ReportCategoryID "
                                                "= ReportForms.ReportCategoryID "
                                                "ORDER BY ReportCategories.SortOrder, ReportForms.FormName "));
    std::vector<Row> rows;
    // A heading is added when the category differs from the row before, so no category may have
    // the ID -1. The query sorts by SortOrder and then by form name, so each category also needs a
    // SortOrder of its own to keep its reports together under one heading.
    qint64 previous = -1;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        rs.Move(i);
        const qint64 category = rs["ReportCategoryID"].toLongLong();
        if (category != previous)
            rows.push_back({true, rs["ReportCategory"].toString(), 0});
        previous = category;
        rows.push_back({false, rs["FormName"].toString(), qint32(rs["FormID"].toLongLong())});
    }
    return rows;
}

Form Params(ado::Connection &cnn, qint32 formID)
{
    ado::Recordset rs = cnn.Open(QStringLiteral("SELECT DISTINCT ReportForms.Description, ReportParams.SortOrder, "
                                                "ReportParams.LabelName, ReportParams.ReportFieldName, ReportParams.UsePrevValue, "
                                                "ReportParams.ValueSQL, ReportParams.DataType, ReportParams.AddWildCard "
                                                "FROM ReportForms LEFT JOIN ReportParams ON ReportForms.FormID = ReportParams.FormID "
                                                "WHERE ReportForms.FormID = ? Order By ReportParams.SortOrder"),
                                 {formID});
    Form form;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        rs.Move(i);
        if (i == 0)
            form.description = rs["Description"].toString();
        // The LEFT JOIN gives a report without parameters one record whose parameter columns are
        // null. It is skipped here, after its description has been taken, so such a report has a
        // description and no params.
        if (rs["LabelName"].toString().isEmpty() && rs["DataType"].isNull())
            continue;
        Param param;
        param.labelName = rs["LabelName"].toString();
        param.reportFieldName = rs["ReportFieldName"].toString();
        param.usePrevValue = rs["UsePrevValue"].toInt();
        // A null statement leaves valueSQL unset, which ListEntries answers with an empty list.
        if (!rs["ValueSQL"].isNull())
            param.valueSQL = rs["ValueSQL"].toString();
        param.dataType = rs["DataType"].toInt();
        param.addWildCard = rs["AddWildCard"].toBool();
        form.params.push_back(param);
    }
    return form;
}

std::vector<Sort> Sorts(ado::Connection &cnn, qint32 formID)
{
    ado::Recordset rs = cnn.Open(QStringLiteral("SELECT ReportSort.SortName, ReportSort.SortField, DefaultOrder "
                                                "FROM ReportForms INNER JOIN ReportSort ON ReportForms.FormID = ReportSort.FormID "
                                                "WHERE ReportForms.FormID = ?"),
                                 {formID});
    std::vector<Sort> sorts;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        rs.Move(i);
        Sort sort{rs["SortName"].toString(), rs["SortField"].toString(), std::nullopt};
        if (!rs["DefaultOrder"].isNull())
            sort.defaultOrder = rs["DefaultOrder"].toInt();
        sorts.push_back(sort);
    }
    return sorts;
}

QString ListSql(const QString &valueSQL, qint32 eventID, qint32 eventTypeID, const std::vector<Chain> &chain)
{
    // Upper-casing first lets the placeholders match however they were typed, but it changes
    // literals in the stored statement too. The chained conditions are added afterwards and keep
    // their case.
    QString sql = valueSQL.toUpper();
    sql.replace(QStringLiteral("[EVENT_ID]"), QString::number(eventID));
    sql.replace(QStringLiteral("[EVENT_TYPE_ID]"), QString::number(eventTypeID));
    const bool hasWhere = sql.contains(QStringLiteral("WHERE"));
    bool first = true;
    for (const Chain &link : chain) {
        if (link.chosenText == QLatin1String("*"))
            continue;
        const QString condition = link.reportFieldName + u' ' + ReportFilter::Text(link.chosenText);
        // With conditions c1 and c2, a statement without WHERE gets " WHERE c1 AND c2", and one
        // that has it gets " AND c1 AND c2". They go on the end, so the stored text must stop
        // where a condition can follow.
        sql += hasWhere || !first ? QStringLiteral(" AND ") + condition : QStringLiteral(" WHERE ") + condition;
        first = false;
    }
    return sql;
}

namespace {

std::vector<Entry> entriesOf(const ado::Recordset &rsc)
{
    ado::Recordset rs = rsc;
    std::vector<Entry> entries;
    const bool keyed = rs.columns().size() == 2;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        rs.Move(i);
        const ado::Field first = rs.field(0);
        if (first.isNull())
            continue;
        const int type = first.value().metaType().id();
        const bool number = type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
        // The type is checked on each record, so a two-column result with text in its first column
        // gives that text and no key.
        if (keyed && number)
            entries.push_back({rs.field(1).toString(), qint32(first.toLongLong())});
        else
            entries.push_back({first.toString(), std::nullopt});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort ignores case, and being stable it leaves entries of equal text in the order the
    // query gave them.
    std::stable_sort(entries.begin(), entries.end(), [&collator](const Entry &a, const Entry &b) { return collator.compare(a.text, b.text) < 0; });
    return entries;
}

} // namespace

std::vector<Entry> ListEntries(ado::Connection &cnn, const Param &param, qint32 eventID, qint32 eventTypeID, const std::vector<Chain> &chain)
{
    if (!param.valueSQL)
        return {};
    try {
        return entriesOf(cnn.Open(ListSql(*param.valueSQL, eventID, eventTypeID, chain)));
    } catch (const ado::Error &) {
    }
    // The stored statement as it stands; when that fails too the list is empty.
    try {
        return entriesOf(cnn.Open(*param.valueSQL));
    } catch (const ado::Error &) {
        return {};
    }
}

} // namespace ReportCatalogue
