#include "DialogSize.h"

#include "appinfo.h"
#include "settings.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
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

QSize frameOf(const QWidget *window)
{
    return (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, 0));
}

bool framed(const QWidget *window)
{
    const QSize frame = frameOf(window);
    return frame.width() > 0 || frame.height() > 0;
}

// The frame the window manager will add round a window not yet shown: that
// of a shown window of the program, or else a title bar and thin borders.
QSize expectedFrame(const QWidget *window)
{
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QList<const QWidget *> shown{parent};
    for (const QWidget *top : QApplication::topLevelWidgets())
        shown << top;
    for (const QWidget *top : shown)
        if (top && top != window && top->isVisible() && framed(top))
            return frameOf(top);
    const int border = 2 * window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return QSize(border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border);
}

// The window and its frame no larger than the screen it is on.
void fitScreen(QWidget *window, QSize frame)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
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
        // The frame is known once the window manager has framed the shown
        // window, which it may do after the window shows.
        if (!m_framed && (event->type() == QEvent::Show || event->type() == QEvent::Move) && m_window->isVisible() &&
            framed(m_window)) {
            m_framed = true;
            fitScreen(m_window, frameOf(m_window));
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_framed = false;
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
        size = size.boundedTo(screen->availableGeometry().size() - expectedFrame(window));
    window->resize(size.expandedTo(window->minimumSize()));
    new SizeKeeper(window);
}

} // namespace controls
