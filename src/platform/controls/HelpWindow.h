#pragma once

#include <QTextDocument>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace help {

// The help window: the guide's pages in a browser with Contents, Back and
// Forward, and a find bar (Ctrl+F, Enter or F3 for the next match,
// Shift+Enter or Shift+F3 for the previous one) that wraps round the page.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    HelpWindow();

    // Shows the page, relative to the guide's folder.
    void showPage(const QString &page);
    // The page shown, relative to the guide's folder.
    QString currentPage() const;

    // Finds the find bar's text from the current match on, in the direction
    // given; whether a match was found.
    bool findNext(QTextDocument::FindFlags direction = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startFind();
    void showFindResult(bool found, bool wrapped);

    QTextBrowser *m_browser;
    QToolButton *m_back;
    QToolButton *m_forward;
    QLineEdit *m_find;
    QLabel *m_findResult;
};

} // namespace help
