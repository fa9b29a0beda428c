#pragma once

#include "core/SubMain.h"

#include <QString>

// What a start of the program on a database gave.
struct StartResult
{
    SubMain::StartOutcome outcome = SubMain::StartOutcome::Ended;
    bool mainWindowLoaded = false;
};

// The program starts again on the database in folder, with settings of its
// own that list that folder, the real schema upgrade (reading the updates
// database the build made), and a Jet file there left unconverted. The
// caller scripts the message boxes.
StartResult startAgain(const QString &folder);
