#pragma once

#include <QString>
#include <QStringList>

// A postal address as lines of text, as labels, envelopes, the guests' name
// texts and the reports print it: a part that is absent or blank is left out
// together with the separator it would have had, so no line holds a run of
// blanks or a lone comma, and no line is empty. Each layout keeps its own
// separators.
namespace AddressLines {

// What stands between the parts of the city line.
struct CitySeparators
{
    QString afterCity;  // between the city and the state or postal code
    QString afterState; // between the state and the postal code
};

// The labels' and envelopes' "City,  State  Postal" and the reports'
// "City, State  Postal".
CitySeparators LabelSeparators();
CitySeparators ReportSeparators();

// Blanks at either end removed (tabs and line breaks kept).
QString TrimBlanks(const QString &text);

// City, state and postal code, each trimmed of blanks, the ones with text
// joined by the separators.
QString CityLine(const QString &city, const QString &state, const QString &postalCode, const CitySeparators &separators);

// The lines trimmed of blanks, the ones with text joined by lineBreak.
QString Join(const QStringList &lines, const QString &lineBreak);

} // namespace AddressLines
