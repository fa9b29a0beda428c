/*
 * Multiplies prices, quantities and percentage rates in floating point and brings each result back
 * to money. RollUp adds line amounts already rounded to cents, then takes tax and tip once from
 * the taxable and tippable sums.
 */
#include "WorksheetMath.h"

namespace WorksheetMath {

Currency ToCents(double amount)
{
    return Currency::fromDouble(amount).rounded(2);
}

Currency LineAmount(Currency price, double quantity)
{
    return ToCents(price.toDouble() * quantity);
}

Currency RateAmount(Currency amount, double ratePercent)
{
    return ToCents(amount.toDouble() * (ratePercent * 0.01));
}

Totals RollUp(const std::vector<Line> &lines, double taxRatePercent, double tipRatePercent, bool actualWorksheet)
{
    Totals t;
    for (const Line &line : lines) {
        const Currency amount = LineAmount(line.Price, line.Qty);
        t.sumOfLines += amount;
        if (line.Tax)
            t.taxableSum += amount;
        if (line.Tip)
            t.tippableSum += amount;
        if (actualWorksheet && line.Purchased) {
            // Paid uses the unrounded product with tax and tip per line, so it can differ from
            // amount: 1.25 times 0.5 adds 0.625 here but 0.62 to sumOfLines.
            const double total = line.Price.toDouble() * line.Qty;
            double paid = total;
            if (line.Tax)
                paid += total * taxRatePercent * 0.01;
            if (line.Tip)
                paid += total * tipRatePercent * 0.01;
            t.paid = Currency::fromDouble(t.paid.toDouble() + paid);
        }
    }
    t.tax = RateAmount(t.taxableSum, taxRatePercent);
    t.tip = RateAmount(t.tippableSum, tipRatePercent);
    t.amount = t.sumOfLines + t.tax + t.tip;
    return t;
}

} // namespace WorksheetMath
