/*
 * Converts between the program's own font record and Qt's QFont, and runs the font dialog in
 * between. While a script is active its answer takes the dialog's place. Both ways meet in the
 * last step, which puts back the starting underline and colour when Effects was not asked for.
 */
#include "fontdialog.h"

#include <QFontDialog>

namespace fontdialog {

QFont FontChoice::toFont() const
{
    QFont font(name.trimmed().isEmpty() ? QStringLiteral("Arial") : name);
    // QFont takes only point sizes above zero, so 0 or less becomes 8.
    font.setPointSizeF(size > 0 ? size : 8);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

std::optional<FontChoice> ChooseFont(QWidget *parent, const FontChoice &start, int flags)
{
    std::optional<FontChoice> chosen;
    if (script::active()) {
        chosen = script::take({start, flags, std::nullopt});
    } else {
        QFontDialog dialog(start.toFont(), parent);
        // Fonts on paper are the fonts of the screen here: the printer flag
        // offers them all, the others only those that scale.
        QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
        if (flags & (ScalableOnly | Wysiwyg))
            options |= QFontDialog::ScalableFonts;
        dialog.setOptions(options);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QFont font = dialog.selectedFont();
        // A QFont carries no colour, so the starting one is passed on.
        chosen = FontChoice{font.family(), font.pointSizeF(), font.bold(), font.italic(), font.underline(), start.color};
    }
    if (chosen && !(flags & Effects)) {
        chosen->underline = start.underline;
        chosen->color = start.color;
    }
    return chosen;
}

} // namespace fontdialog
