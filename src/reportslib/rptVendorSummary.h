#pragma once

#include "ReportFrame.h"

#include "Currency.h"

#include <vector>

// One event's worksheets compared item by item: a row per item name, a
// column per worksheet type and company (the budget and actual worksheets
// and each professional's quotes) holding the item's amount with the
// company's tax and tip, and a total under each column. The columns are
// pivoted in code and made at the start of the run, so nothing is written
// to the database; from six columns the page turns, and at most eight show.
class CELEBRIXREPORTS_EXPORT rptVendorSummary : public ReportFrame
{
public:
    rptVendorSummary();
    QString Name() const override { return QStringLiteral("rptVendorSummary"); }

    static constexpr int MostColumns = 8;
    static constexpr int LandscapeFrom = 6;
    static constexpr int FirstColumnLeft = 2970;
    static constexpr int ColumnPitch = 1400;

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    // The crosstab: "Item", then a column "type-company" per compared
    // worksheet kind in ascending order, amounts as currency (Null where
    // the worksheet has no such item).
    ado::Recordset compared();
    void addColumns(const QStringList &names);
    void addColumnControls(int index, int left);

    struct Column
    {
        reportengine::Control *heading;
        std::vector<reportengine::Control *> rules;
        reportengine::Control *quote;
        reportengine::Control *total;
    };
    // Made by a run; a later run of the object hides and reuses them.
    std::vector<Column> m_columns;
    std::vector<Currency> m_totals;
    reportengine::Section *m_ghDetail;
    reportengine::Section *m_gfDetail;
};
