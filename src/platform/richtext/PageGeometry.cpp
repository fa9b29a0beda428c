/*
 * Checks that a page and its margins leave room for text, and turns a failed check into the
 * numbered error.
 */
#include "PageGeometry.h"

#include "RichTextError.h"

namespace richtext {

bool PageGeometry::isValid() const
{
    auto inRange = [](int v, int low, int high) { return v >= low && v <= high; };
    // Bounds on the paper alone are not enough: a page 3000 wide with side margins of 1440 leaves
    // 120, under the 144 needed.
    return inRange(width, MinimumPage, MaximumPage) && inRange(height, MinimumPage, MaximumPage) && left >= 0 && right >= 0
           && top >= 0 && bottom >= 0 && headerDistance >= 0 && footerDistance >= 0 && textWidth() >= MinimumText
           && textHeight() >= MinimumText;
}

void PageGeometry::validate() const
{
    if (!isValid())
        throw Error(ErrorNumber::InvalidPageGeometry,
                    QStringLiteral("The page size and margins are not valid: a page is %1 to %2 twips in each direction "
                                   "and its margins leave at least %3 twips for the text.")
                        .arg(MinimumPage)
                        .arg(MaximumPage)
                        .arg(MinimumText));
}

} // namespace richtext
