#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>

class QDialog;

// A check of the program's start for scripts that run it with no one at the
// screen: the package test, the install test and the start benchmark. With
// CELEBRIX_START_CHECK in the environment, the program writes to its
// standard output each modal dialog that comes up on the way and answers it
// with its default button, as a planner pressing Enter would; once its main
// window shows, it says so and ends. The variable's value is the number of
// seconds the start may take (120 when it is no number); a start that takes
// longer ends the program. A planner never sets it, and without it nothing
// changes.
//
// Exit status: 0 when the main window showed, 2 when it showed after a
// message box (a warning or an error on the way), 1 when the program ended
// without it or took too long.
class StartCheck : public QObject
{
public:
    static const char *VariableName() { return "CELEBRIX_START_CHECK"; }

    // The check when the variable is set, waiting for the top-level window
    // of the class named; none otherwise.
    static std::unique_ptr<StartCheck> FromEnvironment(const char *mainWindowClass);

    StartCheck(const char *mainWindowClass, int seconds);
    ~StartCheck() override;

    // Says that the start ended without the main window; the exit status.
    int Ended();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mainWindowShown(QWidget *window);
    void dialogShown(QDialog *dialog);
    void exitWhenIdle(int delayMs = 0);

    const char *m_mainWindowClass;
    QElapsedTimer m_elapsed;
    bool m_shown = false;
    int m_messages = 0;
};
