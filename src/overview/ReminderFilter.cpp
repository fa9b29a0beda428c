/*
 * Turns the planner's reminder options and a list's back-to date into an SQL condition with bound
 * dates. ReadSwitches fetches the stored options for a kind of list; Build turns each part
 * switched on into a condition on that kind's due and flag columns and joins them with OR. The
 * dates are gathered alongside the text, so their order has to match the question marks. An empty
 * Filter means that nothing is to be shown.
 */
#include "ReminderFilter.h"

#include "appinfo.h"
#include "settings.h"

#include <QStringList>

namespace ReminderFilter {

namespace {

struct Columns
{
    QString due;  // the due date
    QString flag; // done or paid
};

Columns columnsOf(Kind kind)
{
    switch (kind) {
    case Tasks: return {QStringLiteral("CheckListItems.DueDate"), QStringLiteral("CheckListItems.Done")};
    case Payments: return {QStringLiteral("PaymentSchedule.DueDate"), QStringLiteral("PaymentSchedule.Paid")};
    case Invoices: break;
    }
    return {QStringLiteral("Invoices.DueDate"), QStringLiteral("Invoices.PaymentReceived")};
}

// Conditions with "%D" for the due column and "%F" for the flag.
QString withColumns(QString text, const Columns &columns)
{
    return text.replace(QStringLiteral("%D"), columns.due).replace(QStringLiteral("%F"), columns.flag);
}

} // namespace

Switches ReadSwitches(Kind kind)
{
    const QString app = appinfo::SettingsName();
    const QString section = QStringLiteral("Reminders");
    const bool tasks = kind == Tasks;
    const auto flag = [&](const char *taskKey, const char *paymentKey) {
        return settings::GetInt(app, section, QString::fromLatin1(tasks ? taskKey : paymentKey), 1) != 0;
    };
    Switches switches;
    switches.past = flag("Display Items Past Due", "Display Payments Past Due");
    switches.due = flag("Display Items Due", "Display Payments Due");
    switches.coming = flag("Display Due in Future", "Display Payments Due in Future");
    switches.days = settings::GetInt(app, section, tasks ? QStringLiteral("Future Days") : QStringLiteral("Future Payment Days"), 14);
    return switches;
}

Filter Build(Kind kind, const Switches &switches, const QDate &today, const std::optional<QDate> &backTo)
{
    const Columns columns = columnsOf(kind);
    // With 14 days and today 1 March, the coming part reaches to 15 March inclusive.
    const QDate lastDay = today.addDays(switches.days);
    const bool included = backTo.has_value();
    const QDate from = backTo.value_or(QDate());

    QStringList parts;
    Filter filter;
    // Text and dates are added together, so each question mark keeps its own date when the parts
    // are joined.
    const auto add = [&](const QString &condition, const QVariantList &dates) {
        parts.append(withColumns(condition, columns));
        filter.params += dates;
    };
    // Without a back-to date only open rows that are overdue qualify. With one, flagged rows from
    // that date on join them, while overdue open rows still show however old they are.
    if (switches.past) {
        if (included)
            add(QStringLiteral("((%D >= ? AND %F <> 0) OR (%D < ? AND %F = 0))"), {from, today});
        else
            add(QStringLiteral("(%D < ? AND %F = 0)"), {today});
    }
    if (switches.due) {
        if (included)
            add(QStringLiteral("(%D >= ? AND %D <= ?)"), {from, today});
        else
            add(QStringLiteral("(%D = ? AND %F = 0)"), {today});
    }
    if (switches.coming) {
        if (!included)
            add(QStringLiteral("(%D > ? AND %F = 0 AND %D <= ?)"), {today, lastDay});
        else if (kind == Tasks)
            add(QStringLiteral("(%D > ? AND %D <= ?)"), {today, lastDay});
        else
            add(QStringLiteral("(%D >= ? AND %D <= ?)"), {from, lastDay});
    }

    if (parts.isEmpty()) {
        // With every part off, a ticked task list still shows the tasks done
        // between the back-to date and today.
        if (kind == Tasks && included)
            add(QStringLiteral("(%D > ? AND %D < ? AND %F <> 0)"), {from, today});
        else
            return {};
    }
    // The outer brackets hold the ORs together, so a condition put in front with AND applies to
    // each part.
    filter.where = QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (kind == Payments)
        filter.where = QStringLiteral("VendorAssignments.Selected <> 0 AND ") + filter.where;
    return filter;
}

} // namespace ReminderFilter
