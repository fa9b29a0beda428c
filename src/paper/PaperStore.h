#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ado {
class Connection;
}

// An envelope set's paper and address positions (an EnvelopeSetup row).
struct EnvelopePaper
{
    qint32 EnvelopeID = 0;
    qint32 PartyID = 0;
    qint32 EnvelopeTypeID = 0;
    qint32 UnitsOfMeasure = 0;
    float Height = 0;
    float Width = 0;
    qint32 ContentPosition = 0; // 0 automatic, 1 custom
    qint32 ContentTopMargin = 0;
    qint32 ContentLeftMargin = 0;
    qint32 ReturnAddressPosition = 0;
    qint32 ReturnTopMargin = 0;
    qint32 ReturnLeftMargin = 0;
    qint32 Orientation = 1;
    QString PrinterName;
    qint32 PaperSize = 0;
    qint32 PaperBin = 0;
    qint32 TextAngle = 0;
};

// A label or card stock (a LabelDefinitions row).
struct LabelStock
{
    qint32 LabelID = 0;
    qint32 ManufacturerID = 0;
    bool TentCard = false;
    QString PartNumber;
    QString Description;
    float LabelHeight = 0;
    float LabelWidth = 0;
    qint32 NumberAcross = 1;
    qint32 NumberDown = 1;
    float TopMargin = 0;
    float LeftMargin = 0;
    float HPitch = 0;
    float VPitch = 0;
    qint32 Orientation = 1;
    QString PrinterName;
    qint32 PaperSize = 0;
    qint32 PaperBin = 0;
    float Width = 0;
    float Height = 0;
    qint32 UnitsOfMeasure = 0;
};

struct LabelManufacturer
{
    qint32 ManufacturerID = 0;
    QString Manufacturer;
};

// What the page-setup dialog reads and writes: envelope sets, label and
// card stocks and their makers. Writes go by key; an update that finds its
// row gone fails rather than reporting success.
class PaperStore
{
public:
    explicit PaperStore(ado::Connection &db) : m_db(db) {}

    std::optional<EnvelopePaper> envelope(qint32 envelopeID) const;
    // The paper chosen in the dialog: printer, text angle, size, height,
    // width, orientation, bin and unit.
    void saveEnvelopePaper(const EnvelopePaper &row);
    // The two placements and the four distances of the address blocks.
    void saveEnvelopePositions(const EnvelopePaper &row);

    // All makers in the order the table keeps them.
    QList<LabelManufacturer> manufacturers() const;
    // Adds a maker; its new key.
    qint32 addManufacturer(const QString &name);
    // The maker of a stock when both exist; 0 otherwise.
    qint32 manufacturerOfStock(qint32 labelID) const;

    std::optional<LabelStock> stock(qint32 labelID) const;
    // A stock with the table's own defaults in every column, not stored.
    LabelStock newStock() const;
    // The card stocks (TentCard) of a maker, in table order.
    QList<LabelStock> cardStocks(qint32 manufacturerID) const;
    // Stores a label stock (adding it when its LabelID is 0) and gives its key.
    qint32 saveLabelStock(const LabelStock &stock);
    // Stores a card stock (adding it when its LabelID is -1 or 0) with
    // TentCard set, and gives its key.
    qint32 saveCardStock(const LabelStock &stock);

private:
    qint32 saveStock(const LabelStock &stock, bool tentCard);

    ado::Connection &m_db;
};
