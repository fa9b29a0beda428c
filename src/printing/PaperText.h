#pragma once

#include <QString>

// How the envelope and label screens write lengths kept in twips.
namespace PaperText {

// The number a length shows as: inches to inchDecimals decimals (2 or 3) or
// whole millimetres (unit 1), halves to the even neighbour, in the user's
// number format without trailing zeros.
QString Length(double twips, int unit, int inchDecimals);
// The unit after such a number: " in." or " mm".
QString Unit(int unit);

} // namespace PaperText
