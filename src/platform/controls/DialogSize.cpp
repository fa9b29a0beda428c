#include "DialogSize.h"

#include "appinfo.h"
#include "settings.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

namespace controls {

namespace {

const QString Section = QStringLiteral("Window Sizes");

QString keyOf(const QWidget *window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
}

QSize parsed(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,5})\\s*x\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

// The window and its frame no larger than the screen it is on.
void fitScreen(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QSize frame = (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, 0));
    const QSize room = screen->availableGeometry().size() - frame;
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
}

void keep(const QWidget *window)
{
    // A maximized window keeps the size it had before.
    if (window->isMaximized() || window->isFullScreen())
        return;
    SaveSetting(appinfo::SettingsName(), Section, keyOf(window),
                QStringLiteral("%1x%2").arg(window->width()).arg(window->height()));
}

// Keeps the size when the window closes: a dialog's close, accept or
// reject, or a window's close event.
class SizeKeeper : public QObject
{
public:
    explicit SizeKeeper(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
        if (auto *dialog = qobject_cast<QDialog *>(window))
            connect(dialog, &QDialog::finished, this, [this] { keep(m_window); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Close && !qobject_cast<QDialog *>(m_window))
            keep(m_window);
        if (event->type() == QEvent::Show && !m_shown) {
            // Only now is the frame known that the window manager adds.
            m_shown = true;
            fitScreen(m_window);
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_shown = false;
};

} // namespace

QSize rememberedSize(const QWidget *window)
{
    return parsed(GetSetting(appinfo::SettingsName(), Section, keyOf(window)));
}

void rememberSize(QWidget *window, QSize defaultSize)
{
    QSize size = rememberedSize(window);
    if (size.isEmpty())
        size = defaultSize;
    const QWidget *parent = window->parentWidget();
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    window->resize(size.expandedTo(window->minimumSize()));
    new SizeKeeper(window);
}

} // namespace controls
