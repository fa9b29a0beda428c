#pragma once

#include "msgbox.h"

#include <QDebug>

// Message boxes answered by script for one test of the folder's pages.
inline void startScriptedBoxes()
{
    msgbox::script::start();
    msgbox::script::clear();
}

// Ends the script; gives the number of boxes that found no scripted answer,
// whose prompts go to the test's log.
inline int stopScriptedBoxes()
{
    const int unanswered = msgbox::script::unanswered();
    if (unanswered)
        qWarning() << msgbox::script::prompts();
    msgbox::script::clear();
    msgbox::script::stop();
    return unanswered;
}
