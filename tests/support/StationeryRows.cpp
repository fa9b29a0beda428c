/*
 * Writes the rows stationery tests need and makes the documents stored in them. The row builders
 * all end in addRow; those that take further columns append them after their own, so that a test
 * can replace a value as well as add one. stationeryRtf touches no database: its result is meant
 * for the rtf argument of addStationeryItem.
 */
#include "StationeryRows.h"

#include "richtext/Document.h"
#include "richtext/DocumentFormats.h"
#include "richtext/MergeField.h"

#include <QTextCursor>

namespace testsupport {

qint64 addInvitation(ado::Connection &db, qint32 partyID, qint64 groupID, const Columns &more)
{
    return addRow(db, QStringLiteral("PartyDetails"), Columns{{QStringLiteral("PartyID"), partyID}, {QStringLiteral("GroupID"), groupID}} + more);
}

void addInvitee(ado::Connection &db, qint32 partyID, qint64 guestID, const Columns &more)
{
    addRow(db, QStringLiteral("Invitees"), Columns{{QStringLiteral("PartyID"), partyID}, {QStringLiteral("GuestID"), guestID}} + more);
}

qint32 addStationeryType(ado::Connection &db, const QString &description)
{
    return qint32(addRow(db, QStringLiteral("StationeryTypes"), {{QStringLiteral("Description"), description}}));
}

qint32 addStationeryItem(ado::Connection &db, qint32 partyID, qint32 typeID, const QString &rtf, const Columns &more)
{
    // The choice needs a QVariant in both branches, so that an empty document is stored as Null
    // and not as an empty text.
    return qint32(addRow(db, QStringLiteral("StationerySetup"),
                         Columns{{QStringLiteral("PartyID"), partyID},
                                 {QStringLiteral("StationeryTypeID"), typeID},
                                 {QStringLiteral("Document"), rtf.isEmpty() ? QVariant() : QVariant(rtf)}} +
                             more));
}

qint64 addStationeryText(ado::Connection &db, qint32 stationeryID, qint64 partyGroupID, const QString &guestIDs,
                         const QString &lookup, const QString &label, bool print, const Columns &more)
{
    // The print flag is stored as -1 or 0, like the other yes/no columns.
    return addRow(db, QStringLiteral("StationeryText"),
                  Columns{{QStringLiteral("StationeryID"), stationeryID},
                          {QStringLiteral("PartyGroupID"), partyGroupID},
                          {QStringLiteral("GuestID"), guestIDs},
                          {QStringLiteral("Lookup"), lookup},
                          {QStringLiteral("Label"), label},
                          {QStringLiteral("Print"), print ? -1 : 0}} +
                      more);
}

qint32 addCardStock(ado::Connection &db, const Columns &more)
{
    // A test that needs another part number names PartNumber in more.
    return qint32(addRow(db, QStringLiteral("LabelDefinitions"),
                         Columns{{QStringLiteral("TentCard"), -1}, {QStringLiteral("PartNumber"), QStringLiteral("PC-4")}} + more));
}

// The pieces are inserted in turn at one cursor, which moves along behind them. {"Dear ",
// MF::GuestName, "\n", "Welcome"} gives a first paragraph with a text and a field, and a second
// with "Welcome".
QString stationeryRtf(const QStringList &pieces)
{
    namespace MF = richtext::MergeField;
    richtext::Document document;
    QTextCursor cursor(document.body());
    for (const QString &piece : pieces) {
        // The piece has to be exactly a line break to be taken here, and a placeholder has to be a
        // piece by itself to become a field.
        if (piece == QStringLiteral("\n"))
            cursor.insertBlock();
        else if (MF::placeholders().contains(piece))
            document.insertField(cursor, piece, piece == MF::GuestName ? MF::GuestName : QString());
        else
            cursor.insertText(piece);
    }
    // Saved as RTF and turned into the text form that the Document column holds.
    return richtext::DocumentFormats::storedText(document.save(richtext::Format::Rtf));
}

} // namespace testsupport
