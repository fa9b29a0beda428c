#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

// Which rows the home page's three reminder lists show: overdue, due today
// and coming up to a number of days ahead, by the planner's options, and,
// while a list's include box is ticked, the done or paid rows from its
// back-to date on. The conditions are SQL text with the dates as bound
// values, never written into the text.
namespace ReminderFilter {

enum Kind : int { Tasks = 0, Payments = 1, Invoices = 2 };

// The options of one kind: which parts show and how far ahead.
struct Switches
{
    bool past = true;
    bool due = true;
    bool coming = true;
    int days = 14;
};

// The options as stored in "Reminders" (tasks: "Display Items Past Due",
// "Display Items Due", "Display Due in Future", "Future Days"; payments and
// invoices share the "Payments" keys); a missing or unreadable value gives
// its default.
Switches ReadSwitches(Kind kind);

struct Filter
{
    QString where;       // conditions without the WHERE; empty: show nothing
    QVariantList params; // the dates, in the order of their markers
    bool isEmpty() const { return where.isEmpty(); }
};

// The conditions for a kind's list. backTo holds the back-to date while the
// list's include box is ticked and nothing otherwise. Payments are limited
// to chosen worksheets; a task filter keeps its own conditions only (the
// caller adds the planner's own checklists of open events).
Filter Build(Kind kind, const Switches &switches, const QDate &today, const std::optional<QDate> &backTo);

} // namespace ReminderFilter
