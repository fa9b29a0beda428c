/*
 * Carries a character format into widgets and back again. The constructor fills the widgets from
 * the given format, and charFormat() builds a new format from their present state, so a caller
 * reads it after the dialog is accepted. updateSample() goes through charFormat() too, so the
 * sample follows the same reading of the widgets that the caller gets.
 */
#include "FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace richtext {

FontDialog::FontDialog(const QTextCharFormat &format, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Font"));
    family = new QFontComboBox(this);
    const QStringList families = format.fontFamilies().toStringList();
    // Only the first family of the format is offered; a format that names none starts at Times New
    // Roman.
    family->setCurrentFont(QFont(families.isEmpty() ? QStringLiteral("Times New Roman") : families.first()));
    style = new QComboBox(this);
    style->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"), QStringLiteral("Bold Italic")});
    // The index is a sum: 2 for bold plus 1 for italic, so bold italic is 3. charFormat() splits
    // it the same way, which ties both to the order of the items above. A weight of DemiBold or
    // more counts as bold and comes back as plain Bold.
    style->setCurrentIndex((format.fontWeight() >= QFont::DemiBold ? 2 : 0) + (format.fontItalic() ? 1 : 0));
    size = new QComboBox(this);
    size->setEditable(true);
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addItem(QString::number(points));
    size->setCurrentText(QString::number(format.fontPointSize() > 0 ? format.fontPointSize() : 12));
    underline = new QCheckBox(QStringLiteral("&Underline"), this);
    underline->setChecked(format.fontUnderline());
    strikeOut = new QCheckBox(QStringLiteral("Stri&keout"), this);
    strikeOut->setChecked(format.fontStrikeOut());
    sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    sample->setMinimumHeight(60);
    sample->setAlignment(Qt::AlignCenter);
    sample->setFrameShape(QFrame::StyledPanel);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Font:"), family);
    form->addRow(QStringLiteral("Font st&yle:"), style);
    form->addRow(QStringLiteral("&Size:"), size);
    form->addRow(underline);
    form->addRow(strikeOut);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sample);
    layout->addWidget(buttons);
    // Connected only after the widgets are filled, because updateSample() needs all of them to
    // exist; the call at the end draws the first sample.
    for (QObject *source : {static_cast<QObject *>(family), static_cast<QObject *>(style), static_cast<QObject *>(size)})
        connect(qobject_cast<QComboBox *>(source), &QComboBox::currentTextChanged, this, &FontDialog::updateSample);
    connect(underline, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(strikeOut, &QCheckBox::toggled, this, &FontDialog::updateSample);
    updateSample();
}

QTextCharFormat FontDialog::charFormat() const
{
    QTextCharFormat format;
    format.setFontFamilies({family->currentFont().family()});
    // Text that is not a number reads as 0. A size outside 1 to 1638 is left out of the format, so
    // merging it keeps the size the text already has.
    const qreal points = size->currentText().toDouble();
    if (points >= 1 && points <= 1638)
        format.setFontPointSize(points);
    format.setFontWeight(style->currentIndex() >= 2 ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style->currentIndex() % 2 == 1);
    format.setFontUnderline(underline->isChecked());
    format.setFontStrikeOut(strikeOut->isChecked());
    return format;
}

void FontDialog::updateSample()
{
    const QTextCharFormat format = charFormat();
    QFont font = family->currentFont();
    // The sample is held between 1 and 72 points, so 200 shows as 72, and a missing size shows as
    // 12. The format returned to the caller is not limited in this way.
    font.setPointSizeF(qBound(1.0, format.fontPointSize() > 0 ? format.fontPointSize() : 12.0, 72.0));
    font.setBold(format.fontWeight() >= QFont::DemiBold);
    font.setItalic(format.fontItalic());
    font.setUnderline(format.fontUnderline());
    font.setStrikeOut(format.fontStrikeOut());
    sample->setFont(font);
}

} // namespace richtext
