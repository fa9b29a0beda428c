/*
 * Reads and writes a client's contacts, event header, parties and journal with parameterized SQL
 * on the caller's connection. A contact is spread over a GroupIDs row and a GuestNames row, so
 * callers take both keys from LoadContact and hand them to WriteContactColumn, which picks the
 * table by column name. Updates that hit no row raise an error instead of passing silently. The
 * journal functions also turn typed dates into values and grid sorting into an ORDER BY clause.
 */
#include "ClientRecords.h"

#include "ado/Connection.h"
#include "ado/Transaction.h"
#include "controls/TextValue.h"
#include "userlocale.h"

#include <QLocale>
#include <QStringList>

namespace ClientRecords {

namespace {

// The columns WriteContactColumn may change in GuestNames. A name in this list is found before
// groupColumns is searched, so the two lists must not share a name.
const QStringList &personColumns()
{
    static const QStringList columns{QStringLiteral("GTitle"), QStringLiteral("GFName"),  QStringLiteral("GLName"),
                                     QStringLiteral("GSuffix"), QStringLiteral("GCName"), QStringLiteral("RoleID"),
                                     QStringLiteral("ContactPic")};
    return columns;
}

// The columns WriteContactColumn may change in GroupIDs. CategoryID is read by LoadContact but is
// not in the list, so writing it ends in the column-not-found error.
const QStringList &groupColumns()
{
    static const QStringList columns{QStringLiteral("Address"), QStringLiteral("City"),    QStringLiteral("State"),
                                     QStringLiteral("PostalCode"), QStringLiteral("Country"), QStringLiteral("E-Mail"),
                                     QStringLiteral("HPhone"),  QStringLiteral("WPhone"),  QStringLiteral("MPhone"),
                                     QStringLiteral("FPhone"),  QStringLiteral("Notes")};
    return columns;
}

// Gives the list's own spelling for a name in any letter case, so "e-mail" becomes "E-Mail". An
// empty result means the column is not in the list.
QString findColumn(const QStringList &columns, const QString &column)
{
    for (const QString &c : columns) {
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    }
    return {};
}

// Takes the row count of an UPDATE by key. Zero means the row is gone, for example deleted since
// the page read it, and the caller must learn that its value was not stored.
void requireOneRow(qint64 changed)
{
    if (changed == 0) {
        throw ado::Error(qint32(0x80040E38u), QStringLiteral("Row cannot be located for updating. Some values may "
                                                             "have been changed since it was last read."));
    }
}

// Reads the first column of a DISTINCT query, in the query's order.
QStringList distinctTexts(ado::Connection &db, const QString &sql, bool keepEmpty)
{
    QStringList values;
    for (ado::Recordset rs = db.Open(sql); !rs.EOF_(); rs.MoveNext()) {
        const QString value = rs.field(0).toString();
        // SQL can return NULL and an empty text as two distinct rows, but both are empty here.
        // With keepEmpty the first of them is kept and the second skipped; without it both are
        // skipped.
        if (value.isEmpty() && (!keepEmpty || values.contains(QString())))
            continue;
        values.append(value);
    }
    return values;
}

} // namespace

// The inner join needs a person of Type 0, so a group without one gives no row. The ordering makes
// the first row predictable when several match: lowest GroupID, then lowest GuestID.
ado::Recordset LoadContact(ado::Connection &db, qint32 eventID, int contactNumber)
{
    return db.Open(QStringLiteral("SELECT GroupIDs.GroupID, GuestNames.GuestID, GuestNames.ContactPic, GuestNames.GTitle, "
                                  "GuestNames.GFName, GuestNames.GLName, GuestNames.GSuffix, GuestNames.GCName, "
                                  "GuestNames.RoleID, GroupIDs.Address, GroupIDs.City, GroupIDs.State, "
                                  "GroupIDs.PostalCode, GroupIDs.Country, GroupIDs.CategoryID, GroupIDs.HPhone, "
                                  "GroupIDs.WPhone, GroupIDs.MPhone, GroupIDs.FPhone, GroupIDs.\"E-Mail\", "
                                  "GroupIDs.Notes "
                                  "FROM GroupIDs INNER JOIN GuestNames ON GroupIDs.GroupID = GuestNames.GroupID "
                                  "WHERE GroupIDs.EventID = ? AND GroupIDs.ContactNumber = ? AND GuestNames.Type = 0 "
                                  "ORDER BY GroupIDs.GroupID, GuestNames.GuestID"),
                   {eventID, contactNumber});
}

qint32 EnsureContact(ado::Connection &db, qint32 eventID, int contactNumber)
{
    // The check makes repeated calls harmless: an existing contact is returned unchanged, whatever
    // its name is now.
    ado::Recordset existing = LoadContact(db, eventID, contactNumber);
    if (!existing.isEmpty())
        return existing["GroupID"].toInt();
    // Any number other than PrimaryContact gets the name "Secondary", while the number itself is
    // stored as given.
    const QString firstName = contactNumber == PrimaryContact ? QStringLiteral("Primary") : QStringLiteral("Secondary");
    // Both rows belong together: a group left without its person would not be found by
    // LoadContact, and the next call would add another group.
    ado::Transaction transaction(db);
    db.Execute(QStringLiteral("INSERT INTO GroupIDs (EventID, ContactNumber) VALUES (?, ?)"), {eventID, contactNumber});
    // The new key has to be read before the GuestNames insert, which produces a key of its own.
    const auto groupID = qint32(db.LastInsertID());
    db.Execute(QStringLiteral("INSERT INTO GuestNames (GroupID, GFName, GLName, Type) VALUES (?, ?, 'Contact', 0)"),
               {groupID, firstName});
    transaction.commit();
    return groupID;
}

void WriteContactColumn(ado::Connection &db, qint32 groupID, qint32 guestID, const QString &column,
                        const QVariant &value)
{
    // A column name cannot be bound as a parameter, so it is placed in the SQL text, and only in
    // the spelling held by the list. The double quotes are needed for E-Mail, whose hyphen would
    // otherwise read as a minus sign.
    if (const QString person = findColumn(personColumns(), column); !person.isEmpty()) {
        requireOneRow(db.Execute(QStringLiteral("UPDATE GuestNames SET \"%1\" = ? WHERE GuestID = ?").arg(person),
                                 {value, guestID}));
        return;
    }
    if (const QString group = findColumn(groupColumns(), column); !group.isEmpty()) {
        requireOneRow(db.Execute(QStringLiteral("UPDATE GroupIDs SET \"%1\" = ? WHERE GroupID = ?").arg(group),
                                 {value, groupID}));
        return;
    }
    throw ado::Error(ado::ErrorNumber::ColumnNotFound,
                     QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                    "ordinal: %1.")
                         .arg(column));
}

// The left join keeps an event whose type is missing; its EventType is then null.
ado::Recordset LoadEvent(ado::Connection &db, qint32 eventID)
{
    return db.Open(QStringLiteral("SELECT Events.EventTypeID, Events.EventID, EventTypes.EventType, Events.EventName, "
                                  "Events.Budget, Events.EventStatusID, Events.EventStartDate, Events.EventEndDate, "
                                  "Events.PrintJournal, Events.Source "
                                  "FROM Events LEFT JOIN EventTypes ON Events.EventTypeID = EventTypes.EventTypeID "
                                  "WHERE Events.EventID = ?"),
                   {eventID});
}

// The inner join leaves out a party whose SubEventID has no row in SubEvents.
ado::Recordset LoadParties(ado::Connection &db, qint32 eventID)
{
    return db.Open(QStringLiteral("SELECT Parties.PartyID, Parties.SubEventID, SubEvents.SubEventName, Parties.Date, "
                                  "Parties.Time, Parties.Theme, Parties.Address, Parties.City, Parties.State, "
                                  "Parties.PostalCode, Parties.Country, Parties.EstGuests, Parties.Style, "
                                  "Parties.Colors, Parties.FoodService, Parties.Notes "
                                  "FROM Parties INNER JOIN SubEvents ON SubEvents.SubEventID = Parties.SubEventID "
                                  "WHERE Parties.EventID = ? ORDER BY Parties.PartyID"),
                   {eventID});
}

QStringList GroupCities(ado::Connection &db)
{
    return distinctTexts(db, QStringLiteral("SELECT DISTINCT City FROM GroupIDs ORDER BY City"), true);
}

QStringList GroupStates(ado::Connection &db)
{
    return distinctTexts(db, QStringLiteral("SELECT DISTINCT State FROM GroupIDs ORDER BY State"), true);
}

QStringList EventSources(ado::Connection &db)
{
    return distinctTexts(db, QStringLiteral("SELECT DISTINCT Source FROM Events ORDER BY Source"), false);
}

// EntryID settles the order of entries with the same EntryDate, which is possible because stamps
// are cut to whole seconds.
ado::Recordset LoadJournal(ado::Connection &db, qint32 eventID)
{
    return db.Open(QStringLiteral("SELECT EventID, EntryID, EntryDate, Entry FROM Journal "
                                  "WHERE Journal.EventID = ? ORDER BY EntryDate, EntryID"),
                   {eventID});
}

qint32 AddJournalEntry(ado::Connection &db, qint32 eventID, const QDateTime &now)
{
    // Rebuilding the time drops the milliseconds: 14:05:09.730 is stored as 14:05:09. The insert
    // sets no Entry text; WriteJournalEntry adds it later under the returned key.
    const QDateTime stamp(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    db.Execute(QStringLiteral("INSERT INTO Journal (EventID, EntryDate) VALUES (?, ?)"), {eventID, stamp});
    return qint32(db.LastInsertID());
}

void DeleteJournalEntry(ado::Connection &db, qint32 entryID)
{
    // The row count is not checked here, so deleting an entry that is already gone is no error,
    // unlike the two writers below.
    db.Execute(QStringLiteral("DELETE FROM Journal WHERE EntryID = ?"), {entryID});
}

void WriteJournalEntry(ado::Connection &db, qint32 entryID, const QString &text)
{
    requireOneRow(db.Execute(QStringLiteral("UPDATE Journal SET Entry = ? WHERE EntryID = ?"), {text, entryID}));
}

void WriteJournalDate(ado::Connection &db, qint32 entryID, const QDateTime &entryDate)
{
    requireOneRow(db.Execute(QStringLiteral("UPDATE Journal SET EntryDate = ? WHERE EntryID = ?"), {entryDate, entryID}));
}

std::optional<QDateTime> ParseJournalDate(const QString &text, const QString &dateFormat, const QString &gridTimeFormat)
{
    // Runs of blanks shrink to one, since the patterns below have a single blank between date and
    // time.
    const QString typed = text.simplified();
    if (typed.isEmpty())
        return std::nullopt;
    const QLocale locale;
    const QString datePattern = userlocale::ToQtPattern(dateFormat);
    QString withSeconds = userlocale::ToQtPattern(gridTimeFormat);
    // Puts seconds right after the minutes, ahead of any AM/PM mark: "h:mm AP" becomes "h:mm:ss
    // AP".
    withSeconds.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    // The order counts, as the first pattern that fits wins. With "M/d/yyyy" and "h:mm AP", the
    // text "3/4/2024 2:05 PM" fits the first and "3/4/2024 14:05" only the last.
    const QStringList patterns{
        JournalDateFormat(datePattern, userlocale::ToQtPattern(gridTimeFormat)),
        JournalDateFormat(datePattern, withSeconds),
        datePattern + QStringLiteral(" HH:mm:ss"),
        datePattern + QStringLiteral(" H:mm"),
    };
    for (const QString &pattern : patterns) {
        QDateTime value = locale.toDateTime(typed, pattern);
        // QDateTime's own reader gets a second try at the same pattern when the locale's reader
        // rejects the text.
        if (!value.isValid())
            value = QDateTime::fromString(typed, pattern);
        if (value.isValid())
            return value;
    }
    // A date without a time is tried only after the patterns with a time, and stands for midnight
    // of that day.
    if (const QDate date = controls::TextValue::toDate(typed, dateFormat); date.isValid())
        return QDateTime(date, QTime(0, 0));
    if (const QDateTime iso = QDateTime::fromString(typed, Qt::ISODate); iso.isValid())
        return iso;
    return std::nullopt;
}

QString JournalOrder(const QString &columnKey, bool ascending, const QString &current)
{
    // The key goes into the SQL text as it is, so only these two exact names are accepted.
    // "EntryDate" with ascending false gives "ORDER BY EntryDate DESC".
    if (columnKey != QStringLiteral("EntryDate") && columnKey != QStringLiteral("Entry"))
        return current;
    return QStringLiteral("ORDER BY ") + columnKey + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}

QString JournalDateFormat(const QString &dateFormat, const QString &gridTimeFormat)
{
    // Only joins the two texts, so it serves both the grid's own formats and the Qt patterns
    // ParseJournalDate passes in.
    return dateFormat + u' ' + gridTimeFormat;
}

} // namespace ClientRecords
