#pragma once

#include <QString>
#include <Qt>

namespace controls {

// The type of the values a grid column holds, which decides how a typed text
// is read (Grid::valueFromText) and how values sort and show.
enum class DataType {
    Text,
    Boolean,  // shown as a check box
    Integer,  // 16-bit whole number
    Long,     // 32-bit whole number
    Single,   // single-precision number
    Double,
    Currency, // money, kept exactly
    Date,
    Time,
    DateTime,
};

// Everything the screens say about one grid column, set in one call with
// Grid::setColumns. Widths are twips (15 to the pixel of a standard screen).
struct ColumnSpec
{
    QString key;
    QString caption;     // a CR LF pair (or "\n") breaks it onto a second line
    int width = 0;       // twips; 0 keeps the grid's default width
    bool hidden = false;
    bool readOnly = false;
    // "Currency", "Short Date", "Long Date", "Short Time", "#,##0", "00",
    // "#,###.##" and the like, or a date or time picture ("MM/dd/yyyy", "h:nn AP").
    QString format;
    DataType type = DataType::Text;
    // Choices: "a|b" a fixed list, "|a|b" a list the user may type past,
    // "#3;Bride|#4;Groom" a list that keeps the number behind each text.
    QString list;
    int maxLength = 0;   // characters (code points); 0 for no limit
    // The characters a key may type into the cell's editor ("0123456789.");
    // empty lets every key through. Editing keys always pass.
    QString keyFilter;
    Qt::Alignment alignment = {}; // none: numbers right, everything else left
    // Texts of several lines, edited in a box of several lines: Enter writes
    // the cell, Shift+Enter or Ctrl+Enter starts a new line.
    bool multiLine = false;
};

// Twips as pixels of this screen (1440 twips to the inch, 96 pixels to the
// inch at the standard setting) and back.
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

} // namespace controls
