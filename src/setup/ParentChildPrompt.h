#pragma once

#include <QString>

#include <functional>

class QWidget;

// The two-level add and delete questions of the event types and default
// expenses pages (parent: event type or expense category; child: sub-event
// or expense item), asked through the shared two-level dialog. Tests put
// their own answers in its place.
namespace ParentChildPrompt {

struct Request
{
    bool deleting = false;
    QString Value;          // on return from an add: the trimmed name
    int DefaultOption = 0;  // in: the level preselected; out: the level chosen, -1 cancelled
    qint32 ID = 0;          // out: a picked list entry's item data (expense add only)
    int ObjectType = 0;
    QString ParentName;
    QString ChildName;
    qint32 EventTypeID = 0;
    bool DisableChild = false;
    // What OK of an add runs while the dialog is open, given the answer
    // (Value, DefaultOption and ID as OK gives them): true when it added;
    // false when it was refused and told (a throw is told for it), which
    // keeps the dialog open with what was typed.
    std::function<bool(const Request &answer)> Store;
};

// Asks; true when the planner confirmed with OK (and, for an add, Store
// added what was typed).
bool Ask(Request &request, QWidget *owner);

using Asker = std::function<bool(Request &request, QWidget *owner)>;
// Puts another asker in place (an empty one restores the dialog).
void SetAsker(Asker asker);

} // namespace ParentChildPrompt
