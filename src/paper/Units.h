#pragma once

// Lengths shown to the planner in inches or millimetres and kept in twips.
namespace paper::units {

enum Unit : int { Inches = 0, Millimetres = 1 };

inline constexpr double TwipsPerInch = 1440.0;
inline constexpr double TwipsPerCentimetre = 567.0;

// Rounds to the given decimals, halves to the even neighbour.
double RoundHalfEven(double value, int decimals = 0);

// The number a length shows as: inches to three decimals, millimetres
// whole (the twips taken as a 32-bit float first).
double Shown(double twips, int unit);
// The same with the decimals a paper size shows its height and width in
// after it is chosen: inches to two decimals.
double ShownPaperDimension(double twips, int unit);
// Twips of a number typed in the unit, fractions kept.
double ToTwips(double number, int unit);
// The same rounded to a whole twip, halves to even.
double ToWholeTwips(double number, int unit);

// The caption of the unit beside a field: "in." or "mm.".
const char *Label(int unit);

} // namespace paper::units
