/*
 * Lets the user edit the settings of a paragraph and hands them back as a block format. The
 * constructor builds the fields and fills them from the given format; blockFormat() reads the same
 * fields in the opposite direction. Both sides depend on the order of the entries in the two combo
 * boxes, so a new entry has to be placed alike in the list, in the constructor's choice and in
 * blockFormat(). Lengths pass through twips in both directions.
 */
#include "ParagraphDialog.h"

#include "LayoutUnits.h"
#include "MeasureBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace richtext {

ParagraphDialog::ParagraphDialog(const QTextBlockFormat &format, bool metric, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Paragraph"));
    alignment = new QComboBox(this);
    alignment->addItems({QStringLiteral("Left"), QStringLiteral("Centered"), QStringLiteral("Right"), QStringLiteral("Justified")});
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    // The indexes follow the list above and the aligns array in blockFormat(); an alignment with
    // none of the tested flags shows as Left.
    alignment->setCurrentIndex(a & Qt::AlignHCenter ? 1 : a & Qt::AlignRight ? 2 : a & Qt::AlignJustify ? 3 : 0);
    // 31680 twips are 22 inches. Indents may be negative, for hanging text, while the spacing
    // before and after starts at 0.
    constexpr int Range = 31680;
    left = new MeasureBox(metric, -Range, Range, this);
    left->setTwips(qRound(LayoutUnits::fromIndent(format.leftMargin())));
    right = new MeasureBox(metric, -Range, Range, this);
    right->setTwips(qRound(LayoutUnits::fromIndent(format.rightMargin())));
    firstLine = new MeasureBox(metric, -Range, Range, this);
    firstLine->setTwips(qRound(LayoutUnits::fromIndent(format.textIndent())));
    before = new MeasureBox(metric, 0, Range, this);
    before->setTwips(qRound(LayoutUnits::fromFormat(format.topMargin())));
    after = new MeasureBox(metric, 0, Range, this);
    after->setTwips(qRound(LayoutUnits::fromFormat(format.bottomMargin())));
    lineSpacing = new QComboBox(this);
    // The entries stand in the order of the Spacing enum, because the index is set from it and
    // switched on by it.
    lineSpacing->addItems({QStringLiteral("Single"), QStringLiteral("1.5 Lines"), QStringLiteral("Double"), QStringLiteral("At Least"),
                           QStringLiteral("Exactly"), QStringLiteral("Multiple")});
    lineValue = new QDoubleSpinBox(this);
    lineValue->setRange(0, 1584);
    lineValue->setDecimals(2);
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: {
        const qreal lines = format.lineHeight() / 100.0;
        // A height of 150 percent gives 1.5 and selects OneAndHalf; 125 percent matches no fixed
        // entry and becomes Multiple with 1.25 in the box.
        lineSpacing->setCurrentIndex(qFuzzyCompare(lines, 1.0) ? Single : qFuzzyCompare(lines, 1.5) ? OneAndHalf : qFuzzyCompare(lines, 2.0) ? Double : Multiple);
        lineValue->setValue(lines);
        break;
    }
    case QTextBlockFormat::MinimumHeight:
        lineSpacing->setCurrentIndex(AtLeast);
        // Heights in twips show as points, 20 twips each, so 240 appears as 12.
        lineValue->setValue(LayoutUnits::fromFormat(format.lineHeight()) / 20.0);
        break;
    case QTextBlockFormat::FixedHeight:
        lineSpacing->setCurrentIndex(Exactly);
        lineValue->setValue(LayoutUnits::fromFormat(format.lineHeight()) / 20.0);
        break;
    default:
        lineSpacing->setCurrentIndex(Single);
        lineValue->setValue(1);
        break;
    }
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Alignment:"), alignment);
    form->addRow(QStringLiteral("&Left indent:"), left);
    form->addRow(QStringLiteral("&Right indent:"), right);
    form->addRow(QStringLiteral("&First line:"), firstLine);
    form->addRow(QStringLiteral("Spacing &before:"), before);
    form->addRow(QStringLiteral("Spacing af&ter:"), after);
    auto *line = new QHBoxLayout;
    line->addWidget(lineSpacing);
    line->addWidget(lineValue);
    form->addRow(QStringLiteral("Li&ne spacing:"), line);
    // A row that holds a layout gives its label no buddy, so the Alt+N shortcut needs one set
    // here.
    if (auto *caption = qobject_cast<QLabel *>(form->labelForField(line)))
        caption->setBuddy(lineSpacing);
    lineValue->setAccessibleName(tr("Line spacing amount"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QTextBlockFormat ParagraphDialog::blockFormat() const
{
    // Starts empty, so that merging it leaves properties the dialog does not show, such as tab
    // stops, as they were.
    QTextBlockFormat format;
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    format.setAlignment(aligns[qBound(0, alignment->currentIndex(), 3)]);
    format.setLeftMargin(LayoutUnits::toIndent(left->twips()));
    format.setRightMargin(LayoutUnits::toIndent(right->twips()));
    format.setTextIndent(LayoutUnits::toIndent(firstLine->twips()));
    format.setTopMargin(LayoutUnits::toFormat(before->twips()));
    format.setBottomMargin(LayoutUnits::toFormat(after->twips()));
    switch (lineSpacing->currentIndex()) {
    case Single: format.setLineHeight(100, QTextBlockFormat::ProportionalHeight); break;
    case OneAndHalf: format.setLineHeight(150, QTextBlockFormat::ProportionalHeight); break;
    case Double: format.setLineHeight(200, QTextBlockFormat::ProportionalHeight); break;
    case AtLeast: format.setLineHeight(LayoutUnits::toFormat(lineValue->value() * 20), QTextBlockFormat::MinimumHeight); break;
    // At least one point is kept, since a fixed height of 0 would leave the lines no room.
    case Exactly: format.setLineHeight(LayoutUnits::toFormat(qMax(1.0, lineValue->value()) * 20), QTextBlockFormat::FixedHeight); break;
    // Multiple is stored in percent within 10 to 1000: 1.25 becomes 125, and 0 becomes 10.
    default: format.setLineHeight(qBound(10.0, lineValue->value() * 100, 1000.0), QTextBlockFormat::ProportionalHeight); break;
    }
    return format;
}

} // namespace richtext
