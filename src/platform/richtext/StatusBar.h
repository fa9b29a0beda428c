#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace richtext {

class TextControl;

// The status bar of a text control: the caret's page, its line on that page
// and its column in that line, the zoom and whether typing inserts or
// overwrites.
class StatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);
    void setControl(TextControl *control);

    QLabel *page = nullptr;
    QLabel *line = nullptr;
    QLabel *column = nullptr;
    QLabel *zoom = nullptr;
    QLabel *mode = nullptr;

private:
    void refresh();

    QPointer<TextControl> m_control;
};

} // namespace richtext
