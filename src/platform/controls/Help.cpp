/*
 * Opens the program's single help window and looks up pages and pictures in the resources. The
 * Show functions turn their target into a page name and pass it to showPage, which creates the
 * window when there is none, loads the page and brings the window to the front. HasPage and
 * Picture read the resource folder directly and need no window.
 */
#include "Help.h"

#include "HelpWindow.h"

#include <QFile>
#include <QMetaEnum>
#include <QPointer>

namespace help {

namespace {

// Turns null by itself once the window is destroyed, so the next showPage builds a new one.
QPointer<HelpWindow> &window()
{
    static QPointer<HelpWindow> w;
    return w;
}

void showPage(const QString &page)
{
    if (!window())
        window() = new HelpWindow;
    window()->showPage(page);
    window()->show();
    window()->raise();
    window()->activateWindow();
}

} // namespace

QList<Topic> Topics()
{
    const QMetaEnum topics = QMetaEnum::fromType<Topic>();
    QList<Topic> list;
    for (int i = 0; i < topics.keyCount(); ++i)
        list << Topic(topics.value(i));
    std::sort(list.begin(), list.end());
    return list;
}

QString PageOf(Topic topic)
{
    return QString::number(int(topic)) + QStringLiteral(".html");
}

QString Folder()
{
    return QStringLiteral(":/help");
}

QString ContentsPage()
{
    return QStringLiteral("index.html");
}

QString GettingStartedPage()
{
    return QStringLiteral("getting-started.html");
}

void Show(Topic topic)
{
    showPage(PageOf(topic));
}

void ShowContents()
{
    showPage(ContentsPage());
}

void ShowGettingStarted()
{
    showPage(GettingStartedPage());
}

bool HasPage(const QString &page)
{
    return QFile::exists(Folder() + u'/' + page);
}

QImage Picture(const QString &picture, qreal screenScale)
{
    const QString path = Folder() + u'/' + picture;
    if (screenScale > 1) {
        const qsizetype dot = path.lastIndexOf(u'.');
        const QString sharp = dot > path.lastIndexOf(u'/') ? path.left(dot) + QStringLiteral("@2x") + path.mid(dot)
                                                          : path + QStringLiteral("@2x");
        QImage image(sharp);
        if (!image.isNull()) {
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    return QImage(path);
}

QString CurrentPage()
{
    return window() && window()->isVisible() ? window()->currentPage() : QString();
}

} // namespace help
