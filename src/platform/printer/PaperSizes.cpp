#include "PaperSizes.h"

namespace printer {

QSizeF TwipsOf(const QPageSize &size)
{
    // A size defined in whole millimetres (the ISO sizes) keeps its fraction
    // of a twip; the others (inch sizes, some of them kept in rounded
    // millimetres) come from their whole points.
    const QSizeF defined = size.definitionSize();
    const bool wholeMillimetres = size.definitionUnits() == QPageSize::Millimeter &&
                                  defined.width() == qRound(defined.width()) &&
                                  defined.height() == qRound(defined.height());
    if (!wholeMillimetres)
        return QSizeF(size.sizePoints()) * 20.0;
    return defined * 56.7;
}

QPageSize StandardPageSize(int code)
{
    if (code <= 0 || code >= UserDefinedPaperSize)
        return {};
    // Qt answers Custom for the codes it does not know, and gives codes of
    // the same size under another name (letter small, A4 small, note) the
    // size they stand for.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom)
        return {};
    return QPageSize(id);
}

int PaperSizeCodeOf(const QPageSize &size)
{
    if (!size.isValid() || size.id() == QPageSize::Custom)
        return 0;
    const int code = size.windowsId();
    return code > 0 && code < UserDefinedPaperSize ? code : 0;
}

PaperSize StandardPaperSize(int code)
{
    const QPageSize size = StandardPageSize(code);
    if (!size.isValid())
        return {QString(), code, 0, 0};
    const QSizeF twips = TwipsOf(size);
    return {size.name(), code, twips.width(), twips.height()};
}

PaperSize UserDefinedSize(const QString &name)
{
    return {name, UserDefinedPaperSize, 0, 0};
}

} // namespace printer
