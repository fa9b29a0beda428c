#pragma once

#include <QDialog>
#include <QTextBlockFormat>

class QComboBox;
class QDoubleSpinBox;

namespace richtext {

class MeasureBox;

// The text control's paragraph dialog: alignment, indents, spacing before
// and after, and line spacing of the current or selected paragraphs.
class ParagraphDialog : public QDialog
{
    Q_OBJECT
public:
    ParagraphDialog(const QTextBlockFormat &format, bool metric, QWidget *parent = nullptr);

    // The chosen settings as a format to merge into the paragraphs.
    QTextBlockFormat blockFormat() const;

    enum Spacing { Single, OneAndHalf, Double, AtLeast, Exactly, Multiple };

    QComboBox *alignment = nullptr;
    MeasureBox *left = nullptr;
    MeasureBox *right = nullptr;
    MeasureBox *firstLine = nullptr;
    MeasureBox *before = nullptr;
    MeasureBox *after = nullptr;
    QComboBox *lineSpacing = nullptr;
    QDoubleSpinBox *lineValue = nullptr; // points, or lines for Multiple
};

} // namespace richtext
