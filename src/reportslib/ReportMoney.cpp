/*
 * Formats amounts as currency text and reads such text back, so that later figures rest on the
 * rounded amounts a reader sees. Fields are filled by way of the text, which keeps the stored
 * value equal to the printed one.
 */
#include "ReportMoney.h"

#include "reportengine/Control.h"
#include "reportengine/ValueFormat.h"

#include <QLocale>

namespace ReportMoney {

QString Text(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return reportengine::FormatValue(value, QStringLiteral("Currency"));
}

QString Text(Currency amount)
{
    return Text(QVariant::fromValue(amount));
}

std::optional<Currency> Stored(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>();
    // An untyped number counts ten-thousandths: 12500 is 1.25.
    return Currency::fromRaw(value.toLongLong());
}

std::optional<Currency> Read(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return Currency::parse(text, QLocale());
}

QString Difference(const QString &a, const QString &b)
{
    // Amounts of 10.006 and 5.004 printed as 10.01 and 5.00 differ by 5.01 here, not by 5.002.
    const std::optional<Currency> left = Read(a);
    const std::optional<Currency> right = Read(b);
    if (!left || !right)
        return {};
    return Text(*left - *right);
}

void Show(reportengine::Control &field, const QVariant &value)
{
    ShowText(field, Text(value));
}

void Show(reportengine::Control &field, Currency amount)
{
    ShowText(field, Text(amount));
}

void ShowText(reportengine::Control &field, const QString &currencyText)
{
    if (const std::optional<Currency> shown = Read(currencyText))
        field.ShowValue(QVariant::fromValue(*shown), QStringLiteral("Currency"));
    else
        field.Text = currencyText;
}

} // namespace ReportMoney
