/*
 * Loads and stores the page designs of StationerySetup and StationeryTemplates. The SELECTs for
 * designs share one column list, and readDesign turns the current row into a StationeryDesign, to
 * which the callers add the fields the shared list does not hold. Updates that serve either table
 * are built from a table name and its key column, with the values bound. Nothing is cached: a
 * method runs its SQL on the connection given at construction, and only setDefaultTemplate opens a
 * transaction.
 */
#include "StationeryDesignStore.h"

#include "ado/Transaction.h"

namespace {

// readDesign looks these columns up by name, so a column it reads must stay in the list, while
// their order is free.
const QString DesignColumns = QStringLiteral(
    "\"Document\", PrinterName, PaperSize, PaperBin, Height, Width, TopMargin, BottomMargin, LeftMargin, RightMargin, "
    "MultiplePerPage, LabelID, UnitsOfMeasure, Orientation");

// Table and column names cannot be bound as parameters, so they are put into the SQL text; they
// come from fixed literals, not from input.
QString tableName(StationeryDesignStore::Table table)
{
    return table == StationeryDesignStore::Table::Item ? QStringLiteral("StationerySetup") : QStringLiteral("StationeryTemplates");
}

QString keyName(StationeryDesignStore::Table table)
{
    return table == StationeryDesignStore::Table::Item ? QStringLiteral("StationeryID") : QStringLiteral("TemplateID");
}

float single(const ado::Field &field)
{
    return float(field.toDouble());
}

// The recordset must stand on a row, so callers test EOF_ first. The key is StationeryID or
// TemplateID and must be among the selected columns. Style, Default and TemplateID keep their
// initial values until the caller fills them.
StationeryDesign readDesign(const ado::Recordset &rs, const QString &key)
{
    StationeryDesign d;
    d.id = rs[key].toInt();
    d.Document = rs["Document"].toString();
    d.PrinterName = rs["PrinterName"].toString();
    d.PaperSize = rs["PaperSize"].toInt();
    d.PaperBin = rs["PaperBin"].toInt();
    d.Height = single(rs["Height"]);
    d.Width = single(rs["Width"]);
    d.TopMargin = single(rs["TopMargin"]);
    d.BottomMargin = single(rs["BottomMargin"]);
    d.LeftMargin = single(rs["LeftMargin"]);
    d.RightMargin = single(rs["RightMargin"]);
    d.MultiplePerPage = rs["MultiplePerPage"].toBool();
    d.LabelID = rs["LabelID"].toInt();
    d.UnitsOfMeasure = rs["UnitsOfMeasure"].toInt();
    d.Orientation = rs["Orientation"].toInt();
    return d;
}

// True is stored as -1, the same value setDefaultTemplate writes, and false as 0.
QVariant yesNo(bool value)
{
    return value ? -1 : 0;
}

} // namespace

void StationeryDesign::copyInto(CDocument &page) const
{
    page.PrinterName = PrinterName;
    page.PaperSize = PaperSize;
    page.PaperBin = PaperBin;
    page.UnitsOfMeasure = UnitsOfMeasure;
    page.LeftMargin = LeftMargin;
    page.TopMargin = TopMargin;
    page.RightMargin = RightMargin;
    page.BottomMargin = BottomMargin;
    page.Width = Width;
    page.Height = Height;
    page.MultiplePerPage = MultiplePerPage;
    page.Orientation = Orientation;
    // LabelID is copied only for a page of several cards; otherwise the page keeps the one it had.
    // ManufacturerID and the card size are not touched here, so the caller has to set them
    // afterwards.
    if (MultiplePerPage)
        page.LabelID = LabelID;
}

QString StationeryDesignStore::typeName(qint32 stationeryTypeID) const
{
    const ado::Recordset rs =
        m_db->Open(QStringLiteral("SELECT Description FROM StationeryTypes WHERE StationeryTypeID = ?"), {stationeryTypeID});
    return rs.EOF_() ? QString() : rs["Description"].toString();
}

std::optional<StationeryDesign> StationeryDesignStore::item(qint32 stationeryID) const
{
    const ado::Recordset rs = m_db->Open(
        QStringLiteral("SELECT StationeryID, TemplateID, %1 FROM StationerySetup WHERE StationeryID = ?").arg(DesignColumns),
        {stationeryID});
    if (rs.EOF_())
        return std::nullopt;
    StationeryDesign d = readDesign(rs, QStringLiteral("StationeryID"));
    // An item has TemplateID as a column of its own; for a template row it equals id.
    d.TemplateID = rs["TemplateID"].toInt();
    return d;
}

QList<StationeryDesign> StationeryDesignStore::templates(qint32 stationeryTypeID) const
{
    // TemplateID as second sort key gives templates of the same name a fixed order.
    ado::Recordset rs = m_db->Open(QStringLiteral("SELECT \"Default\", TemplateID, Style, %1 FROM StationeryTemplates "
                                                  "WHERE StationeryTypeID = ? ORDER BY Style, TemplateID")
                                       .arg(DesignColumns),
                                   {stationeryTypeID});
    QList<StationeryDesign> rows;
    for (; !rs.EOF_(); rs.MoveNext()) {
        StationeryDesign d = readDesign(rs, QStringLiteral("TemplateID"));
        d.Style = rs["Style"].toString();
        d.Default = rs["Default"].toBool();
        d.TemplateID = d.id;
        rows.append(d);
    }
    return rows;
}

std::optional<StationeryDesign> StationeryDesignStore::templateRow(qint32 templateID) const
{
    const ado::Recordset rs = m_db->Open(
        QStringLiteral("SELECT \"Default\", TemplateID, Style, %1 FROM StationeryTemplates WHERE TemplateID = ?").arg(DesignColumns),
        {templateID});
    if (rs.EOF_())
        return std::nullopt;
    StationeryDesign d = readDesign(rs, QStringLiteral("TemplateID"));
    d.Style = rs["Style"].toString();
    d.Default = rs["Default"].toBool();
    d.TemplateID = d.id;
    return d;
}

void StationeryDesignStore::saveDocument(Table table, qint32 id, const QString &rtf) const
{
    m_db->Execute(QStringLiteral("UPDATE %1 SET \"Document\" = ? WHERE %2 = ?").arg(tableName(table), keyName(table)), {rtf, id});
}

void StationeryDesignStore::saveDocument(Table table, qint32 id, const QString &rtf, const StoredGeometry &g) const
{
    m_db->Execute(QStringLiteral("UPDATE %1 SET \"Document\" = ?, Height = ?, Width = ?, TopMargin = ?, BottomMargin = ?, "
                                 "LeftMargin = ?, RightMargin = ? WHERE %2 = ?")
                      .arg(tableName(table), keyName(table)),
                  {rtf, g.Height, g.Width, g.TopMargin, g.BottomMargin, g.LeftMargin, g.RightMargin, id});
}

void StationeryDesignStore::savePaper(Table table, qint32 id, const CDocument &page) const
{
    // Margins and units are not written here. LabelID is stored as 0 unless several cards go on a
    // page, so a leftover stock number does not reach the row.
    m_db->Execute(QStringLiteral("UPDATE %1 SET PrinterName = ?, PaperSize = ?, PaperBin = ?, Height = ?, Width = ?, LabelID = ?, "
                                 "MultiplePerPage = ?, Orientation = ? WHERE %2 = ?")
                      .arg(tableName(table), keyName(table)),
                  {page.PrinterName, page.PaperSize, page.PaperBin, double(page.Height), double(page.Width),
                   page.MultiplePerPage ? page.LabelID : 0, yesNo(page.MultiplePerPage), page.Orientation, id});
}

qint32 StationeryDesignStore::addTemplate(qint32 stationeryTypeID, const QString &style) const
{
    m_db->Execute(QStringLiteral("INSERT INTO StationeryTemplates (StationeryTypeID, Style) VALUES (?, ?)"), {stationeryTypeID, style});
    // Has to follow the INSERT directly on the same connection, since another insert would change
    // the last ID.
    return qint32(m_db->LastInsertID());
}

void StationeryDesignStore::deleteTemplate(qint32 templateID) const
{
    m_db->Execute(QStringLiteral("DELETE FROM StationeryTemplates WHERE TemplateID = ?"), {templateID});
}

void StationeryDesignStore::applyTemplate(qint32 stationeryID, const StationeryDesign &t) const
{
    m_db->Execute(QStringLiteral("UPDATE StationerySetup SET TemplateID = ?, \"Document\" = ?, UnitsOfMeasure = ?, TopMargin = ?, "
                                 "BottomMargin = ?, LeftMargin = ?, RightMargin = ?, MultiplePerPage = ?, LabelID = ?, "
                                 "Orientation = ?, PrinterName = ?, PaperSize = ?, Height = ?, Width = ?, PaperBin = ? "
                                 "WHERE StationeryID = ?"),
                  {t.id, t.Document, t.UnitsOfMeasure, double(t.TopMargin), double(t.BottomMargin), double(t.LeftMargin),
                   double(t.RightMargin), yesNo(t.MultiplePerPage), t.MultiplePerPage ? t.LabelID : 0, t.Orientation,
                   t.PrinterName, t.PaperSize, double(t.Height), double(t.Width), t.PaperBin, stationeryID});
}

void StationeryDesignStore::setDefaultTemplate(qint32 stationeryTypeID, qint32 templateID) const
{
    // Example: type 3 has templates 7 (the default) and 9. Choosing 9 first sets 7 to 0, then 9 to
    // -1. The first UPDATE passes over rows that are already 0, and the second also tests the
    // type, so a template of another type is not marked. The transaction keeps a failure between
    // the two from leaving the type without its old default.
    ado::InTransaction(*m_db, [&] {
        m_db->Execute(QStringLiteral("UPDATE StationeryTemplates SET \"Default\" = 0 WHERE StationeryTypeID = ? AND TemplateID <> ? "
                                     "AND \"Default\" <> 0"),
                      {stationeryTypeID, templateID});
        m_db->Execute(QStringLiteral("UPDATE StationeryTemplates SET \"Default\" = -1 WHERE TemplateID = ? AND StationeryTypeID = ?"),
                      {templateID, stationeryTypeID});
    });
}
