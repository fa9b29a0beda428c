#pragma once

#include "ado/Connection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

#include <cstdint>

// The rows behind the timeline editor: the stages of one party's event-day
// timeline and the catalogue of suggested songs. Every write runs on the
// caller's connection, inside whatever transaction it holds.
namespace TimelineStages {

// A value that its column cannot take by type (letters for an order number).
constexpr std::int32_t TypeMismatch = std::int32_t(0x80020005u);

struct Stage
{
    qint32 StageOfEventID = 0;
    qint32 PartyID = 0;
    qint32 EventOrder = 0;
    QTime EventTime; // invalid: no time given
    QString StageOfEvent;
    QString Song;
    QString SungBy;
    QString Notes;
};

struct SuggestedSong
{
    QString SuggestedUse;
    QString Song;
    QString SungBy;
};

// The party's stages in ascending EventOrder.
QList<Stage> Load(ado::Connection &db, qint32 partyID);
// Appends a stage with only its party and order number; gives its new key.
qint32 Add(ado::Connection &db, qint32 partyID, qint32 eventOrder);
void Delete(ado::Connection &db, qint32 stageOfEventID);
// Writes a cell's value (as the grid read it from the cell's text) into the
// stage's column named by key. EventOrder takes a whole number, never Null
// (TypeMismatch); EventTime a time or Null; texts are written as they stand.
void StoreCell(ado::Connection &db, qint32 stageOfEventID, const QString &key, const QVariant &value);
void StoreSong(ado::Connection &db, qint32 stageOfEventID, const QString &song, const QString &sungBy);

// The whole catalogue, by suggested use.
QList<SuggestedSong> Songs(ado::Connection &db);
// A picked song as "title|performer"; cut at the first "|".
QPair<QString, QString> SplitSong(const QString &picked);

} // namespace TimelineStages
