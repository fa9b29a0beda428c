/*
 * Shows the guide's pages in a text browser and searches the page on display. A page name becomes
 * a qrc address in showPage and is cut back to the plain name in currentPage; both build on
 * Folder(), so a change to its spelling reaches both. The find buttons, the F3 shortcuts, typing
 * and Enter all lead to findNext, and showFindResult puts the outcome in a label. The browser's
 * text cursor is the record of where the search stands.
 */
#include "HelpWindow.h"

#include "Help.h"
#include "appinfo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace help {

namespace {

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &caption, QStyle::StandardPixmap icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// The folder's path as the browser's sources spell it ("/help/").
QString sourceFolder()
{
    // Drops the colon of ":/help" and adds a slash, which gives the path part of a "qrc:/help/..."
    // address.
    return Folder().mid(1) + u'/';
}

// Shows the guide's pictures at the scale of the screen it is on: sharp,
// from the pictures drawn at twice the size, on a screen of scale 2.
class GuideBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type == QTextDocument::ImageResource) {
            // On the page "qrc:/help/1089.html" the name "images/home.png" resolves to the path
            // "/help/images/home.png", and Picture gets "images/home.png" back once the folder is
            // cut off. A picture from elsewhere, or one the guide lacks, falls through to the base
            // class.
            const QString path = source().resolved(name).path();
            if (path.startsWith(sourceFolder())) {
                const QImage picture = Picture(path.mid(sourceFolder().size()), devicePixelRatioF());
                if (!picture.isNull())
                    return QPixmap::fromImage(picture);
            }
        }
        return QTextBrowser::loadResource(type, name);
    }
};

} // namespace

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window)
{
    // Closing destroys the window with its history and search text, so a pointer kept outside has
    // to notice that, as the QPointer in Help.cpp does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(appinfo::ApplicationTitle() + QStringLiteral(" Help"));

    auto *navigation = new QHBoxLayout;
    navigation->setContentsMargins(4, 4, 4, 0);
    QToolButton *contents = toolButton(this, QStringLiteral("btnContents"), QStringLiteral("&Contents"), QStyle::SP_DirHomeIcon);
    m_back = toolButton(this, QStringLiteral("btnBack"), QStringLiteral("&Back"), QStyle::SP_ArrowBack);
    m_forward = toolButton(this, QStringLiteral("btnForward"), QStringLiteral("For&ward"), QStyle::SP_ArrowForward);
    // There is no history before the first page; later the browser's availability signals switch
    // both buttons.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    navigation->addWidget(contents);
    navigation->addWidget(m_back);
    navigation->addWidget(m_forward);
    navigation->addStretch();

    m_browser = new GuideBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtPage"));
    m_browser->setAccessibleName(QStringLiteral("Help page"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({Folder()});

    auto *findBar = new QHBoxLayout;
    findBar->setContentsMargins(4, 0, 4, 4);
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd:"), this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtFind"));
    m_find->setClearButtonEnabled(true);
    m_find->setPlaceholderText(QStringLiteral("Find in this page"));
    findLabel->setBuddy(m_find);
    QToolButton *previous = toolButton(this, QStringLiteral("btnFindPrevious"), QStringLiteral("&Previous"), QStyle::SP_ArrowUp);
    QToolButton *next = toolButton(this, QStringLiteral("btnFindNext"), QStringLiteral("N&ext"), QStyle::SP_ArrowDown);
    previous->setToolTip(QStringLiteral("Previous match (Shift+F3)"));
    next->setToolTip(QStringLiteral("Next match (F3)"));
    m_findResult = new QLabel(this);
    m_findResult->setObjectName(QStringLiteral("lblFindResult"));
    findBar->addWidget(findLabel);
    findBar->addWidget(m_find, 1);
    findBar->addWidget(previous);
    findBar->addWidget(next);
    findBar->addWidget(m_findResult, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(navigation);
    layout->addWidget(m_browser, 1);
    layout->addLayout(findBar);

    connect(contents, &QToolButton::clicked, this, [this] { showPage(ContentsPage()); });
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    // The result speaks of the page that was searched, so it goes when another page loads.
    connect(m_browser, &QTextBrowser::sourceChanged, m_findResult, &QLabel::clear);
    connect(next, &QToolButton::clicked, this, [this] { findNext(); });
    connect(previous, &QToolButton::clicked, this, [this] { findNext(QTextDocument::FindBackward); });
    connect(m_find, &QLineEdit::textEdited, this, [this] { startFind(); });
    // Enter and Shift+Enter are caught in eventFilter, before the line edit handles them.
    m_find->installEventFilter(this);

    // Each shortcut is a child of the window and goes with it; it works whichever widget of the
    // window has the focus.
    const auto shortcut = [this](const QKeySequence &keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Find, [this] {
        m_find->setFocus(Qt::ShortcutFocusReason);
        m_find->selectAll();
    });
    shortcut(QKeySequence::FindNext, [this] { findNext(); });
    shortcut(QKeySequence::FindPrevious, [this] { findNext(QTextDocument::FindBackward); });
    shortcut(QKeySequence::Back, [this] { m_browser->backward(); });
    shortcut(QKeySequence::Forward, [this] { m_browser->forward(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });
    // Wide enough for the pictures of the guide beside the scroll bar.
    resize(840, 680);
}

void HelpWindow::showPage(const QString &page)
{
    // "1089.html" becomes "qrc:/help/1089.html".
    m_browser->setSource(QUrl(QStringLiteral("qrc") + Folder() + u'/' + page));
}

QString HelpWindow::currentPage() const
{
    // Only the path is read, so an address with an anchor still gives the plain page name. A path
    // outside the guide's folder comes back whole, and before the first page the result is empty.
    const QString path = m_browser->source().path();
    return path.startsWith(sourceFolder()) ? path.mid(sourceFolder().size()) : path;
}

// Searches from the browser's cursor, which a match moves and selects, so calling again goes on to
// the next one. With a single match on the page, a second call finds nothing ahead, starts over
// from the top (from the bottom when searching backward), selects the same match and reports that
// it wrapped.
bool HelpWindow::findNext(QTextDocument::FindFlags direction)
{
    const QString text = m_find->text();
    if (text.isEmpty()) {
        m_findResult->clear();
        return false;
    }
    if (m_browser->find(text, direction)) {
        showFindResult(true, false);
        return true;
    }
    // Round the page's end to its other end, keeping the place when the
    // page has no match at all.
    const QTextCursor before = m_browser->textCursor();
    QTextCursor from(m_browser->document());
    if (direction & QTextDocument::FindBackward)
        from.movePosition(QTextCursor::End);
    m_browser->setTextCursor(from);
    const bool found = m_browser->find(text, direction);
    if (!found)
        m_browser->setTextCursor(before);
    showFindResult(found, found);
    return found;
}

void HelpWindow::startFind()
{
    // Typing refines the match under the cursor rather than moving past it.
    QTextCursor cursor = m_browser->textCursor();
    // Going back to the start of the selection lets a longer text match in the same place: with
    // "be" selected at 10 to 12, typing "bed" searches from 10 again. Emptying the field drops the
    // selection as well, and findNext then clears the result.
    cursor.setPosition(cursor.selectionStart());
    m_browser->setTextCursor(cursor);
    findNext();
}

// The wrapped flag counts only for a match; a plain match leaves the label empty.
void HelpWindow::showFindResult(bool found, bool wrapped)
{
    if (!found)
        m_findResult->setText(QStringLiteral("Not found"));
    else if (wrapped)
        m_findResult->setText(QStringLiteral("Continued from the other end of the page"));
    else
        m_findResult->clear();
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            findNext(key->modifiers() & Qt::ShiftModifier ? QTextDocument::FindBackward : QTextDocument::FindFlags{});
            // Returning true keeps the key from the line edit, so one press makes one search.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace help
