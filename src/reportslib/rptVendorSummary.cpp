/*
 * Compares one event's items in a table whose columns are known only when the report runs.
 * PrepareRun has compared() turn the query's records into a crosstab, hands that to the data
 * control and lets addColumns make or reuse the controls. While printing, the detail's Format
 * fills the amounts by position, its BeforePrint adds them up and the group footer shows the sums.
 * The size of m_totals is the number of columns in use, so the handlers do nothing until
 * addColumns has sized it.
 */
#include "rptVendorSummary.h"

#include "ReportMoney.h"
#include "ReportSql.h"
#include "ado/Error.h"
#include "appinfo.h"
#include "msgbox.h"

#include <map>
#include <optional>

using namespace reportengine;

namespace {

// Texts compared as the database compares them: without regard to case.
struct NoCase
{
    bool operator()(const QString &a, const QString &b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

// An item's amount with the company's tax and tip where the item takes them;
// none without a price or quantity.
std::optional<Currency> grandTotal(const ado::Recordset &rs)
{
    const std::optional<Currency> price = ReportMoney::Stored(rs.value(QStringLiteral("Price")));
    if (!price || rs["Qty"].isNull())
        return std::nullopt;
    // Tax and tip are percentages, both taken from the bare amount, so the tip is not reckoned on
    // the tax: price 100, quantity 2, tax 8 and tip 15 give 200 + 16 + 30 = 246.
    const Currency amount = *price * rs["Qty"].toDouble();
    Currency total = amount;
    if (rs["ItemTax"].toBool())
        total += amount * (rs["TaxRate"].toDouble() * 0.01);
    if (rs["ItemTip"].toBool())
        total += amount * (rs["TipRate"].toDouble() * 0.01);
    return total;
}

// A double rule along a heading's foot or a total's head.
std::vector<Control *> doubleRule(Section &section, const QString &name, int left, int width, int y, int step)
{
    return {&section.AddLine(name + QStringLiteral("a"), left, y, left + width, y),
            &section.AddLine(name + QStringLiteral("b"), left, y + step, left + width, y + step)};
}

void placeRule(const std::vector<Control *> &rule, int left, int width)
{
    for (Control *line : rule) {
        line->X1 = left;
        line->X2 = left + width;
        line->Visible = true;
    }
}

constexpr int QuoteColumnWidth = 1200;

} // namespace

rptVendorSummary::rptVendorSummary()
{
    Section &header = PageHeader();
    header.Height = 1140;
    for (Control *label : {&lblTitle(), &lblReportName(), &lblCriteria()}) {
        label->Left = 0;
        label->Width = 10710;
    }
    lblTitle().Height = 450;
    lblReportName().Height = 270;
    lblCriteria().Top = 810;
    lblCriteria().Height = 270;

    std::tie(m_ghDetail, m_gfDetail) = AddGroup(QStringLiteral("ghDetail"), QStringLiteral("gfDetail"), QString(), 1725, 360);
    m_ghDetail->AddLabel(QStringLiteral("lblGuest"), QStringLiteral("Item"), 90, 1350, 2610, 270).Font.bold = true;
    Section &detail = Detail();
    detail.Height = 330;
    detail.AddField(QStringLiteral("fldItem"), QStringLiteral("Item"), 90, 90, 2520, 270);
    m_gfDetail->AddLabel(QStringLiteral("lblTotal"), QStringLiteral("Total:"), 900, 90, 1620, 270).Font.bold = true;

    Control &footer = txtCompanyFooter();
    footer.Left = 6240;
    footer.Top = 160;
    footer.Width = 4400;
    footer.Height = 400;
    KeepCompanyFooterInside(50);

    // The quote fields show the row's cells by position, so that no company
    // name is read as a column expression.
    detail.Format = [this] {
        // The loop runs over m_totals, not m_columns, because m_columns may still hold hidden
        // columns of a wider earlier run. Cell 0 is the item's name, so column k reads cell k + 1.
        for (size_t k = 0; k < m_totals.size(); ++k)
            m_columns[k].quote->SetValue(DataControl().HasRow() ? DataControl().Rows().row(DataControl().Rows().AbsolutePosition()).value(int(k) + 1)
                                                                : QVariant());
    };
    detail.BeforePrint = [this] {
        // Relies on Format having put this row's amounts in the fields. An empty cell counts as
        // zero, and the sums run on from row to row until the next PrepareRun.
        for (size_t k = 0; k < m_totals.size(); ++k)
            m_totals[k] += ReportMoney::Stored(m_columns[k].quote->Value).value_or(Currency());
    };
    m_gfDetail->BeforePrint = [this] {
        for (size_t k = 0; k < m_totals.size(); ++k)
            ReportMoney::Show(*m_columns[k].total, m_totals[k]);
    };
}

bool rptVendorSummary::setOwnProperty(const QString &name, const QVariant &)
{
    // No caller sets the mode; it is accepted and changes nothing.
    return name.compare(QLatin1String("Mode"), Qt::CaseInsensitive) == 0;
}

ado::Recordset rptVendorSummary::compared()
{
    // Only the fixed text goes through arg(), before the caller's filter is joined on, so a
    // percent sign in the filter is left as it is.
    const QString sql = QStringLiteral("SELECT VendorAssignments.WorkSheetType AS WorksheetType, Vendors.CompanyName, Items.Item, Items.Qty, Items.Price, "
                                       "Vendors.Tax AS TaxRate, Vendors.Tip AS TipRate, Items.Tax AS ItemTax, Items.Tip AS ItemTip "
                                       "FROM Vendors INNER JOIN VendorAssignments ON Vendors.VendorID = VendorAssignments.VendorID "
                                       "INNER JOIN Items ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID "
                                       "WHERE VendorAssignments.EventID = %1 ")
                            .arg(EventID())
                        + ReportSql::AndClause(SQLWhere())
                        // An item's name as the first worksheet in this order spells it.
                        + QStringLiteral("ORDER BY VendorAssignments.WorkSheetType, Vendors.CompanyName, Items.Item");
    ado::Recordset rs = OpenReadOnly(DataControl().ConnectionString)->Open(sql);

    // The column of a worksheet kind is its type, a hyphen and the company.
    auto columnOf = [&rs] { return rs["WorksheetType"].toString() + u'-' + rs["CompanyName"].toString(); };
    // The first pass over the records gathers the distinct columns and item names; positions are
    // given out only when the maps have them all in order. Spellings that differ only in case
    // share a key, and the first one met is kept, since emplace leaves an existing entry alone.
    std::map<QString, int, NoCase> columns;
    std::map<QString, int, NoCase> items;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        // Entered before any amount is looked at, so an item or company without a price or
        // quantity still gets its row or column.
        columns.emplace(columnOf(), 0);
        items.emplace(rs["Item"].toString(), 0);
    }
    QStringList names{QStringLiteral("Item")};
    for (auto &[name, index] : columns) {
        index = int(names.size());
        names << name;
    }
    std::vector<QVariantList> cells;
    cells.reserve(items.size());
    for (auto &[item, index] : items) {
        index = int(cells.size());
        cells.push_back(QVariantList(names.size()));
        cells.back()[0] = item;
    }
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rs.Move(r);
        const std::optional<Currency> amount = grandTotal(rs);
        if (!amount)
            continue;
        // Both keys were entered in the first pass, so at() finds them. Records with the same item
        // and column are added together: 246 and then 54 leave 300 in the cell.
        QVariant &cell = cells[size_t(items.at(rs["Item"].toString()))][columns.at(columnOf())];
        cell = QVariant::fromValue(ReportMoney::Stored(cell).value_or(Currency()) + *amount);
    }
    return ado::Recordset(names, std::move(cells));
}

void rptVendorSummary::PrepareRun()
{
    // Back to no columns in use. If the query finds nothing, the run ends below with m_totals
    // empty and the columns of an earlier run hidden, so the handlers have nothing to touch.
    m_totals.clear();
    for (Column &column : m_columns)
        for (Control *control : {column.heading, column.quote, column.total})
            control->Visible = false;
    for (Column &column : m_columns)
        for (Control *line : column.rules)
            line->Visible = false;
    ado::Recordset rows;
    try {
        rows = compared();
    } catch (const ado::Error &error) {
        // A filter the database refuses: said once, and the report prints
        // its layout without rows.
        MsgBox(QStringLiteral("An unexpected error has occured: \nError Number: ") + error.hexNumber() + QStringLiteral("\nError Description: ")
                   + error.description(),
               vbExclamation | vbOKOnly, appinfo::ProductName());
    }
    // Taken before rows is moved from, and without the leading Item.
    const QStringList names = rows.columns().mid(1);
    DataControl().SetRows(std::move(rows));
    if (names.isEmpty())
        return;
    const int shown = FitRunTimeColumns(int(names.size()), LandscapeFrom, MostColumns,
                                        QStringLiteral("You have more wedding profesionals than can be displyed on the report.  "
                                                       "Some wedding proffesionals will not be shown."));
    // The columns cut off are the last in sort order; their cells stay in the rows but are neither
    // shown nor totalled.
    addColumns(names.mid(0, shown));
}

void rptVendorSummary::addColumns(const QStringList &names)
{
    m_totals.assign(size_t(names.size()), Currency());
    int left = FirstColumnLeft;
    for (int k = 0; k < names.size(); ++k) {
        // Has to come before the reference is taken, since it may append to m_columns and so move
        // its elements.
        addColumnControls(k, left);
        Column &column = m_columns[size_t(k)];
        // Only the first hyphen separates type from company, so 2-Smith-Jones is headed
        // Smith-Jones.
        const QString &name = names[k];
        // The heading is the company: what follows the first hyphen.
        column.heading->Caption = name.mid(name.indexOf(u'-') + 1);
        for (Control *control : {column.heading, column.quote, column.total}) {
            control->Left = left;
            control->Visible = true;
        }
        // Rules 0 and 1 lie under the heading, 2 and 3 above the total, in the order
        // addColumnControls stores them.
        placeRule({column.rules[0], column.rules[1]}, left, QuoteColumnWidth);
        placeRule({column.rules[2], column.rules[3]}, left, QuoteColumnWidth);
        // Column k, counted from 0, thus starts at 2970 + 1400 * k: the fifth spans 8570 to 9770,
        // and the eighth ends at 13970.
        left = column.total->Left + ColumnPitch;
    }
}

void rptVendorSummary::addColumnControls(int index, int left)
{
    // Controls of an earlier run are used again instead of being added twice under the same names.
    // New ones are appended, so index has to rise by one from call to call, as it does in
    // addColumns.
    if (index < int(m_columns.size()))
        return;
    const QString k = QString::number(index + 1);
    Column column;
    column.heading = &m_ghDetail->AddLabel(QStringLiteral("lblVendor") + k, {}, left, 10, QuoteColumnWidth, 1620);
    column.heading->Angle = 900;
    column.heading->VerticalAlign = VerticalAlignment::Bottom;
    column.heading->Alignment = Qt::AlignHCenter;
    column.heading->Font.bold = true;
    column.rules = doubleRule(*m_ghDetail, QStringLiteral("linVendor") + k, left, QuoteColumnWidth, 1640, 40);
    column.quote = &Detail().AddField(QStringLiteral("txtQuote") + k, {}, left, 90, QuoteColumnWidth, 270);
    column.quote->Alignment = Qt::AlignRight;
    column.quote->OutputFormat = QStringLiteral("Currency");
    column.total = &m_gfDetail->AddField(QStringLiteral("txtTotal") + k, {}, left, 90, QuoteColumnWidth, 270);
    column.total->Alignment = Qt::AlignRight;
    column.total->Font.bold = true;
    // Clear of the last line's amount, which reaches 30 twips below its band.
    const std::vector<Control *> over = doubleRule(*m_gfDetail, QStringLiteral("linTotal") + k, left, QuoteColumnWidth, 40, 35);
    column.rules.insert(column.rules.end(), over.begin(), over.end());
    m_columns.push_back(std::move(column));
}
