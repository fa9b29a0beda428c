#pragma once

#include "Report.h"

#include "Currency.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace reportengine {
class Control;
}

// Amounts as the budget reports print them: the user's currency format with
// two decimals. Figures a report works out from printed amounts (balances,
// differences, tax and tip) are computed from these texts read back, so they
// follow the rounded amounts shown.
namespace ReportMoney {

// The currency text of a value; Null gives an empty text.
CELEBRIXREPORTS_EXPORT QString Text(const QVariant &value);
CELEBRIXREPORTS_EXPORT QString Text(Currency amount);
// An amount as a query gives it: a currency column, or a computed amount in
// ten-thousandths (computed columns carry no type); Null gives none.
CELEBRIXREPORTS_EXPORT std::optional<Currency> Stored(const QVariant &value);
// A currency text read back as an amount; an empty or unreadable text gives none.
CELEBRIXREPORTS_EXPORT std::optional<Currency> Read(const QString &text);
// The currency text of a minus b, both read from their texts; empty when
// either is empty.
CELEBRIXREPORTS_EXPORT QString Difference(const QString &a, const QString &b);

// A field shows an amount as the report prints it: its currency text, and
// for the exports that keep types the amount that text shows. Null shows an
// empty text.
CELEBRIXREPORTS_EXPORT void Show(reportengine::Control &field, const QVariant &value);
CELEBRIXREPORTS_EXPORT void Show(reportengine::Control &field, Currency amount);
// A field shows a currency text worked out already (a difference, an item's
// printed amount), with the amount it shows.
CELEBRIXREPORTS_EXPORT void ShowText(reportengine::Control &field, const QString &currencyText);

} // namespace ReportMoney
