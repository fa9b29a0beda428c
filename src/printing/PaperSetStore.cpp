/*
 * Reads and writes named paper sets, their name texts and the label stocks through one borrowed
 * database connection. The table and key names come from the kind the store was built with, so one
 * set of statements serves both envelopes and labels. A screen usually starts with a sub-event and
 * a type, turns them into a set key, and uses that key for settings and texts. Values are bound,
 * while table and column names are spliced into the SQL text.
 */
#include "PaperSetStore.h"

#include "ado/Connection.h"
#include "ado/Transaction.h"
#include "domain/NameConfiguration.h"

// The static is built on the first call and lives until the program ends, which matters because
// PaperSetStore keeps a reference to the kind, not a copy. The initialiser is positional, so it
// must follow the field order of PaperSetKind.
const PaperSetKind &PaperSetKind::Envelopes()
{
    static const PaperSetKind kind{QStringLiteral("EnvelopeSetup"), QStringLiteral("EnvelopeID"),
                                   QStringLiteral("EnvelopeTypes"), QStringLiteral("EnvelopeTypeID"),
                                   QStringLiteral("EnvelopeText"),  QStringLiteral("EnvelopeTextID"),
                                   PaperType::Envelope,             true};
    return kind;
}

const PaperSetKind &PaperSetKind::Labels()
{
    // The last value is false, so settings() reads LabelID from this kind's set table where it
    // would read ReturnAddress for envelopes.
    static const PaperSetKind kind{QStringLiteral("LabelSetup"), QStringLiteral("LabelSetupID"),
                                   QStringLiteral("LabelTypes"), QStringLiteral("LabelTypeID"),
                                   QStringLiteral("LabelText"),  QStringLiteral("LabelTextID"),
                                   PaperType::Label,             false};
    return kind;
}

QList<PaperSetName> PaperSetStore::names(qint32 partyID) const
{
    // The names come from the type table but the order from the set key. The inner join leaves out
    // a set whose type row is gone, and a type with two sets in the sub-event appears twice.
    QList<PaperSetName> found;
    const QString sql = QStringLiteral("SELECT t.%2 AS TypeID, t.Description FROM %1 t INNER JOIN %3 s ON t.%2 = s.%2 "
                                       "WHERE s.PartyID = ? ORDER BY s.%4")
                            .arg(m_kind.typeTable, m_kind.typeKey, m_kind.setTable, m_kind.setKey);
    for (ado::Recordset rs = m_db.Open(sql, {partyID}); !rs.EOF_(); rs.MoveNext())
        found.append({rs["TypeID"].toInt(), rs["Description"].toString()});
    return found;
}

std::optional<qint32> PaperSetStore::setOf(qint32 partyID, qint32 typeID) const
{
    // Ordering by the set key settles which set is meant if the sub-event has several of one type:
    // the lowest key comes first.
    const QVariant id = m_db.Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE PartyID = ? AND %3 = ? ORDER BY %1")
                                        .arg(m_kind.setKey, m_kind.setTable, m_kind.typeKey),
                                    {partyID, typeID});
    // No matching row and a null key both mean that there is no such set.
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

std::optional<PanelSettings> PaperSetStore::settings(qint32 setID) const
{
    // Each kind has one column of its own, and the statement asks for that one only. The same flag
    // decides below which field is filled; the other keeps its default.
    const QString own = m_kind.returnAddress ? QStringLiteral("ReturnAddress") : QStringLiteral("LabelID");
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT ContentJustification, FontName, FontSize, FontBold, FontItalic, "
                                                 "FontColor, ApplySettingsToGrid, ViewOneLine, %1 FROM %2 WHERE %3 = ?")
                                      .arg(own, m_kind.setTable, m_kind.setKey),
                                  {setID});
    if (rs.isEmpty())
        return std::nullopt;
    PanelSettings s;
    s.ContentJustification = rs["ContentJustification"].toInt();
    s.FontName = rs["FontName"].toString();
    s.FontSize = rs["FontSize"].toDouble();
    s.FontBold = rs["FontBold"].toBool();
    s.FontItalic = rs["FontItalic"].toBool();
    s.FontColor = rs["FontColor"].toInt();
    s.ApplySettingsToGrid = rs["ApplySettingsToGrid"].toBool();
    s.ViewOneLine = rs["ViewOneLine"].toBool();
    if (m_kind.returnAddress)
        s.ReturnAddress = rs["ReturnAddress"].toString();
    else
        s.LabelID = rs["LabelID"].toInt();
    return s;
}

bool PaperSetStore::writeSetting(qint32 setID, const QString &column, const QVariant &value)
{
    // The column goes into the statement as text because SQL cannot bind a name, so callers must
    // pass a real column of the set table. A count of zero means that no row has this key any
    // more, which gives false.
    return m_db.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_kind.setTable, column, m_kind.setKey),
                        {value, setID}) > 0;
}

void PaperSetStore::deleteSet(qint32 partyID, qint32 typeID)
{
    // Goes by sub-event and type, not by set key, so every set of that type in the sub-event is
    // deleted.
    m_db.Execute(QStringLiteral("DELETE FROM %1 WHERE PartyID = ? AND %2 = ?").arg(m_kind.setTable, m_kind.typeKey),
                 {partyID, typeID});
}

QList<NameTextRow> PaperSetStore::texts(qint32 setID) const
{
    // The text key breaks ties between equal Lookup values, so rows keep their places from one
    // read to the next.
    QList<NameTextRow> found;
    const QString sql = QStringLiteral("SELECT %1 AS TextID, Print, Lookup, Freeze, Label FROM %2 WHERE %3 = ? "
                                       "ORDER BY Lookup, %1")
                            .arg(m_kind.textKey, m_kind.textTable, m_kind.setKey);
    for (ado::Recordset rs = m_db.Open(sql, {setID}); !rs.EOF_(); rs.MoveNext())
        found.append({rs["TextID"].toLongLong(), rs["Print"].toBool(), rs["Lookup"].toString(), rs["Freeze"].toBool(),
                      rs["Label"].toString()});
    return found;
}

bool PaperSetStore::writeText(qint64 textID, const QString &column, const QVariant &value)
{
    // The text key is 64 bits wide here, unlike the 32-bit set keys. As in writeSetting, the
    // column name becomes part of the statement and only the value is bound.
    return m_db.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(m_kind.textTable, column, m_kind.textKey),
                        {value, textID}) > 0;
}

void PaperSetStore::markAll(qint32 setID, bool print)
{
    // True is stored as -1, the same form StationeryStore writes for its flags. One statement
    // covers the whole set, and a set without texts is simply left unchanged.
    m_db.Execute(QStringLiteral("UPDATE %1 SET Print = ? WHERE %2 = ?").arg(m_kind.textTable, m_kind.setKey),
                 {print ? -1 : 0, setID});
}

QList<StockChoice> PaperSetStore::stocks(qint32 manufacturerID) const
{
    QList<StockChoice> found;
    // Part number "A1" and description "Round" give "A1 - Round". In SQL, joining a null to a text
    // gives null, which is why a stock lacking either part reads as an empty text. LabelID orders
    // stocks that share a part number.
    for (ado::Recordset rs = m_db.Open(QStringLiteral("SELECT LabelID, PartNumber || ' - ' || Description AS Description "
                                                      "FROM LabelDefinitions WHERE ManufacturerID = ? "
                                                      "ORDER BY PartNumber, LabelID"),
                                       {manufacturerID});
         !rs.EOF_(); rs.MoveNext())
        found.append({rs["LabelID"].toInt(), rs["Description"].toString()});
    return found;
}

QString PaperSetStore::makerOfSet(qint32 labelSetupID) const
{
    // The label tables are named outright, so the key must be a LabelSetupID whatever kind the
    // store holds. A break anywhere in the chain from set to stock to maker yields no row, and the
    // invalid value then converts to an empty string.
    return m_db
        .Scalar(QStringLiteral("SELECT m.Manufacturer FROM LabelSetup s "
                               "INNER JOIN LabelDefinitions d ON d.LabelID = s.LabelID "
                               "INNER JOIN LabelManufacturers m ON m.ManufacturerID = d.ManufacturerID "
                               "WHERE s.LabelSetupID = ?"),
                {labelSetupID})
        .toString();
}

std::optional<LabelPrintRow> PaperSetStore::labelPrintRow(qint32 partyID, qint32 labelTypeID) const
{
    // Starts from sub-event and type, so the caller needs no setOf() first. The inner join makes a
    // missing set and a missing stock look the same: no row.
    ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT s.LabelSetupID, s.ContentJustification, d.LabelHeight, d.LabelWidth, d.NumberAcross, "
                       "d.NumberDown, d.TopMargin, d.LeftMargin, d.HPitch, d.VPitch, d.Width, d.Height "
                       "FROM LabelDefinitions d INNER JOIN LabelSetup s ON d.LabelID = s.LabelID "
                       "WHERE s.PartyID = ? AND s.LabelTypeID = ?"),
        {partyID, labelTypeID});
    if (rs.isEmpty())
        return std::nullopt;
    LabelPrintRow row;
    row.LabelSetupID = rs["LabelSetupID"].toInt();
    row.ContentJustification = rs["ContentJustification"].toInt();
    row.LabelHeight = rs["LabelHeight"].toDouble();
    row.LabelWidth = rs["LabelWidth"].toDouble();
    row.NumberAcross = rs["NumberAcross"].toInt();
    row.NumberDown = rs["NumberDown"].toInt();
    row.TopMargin = rs["TopMargin"].toDouble();
    row.LeftMargin = rs["LeftMargin"].toDouble();
    row.HPitch = rs["HPitch"].toDouble();
    row.VPitch = rs["VPitch"].toDouble();
    row.Width = rs["Width"].toDouble();
    row.Height = rs["Height"].toDouble();
    return row;
}
