#include "StatusBar.h"

#include "TextControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextLayout>

namespace richtext {

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    for (QLabel **label : {&page, &line, &column, &zoom, &mode}) {
        *label = new QLabel(this);
        (*label)->setFrameShape(QFrame::StyledPanel);
        (*label)->setMinimumWidth(70);
        layout->addWidget(*label);
    }
    layout->addStretch();
}

void StatusBar::setControl(TextControl *control)
{
    if (m_control)
        disconnect(m_control, nullptr, this, nullptr);
    m_control = control;
    if (control) {
        connect(control, &TextControl::editStateChanged, this, &StatusBar::refresh);
        connect(control, &TextControl::viewChanged, this, &StatusBar::refresh);
        connect(control, &TextControl::changed, this, &StatusBar::refresh);
    }
    refresh();
}

void StatusBar::refresh()
{
    if (!m_control)
        return;
    const QTextCursor cursor = m_control->textCursor();
    const QTextBlock block = cursor.block();
    int lineNumber = 1;
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0)
        lineNumber = layout->lineForTextPosition(qBound(0, cursor.position() - block.position(), block.length() - 1)).lineNumber() + 1;
    page->setText(QStringLiteral("Page %1 of %2").arg(m_control->currentPage()).arg(m_control->pageCount()));
    line->setText(QStringLiteral("Line %1").arg(lineNumber));
    column->setText(QStringLiteral("Col %1").arg(cursor.positionInBlock() + 1));
    zoom->setText(QStringLiteral("%1%").arg(m_control->zoom()));
    mode->setText(m_control->overwriteMode() ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

} // namespace richtext
