#pragma once

#include "ScriptState.h"

#include <QList>

#include <optional>

// The test script of a dialog layer that answers with a value or Cancel, as
// message boxes are scripted: while it runs no dialog shows; each takes the
// next scripted answer (Cancel when none is left, counted as unanswered) and
// is recorded. Shown is the layer's record of one dialog, with a member
// `answer` of type std::optional<Answer>. A layer names it as its `script`.
template <typename Shown, typename Answer>
struct ScriptedDialog
{
    struct State
    {
        bool active = false;
        QList<std::optional<Answer>> answers;
        QList<Shown> shown;
        int unanswered = 0;
    };

    static State &state() { return ScriptState<State>::get(); }
    static void start() { ScriptState<State>::start(); }
    static void stop() { ScriptState<State>::stop(); }
    static bool active() { return ScriptState<State>::active(); }
    static void answer(const Answer &value) { state().answers.append(value); }
    static void cancel() { state().answers.append(std::nullopt); }
    static const QList<Shown> &shown() { return state().shown; }
    static int unanswered() { return state().unanswered; }

    static std::optional<Answer> take(Shown shown)
    {
        State &s = state();
        if (!s.answers.isEmpty())
            shown.answer = s.answers.takeFirst();
        else
            ++s.unanswered;
        s.shown.append(shown);
        return shown.answer;
    }
};
