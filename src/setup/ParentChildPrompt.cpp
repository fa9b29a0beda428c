#include "ParentChildPrompt.h"

#include "ado/Error.h"

namespace ParentChildPrompt {

namespace {

Asker &replacement()
{
    static Asker asker;
    return asker;
}

bool askDialog(Request &, QWidget *)
{
    throw ado::Error(ado::ErrorNumber::General, QStringLiteral("The two-level add and delete dialog is not available."));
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
