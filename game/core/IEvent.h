#pragma once
// The marker every event record carries. Events are small value records, copied to each
// subscriber; they need no virtual functions.

namespace game {

struct IEvent {};

}  // namespace game
