/*
 * Keeps a row of font and paragraph buttons in step with one TextControl, in both directions. The
 * control's editStateChanged signal leads to refresh(), which copies the selection's format into
 * the widgets; a user's change leads to an apply method, which merges a format holding just the
 * properties concerned into the selection or paragraph. The two directions share m_refreshing,
 * which keeps a refresh from being taken for a user's change.
 */
#include "FormatBar.h"

#include "TextControl.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QTextDocument>
#include <QToolButton>

namespace richtext {

namespace {
// The parent owns the button. A checkable button flips its state before it emits clicked, so the
// slots read the new state.
QToolButton *button(QWidget *parent, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setAutoRaise(true);
    return b;
}
} // namespace

FormatBar::FormatBar(QWidget *parent)
    : QWidget(parent)
{
    font = new QFontComboBox(this);
    size = new QComboBox(this);
    size->setEditable(true);
    font->setAccessibleName(tr("Font"));
    size->setAccessibleName(tr("Font size"));
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addItem(QString::number(points));
    bold = button(this, QStringLiteral("B"), QStringLiteral("Bold"));
    QFont b = bold->font();
    b.setBold(true);
    bold->setFont(b);
    italic = button(this, QStringLiteral("I"), QStringLiteral("Italic"));
    QFont i = italic->font();
    i.setItalic(true);
    italic->setFont(i);
    underline = button(this, QStringLiteral("U"), QStringLiteral("Underline"));
    QFont u = underline->font();
    u.setUnderline(true);
    underline->setFont(u);
    alignLeft = button(this, QStringLiteral("Left"), QStringLiteral("Align Left"));
    alignCenter = button(this, QStringLiteral("Center"), QStringLiteral("Center"));
    alignRight = button(this, QStringLiteral("Right"), QStringLiteral("Align Right"));
    alignJustify = button(this, QStringLiteral("Justify"), QStringLiteral("Justify"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{font, size, bold, italic, underline, alignLeft, alignCenter, alignRight, alignJustify})
        layout->addWidget(w);
    layout->addStretch();

    connect(font, &QFontComboBox::currentFontChanged, this, &FormatBar::applyFont);
    connect(size, &QComboBox::currentTextChanged, this, &FormatBar::applySize);
    // The buttons use clicked, which setChecked() does not emit, so refresh() can set them without
    // starting an apply method. The two combo boxes have no such signal here and rely on
    // m_refreshing.
    for (QToolButton *style : {bold, italic, underline})
        connect(style, &QToolButton::clicked, this, &FormatBar::applyStyle);
    connect(alignLeft, &QToolButton::clicked, this, [this] { applyAlignment(Qt::AlignLeft); });
    connect(alignCenter, &QToolButton::clicked, this, [this] { applyAlignment(Qt::AlignHCenter); });
    connect(alignRight, &QToolButton::clicked, this, [this] { applyAlignment(Qt::AlignRight); });
    connect(alignJustify, &QToolButton::clicked, this, [this] { applyAlignment(Qt::AlignJustify); });
}

void FormatBar::setControl(TextControl *control)
{
    // The former control must be cut off first, or its selection changes would go on refreshing
    // the bar. m_control is a QPointer and turns null by itself when the control is destroyed.
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    if (control)
        connect(control, &TextControl::editStateChanged, this, &FormatBar::refresh);
    refresh();
}

void FormatBar::refresh()
{
    // Without a control the bar keeps what it last showed.
    if (!m_control)
        return;
    // Setting the font and size below emits their change signals. Without this flag applyFont()
    // and applySize() would write the shown values back into the selection, giving text that had
    // no font of its own an explicit one.
    m_refreshing = true;
    const QTextCharFormat format = m_control->selectionFormat();
    // Text that sets no font or size of its own shows in the text's default
    // font, which the bar then shows too.
    const QFont shown = format.font().resolve(m_control->activeText()->defaultFont());
    font->setCurrentFont(shown);
    size->setCurrentText(QString::number(shown.pointSizeF()));
    bold->setChecked(format.fontWeight() >= QFont::DemiBold);
    italic->setChecked(format.fontItalic());
    underline->setChecked(format.fontUnderline());
    // The mask drops the vertical alignment bits, leaving the horizontal ones to compare.
    const Qt::Alignment a = m_control->paragraphFormat().alignment() & Qt::AlignHorizontal_Mask;
    alignCenter->setChecked(a & Qt::AlignHCenter);
    alignRight->setChecked(a & Qt::AlignRight);
    alignJustify->setChecked(a & Qt::AlignJustify);
    // Left stands for everything that is not centred, right or justified, so an alignment without
    // any horizontal bit shows as left too.
    alignLeft->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    m_refreshing = false;
}

void FormatBar::applyFont()
{
    if (m_refreshing || !m_control)
        return;
    // Only the family is set, so the merge leaves size, weight and the other properties of the
    // selection alone.
    QTextCharFormat format;
    format.setFontFamilies({font->currentFont().family()});
    m_control->mergeSelectionFormat(format);
}

void FormatBar::applySize()
{
    // Text that is not a number reads as 0 and is dropped here, like any size outside 1 to 1638.
    const qreal points = size->currentText().toDouble();
    if (m_refreshing || !m_control || points < 1 || points > 1638)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    m_control->mergeSelectionFormat(format);
}

void FormatBar::applyStyle()
{
    if (m_refreshing || !m_control)
        return;
    QTextCharFormat format;
    // Weight, italic and underline are sent together, whichever of the three buttons was clicked.
    format.setFontWeight(bold->isChecked() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italic->isChecked());
    format.setFontUnderline(underline->isChecked());
    m_control->mergeSelectionFormat(format);
}

void FormatBar::applyAlignment(Qt::Alignment alignment)
{
    if (m_refreshing || !m_control)
        return;
    QTextBlockFormat format;
    format.setAlignment(alignment);
    m_control->mergeParagraphFormat(format);
    // The alignment buttons form no exclusive group: a click on Right leaves Left checked, and a
    // click on the checked one unchecks it. Reading the paragraph back sets all four right again.
    refresh();
}

} // namespace richtext
