#include "Help.h"

#include "appinfo.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace help {

namespace {

QString pagePath(int context)
{
    return QStringLiteral(":/help/%1.html").arg(context);
}

class HelpWindow : public QWidget
{
public:
    HelpWindow() : QWidget(nullptr, Qt::Window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(appinfo::ApplicationTitle() + QStringLiteral(" Help"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_browser = new QTextBrowser(this);
        m_browser->setOpenExternalLinks(true);
        m_browser->setSearchPaths({QStringLiteral(":/help")});
        layout->addWidget(m_browser);
        auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(close, &QShortcut::activated, this, &QWidget::close);
        resize(640, 560);
    }

    void show(int context)
    {
        const bool known = HasContext(context);
        m_browser->setSource(QUrl(QStringLiteral("qrc") + (known ? pagePath(context) : QStringLiteral(":/help/index.html"))));
        QWidget::show();
        raise();
        activateWindow();
    }

    int context() const
    {
        const QString file = m_browser->source().fileName();
        bool ok = false;
        const int n = file.section(u'.', 0, 0).toInt(&ok);
        return ok ? n : 0;
    }

private:
    QTextBrowser *m_browser;
};

QPointer<HelpWindow> &window()
{
    static QPointer<HelpWindow> w;
    return w;
}

} // namespace

void ShowContext(int context)
{
    if (!window())
        window() = new HelpWindow;
    window()->show(context);
}

bool HasContext(int context)
{
    return QFile::exists(pagePath(context));
}

int CurrentContext()
{
    return window() ? window()->context() : 0;
}

QList<int> Contexts()
{
    QList<int> contexts;
    const QStringList files = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
    for (const QString &file : files) {
        bool ok = false;
        const int n = file.section(u'.', 0, 0).toInt(&ok);
        if (ok)
            contexts << n;
    }
    std::sort(contexts.begin(), contexts.end());
    return contexts;
}

} // namespace help
