/*
 * Moves envelope setups and label or card stocks between database rows and plain structs. Reads
 * select columns by name and convert them field by field; the stock reads share one column list
 * and one converter. Updates go by key through a common check that exactly one row changed, and
 * otherwise throw. Label and card stocks are saved by one routine, which updates when the key is
 * positive and inserts otherwise.
 */
#include "PaperStore.h"

#include "ado/Connection.h"
#include "ado/Transaction.h"

namespace {

// Must name each column that stockOf reads, since the three stock queries are built from it. Their
// order is free, as the fields are fetched by name.
const QString StockColumns = QStringLiteral(
    "LabelID, ManufacturerID, TentCard, PartNumber, Description, LabelHeight, LabelWidth, NumberAcross, "
    "NumberDown, TopMargin, LeftMargin, HPitch, VPitch, Orientation, PrinterName, PaperSize, PaperBin, Width, "
    "Height, UnitsOfMeasure");

// The database value is read as a double and narrowed to float, which keeps about seven
// significant digits. Whole twips survive this exactly: half an inch, 720, comes back as 720.
float floatOf(const ado::Recordset &rs, const char *name) { return float(rs[name].toDouble()); }

LabelStock stockOf(const ado::Recordset &rs)
{
    LabelStock s;
    s.LabelID = rs["LabelID"].toInt();
    s.ManufacturerID = rs["ManufacturerID"].toInt();
    s.TentCard = rs["TentCard"].toBool();
    s.PartNumber = rs["PartNumber"].toString();
    s.Description = rs["Description"].toString();
    s.LabelHeight = floatOf(rs, "LabelHeight");
    s.LabelWidth = floatOf(rs, "LabelWidth");
    s.NumberAcross = rs["NumberAcross"].toInt();
    s.NumberDown = rs["NumberDown"].toInt();
    s.TopMargin = floatOf(rs, "TopMargin");
    s.LeftMargin = floatOf(rs, "LeftMargin");
    s.HPitch = floatOf(rs, "HPitch");
    s.VPitch = floatOf(rs, "VPitch");
    s.Orientation = rs["Orientation"].toInt();
    s.PrinterName = rs["PrinterName"].toString();
    s.PaperSize = rs["PaperSize"].toInt();
    s.PaperBin = rs["PaperBin"].toInt();
    s.Width = floatOf(rs, "Width");
    s.Height = floatOf(rs, "Height");
    s.UnitsOfMeasure = rs["UnitsOfMeasure"].toInt();
    return s;
}

// An empty text is stored as NULL rather than as an empty string. Reading such a column back with
// toString gives an empty text again, so the structs don't show the difference.
QVariant textOrNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// An UPDATE whose key matches no row is not an error in SQL; it merely reports 0 changed rows.
// Turning that into an exception keeps a caller from believing that its values were stored.
void requireOneRow(qint64 changed, const QString &what)
{
    if (changed != 1)
        throw ado::Error(ado::ErrorNumber::NoCurrentRecord,
                         QStringLiteral("The %1 was deleted by another user.").arg(what));
}

} // namespace

std::optional<EnvelopePaper> PaperStore::envelope(qint32 envelopeID) const
{
    ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT EnvelopeID, PartyID, EnvelopeTypeID, UnitsOfMeasure, Height, Width, ContentPosition, "
                       "ContentTopMargin, ContentLeftMargin, ReturnAddressPosition, ReturnTopMargin, ReturnLeftMargin, "
                       "Orientation, PrinterName, PaperSize, PaperBin, TextAngle FROM EnvelopeSetup WHERE EnvelopeID = ?"),
        {envelopeID});
    // No row is an ordinary answer here, unlike in the save methods: the caller gets an empty
    // optional and must test it before use.
    if (rs.isEmpty())
        return std::nullopt;
    EnvelopePaper e;
    e.EnvelopeID = rs["EnvelopeID"].toInt();
    e.PartyID = rs["PartyID"].toInt();
    e.EnvelopeTypeID = rs["EnvelopeTypeID"].toInt();
    e.UnitsOfMeasure = rs["UnitsOfMeasure"].toInt();
    e.Height = floatOf(rs, "Height");
    e.Width = floatOf(rs, "Width");
    // Empty position columns read as 0.
    e.ContentPosition = rs["ContentPosition"].toInt();
    e.ContentTopMargin = rs["ContentTopMargin"].toInt();
    e.ContentLeftMargin = rs["ContentLeftMargin"].toInt();
    e.ReturnAddressPosition = rs["ReturnAddressPosition"].toInt();
    e.ReturnTopMargin = rs["ReturnTopMargin"].toInt();
    e.ReturnLeftMargin = rs["ReturnLeftMargin"].toInt();
    e.Orientation = rs["Orientation"].toInt();
    e.PrinterName = rs["PrinterName"].toString();
    e.PaperSize = rs["PaperSize"].toInt();
    e.PaperBin = rs["PaperBin"].toInt();
    e.TextAngle = rs["TextAngle"].toInt();
    return e;
}

// The values are bound by position, so their order must follow the question marks, with the key
// last. The address positions are not written, so a caller holding old ones does not overwrite
// them; saveEnvelopePositions likewise leaves the paper columns alone.
void PaperStore::saveEnvelopePaper(const EnvelopePaper &row)
{
    requireOneRow(m_db.Execute(QStringLiteral("UPDATE EnvelopeSetup SET PrinterName = ?, TextAngle = ?, PaperSize = ?, "
                                              "Height = ?, Width = ?, Orientation = ?, PaperBin = ?, UnitsOfMeasure = ? "
                                              "WHERE EnvelopeID = ?"),
                               {textOrNull(row.PrinterName), row.TextAngle, row.PaperSize, double(row.Height),
                                double(row.Width), row.Orientation, row.PaperBin, row.UnitsOfMeasure, row.EnvelopeID}),
                  QStringLiteral("envelope setup"));
}

void PaperStore::saveEnvelopePositions(const EnvelopePaper &row)
{
    requireOneRow(m_db.Execute(QStringLiteral("UPDATE EnvelopeSetup SET ContentPosition = ?, ContentTopMargin = ?, "
                                              "ContentLeftMargin = ?, ReturnAddressPosition = ?, ReturnTopMargin = ?, "
                                              "ReturnLeftMargin = ? WHERE EnvelopeID = ?"),
                               {row.ContentPosition, row.ContentTopMargin, row.ContentLeftMargin,
                                row.ReturnAddressPosition, row.ReturnTopMargin, row.ReturnLeftMargin, row.EnvelopeID}),
                  QStringLiteral("envelope setup"));
}

QList<LabelManufacturer> PaperStore::manufacturers() const
{
    QList<LabelManufacturer> makers;
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT ManufacturerID, Manufacturer FROM LabelManufacturers ORDER BY ManufacturerID"));
    for (; !rs.EOF_(); rs.MoveNext())
        makers.append({rs["ManufacturerID"].toInt(), rs["Manufacturer"].toString()});
    return makers;
}

qint32 PaperStore::addManufacturer(const QString &name)
{
    // No search for an equal name is made first, so whether a repeated maker is accepted depends
    // on the table.
    m_db.Execute(QStringLiteral("INSERT INTO LabelManufacturers (Manufacturer) VALUES (?)"), {name});
    return qint32(m_db.LastInsertID());
}

// The inner join drops a stock whose maker row is missing, so its ManufacturerID is not returned
// even though the stock still holds it. Without a row the scalar is empty and toInt makes it 0.
qint32 PaperStore::manufacturerOfStock(qint32 labelID) const
{
    return m_db.Scalar(QStringLiteral("SELECT LabelManufacturers.ManufacturerID FROM LabelManufacturers INNER JOIN "
                                      "LabelDefinitions ON LabelManufacturers.ManufacturerID = "
                                      "LabelDefinitions.ManufacturerID WHERE LabelDefinitions.LabelID = ?"),
                       {labelID})
        .toInt();
}

std::optional<LabelStock> PaperStore::stock(qint32 labelID) const
{
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT %1 FROM LabelDefinitions WHERE LabelID = ?").arg(StockColumns), {labelID});
    if (rs.isEmpty())
        return std::nullopt;
    return stockOf(rs);
}

LabelStock PaperStore::newStock() const
{
    // The table's defaults, read from a row added and taken back at once.
    ado::Transaction transaction(m_db);
    m_db.Execute(QStringLiteral("INSERT INTO LabelDefinitions DEFAULT VALUES"));
    // Read inside the same transaction, where the added row is visible, and copied into the struct
    // before the rollback removes it.
    ado::Recordset rs = m_db.Open(QStringLiteral("SELECT %1 FROM LabelDefinitions WHERE LabelID = ?").arg(StockColumns),
                                  {m_db.LastInsertID()});
    LabelStock s = stockOf(rs);
    // The key disappears with the rollback. Left positive, it would make saveStock try to update a
    // row that does not exist; 0 makes it insert.
    s.LabelID = 0;
    transaction.rollback();
    return s;
}

QList<LabelStock> PaperStore::cardStocks(qint32 manufacturerID) const
{
    QList<LabelStock> stocks;
    // Tested against 0 rather than for one value, because saveStock writes the flag as -1.
    ado::Recordset rs = m_db.Open(
        QStringLiteral("SELECT %1 FROM LabelDefinitions WHERE ManufacturerID = ? AND TentCard <> 0 ORDER BY LabelID").arg(StockColumns),
        {manufacturerID});
    for (; !rs.EOF_(); rs.MoveNext())
        stocks.append(stockOf(rs));
    return stocks;
}

qint32 PaperStore::saveLabelStock(const LabelStock &stock) { return saveStock(stock, false); }

qint32 PaperStore::saveCardStock(const LabelStock &stock) { return saveStock(stock, true); }

// A LabelID of 0 or below means a new stock, which covers both the 0 of newStock and the -1 of a
// card stock typed in.
qint32 PaperStore::saveStock(const LabelStock &s, bool tentCard)
{
    // These 18 values must stay in the order of the column list below; both statements bind them
    // by position. An empty PartNumber is passed as it is, whereas Description and PrinterName
    // become NULL when empty.
    QVariantList values{s.ManufacturerID, s.PartNumber, textOrNull(s.Description), s.NumberAcross, s.NumberDown,
                        s.UnitsOfMeasure, double(s.LabelHeight), double(s.LabelWidth), double(s.VPitch),
                        double(s.HPitch), double(s.TopMargin), double(s.LeftMargin), textOrNull(s.PrinterName),
                        s.PaperSize, s.PaperBin, double(s.Width), double(s.Height), s.Orientation};
    const QString columns = QStringLiteral("ManufacturerID, PartNumber, Description, NumberAcross, NumberDown, "
                                           "UnitsOfMeasure, LabelHeight, LabelWidth, VPitch, HPitch, TopMargin, "
                                           "LeftMargin, PrinterName, PaperSize, PaperBin, Width, Height, Orientation");
    if (s.LabelID > 0) {
        // Each separator becomes the end of one assignment and the start of the next:
        // "ManufacturerID, PartNumber" turns into "ManufacturerID = ?, PartNumber = ?". The final
        // append completes the last column, which has no separator after it.
        QString assignments = columns;
        assignments.replace(QStringLiteral(", "), QStringLiteral(" = ?, ")).append(QStringLiteral(" = ?"));
        // Set only for a card stock. An update through saveLabelStock does not touch the column,
        // so a stock already marked keeps its mark.
        if (tentCard)
            assignments.append(QStringLiteral(", TentCard = -1"));
        // Appended last because the WHERE clause holds the last question mark.
        values.append(s.LabelID);
        requireOneRow(m_db.Execute(QStringLiteral("UPDATE LabelDefinitions SET %1 WHERE LabelID = ?").arg(assignments), values),
                      QStringLiteral("label stock"));
        return s.LabelID;
    }
    // TentCard joins the values before the placeholders are counted: 19 values give 18 repeats of
    // "?, " and the closing "?" in the pattern makes the nineteenth.
    values.append(tentCard ? -1 : 0);
    m_db.Execute(QStringLiteral("INSERT INTO LabelDefinitions (%1, TentCard) VALUES (%2?)")
                     .arg(columns, QStringLiteral("?, ").repeated(int(values.size()) - 1)),
                 values);
    return qint32(m_db.LastInsertID());
}
