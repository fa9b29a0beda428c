/*
 * Sums a worksheet's items and works out their tax and tip as they are added. SetRates must come
 * before the items it is to govern, since AddItem uses the rates of the moment.
 */
#include "WorksheetTotals.h"

#include "ReportMoney.h"

#include <QLocale>

void WorksheetTotals::SetRates(const QVariant &taxPercent, const QVariant &tipPercent)
{
    m_taxRate = float(taxPercent.toDouble() / 100.0);
    m_tipRate = float(tipPercent.toDouble() / 100.0);
}

QString WorksheetTotals::AddItem(const std::optional<Currency> &amount, bool taxed, bool tipped)
{
    if (!amount)
        return {};
    m_subTotal += *amount;
    const QString shown = ReportMoney::Text(*amount);
    const Currency printed = ReportMoney::Read(shown).value_or(Currency());
    if (taxed)
        m_tax += printed * double(m_taxRate);
    if (tipped)
        m_tip += printed * double(m_tipRate);
    return shown;
}

void WorksheetTotals::Clear()
{
    // The rates stay, so labels can still be read afterwards.
    m_subTotal = m_tax = m_tip = {};
}

QString WorksheetTotals::label(const QString &what, float rate)
{
    // Seven digits drop the rounding noise of a single-precision fraction: 0.0825 gives 8.25.
    return what + QLocale().toString(double(rate * 100.0f), 'g', 7) + QStringLiteral("%):");
}
