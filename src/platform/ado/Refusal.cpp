/*
 * Turns a constraint failure reported by SQLite into a sentence for the planner. StatementOf reads
 * the kind of write and its table from the SQL text, and RefusalText combines these with the
 * extended result code and SQLite's message. TableNoun supplies the everyday word for each table,
 * and the helpers above it strip quoting, list parent tables and read a length limit out of a
 * failed check. The only shared data is the constant prefix, the word table and the compiled
 * patterns, none of which changes after it is built.
 */
#include "Refusal.h"

#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

namespace ado {

namespace {

// The texts added to this go on in mid-sentence after the colon, so they must begin in lower case.
const QString Unsaved = QStringLiteral("Celebrix could not save this change: ");

// The tables of the program's database as a planner knows them.
const QHash<QString, QString> &nouns()
{
    // Keys must be in lower case, because TableNoun lowers the name before it looks here; a key
    // with a capital would never be found. The table is built once, on the first call.
    static const QHash<QString, QString> words{
        {QStringLiteral("spcategories"), QStringLiteral("expense category of the event")},
        {QStringLiteral("vendorassignments"), QStringLiteral("worksheet")},
        {QStringLiteral("items"), QStringLiteral("worksheet item")},
        {QStringLiteral("paymentschedule"), QStringLiteral("payment")},
        {QStringLiteral("invoices"), QStringLiteral("invoice")},
        {QStringLiteral("chartcfg"), QStringLiteral("chart setting")},
        {QStringLiteral("chartcfgdef"), QStringLiteral("default chart setting")},
        {QStringLiteral("defchecklists"), QStringLiteral("default checklist")},
        {QStringLiteral("defchecklistitems"), QStringLiteral("task of a default checklist")},
        {QStringLiteral("checklists"), QStringLiteral("checklist")},
        {QStringLiteral("checklistitems"), QStringLiteral("checklist task")},
        {QStringLiteral("stageofevents"), QStringLiteral("timeline stage")},
        {QStringLiteral("songs"), QStringLiteral("song")},
        {QStringLiteral("eventstatuses"), QStringLiteral("event status")},
        {QStringLiteral("events"), QStringLiteral("event")},
        {QStringLiteral("parties"), QStringLiteral("sub-event")},
        {QStringLiteral("journal"), QStringLiteral("journal entry")},
        {QStringLiteral("groupids"), QStringLiteral("family")},
        {QStringLiteral("guestnames"), QStringLiteral("guest")},
        {QStringLiteral("partydetails"), QStringLiteral("invitation")},
        {QStringLiteral("invitees"), QStringLiteral("invited guest")},
        {QStringLiteral("hotelrooms"), QStringLiteral("hotel room")},
        {QStringLiteral("menu"), QStringLiteral("menu item")},
        {QStringLiteral("labelmanufacturers"), QStringLiteral("label maker")},
        {QStringLiteral("labeldefinitions"), QStringLiteral("label or card stock")},
        {QStringLiteral("envelopetypes"), QStringLiteral("envelope name")},
        {QStringLiteral("labeltypes"), QStringLiteral("label name")},
        {QStringLiteral("reportcategories"), QStringLiteral("report heading")},
        {QStringLiteral("reportforms"), QStringLiteral("report")},
        {QStringLiteral("tables"), QStringLiteral("table")},
        {QStringLiteral("rooms"), QStringLiteral("room")},
        {QStringLiteral("roomobjects"), QStringLiteral("table of a room")},
        {QStringLiteral("roomobjectchairs"), QStringLiteral("chair")},
        {QStringLiteral("venues"), QStringLiteral("venue")},
        {QStringLiteral("venuerooms"), QStringLiteral("room of a venue")},
        {QStringLiteral("eventtypes"), QStringLiteral("event type")},
        {QStringLiteral("subevents"), QStringLiteral("sub-event of the event type")},
        {QStringLiteral("eventroles"), QStringLiteral("role")},
        {QStringLiteral("guestcategories"), QStringLiteral("guest category")},
        {QStringLiteral("expensecategories"), QStringLiteral("expense category")},
        {QStringLiteral("defexpensecategories"), QStringLiteral("default expense category")},
        {QStringLiteral("defexpenseitems"), QStringLiteral("default expense item")},
        {QStringLiteral("defpaymentschedule"), QStringLiteral("default payment")},
        {QStringLiteral("defsubeventstages"), QStringLiteral("default timeline stage")},
        {QStringLiteral("stationerytypes"), QStringLiteral("stationery type")},
        {QStringLiteral("subeventstostationerytypes"), QStringLiteral("stationery of a sub-event")},
        {QStringLiteral("stationerytemplates"), QStringLiteral("stationery template")},
        {QStringLiteral("stationerysetup"), QStringLiteral("stationery")},
        {QStringLiteral("envelopesetup"), QStringLiteral("envelope set")},
        {QStringLiteral("labelsetup"), QStringLiteral("label set")},
        {QStringLiteral("envelopetext"), QStringLiteral("envelope name text")},
        {QStringLiteral("labeltext"), QStringLiteral("label name text")},
        {QStringLiteral("stationerytext"), QStringLiteral("stationery name text")},
        {QStringLiteral("vendors"), QStringLiteral("event professional")},
        {QStringLiteral("vendorcontacts"), QStringLiteral("contact of an event professional")},
        {QStringLiteral("categoriestovendors"), QStringLiteral("category an event professional serves")},
        {QStringLiteral("vendorpics"), QStringLiteral("picture of an event professional")},
        {QStringLiteral("imagelibrary"), QStringLiteral("logo")},
    };
    return words;
}

QString unquoted(QString name)
{
    name = name.trimmed();
    // Only the opening mark is tested, and the last character is then dropped with it: "[Events]"
    // becomes "Events". A name that opens with a mark must therefore also close with one, as the
    // pattern in StatementOf requires.
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'[' || name.front() == u'`'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// "the event", or "the event, the sub-event or the guest category".
QString theOneOf(const QStringList &tables)
{
    QStringList words;
    for (const QString &table : tables) {
        const QString word = QStringLiteral("the ") + TableNoun(table);
        // Different tables can share a noun, for instance two that nouns() does not know, which
        // both become "the entry". Each phrase is listed once, so the sentence does not repeat
        // itself.
        if (!words.contains(word))
            words << word;
    }
    // Without any parent table the sentence still needs a subject: "an entry it belongs to is not
    // in the database".
    if (words.isEmpty())
        return QStringLiteral("an entry");
    if (words.size() == 1)
        return words.first();
    // The last phrase is taken off before the join, so that commas separate only the others and
    // "or" comes before this one.
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString checkText(const QString &message)
{
    // Finds the limit in a check such as length("Name") <= 50 and captures 50, with or without the
    // quotes. A check that is worded otherwise, or reported by a constraint name, does not match
    // and gets the general sentence below.
    static const QRegularExpression length(QStringLiteral(R"(length\(\s*"?[^")]*"?\s*\)\s*<=\s*(\d+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = length.match(message); m.hasMatch())
        return Unsaved + QStringLiteral("a text is longer than the %1 characters its field holds. Shorten it and try again.").arg(m.captured(1));
    return Unsaved + QStringLiteral("a value is not one its field can hold.");
}

} // namespace

RefusedStatement StatementOf(const QString &sql)
{
    // The verb lands in group 1, 2 or 3 and the table in group 4, quoted or plain: "INSERT OR
    // IGNORE INTO [Events] ..." gives INSERT and [Events]. The pattern is tied to the start of the
    // text, so a statement that opens with anything else, such as WITH or a comment, comes back as
    // Kind::Other with no table.
    static const QRegularExpression write(
        QStringLiteral(R"(^\s*(?:(INSERT|REPLACE)(?:\s+OR\s+\w+)?\s+INTO|(UPDATE)(?:\s+OR\s+\w+)?|(DELETE)\s+FROM)\s+("[^"]+"|\[[^\]]+\]|`[^`]+`|\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = write.match(sql);
    if (!m.hasMatch())
        return {};
    RefusedStatement statement;
    // A match fills just one of the three verb groups, and the others read as empty, so Delete is
    // what remains. REPLACE shares group 1 and so counts as an insert.
    statement.kind = !m.captured(1).isEmpty() ? RefusedStatement::Kind::Insert
                     : !m.captured(2).isEmpty() ? RefusedStatement::Kind::Update
                                                : RefusedStatement::Kind::Delete;
    statement.table = unquoted(m.captured(4));
    return statement;
}

QString TableNoun(const QString &table)
{
    // Quoting and case are removed here, so callers may pass a name as the SQL spells it:
    // "[Parties]" and "parties" both give "sub-event".
    return nouns().value(unquoted(table).toLower(), QStringLiteral("entry"));
}

QString RefusalText(int extendedCode, const QString &message, const RefusedStatement &statement, const QStringList &parents)
{
    // The table and columns SQLite names after the colon: "Parties.EventID, Parties.SubEventID".
    const QString named = message.section(u':', 1).trimmed();
    // For "UNIQUE constraint failed: Parties.EventID, Parties.SubEventID" the part after the colon
    // is cut at its first dot, which leaves "Parties". A message without a colon leaves this
    // empty, and the cases below then use the statement's table.
    const QString namedTable = named.section(u'.', 0, 0).trimmed();
    switch (extendedCode) {
    // SQLite's foreign key message names no table, so the words must come from the statement and
    // from parents. A refused delete means that rows still point at the one being removed; other
    // writes are told as a missing parent row.
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        if (statement.kind == RefusedStatement::Kind::Delete)
            return QStringLiteral("Celebrix could not delete the %1: other entries still use it.").arg(TableNoun(statement.table));
        return Unsaved + QStringLiteral("%1 it belongs to is not in the database. It may have been deleted, perhaps on another "
                                        "computer.")
                             .arg(theOneOf(parents));
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        // The table SQLite names goes before the statement's own, because a trigger may have
        // written to a different table than the statement did.
        return Unsaved + QStringLiteral("the %1 is there already, and there cannot be two alike.")
                             .arg(TableNoun(namedTable.isEmpty() ? statement.table : namedTable));
    case SQLITE_CONSTRAINT_NOTNULL:
        return Unsaved + QStringLiteral("the %1 lacks a value it must have.").arg(TableNoun(namedTable.isEmpty() ? statement.table : namedTable));
    case SQLITE_CONSTRAINT_CHECK:
        // The message of a check carries its expression or its constraint name instead of a table
        // and column, so it is searched for a length limit.
        return checkText(message);
    case SQLITE_CONSTRAINT_TRIGGER:
        // A trigger of the program's own raises its own text.
        return message;
    // Takes the constraint codes without a sentence of their own, such as a duplicate rowid, and
    // any other code passed in.
    default:
        return Unsaved + QStringLiteral("the database's rules do not allow it.");
    }
}

} // namespace ado
