/*
 * Reads and writes a party's timeline stages and reads the song catalogue, using SQL on the
 * connection it is given. Nothing is kept between calls, and errors go to the caller as
 * exceptions. Values are bound; only a column name is built into a statement, after a check
 * against fixed names.
 */
#include "TimelineStages.h"

#include "ado/Catalog.h"
#include "ado/Error.h"

namespace TimelineStages {

namespace {

// StoreCell writes these columns as text. A key that is neither here nor EventOrder or EventTime
// is refused before any SQL is built.
const QStringList textColumns{QStringLiteral("StageOfEvent"), QStringLiteral("Song"), QStringLiteral("SungBy"),
                              QStringLiteral("Notes")};

ado::Error stageTypeMismatch()
{
    return ado::Error(TypeMismatch, QStringLiteral("Type mismatch"), QStringLiteral("Celebrix"));
}

} // namespace

QList<Stage> Load(ado::Connection &db, qint32 partyID)
{
    QList<Stage> stages;
    ado::Recordset rs = db.Open(QStringLiteral("Select StageOfEventID, PartyID, EventOrder, EventTime, StageOfEvent, Song, "
                                               "SungBy, Notes from StageOfEvents where PartyID = ? Order by EventOrder"),
                                {partyID});
    for (; !rs.EOF_(); rs.MoveNext()) {
        Stage s;
        s.StageOfEventID = rs["StageOfEventID"].toInt();
        s.PartyID = rs["PartyID"].toInt();
        s.EventOrder = rs["EventOrder"].toInt();
        s.EventTime = rs["EventTime"].isNull() ? QTime() : rs["EventTime"].toTime();
        s.StageOfEvent = rs["StageOfEvent"].toString();
        s.Song = rs["Song"].toString();
        s.SungBy = rs["SungBy"].toString();
        s.Notes = rs["Notes"].toString();
        stages.append(s);
    }
    return stages;
}

qint32 Add(ado::Connection &db, qint32 partyID, qint32 eventOrder)
{
    db.Execute(QStringLiteral("INSERT INTO StageOfEvents (PartyID, EventOrder) VALUES (?, ?)"), {partyID, eventOrder});
    // Read straight after the insert on the same connection, since a further insert would replace
    // the value.
    return qint32(db.LastInsertID());
}

void Delete(ado::Connection &db, qint32 stageOfEventID)
{
    db.Execute(QStringLiteral("DELETE FROM StageOfEvents WHERE StageOfEventID = ?"), {stageOfEventID});
}

void StoreCell(ado::Connection &db, qint32 stageOfEventID, const QString &key, const QVariant &cell)
{
    QVariant value;
    if (key == QLatin1String("EventOrder")) {
        // Stopped here because toInt() would turn a missing value into 0 and store it as a real
        // order number.
        if (cell.isNull() || !cell.isValid())
            throw stageTypeMismatch();
        value = cell.toInt();
    } else if (key == QLatin1String("EventTime")) {
        value = cell.isNull() ? QVariant() : QVariant(cell.toTime());
    } else if (textColumns.contains(key)) {
        value = cell.toString();
    } else {
        throw ado::Error(ado::ErrorNumber::ItemNotFound,
                         QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                        "ordinal."),
                         QStringLiteral("Celebrix"));
    }
    // A column name cannot be a bound parameter, so it is quoted into the text; the branches above
    // let only known names get this far.
    db.Execute(QStringLiteral("UPDATE StageOfEvents SET ") + ado::quoteName(key) +
                   QStringLiteral(" = ? WHERE StageOfEventID = ?"),
               {value, stageOfEventID});
}

void StoreSong(ado::Connection &db, qint32 stageOfEventID, const QString &song, const QString &sungBy)
{
    // Both columns change in one statement, so a stage cannot end up with the new title beside the
    // old performer.
    db.Execute(QStringLiteral("UPDATE StageOfEvents SET Song = ?, SungBy = ? WHERE StageOfEventID = ?"),
               {song, sungBy, stageOfEventID});
}

QList<SuggestedSong> Songs(ado::Connection &db)
{
    QList<SuggestedSong> songs;
    ado::Recordset rs =
        db.Open(QStringLiteral("Select \"Suggested Use\", Song, SungBy from songs order by \"Suggested Use\""));
    for (; !rs.EOF_(); rs.MoveNext())
        songs.append({rs["Suggested Use"].toString(), rs["Song"].toString(), rs["SungBy"].toString()});
    return songs;
}

QPair<QString, QString> SplitSong(const QString &picked)
{
    // "Waltz|Anna" has its bar at 5 and gives "Waltz" and "Anna"; "Waltz" alone gives an empty
    // performer, and "A|B|C" gives "A" and "B|C".
    const qsizetype bar = picked.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {picked, QString()};
    return {picked.left(bar), picked.mid(bar + 1)};
}

} // namespace TimelineStages
