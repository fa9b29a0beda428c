#pragma once

#include "controls/Help.h"

#include <QList>
#include <QString>

#include <optional>

// Which operation of the open page each page tool reaches, by the page's
// form name, and the help context of each page.
namespace CommandDispatch {

// The tools the main window carries out itself, whatever page is open.
const QStringList &FixedTools();

struct Action
{
    enum Kind {
        None,          // the page does not serve the tool: nothing happens
        PageOperation, // call the page's operation of that name with the tool's name
        SummaryNode,   // open the current event's node of the tree
        TreeNode,      // open the tree node of that key
        DropDown,      // drop down the band of that name below the tool
        Help,          // open the help context
        PageHelp,      // call the page's own Help
    };
    Kind kind = None;
    QString target; // operation, node key or band name
    help::Topic topic{}; // of Help
};

// What a page tool does on the page of that form name.
Action ActionFor(const QString &formName, const QString &toolName);
// The help topic of the page; none when it chooses its own or has no row.
std::optional<help::Topic> HelpTopicOf(const QString &formName);
// Every form name the dispatch has a row for.
QStringList Forms();

} // namespace CommandDispatch
