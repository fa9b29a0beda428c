/*
 * Turns what a planner types or clicks on the event pages into values and SQL clauses, and dates
 * and lists back into display text, without a database or kept state. JournalDateFormat lays out
 * the journal's date cells, and ParseJournalDate tries that same layout first when it reads one
 * back. Unreadable text gives an empty optional instead of an error, while the order and filter
 * functions return text for the caller's report query.
 */
#include "EventTexts.h"

#include "controls/TextValue.h"
#include "userlocale.h"

#include <QStringList>

namespace EventTexts {

std::optional<QDateTime> ParseJournalDate(const QString &text, const QString &dateFormat, const QString &gridTimeFormat)
{
    // Runs of blanks inside the text shrink to one as well, because the patterns below join date
    // and time with a single blank.
    const QString typed = text.simplified();
    if (typed.isEmpty())
        return std::nullopt;
    const QLocale locale;
    const QString datePattern = userlocale::ToQtPattern(dateFormat);
    QString withSeconds = userlocale::ToQtPattern(gridTimeFormat);
    // A grid format of "hh:mm" becomes "hh:mm:ss"; one without "mm" stays unchanged and merely
    // repeats the first pattern.
    withSeconds.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    const QStringList patterns{
        JournalDateFormat(datePattern, userlocale::ToQtPattern(gridTimeFormat)),
        JournalDateFormat(datePattern, withSeconds),
        datePattern + QStringLiteral(" HH:mm:ss"),
        datePattern + QStringLiteral(" H:mm"),
    };
    // The first pattern that fits wins. Each is tried in the user's locale and then in the C
    // locale, so English month names are read too.
    for (const QString &pattern : patterns) {
        QDateTime value = locale.toDateTime(typed, pattern);
        if (!value.isValid())
            value = QDateTime::fromString(typed, pattern);
        if (value.isValid())
            return value;
    }
    // A date without a time counts as midnight at the start of that day.
    if (const QDate date = controls::TextValue::toDate(typed, dateFormat); date.isValid())
        return QDateTime(date, QTime(0, 0));
    if (const QDateTime iso = QDateTime::fromString(typed, Qt::ISODate); iso.isValid())
        return iso;
    return std::nullopt;
}

QString JournalOrder(const QString &columnKey, bool ascending, const QString &current)
{
    // The key is pasted into the clause as a column name, so just these two journal columns get
    // through. "Entry" descending gives "ORDER BY Entry DESC".
    if (columnKey != QStringLiteral("EntryDate") && columnKey != QStringLiteral("Entry"))
        return current;
    return QStringLiteral("ORDER BY ") + columnKey + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

QString JournalDateFormat(const QString &dateFormat, const QString &gridTimeFormat)
{
    return dateFormat + u' ' + gridTimeFormat;
}

QString DateText(const QDate &date, const QString &displayFormat)
{
    return date.isValid() ? userlocale::Format(date, displayFormat) : QString();
}

QString SourcesComboList(const QStringList &sources)
{
    // The leading "|" comes from an empty first entry: {"", "Phone", "Web"} gives "|Phone|Web".
    // Two empty entries join to a bare "|", which counts as no list.
    const QString list = sources.join(u'|');
    return list.isEmpty() || list == QStringLiteral("|") ? QString() : list;
}

std::optional<Currency> ParseBudget(const QString &text, const QLocale &locale)
{
    if (text.trimmed().isEmpty())
        return Currency();
    // The user's notation goes first, so an amount readable in both notations takes the locale's
    // meaning.
    if (auto value = controls::TextValue::toCurrency(text, locale))
        return value;
    return Currency::fromInvariantText(text.trimmed());
}

QString PrintOrder(const QString &columnKey, bool ascending)
{
    const QString column = columnKey == QStringLiteral("EventTypeID") ? QStringLiteral("EventTypes.EventType") : columnKey;
    return QStringLiteral("ORDER BY ") + column + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" Desc"));
}

SummaryFilter SummaryFilterFor(bool groupedByStatus, const QString &selectedNodeKey)
{
    SummaryFilter filter;
    if (!groupedByStatus || !selectedNodeKey.startsWith(QStringLiteral("STA")))
        return filter;
    bool ok = false;
    // The number follows the three-letter prefix: "STA2" gives 2. A bare "STA" fails to convert
    // and leaves the filter open to all events.
    const qint32 status = selectedNodeKey.mid(3).toInt(&ok);
    if (!ok)
        return filter;
    filter.oneStatus = true;
    filter.statusID = status;
    filter.SQLWhere = QStringLiteral("WHERE EVENTS.EventStatusID = %1 ").arg(status);
    return filter;
}

QString DeleteQuestion(const QString &partyName)
{
    return QStringLiteral("Are you sure that you want to delete Event \\ Party named ") + partyName +
           QStringLiteral("?  Doing so will also permanently delete all information (i.e. invited guests, RSVPs) ") +
           QStringLiteral(" about the ") + partyName + QStringLiteral(".");
}

} // namespace EventTexts
