#pragma once
// Where the save record is kept.
#include "game/core/SaveData.h"
#include "platform/Result.h"

namespace game {

class ISaveSystem {
public:
    virtual ~ISaveSystem() = default;
    /// Writes the record; a failure leaves the previous copy in place and is returned.
    virtual platform::Status Save(const SaveData& data) = 0;
    virtual SaveData Load() = 0;
};

}  // namespace game
