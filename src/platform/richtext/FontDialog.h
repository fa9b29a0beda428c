#pragma once

#include <QDialog>
#include <QTextCharFormat>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;

namespace richtext {

// The text control's font dialog: family, style, size, underline and
// strikeout of the selection, with a sample.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FontDialog(const QTextCharFormat &format, QWidget *parent = nullptr);

    // The chosen font as a format to merge into the selection.
    QTextCharFormat charFormat() const;

    QFontComboBox *family = nullptr;
    QComboBox *style = nullptr;
    QComboBox *size = nullptr;
    QCheckBox *underline = nullptr;
    QCheckBox *strikeOut = nullptr;
    QLabel *sample = nullptr;

private:
    void updateSample();
};

} // namespace richtext
