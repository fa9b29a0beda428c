/*
 * Decides in memory whether one candidate passes the price and specialty conditions. matches trims
 * the texts, then combines the results of compare and contains as the chosen operators demand.
 */
#include "ProfessionalFilter.h"

#include "EventProStore.h"

namespace {

// An unknown operator gives false, so a price condition with one never holds.
bool compare(Currency value, const QString &op, Currency amount)
{
    if (op == QLatin1String("<"))
        return value < amount;
    if (op == QLatin1String(">"))
        return value > amount;
    if (op == QLatin1String("="))
        return value == amount;
    if (op == QLatin1String("<="))
        return value <= amount;
    if (op == QLatin1String(">="))
        return value >= amount;
    return false;
}

bool contains(const AssignCandidate &c, const QString &text)
{
    return c.Specialties && c.Specialties->contains(text, Qt::CaseInsensitive);
}

} // namespace

bool ProfessionalFilter::matches(const AssignCandidate &c) const
{
    const QString op = priceOperator.trimmed();
    const bool hasPrice = !op.isEmpty();
    const QString wantedUnit = unit.trimmed();
    // The unit is checked only after the amount has passed; an empty wanted unit accepts any unit,
    // even a missing one.
    const auto price = [&] {
        if (!c.AvgPrice || !compare(*c.AvgPrice, op, amount))
            return false;
        return wantedUnit.isEmpty() || (c.PerUnit && c.PerUnit->compare(wantedUnit, Qt::CaseInsensitive) == 0);
    };
    const QString first = specialty1.trimmed(), second = specialty2.trimmed();
    if (first.isEmpty())
        return !hasPrice || price();

    const QString join = logic.trimmed().toUpper();
    const bool s1 = contains(c, first);
    if (join == QLatin1String("OR")) {
        // The second text takes part even when it is empty.
        const bool s2 = contains(c, second);
        if (!hasPrice)
            return s1 || s2;
        return priceAndSpecialties ? price() && (s1 || s2) : price() || s1 || s2;
    }
    // With "AND" and an empty second text, the first alone decides.
    const bool both = join == QLatin1String("AND") && !second.isEmpty() ? s1 && contains(c, second) : s1;
    if (!hasPrice)
        return both;
    return priceAndSpecialties ? price() && both : price() || both;
}
