#include "Help.h"

#include "HelpWindow.h"

#include <QFile>
#include <QMetaEnum>
#include <QPointer>

namespace help {

namespace {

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

QString CurrentPage()
{
    return window() && window()->isVisible() ? window()->currentPage() : QString();
}

} // namespace help
