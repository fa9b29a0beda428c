/*
 * Prints worksheet items grouped by expense category, with totals under each group. The
 * constructor places the controls and ties the sections' Format handlers to one shared m_totals;
 * PrepareRun clears it and builds the query. While printing, the group header sets the rates, each
 * detail line adds its item and the footer shows the sums and clears them. That order must hold,
 * and a line formatted twice would be counted twice.
 */
#include "rptBudgetDetail.h"

#include "ReportMoney.h"
#include "ReportSql.h"
#include "reportengine/ValueFormat.h"

using namespace reportengine;

rptBudgetDetail::rptBudgetDetail()
{
    // The group follows Category, which is why the query sorts by it first. The control names
    // given below are the keys by which formatLine and formatFooter find them again, so a rename
    // must reach both places.
    std::tie(m_ghSummary, m_gfSummary) = AddGroup(QStringLiteral("ghSummary"), QStringLiteral("gfSummary"), QStringLiteral("Category"), 975, 1440);
    Control &category = m_ghSummary->AddField(QStringLiteral("txtCategory"), QStringLiteral("Category"), 90, 180, 9990, 360);
    category.Font.size = 12;
    category.Font.bold = true;
    // A heading and the field under it have places of their own because they do not line up
    // exactly: the Tax heading starts at 80, its box at 180.
    struct Column
    {
        const char *heading, *caption;
        int headingLeft, headingWidth;
        const char *field, *dataField;
        int left, width;
    };
    Section &detail = Detail();
    detail.Height = 270;
    for (const Column &c : {Column{"lblTax", "Tax", 80, 400, "chkTax", "ItemTax", 180, 360}, Column{"lblTip", "Tip", 480, 320, "chkTip", "ItemTip", 540, 270},
                            Column{"lblitem", "Item", 800, 2720, "txtItem", "Item", 810, 2700},
                            Column{"lblDescription", "Description", 3520, 3040, "txtDescription", "Description", 3510, 3060},
                            Column{"lblPrice", "Price", 6560, 1120, "txtPrice", "Price", 6570, 1080},
                            Column{"lblQty", "Qty.", 7680, 640, "txtQty", "Qty", 7650, 630},
                            Column{"lblAmount", "Amount", 8320, 1120, "txtAmount", "Amount", 8280, 1170},
                            Column{"lblPaidBy", "Paid By", 9440, 1280, "txtPaidBy", "Role", 9450, 1260}}) {
        m_ghSummary->AddLabel(QLatin1String(c.heading), QLatin1String(c.caption), c.headingLeft, 640, c.headingWidth, 240).Font.bold = true;
        // The "chk" prefix of the name decides that a column is a check box and not a text field.
        const bool mark = QLatin1String(c.field).startsWith(QLatin1String("chk"));
        Control &field = mark ? detail.AddPlaced(ControlKind::CheckBox, QLatin1String(c.field), c.left, 0, c.width, 270)
                              : detail.AddField(QLatin1String(c.field), QLatin1String(c.dataField), c.left, 0, c.width, 270);
        // AddPlaced takes no data field, so the check boxes are bound here; for the text fields
        // this repeats what AddField was given.
        field.DataField = QLatin1String(c.dataField);
        // The range picks out Price at 6570, Qty at 7650 and Amount at 8280. Paid By at 9450 stays
        // as it is; a column moved across these bounds changes its alignment.
        if (c.left >= 6570 && c.left <= 8280)
            field.Alignment = Qt::AlignRight;
    }
    // The rates come from the row current at the group's header and hold for the lines that
    // follow. Without a row the former rates are kept.
    m_ghSummary->Format = [this] {
        if (!DataControl().HasRow())
            return;
        m_totals.SetRates(DataControl().Value(QStringLiteral("TaxRate")), DataControl().Value(QStringLiteral("TipRate")));
    };
    detail.Format = [this] { formatLine(); };

    m_gfSummary->AddLine(QStringLiteral("Line4"), 90, 90, 10710, 90);
    struct Total
    {
        const char *label, *caption, *field;
        int top, labelLeft, labelWidth;
    };
    // The tip label starts further left, yet all four end at 7760 (6080 + 1680 as well as 6560 +
    // 1200), just before the amounts at 7840. The amounts have no data field since formatFooter
    // fills them, and it also replaces the tax and tip captions.
    for (const Total &t : {Total{"lblSubTtl", "Sub Total:", "txtSubTtl", 160, 6560, 1200}, Total{"lblTaxTtl", "Tax:", "txtTaxTtl", 480, 6560, 1200},
                           Total{"lblTipTtl", "Tip:", "txtTipTtl", 720, 6080, 1680}, Total{"lblTotal", "Grand Total:", "txtGrandTtl", 1120, 6560, 1200}}) {
        Control &label = m_gfSummary->AddLabel(QLatin1String(t.label), QLatin1String(t.caption), t.labelLeft, t.top, t.labelWidth, 270);
        label.Alignment = Qt::AlignRight;
        label.Font.bold = true;
        m_gfSummary->AddField(QLatin1String(t.field), {}, 7840, t.top, 1600, 270).Alignment = Qt::AlignRight;
    }
    m_gfSummary->Format = [this] { formatFooter(); };
}

// Gives false for a name that is not its own. The type is read when PrepareRun builds the query,
// so it must be set before the run.
bool rptBudgetDetail::setOwnProperty(const QString &name, const QVariant &value)
{
    if (name.compare(QLatin1String("WorkSheetType"), Qt::CaseInsensitive) != 0)
        return false;
    m_workSheetType = value.toInt();
    return true;
}

void rptBudgetDetail::PrepareRun()
{
    // Drops what an earlier run may have left if it ended before its last footer.
    m_totals.Clear();
    // Without a caller's filter the report keeps to the worksheet type it was
    // given, so a budget report never mixes in the actual worksheets.
    const QString event = QStringLiteral("VendorAssignments.EventID = %1").arg(EventID());
    const QString given = SQLWhere();
    // A caller's filter replaces the worksheet type but never the event, which is added to it as a
    // further condition. In the query below, items without a payer stay in through the left join
    // on EventRoles. Amounts are whole ten-thousandths: a price of 125000 (12.50) times 2.5 gives
    // 312500 (31.25).
    const QString where = given.trimmed().isEmpty()
                              ? QStringLiteral("WHERE %1 AND VendorAssignments.WorkSheetType = %2").arg(event).arg(m_workSheetType)
                              : ReportSql::WithCondition(given, event);
    // The category's budget line is the event's own, so each item appears once.
    DataControl().Source = QStringLiteral("SELECT ExpenseCategories.Category, VendorAssignments.VendorAssignmentID, VendorAssignments.Tax AS TaxRate, "
                                          "VendorAssignments.Tip AS TipRate, Items.Tax AS ItemTax, Items.Tip AS ItemTip, Items.Item, Items.Price, "
                                          "Items.Description, Items.Qty, CAST(round(Items.Price * Items.Qty) AS INTEGER) AS Amount, EventRoles.Role, "
                                          "VendorAssignments.WorkSheetType AS WorksheetType "
                                          "FROM VendorAssignments INNER JOIN SPCategories ON SPCategories.CategoryID = VendorAssignments.CategoryID "
                                          "AND SPCategories.EventID = VendorAssignments.EventID "
                                          "INNER JOIN ExpenseCategories ON ExpenseCategories.CategoryID = SPCategories.CategoryID "
                                          "INNER JOIN Items ON VendorAssignments.VendorAssignmentID = Items.VendorAssignmentID "
                                          "LEFT JOIN EventRoles ON EventRoles.RoleID = Items.PaidBy "
                                          "LEFT JOIN Vendors ON Vendors.VendorID = VendorAssignments.VendorID ")
                           + where + QStringLiteral(" ORDER BY ExpenseCategories.Category, Items.Item");
}

void rptBudgetDetail::formatLine()
{
    Section &d = Detail();
    Control &price = d[QStringLiteral("txtPrice")];
    // The price is only shown; the totals work from the amount.
    ReportMoney::Show(price, price.Value);
    Control &amount = d[QStringLiteral("txtAmount")];
    // AddItem both adds the item to the totals and gives the text to print, so it must run once
    // per line. An item without a price or quantity has no amount and prints an empty text.
    ReportMoney::ShowText(amount, m_totals.AddItem(ReportMoney::Stored(amount.Value), IsTicked(d[QStringLiteral("chkTax")].Value),
                                                   IsTicked(d[QStringLiteral("chkTip")].Value)));
}

// One item of 100.00, taxed at 8.25% and tipped at 15%, prints 100.00, 8.25 and 15.00, and a grand
// total of 123.25.
void rptBudgetDetail::formatFooter()
{
    Section &f = *m_gfSummary;
    ReportMoney::Show(f[QStringLiteral("txtGrandTtl")], m_totals.GrandTotal());
    ReportMoney::Show(f[QStringLiteral("txtSubTtl")], m_totals.SubTotal());
    f[QStringLiteral("lblTaxTtl")].Caption = m_totals.TaxLabel();
    f[QStringLiteral("lblTipTtl")].Caption = m_totals.TipLabel();
    ReportMoney::Show(f[QStringLiteral("txtTaxTtl")], m_totals.Tax());
    ReportMoney::Show(f[QStringLiteral("txtTipTtl")], m_totals.Tip());
    // Comes last, after all sums are shown, so that the next category starts from zero.
    m_totals.Clear();
}
