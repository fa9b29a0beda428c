#pragma once

#include "Currency.h"

#include <vector>

// The money arithmetic of a worksheet (budget, actual or a professional's
// quote): line amounts, tax and tip, and what has been paid. The master
// budget roll-up and the worksheet editor both compute with these, so the
// totals on screen and in the master budget always agree.
namespace WorksheetMath {

// A floating-point amount as money rounded to cents, halves to the even
// neighbour (10.125 -> 10.12, 10.135 -> 10.14). The one rounding rule of
// worksheet amounts.
Currency ToCents(double amount);

// Price times quantity, to cents.
Currency LineAmount(Currency price, double quantity);

// A rate in percent (8.25 means 8.25 %) of an amount, to cents.
Currency RateAmount(Currency amount, double ratePercent);

struct Line
{
    Currency Price;
    double Qty = 0.0;
    bool Tax = false;       // the line is taxed
    bool Tip = false;       // the line is tipped
    bool Purchased = false; // the line has been paid
};

struct Totals
{
    Currency sumOfLines;
    Currency taxableSum;
    Currency tippableSum;
    Currency tax;    // on the taxable sum, not line by line
    Currency tip;    // on the tippable sum
    Currency amount; // sum of lines + tax + tip
    Currency paid;   // actual worksheets: the purchased lines with their tax and tip
};

// The totals of a worksheet with its tax and tip rates in percent. Only an
// actual worksheet counts purchased lines as paid; the paid sum is kept to
// four decimals, not cents.
Totals RollUp(const std::vector<Line> &lines, double taxRatePercent, double tipRatePercent, bool actualWorksheet);

} // namespace WorksheetMath
