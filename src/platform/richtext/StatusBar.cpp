#include "StatusBar.h"

#include "TextControl.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <set>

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

namespace {

struct CaretPlace
{
    int line = 1;
    int column = 1;
};

// Where the caret stands as the page shows it: the line counted from the top
// of its page (the lines of a table row's cells side by side count once),
// the column from the start of that line rather than of its paragraph.
CaretPlace caretPlace(const QTextCursor &cursor)
{
    const QTextBlock block = cursor.block();
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return {1, cursor.positionInBlock() + 1};
    const QTextLine caretLine = layout->lineForTextPosition(qBound(0, cursor.positionInBlock(), block.length() - 1));
    const QTextDocument *text = cursor.document();
    QAbstractTextDocumentLayout *lines = text->documentLayout();
    // Headers and footers have no page height: all of their text is one page.
    const qreal pageHeight = text->pageSize().height();
    auto pageOf = [pageHeight](qreal y) { return pageHeight > 0 ? int(y / pageHeight) : 0; };
    const qreal caretTop = lines->blockBoundingRect(block).top() + caretLine.y();
    const int page = pageOf(caretTop);
    std::set<qint64> tops;
    for (QTextBlock b = text->begin(); b.isValid(); b = b.next()) {
        const qreal top = lines->blockBoundingRect(b).top();
        if (pageOf(top) > page)
            break;
        const QTextLayout *l = b.layout();
        for (int i = 0; l && i < l->lineCount(); ++i) {
            const qreal y = top + l->lineAt(i).y();
            if (pageOf(y) == page && y <= caretTop)
                tops.insert(qRound64(y));
        }
    }
    return {qMax(1, int(tops.size())), cursor.positionInBlock() - caretLine.textStart() + 1};
}

} // namespace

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
    const CaretPlace place = caretPlace(m_control->textCursor());
    page->setText(QStringLiteral("Page %1 of %2").arg(m_control->currentPage()).arg(m_control->pageCount()));
    line->setText(QStringLiteral("Line %1").arg(place.line));
    column->setText(QStringLiteral("Col %1").arg(place.column));
    zoom->setText(QStringLiteral("%1%").arg(m_control->zoom()));
    mode->setText(m_control->overwriteMode() ? QStringLiteral("OVR") : QStringLiteral("INS"));
}

} // namespace richtext
