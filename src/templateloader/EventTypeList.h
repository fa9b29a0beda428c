#pragma once

#include "ado/Connection.h"

#include <QList>
#include <QString>

namespace EventTypeList {

struct TemplateEventType
{
    qint64 EventTypeID = 0; // the template database's key
    QString EventType;
};

// The template database's event types whose names the user's database lacks
// (names compared as the database compares them, without regard to case), in
// the order the template database gives them.
QList<TemplateEventType> Missing(const ado::ConnectionPtr &cnnUser, const ado::ConnectionPtr &cnnTemplate);

} // namespace EventTypeList
