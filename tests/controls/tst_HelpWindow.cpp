/*
 * Drives the help window as a user would and reads the outcome from its child widgets, which are
 * looked up by object name, so a widget renamed in the window is no longer found here. Each test
 * opens a page through the help functions, takes the window from helpWindow() and then walks its
 * document or sends it keys and clicks. cleanup() closes the window after each test, so that none
 * carries over into the next.
 */
#include "controls/Help.h"
#include "controls/HelpWindow.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>
#include <cstdlib>
#include <QToolButton>

namespace {

// A closed window can stay among the top-level widgets until it is deleted, so hidden ones are
// passed over. Gives nullptr when no help window is showing.
help::HelpWindow *helpWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<help::HelpWindow *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// Where each match of the word starts in the page, in order.
QList<int> matchesOf(QTextBrowser *browser, const QString &word)
{
    // Each search goes on from the end of the match before, and a null cursor ends the loop.
    // Without flags find() ignores case and also matches inside longer words, so "guest" is found
    // in "Guests".
    QList<int> starts;
    for (QTextCursor c = browser->document()->find(word); !c.isNull(); c = browser->document()->find(word, c))
        starts << c.selectionStart();
    return starts;
}

} // namespace

class HelpWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        if (QPointer<help::HelpWindow> window = helpWindow()) {
            // The QPointer turns null once the window is deleted, and QTRY_VERIFY runs the event
            // loop meanwhile, so a deferred deletion gets its turn.
            window->close();
            QTRY_VERIFY(!window);
        }
    }

    // The pictures of a page as the window draws them: at the screen's
    // scale, in the room of the plain picture.
    void picturesShowAtTheScreensScale()
    {
        help::Show(help::Topic::Home);
        help::HelpWindow *window = helpWindow();
        QVERIFY(window);
        auto *browser = window->findChild<QTextBrowser *>(QStringLiteral("txtPage"));
        const qreal scale = browser->devicePixelRatioF();
        int pictures = 0;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
                if (!image.isValid())
                    continue;
                ++pictures;
                const QVariant shown = browser->document()->resource(QTextDocument::ImageResource, QUrl(image.name()));
                const QPixmap pixmap = qvariant_cast<QPixmap>(shown);
                // The file on disk gives the width the picture should take up on the page,
                // whatever the scale.
                const QImage plain(help::Folder() + QStringLiteral("/") + image.name());
                QVERIFY2(!pixmap.isNull() && !plain.isNull(), qPrintable(image.name()));
                // At a scale of 1.5 the pixmap must have ratio 2. A file 301 wide may then come as
                // 601 pixels, which is 300.5 units and within the allowance of one.
                QCOMPARE(pixmap.devicePixelRatio(), scale > 1 ? 2.0 : 1.0);
                QVERIFY2(std::abs(pixmap.deviceIndependentSize().width() - plain.width()) <= 1, qPrintable(image.name()));
            }
        // Without a picture on the page the loop would check nothing and still pass.
        QVERIFY(pictures > 0);
    }

    void findStepsThroughTheMatchesAndRoundThePage()
    {
        help::ShowContents();
        help::HelpWindow *window = helpWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *browser = window->findChild<QTextBrowser *>(QStringLiteral("txtPage"));
        auto *find = window->findChild<QLineEdit *>(QStringLiteral("txtFind"));
        auto *result = window->findChild<QLabel *>(QStringLiteral("lblFindResult"));
        const QString word = QStringLiteral("guest");
        const QList<int> matches = matchesOf(browser, word);
        // With a single match, stepping on and going round would end in the same place.
        QVERIFY(matches.size() >= 2);

        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(find->hasFocus());
        QTest::keyClicks(find, word);
        // Typing finds the first match; Enter goes on from it.
        QCOMPARE(browser->textCursor().selectionStart(), matches[0]);
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(browser->textCursor().selectionStart(), matches[1]);
        QTest::keyClick(find, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(browser->textCursor().selectionStart(), matches[0]);
        QVERIFY(result->text().isEmpty());
        // Before the first match the search goes round to the last.
        QTest::keyClick(find, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(browser->textCursor().selectionStart(), matches.last());
        QVERIFY(!result->text().isEmpty());
        QTest::keyClick(find, Qt::Key_F3);
        QCOMPARE(browser->textCursor().selectionStart(), matches[0]);

        // A word the page lacks is reported and the match stays where it was.
        find->clear();
        // The field was cleared first, as the letters would otherwise be added to "guest".
        QTest::keyClicks(find, QStringLiteral("zzqx"));
        QCOMPARE(result->text(), QStringLiteral("Not found"));
        QCOMPARE(browser->textCursor().selectionStart(), matches[0]);
    }

    void contentsBackAndForward()
    {
        help::Show(help::Topic::Options);
        help::HelpWindow *window = helpWindow();
        QVERIFY(window);
        auto *back = window->findChild<QToolButton *>(QStringLiteral("btnBack"));
        auto *forward = window->findChild<QToolButton *>(QStringLiteral("btnForward"));
        QTest::mouseClick(window->findChild<QToolButton *>(QStringLiteral("btnContents")), Qt::LeftButton);
        QCOMPARE(help::CurrentPage(), help::ContentsPage());
        // The history is now Options, Contents, with Contents current: there is a page to go back
        // to and none ahead.
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(help::CurrentPage(), help::PageOf(help::Topic::Options));
        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(help::CurrentPage(), help::ContentsPage());
        // Asked again, the open window turns to the new page.
        help::ShowGettingStarted();
        // The same pointer shows that the window was reused and no second one opened.
        QCOMPARE(helpWindow(), window);
        QCOMPARE(help::CurrentPage(), help::GettingStartedPage());
    }
};

CELEBRIX_TEST_CLASS(HelpWindowTest)
#include "tst_HelpWindow.moc"
