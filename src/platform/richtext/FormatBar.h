#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QFontComboBox;
class QToolButton;

namespace richtext {

class TextControl;

// The format button bar of a text control: font, size, bold, italic,
// underline and the four alignments, showing the selection's format and
// applying to it.
class FormatBar : public QWidget
{
    Q_OBJECT
public:
    explicit FormatBar(QWidget *parent = nullptr);
    void setControl(TextControl *control);

    QFontComboBox *font = nullptr;
    QComboBox *size = nullptr;
    QToolButton *bold = nullptr;
    QToolButton *italic = nullptr;
    QToolButton *underline = nullptr;
    QToolButton *alignLeft = nullptr;
    QToolButton *alignCenter = nullptr;
    QToolButton *alignRight = nullptr;
    QToolButton *alignJustify = nullptr;

private:
    void refresh();
    void applyFont();
    void applySize();
    void applyStyle();
    void applyAlignment(Qt::Alignment alignment);

    QPointer<TextControl> m_control;
    bool m_refreshing = false;
};

} // namespace richtext
