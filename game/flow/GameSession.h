#pragma once
// The game's values that live in statics but belong to one game session (an engine and the
// scenes it plays): counters since the session started, first-time flags, the session flag.
// A session starts them as a fresh process would, so that a second session in one process (a
// second simulator, a benchmark's next round, a test after another) plays as the first did.
// Statics that hold what does not change results stay: tables read once, painted pictures,
// prefabs, and the instance pointers and signals, which empty themselves when their owners die.

namespace game {

class GameSession {
public:
    /// Gives every session value its start value; called where a session enters its first scene.
    static void StartFresh();
};

}  // namespace game
