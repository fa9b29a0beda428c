#pragma once

#include "Fixtures.h"

#include <QLocale>

// A database of a test class's own, its reports printing amounts in US
// dollars while it lives.
struct ReportDatabase
{
    testsupport::TempDatabase db;
    ado::ConnectionPtr cnn;

    ReportDatabase() : cnn(db.open()) { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~ReportDatabase()
    {
        cnn.reset();
        QLocale::setDefault(QLocale::c());
    }
};
