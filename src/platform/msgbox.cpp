/*
 * Shows the program's message and input boxes or, while a script is active, answers them from a
 * queue and records them. The buttons argument of a message box packs a button group, an icon and
 * a default button, and the button clicked is turned back into its code. Exceptions are worded and
 * shown through the same message box. Separately, an event filter on the application widens
 * dialogs whose title would not fit.
 */
#include "msgbox.h"

#include "ScriptState.h"
#include "ado/Error.h"
#include "appinfo.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include <optional>
#include <variant>

namespace msgbox {

namespace script {

namespace {
struct State
{
    bool active = false;
    // A number answers a MsgBox, a text an InputBox, and an empty optional stands for a cancelled
    // InputBox. Both kinds share one queue, so answers must be added in the order the boxes will
    // come up.
    QList<std::variant<int, std::optional<QString>>> answers;
    QList<Shown> shown;
    int unanswered = 0;
};
State &state()
{
    return ScriptState<State>::get();
}
} // namespace

void start()
{
    ScriptState<State>::start();
}
void stop()
{
    ScriptState<State>::stop();
}
bool active()
{
    return ScriptState<State>::active();
}
void answer(int code)
{
    state().answers.append(code);
}
void answerText(const QString &text)
{
    state().answers.append(std::optional<QString>(text));
}
void cancelText()
{
    state().answers.append(std::optional<QString>());
}
const QList<Shown> &shown()
{
    return state().shown;
}
QStringList prompts()
{
    QStringList list;
    for (const Shown &s : state().shown)
        list << s.prompt;
    return list;
}
int unanswered()
{
    return state().unanswered;
}
// Drops the records and the answers still queued, but does not touch the active flag.
void clear()
{
    state().shown.clear();
    state().answers.clear();
    state().unanswered = 0;
}

} // namespace script

namespace {

// The low three bits choose the group, and a value without a group of its own gives OK alone. The
// order of the codes matters: defaultCode picks by position, and MsgBox may fall back on the last
// one.
QList<int> buttonCodes(int buttons)
{
    switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

// vbYesNo with vbDefaultButton2 (4 + 256) gives position 1, so vbNo. A position the group does not
// have, such as the third of two buttons, gives the first button.
int defaultCode(int buttons)
{
    const QList<int> codes = buttonCodes(buttons);
    const int index = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    return codes.value(index, codes.first());
}

QMessageBox::StandardButton standardButton(int code)
{
    switch (code) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    default: return QMessageBox::No;
    }
}

QString titleOrDefault(const QString &title)
{
    return title.isEmpty() ? appinfo::ApplicationTitle() : title;
}

// The room a window manager's title bar takes from a window's width beside
// its title: the menu button and those to minimise, maximise and close, as
// the style draws a title bar with all of them.
int titleBarButtonsWidth(const QWidget *window)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.text = window->windowTitle();
    bar.icon = window->windowIcon();
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint;
    // Only the difference between the bar and its label counts: if the style leaves the label 3900
    // of the 4000, the buttons take 100.
    const int wide = 4000;
    bar.rect = QRect(0, 0, wide, window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    return wide - window->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, window).width();
}

// Holds a dialog's layout at least as wide as its title needs; a layout
// that fixes the dialog's size to its own would undo a minimum width set on
// the dialog itself.
class TitleSpacer : public QSpacerItem
{
public:
    TitleSpacer() : QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum) {}
};

// Knows the spacer by its type, so that a repeated FitTitle resizes the one already there instead
// of adding another. Null until the first has been added.
TitleSpacer *titleSpacerOf(QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i)
        if (auto *spacer = dynamic_cast<TitleSpacer *>(layout->itemAt(i)))
            return spacer;
    return nullptr;
}

// Keeps every dialog and message box at least as wide as its title needs
// in the window manager's title bar, whenever it shows or its title changes.
class TitleWidthKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returns false in every case, so the dialog still gets the event. A title changed while the
    // dialog is hidden is passed over, because the Show that follows measures it. Dialogs embedded
    // in another window have no title bar and are skipped.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange)
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow() && (event->type() == QEvent::Show || dialog->isVisible()))
            msgbox::FitTitle(dialog);
        return false;
    }
};

void keepTitlesWhole()
{
    qApp->installEventFilter(new TitleWidthKeeper(qApp));
}
// Runs when the application object is created, so the filter is in place before a dialog can show.
// The filter is a child of that object and is deleted with it.
Q_COREAPP_STARTUP_FUNCTION(keepTitlesWhole)

} // namespace

// Adds up the bold title, the bar's buttons and 4 pixels more: a title of 200 beside buttons of
// 100 needs 304. The 0 for an empty title tells FitTitle to do nothing.
int TitleWidth(const QWidget *window)
{
    const QString title = window->windowTitle();
    if (title.isEmpty())
        return 0;
    // Window managers draw titles in a bold face of the title-bar font.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + titleBarButtonsWidth(window) + 4;
}

void FitTitle(QWidget *window)
{
    const int need = TitleWidth(window);
    QLayout *layout = window->layout();
    // A window whose controls stand where its code put them would only
    // gain an empty band at its right.
    if (need <= 0 || !layout)
        return;
    auto *grid = qobject_cast<QGridLayout *>(layout);
    auto *box = qobject_cast<QBoxLayout *>(layout);
    // Only a grid or a vertical box can take the spacer as a row of its own without moving
    // controls sideways.
    if (grid || (box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop))) {
        TitleSpacer *spacer = titleSpacerOf(layout);
        if (!spacer) {
            spacer = new TitleSpacer;
            // The new row lies below the others and spans all present columns, so no single column
            // has to carry the whole width.
            if (grid)
                grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
            else
                box->addItem(spacer);
        }
        const QMargins margins = layout->contentsMargins();
        // The layout adds its margins around the spacer, so they are taken off first: a need of
        // 300 with margins of 11 on each side leaves 278.
        spacer->changeSize(std::max(0, need - margins.left() - margins.right()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        // Changing a spacer does not tell its layout; without this the layout would go on using
        // its old size.
        layout->invalidate();
    } else if (window->minimumWidth() < need) {
        // A row's layout would put the spacer beside its controls.
        window->setMinimumWidth(need);
    }
    // A window of fixed width stays fixed, at the width its title needs.
    if (window->maximumWidth() < need) {
        window->setMaximumWidth(need);
        window->setMinimumWidth(need);
    }
    // The layout applies its new minimum first, and the resize then serves a window that is still
    // too narrow.
    layout->activate();
    if (window->width() < need)
        window->resize(need, window->height());
}

QString UnexpectedErrorText(qint32 number, const QString &description)
{
    // The cast to unsigned shows a negative number by its bits, without a minus sign: -2147467259
    // reads 80004005. Both texts go in with one arg call, so a "%1" inside the description is left
    // as it is.
    return QStringLiteral("An unexpected error has occured: \nError Number: %1\nError Description: %2")
        .arg(QString::number(quint32(number), 16).toUpper(), description);
}

QString InvalidDataText()
{
    return QStringLiteral("Invalid data.  Please enter a valid value for this field.");
}

bool ShowRefusal(const std::exception &error)
{
    const auto *dataError = dynamic_cast<const ado::Error *>(&error);
    if (!dataError || !dataError->isRefusal())
        return false;
    MsgBox(dataError->description(), vbExclamation, appinfo::ProductName());
    return true;
}

void ShowUnexpectedError(const std::exception &error)
{
    ShowUnexpectedError(error, vbExclamation, appinfo::ProductName());
}

void ShowUnexpectedError(const std::exception &error, int buttons, const QString &title)
{
    // Refusals come first and ignore the buttons and title given here, since ShowRefusal uses its
    // own.
    if (ShowRefusal(error))
        return;
    const auto *dataError = dynamic_cast<const ado::Error *>(&error);
    const QString text = dataError ? UnexpectedErrorText(dataError->number(), dataError->description())
                                   : UnexpectedErrorText(ado::ErrorNumber::General, QString::fromLocal8Bit(error.what()));
    MsgBox(text, buttons, title);
}

} // namespace msgbox

int MsgBox(const QString &prompt, int buttons, const QString &title)
{
    using namespace msgbox;
    if (script::active()) {
        auto &s = script::state();
        script::Shown shown{QStringLiteral("MsgBox"), prompt, buttons, title, 0, {}};
        // Only a number at the head of the queue is taken. A text there stays for the next
        // InputBox, while this box takes its default button and counts as unanswered.
        if (!s.answers.isEmpty() && std::holds_alternative<int>(s.answers.first())) {
            shown.answer = std::get<int>(s.answers.takeFirst());
        } else {
            shown.answer = defaultCode(buttons);
            ++s.unanswered;
        }
        s.shown.append(shown);
        return shown.answer;
    }

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titleOrDefault(title));
    box.setText(prompt);
    // The icon values are compared whole, not bit by bit: vbExclamation (48) is made of the bits
    // of vbCritical (16) and vbQuestion (32).
    switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const QList<int> codes = buttonCodes(buttons);
    QMessageBox::StandardButtons set;
    for (int code : codes)
        set |= standardButton(code);
    box.setStandardButtons(set);
    box.setDefaultButton(standardButton(defaultCode(buttons)));
    // Escape and closing the box count as Cancel where there is one, and as OK in a box with OK
    // alone. For the other groups the choice is left to QMessageBox.
    if (codes.contains(vbCancel))
        box.setEscapeButton(QMessageBox::Cancel);
    else if (codes.size() == 1)
        box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (int code : codes) {
        if (clicked == box.button(standardButton(code)))
            return code;
    }
    // Reached when no button of the group counts as clicked: vbYesNo then answers vbNo, its last
    // code.
    return codes.contains(vbCancel) ? vbCancel : codes.last();
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    using namespace msgbox;
    if (script::active()) {
        auto &s = script::state();
        script::Shown shown{QStringLiteral("InputBox"), prompt, 0, title, 0, {}};
        // The counterpart of the test in MsgBox: a number at the head stays queued and the default
        // text is returned, as if OK had been pressed at once. A scripted cancel gives the empty
        // text, like a real one.
        if (!s.answers.isEmpty() && std::holds_alternative<std::optional<QString>>(s.answers.first())) {
            shown.text = std::get<std::optional<QString>>(s.answers.takeFirst()).value_or(QString());
        } else {
            shown.text = defaultText;
            ++s.unanswered;
        }
        s.shown.append(shown);
        return shown.text;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOrDefault(title), prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    // An OK on an empty line gives an empty text too, so callers testing for emptiness treat it
    // like Cancel.
    return ok ? text : QString();
}
