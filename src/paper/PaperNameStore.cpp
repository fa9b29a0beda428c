/*
 * Lists the paper names a party can still take and gives it one, for envelopes, labels and
 * stationery alike. Both methods first turn the paper type into a set of table and column names,
 * then fill one SQL pattern with it. Giving a name runs in steps that build on each other: find or
 * add the name, copy a template for known stationery, then add a bare setup row if the party still
 * has none.
 */
#include "PaperNameStore.h"

#include "ado/Connection.h"
#include "ado/Transaction.h"

namespace {

// Where each kind keeps its names and its setup rows.
struct Kind
{
    QString nameTable;
    QString nameKey;
    QString setupTable;
};

// Any number other than envelope or label is taken as stationery. The names returned are fixed
// texts placed into the SQL itself, while values from callers are bound to the question marks.
Kind kindOf(qint32 paperType)
{
    switch (paperType) {
    case PaperEnvelope:
        return {QStringLiteral("EnvelopeTypes"), QStringLiteral("EnvelopeTypeID"), QStringLiteral("EnvelopeSetup")};
    case PaperLabel:
        return {QStringLiteral("LabelTypes"), QStringLiteral("LabelTypeID"), QStringLiteral("LabelSetup")};
    default:
        return {QStringLiteral("StationeryTypes"), QStringLiteral("StationeryTypeID"), QStringLiteral("StationerySetup")};
    }
}

} // namespace

QStringList PaperNameStore::unusedNames(qint32 partyID, qint32 paperType) const
{
    const Kind kind = kindOf(paperType);
    QStringList names;
    // The IS NOT NULL test matters: in SQL a single NULL inside NOT IN makes the condition unknown
    // for the remaining names, and the list would come back empty.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT %2, Description FROM %1 WHERE %2 NOT IN "
                                                 "(SELECT %2 FROM %3 WHERE PartyID = ? AND %2 IS NOT NULL) ORDER BY %2")
                                      .arg(kind.nameTable, kind.nameKey, kind.setupTable),
                                  {partyID});
    for (; !rs.EOF_(); rs.MoveNext())
        names.append(rs["Description"].toString());
    return names;
}

bool PaperNameStore::addToParty(qint32 partyID, qint32 paperType, const QString &name)
{
    const Kind kind = kindOf(paperType);
    ado::Transaction transaction(m_db);
    // Of several types sharing the name (of different event types), the oldest.
    QVariant key = m_db.Scalar(
        QStringLiteral("SELECT %2 FROM %1 WHERE Description = ? ORDER BY %2").arg(kind.nameTable, kind.nameKey), {name});
    const bool isNew = !key.isValid() || key.isNull();
    if (isNew) {
        m_db.Execute(QStringLiteral("INSERT INTO %1 (Description) VALUES (?)").arg(kind.nameTable), {name});
        key = m_db.LastInsertID();
    }
    // Captures by reference and queries afresh at each call, so the second call also sees a row
    // inserted in between.
    const auto partyHasIt = [&] {
        return m_db.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PartyID = ? AND %2 = ?")
                               .arg(kind.setupTable, kind.nameKey),
                           {partyID, key})
                   .toInt() > 0;
    };
    const bool hadIt = partyHasIt();
    // A type added just now cannot have a template yet, so only a stationery name that was already
    // there is copied.
    if (!hadIt && paperType == PaperStationery && !isNew) {
        // Name configuration, separator and children's word keep the
        // table's defaults, as every stationery item made from a template.
        m_db.Execute(QStringLiteral(
                         "INSERT INTO StationerySetup (PartyID, StationeryTypeID, TemplateID, Document, UnitsOfMeasure, "
                         "TopMargin, BottomMargin, LeftMargin, RightMargin, MultiplePerPage, LabelID, Orientation, "
                         "PrinterName, PaperSize, Height, Width, PaperBin, ViewOneLine) "
                         "SELECT ?, ?, TemplateID, Document, UnitsOfMeasure, TopMargin, BottomMargin, LeftMargin, "
                         "RightMargin, MultiplePerPage, LabelID, Orientation, PrinterName, PaperSize, Height, Width, "
                         "PaperBin, 0 FROM StationeryTemplates WHERE StationeryTypeID = ? AND \"Default\" <> 0"),
                     {partyID, key, key});
    }
    // Asked again because the copy inserts nothing when the type has no default template. With a
    // template the second count is above 0 and no bare row follows; an envelope or label goes
    // straight from 0 to the bare row.
    if (!hadIt && !partyHasIt())
        m_db.Execute(QStringLiteral("INSERT INTO %1 (PartyID, %2) VALUES (?, ?)").arg(kind.setupTable, kind.nameKey),
                     {partyID, key});
    transaction.commit();
    return isNew;
}
