#pragma once

#include <QString>

// The page set-up of the document shown in the stationery designer: the
// paper, printer and margins of the stationery item or template, and the
// card stock when the document is one card printed several to a sheet.
// Lengths are twips, kept as the rows keep them (single precision).
struct StationeryPage
{
    qint32 DocID = -1;     // the stationery item (StationeryID), -1 none
    qint32 DocTypeID = 0;  // the stationery type
    qint32 UnitsOfMeasure = 0; // 0 inches, 1 millimetres: display unit only
    float TopMargin = 0;
    float BottomMargin = 0;
    float LeftMargin = 0;
    float RightMargin = 0;
    float Height = 0; // the paper
    float Width = 0;
    QString PrinterName;
    qint32 PaperBin = 0;
    qint32 PaperSize = 0; // below 256 a standard size
    qint32 Orientation = 0; // 1 portrait, 2 landscape
    qint32 ManufacturerID = 0;
    qint32 LabelID = 0; // the card stock while MultiplePerPage
    float LabelHeight = 0; // one card
    float LabelWidth = 0;
    bool MultiplePerPage = false;

    bool operator==(const StationeryPage &) const = default;
};
