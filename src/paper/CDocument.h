#pragma once

#include <QString>

// One paper and page setup carried between a screen and the page-setup
// dialog: printer, paper, margins, the label or card stock on the sheet,
// the display unit and the envelope text angle. Values only; lengths in
// twips (1440 to the inch, 567 to the centimetre). A new object holds 0,
// empty texts and false.
class CDocument
{
public:
    qint32 DocID = 0;          // envelope set, label stock or stationery item (-1: none yet)
    qint32 DocTypeID = 0;      // stationery type, carried unchanged
    qint32 UnitsOfMeasure = 0; // 0 inches, 1 millimetres
    float TopMargin = 0;       // page margin; for a stock, sheet edge to the first row
    float BottomMargin = 0;
    float LeftMargin = 0;      // page margin; for a stock, sheet edge to the first column
    float RightMargin = 0;
    float Height = 0;          // the paper
    float Width = 0;
    QString PrinterName;
    qint32 PaperBin = 0;
    qint32 PaperSize = 0;      // below 256 a standard size, 256 and above the user's own
    qint32 Orientation = 0;    // 1 portrait, 2 landscape
    QString Manufacturer;
    qint32 ManufacturerID = 0;
    qint32 LabelID = 0;        // 0 no stock; -1 a card stock typed in, added by OK
    QString PartNumber;
    QString Description;
    qint32 NumberAcross = 0;
    qint32 NumberDown = 0;
    float LabelHeight = 0;
    float LabelWidth = 0;
    float HPitch = 0;          // left edge of one label to the left edge of the next
    float VPitch = 0;          // top edge of one row to the top edge of the next
    bool MultiplePerPage = false;
    qint32 TextAngle = 0;      // envelope text, 0 or 90 degrees

    bool operator==(const CDocument &) const = default;
};
