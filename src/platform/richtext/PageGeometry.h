#pragma once

namespace richtext {

// The page of a document in twips (1440 per inch): its size, its four
// margins, and how far the header and footer stand from the paper's edge.
struct PageGeometry
{
    int width = 12240;
    int height = 15840;
    int left = 1440;
    int top = 1440;
    int right = 1440;
    int bottom = 1440;
    int headerDistance = 720;
    int footerDistance = 720;

    // Smallest page and smallest text area the control lays out, and the
    // largest paper it accepts (22 inches and a little more).
    static constexpr int MinimumPage = 144;
    static constexpr int MinimumText = 144;
    static constexpr int MaximumPage = 32767;

    bool isValid() const;
    // Throws the error 20009 when the geometry is not valid.
    void validate() const;
    int textWidth() const { return width - left - right; }
    int textHeight() const { return height - top - bottom; }

    bool operator==(const PageGeometry &) const = default;
};

// Page size and margins that a loaded file states, 0 where it states none.
struct PageSettings
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return width <= 0 && height <= 0 && left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    bool operator==(const PageSettings &) const = default;
};

} // namespace richtext
