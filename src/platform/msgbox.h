#pragma once

#include <QList>
#include <QString>

#include <exception>

class QWidget;

// Buttons, icons and defaults of a message box, and its answers, with the
// values the program's messages were written with.
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows a message box and gives the answer. An empty title shows the
// application title. Every message of the program goes through here.
int MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = {});
// Asks for a line of text; Cancel gives the empty text.
QString InputBox(const QString &prompt, const QString &title = {}, const QString &defaultText = {});

namespace msgbox {

// The text of the common error message: "An unexpected error has occured: "
// with the error number in hexadecimal and the description.
QString UnexpectedErrorText(qint32 number, const QString &description);

// The text of the message that refuses a value a field or cell cannot take.
QString InvalidDataText();

// A write refused by a rule of the database is no unexpected error: its text,
// already in the planner's words, is shown as the program's own message,
// titled with the product name. True when error was such a refusal (and has
// been shown); anything else is left to the caller's trap.
bool ShowRefusal(const std::exception &error);

// The common unexpected-error box, titled with the product name: a data
// layer's error with its number and text, any other exception as the
// general error with its text; a refusal as ShowRefusal shows it. Every
// error trap of the program shows it.
void ShowUnexpectedError(const std::exception &error);
// The same text in a box with the buttons and title given (empty: the
// application title), for the traps that show it so.
void ShowUnexpectedError(const std::exception &error, int buttons, const QString &title = {});

// The width a window needs for its title to show whole in the window
// manager's title bar beside the bar's buttons (0 for a window without a
// title).
int TitleWidth(const QWidget *window);
// Makes the window at least that wide, when Qt lays it out (a window whose
// controls stand where its code put them is left as it is). Every dialog and
// message box of the program gets it whenever it shows or its title
// changes, without asking.
void FitTitle(QWidget *window);

// While a script runs, no box is shown: each box takes the next scripted
// answer and is recorded, so tests assert the exact texts.
namespace script {

struct Shown
{
    QString kind; // "MsgBox" or "InputBox"
    QString prompt;
    int buttons = 0;
    QString title;  // as passed (empty: application title)
    int answer = 0; // MsgBox answer
    QString text;   // InputBox answer
};

void start();
void stop();
bool active();
// The next box answers with code (MsgBox) or text (InputBox).
void answer(int code);
void answerText(const QString &text);
void cancelText();
const QList<Shown> &shown();
// The prompts shown so far, in order.
QStringList prompts();
// Boxes that found no scripted answer and took their default button.
int unanswered();
void clear();

} // namespace script
} // namespace msgbox
