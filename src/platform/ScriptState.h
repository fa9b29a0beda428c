#pragma once

// The state of a platform layer's test script (message boxes, file dialogs,
// the desktop shell): one instance per layer, fresh at each start. State is
// a plain struct with a bool member `active`.
template <typename State>
struct ScriptState
{
    static State &get()
    {
        static State state;
        return state;
    }
    static void start()
    {
        get() = State{};
        get().active = true;
    }
    static void stop() { get().active = false; }
    static bool active() { return get().active; }
};
