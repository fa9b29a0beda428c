#include "QuoteComparison.h"

#include "core/StoredQueries.h"
#include "domain/WorksheetMath.h"
#include "ado/Connection.h"

#include <QMap>

QuoteComparison QuoteComparison::Read(ado::Connection &db, qint32 EventID, qint32 CategoryID)
{
    QuoteComparison result;
    QList<qint32> worksheets;
    // Item rows by folded name; each keeps the spelling it was first seen in.
    QMap<QString, Row> byItem;
    ado::Recordset rs = db.Open(StoredQueries::CompareVendors(), {EventID, CategoryID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        const qint32 worksheet = rs["VendorAssignmentID"].toInt();
        qsizetype column = worksheets.indexOf(worksheet);
        if (column < 0) {
            column = worksheets.size();
            worksheets << worksheet;
            result.columnNames << rs["ColumnName"].toString();
        }
        if (rs["Item"].isNull())
            continue;
        const QString item = rs["Item"].toString();
        Row &row = byItem[item.toCaseFolded()];
        if (row.item.isEmpty())
            row.item = item;
        if (row.amounts.size() <= column)
            row.amounts.resize(column + 1);
        const Currency line = WorksheetMath::LineAmount(rs["Price"].toCurrency(), rs["Qty"].toDouble());
        // Tax and tip stay at four decimals: the worksheet rounds them once on
        // its sums, so the column totals come out as the worksheet's total.
        Currency amount = line;
        if (rs["ItemTax"].toBool())
            amount += line * (rs["TaxRate"].toDouble() * 0.01);
        if (rs["ItemTip"].toBool())
            amount += line * (rs["TipRate"].toDouble() * 0.01);
        std::optional<Currency> &cell = row.amounts[column];
        cell = cell.value_or(Currency()) + amount;
    }
    for (Row &row : byItem) {
        row.amounts.resize(result.columnNames.size());
        result.rows << row;
    }
    return result;
}
