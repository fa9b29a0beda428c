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
};

// Asks; true when the planner confirmed with OK.
bool Ask(Request &request, QWidget *owner);

using Asker = std::function<bool(Request &request, QWidget *owner)>;
// Puts another asker in place (an empty one restores the dialog).
void SetAsker(Asker asker);

} // namespace ParentChildPrompt
