/*
 * Turns a page set-up into the page geometry of a document, rounding its sizes to whole numbers,
 * and tries once more with another height when the document refuses the first geometry.
 */
#include "StationeryPage.h"

#include "paper/CDocument.h"
#include "richtext/Document.h"
#include "richtext/RichTextError.h"

#include <QtGlobal>

namespace StationeryPage {

void Apply(richtext::Document &document, const CDocument &page)
{
    richtext::PageGeometry g = document.pageGeometry();
    // Without a card size, as when the stock was not found, the paper is used even though
    // MultiplePerPage is set.
    if (page.MultiplePerPage && page.LabelWidth > 0 && page.LabelHeight > 0) {
        g.left = g.top = g.right = g.bottom = 0;
        g.width = qRound(page.LabelWidth);
        g.height = qRound(page.LabelHeight);
    } else {
        g.left = qRound(page.LeftMargin);
        g.top = qRound(page.TopMargin);
        g.right = qRound(page.RightMargin);
        g.bottom = qRound(page.BottomMargin);
        g.width = qRound(page.Width);
        g.height = qRound(page.Height);
    }
    try {
        document.setPageGeometry(g);
    } catch (const richtext::Error &e) {
        if (e.number() != richtext::ErrorNumber::InvalidPageGeometry)
            throw;
        g.height = 5000;
        document.setPageGeometry(g);
    }
}

} // namespace StationeryPage
