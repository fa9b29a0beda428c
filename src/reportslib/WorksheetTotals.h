#pragma once

#include "Currency.h"

#include <QString>
#include <QVariant>

#include <optional>

// The totals of one worksheet's items as its reports print them: the sum of
// the stored amounts, and the tax and tip at the worksheet's rates (kept as
// single-precision fractions), each item's rate times its amount as printed,
// added to four decimals. The tip is taken on the amount alone, never on its
// tax.
class WorksheetTotals
{
public:
    // A missing rate counts as 0.
    void SetRates(const QVariant &taxPercent, const QVariant &tipPercent);
    // Adds an item of the stored amount (none: no price or quantity, which
    // adds nothing) and gives the amount as printed.
    QString AddItem(const std::optional<Currency> &amount, bool taxed, bool tipped);
    void Clear();

    Currency SubTotal() const { return m_subTotal; }
    Currency Tax() const { return m_tax; }
    Currency Tip() const { return m_tip; }
    Currency GrandTotal() const { return m_subTotal + m_tax + m_tip; }
    // "Tax (8.25%):", "Tip (0%):": the rate in its shortest form, up to
    // seven significant digits.
    QString TaxLabel() const { return label(QStringLiteral("Tax ("), m_taxRate); }
    QString TipLabel() const { return label(QStringLiteral("Tip ("), m_tipRate); }

private:
    static QString label(const QString &what, float rate);

    float m_taxRate = 0;
    float m_tipRate = 0;
    Currency m_subTotal;
    Currency m_tax;
    Currency m_tip;
};
