#pragma once
// BoostPlayer: one kind of battle boost (a subclass per kind). It knows its gem price, how long
// its effect works, how long its button stays locked after a use, and its stock, which lives in
// the save record. BoostButton presents it; the kinds' effects reach the fortress, the knights and
// the units through the event bus and the links set on the scene object.
//
// Each kind reads its price and strength once, when it wakes: from the remote configuration when
// that is ready, key by key, and from the built-in Constants for a key it lacks or when it is not
// ready.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "game/core/BoostType.h"
#include "game/core/SaveData.h"

namespace game {

class BoostPlayer : public engine::Component {
public:
    std::string nameBoost;
    std::string description;
    /// Seconds the button stays locked after a use (CONTENT.md: 15).
    float coolDownTime = 15;
    bool isUsed = false;

    int PriceGems() const { return priceGems; }
    float TotalWorkingTime() const { return totalWorkingTime; }
    float CoolDownTime() const { return coolDownTime; }

    virtual BoostType Type() const = 0;
    /// The stock of this kind.
    virtual int GetNumber() const;
    /// Stores the stock and saves.
    virtual void ChangeBoostsNumber(int newNumber);
    virtual void ApplyingBoostEffect() = 0;

    void SetParameters(int price, float time);

    /// The save record's stock field of a kind (None has none: a scratch value).
    static int& Stock(SaveData& record, BoostType type);

protected:
    /// The remote whole number under `key` when the remote configuration is ready and has it.
    static int RemoteInt(std::string_view key, int fallback);
    static float RemoteFloat(std::string_view key, float fallback);

    int priceGems = 0;
    float totalWorkingTime = 0;
};

}  // namespace game
