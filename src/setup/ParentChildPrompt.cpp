/*
 * Passes each two-level add or delete question to the installed asker, or to frmAddParentChild
 * when none is installed. Either way the request carries the question in and the answer out.
 */
#include "ParentChildPrompt.h"

#include "frmAddParentChild.h"

namespace ParentChildPrompt {

namespace {

Asker &replacement()
{
    // Function-local, so it is constructed on first use, whichever caller comes first.
    static Asker asker;
    return asker;
}

bool askDialog(Request &request, QWidget *owner)
{
    if (request.deleting)
        return frmAddParentChild::Delete(request.DefaultOption, request.ObjectType, request.ParentName, request.ChildName,
                                         request.DisableChild, owner);
    frmAddParentChild::Store store;
    if (request.Store)
        store = [&request](const QString &value, int level, qint32 id) {
            // Store gets a copy that carries the typed answer, so this step leaves the caller's
            // request unchanged.
            Request answer = request;
            answer.Value = value;
            answer.DefaultOption = level;
            answer.ID = id;
            return request.Store(answer);
        };
    return frmAddParentChild::Add(request.Value, request.DefaultOption, request.ID, request.ObjectType, request.ParentName,
                                  request.ChildName, request.EventTypeID, request.DisableChild, owner, store);
}

} // namespace

bool Ask(Request &request, QWidget *owner)
{
    if (replacement())
        return replacement()(request, owner);
    return askDialog(request, owner);
}

void SetAsker(Asker asker)
{
    replacement() = std::move(asker);
}

} // namespace ParentChildPrompt
