#pragma once

#include "Fixtures.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

// Two event types of their own ("Aurora" and "Gala") with sub-events,
// default checklists, events and dated checklists, written the way the
// checklist pages read them back.
struct CheckListFixture
{
    testsupport::TempDatabase temp;
    testsupport::TempSettings settings;
    testsupport::ScriptedDialogs dialogs;
    ado::ConnectionPtr db = temp.open();

    qint32 eventType(const QString &name);
    qint32 subEvent(qint32 typeID, const QString &name);
    // Status 1 prospective, 2 active, 3 complete.
    qint32 event(qint32 typeID, const QString &name, int status, const QDate &start = QDate::currentDate());
    qint32 party(qint32 eventID, qint32 subEventID, const QDate &date);
    qint64 defaultList(qint32 typeID, qint32 subEventID, const QString &name, bool mine);
    qint64 defaultTask(qint64 listID, const QString &text, int months = 0, int weeks = 0, int days = 0, int order = 0);
    qint64 checkList(qint32 eventID, qint32 subEventID, const QString &name, bool mine, qint64 defID = 0);
    qint64 task(qint64 checkListID, const QString &item, const QDate &due, const QTime &time = {}, bool done = false,
                int sortOrder = 0);

    qint64 count(const QString &sql, const QVariantList &params = {}) const;
    QVariant value(const QString &sql, const QVariantList &params = {}) const;
};
