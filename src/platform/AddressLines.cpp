/*
 * Builds the city line and joins address lines, with both CityLine and Join passing each part
 * through TrimBlanks first, so that a part of blanks alone counts as absent.
 */
#include "AddressLines.h"

namespace AddressLines {

CitySeparators LabelSeparators()
{
    return {QStringLiteral(",  "), QStringLiteral("  ")};
}

CitySeparators ReportSeparators()
{
    return {QStringLiteral(", "), QStringLiteral("  ")};
}

QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    // For text of blanks alone, begin has already reached end, so this loop stops at once and the
    // result is empty.
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString CityLine(const QString &city, const QString &state, const QString &postalCode, const CitySeparators &separators)
{
    QString line = TrimBlanks(city);
    const QString stateText = TrimBlanks(state);
    const QString postalText = TrimBlanks(postalCode);
    if (!stateText.isEmpty())
        line += (line.isEmpty() ? QString() : separators.afterCity) + stateText;
    // Without a state the postal code follows the city and takes afterCity: "Austin" and "78701"
    // give "Austin,  78701" with the label separators.
    if (!postalText.isEmpty())
        line += (line.isEmpty() ? QString() : stateText.isEmpty() ? separators.afterCity : separators.afterState) + postalText;
    return line;
}

QString Join(const QStringList &lines, const QString &lineBreak)
{
    QStringList present;
    for (const QString &line : lines) {
        const QString text = TrimBlanks(line);
        if (!text.isEmpty())
            present << text;
    }
    return present.join(lineBreak);
}

} // namespace AddressLines
