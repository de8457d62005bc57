/*
 * Holds what the boost kinds share: their stock in the save record, their price and working time,
 * and remote values with a fallback. Stock maps a kind to its field by reference, so GetNumber and
 * ChangeBoostsNumber work on the record itself and no second copy can drift from it.
 */
#include "game/boosts/BoostPlayer.h"

#include "engine/Log.h"
#include "game/core/GlobalValue.h"
#include "game/core/IRemoteValues.h"
#include "game/core/SaveManager.h"

namespace game {

int& BoostPlayer::Stock(SaveData& record, BoostType type) {
    switch (type) {
        case BoostType::EnergyShield: return record.BoostEnergyShield;
        case BoostType::SpawnHelp: return record.BoostSpawnHelp;
        case BoostType::BlastWave: return record.BoostBlastWave;
        case BoostType::Universal: return record.BoostUniversal;
        case BoostType::None: break;
    }
    // Static, so the returned reference outlives the call; reset each time, so a value written for
    // None is not read back by a later call.
    static int none = 0;
    none = 0;
    return none;
}

int BoostPlayer::GetNumber() const { return Stock(GlobalValue::Record(), Type()); }

void BoostPlayer::ChangeBoostsNumber(int newNumber) {
    Stock(GlobalValue::Record(), Type()) = newNumber;
    SaveManager::RequestInstanceSave();
}

void BoostPlayer::SetParameters(int price, float time) {
    priceGems = price;
    totalWorkingTime = time;
    engine::Debug::Log("Boosts: setting parameters for {0}: {1}, {2} --> price gems {3}, time {4}", nameBoost, price, time,
                       priceGems, totalWorkingTime);
}

namespace {
const IRemoteValues* ReadyRemote() {
    const IRemoteValues* remote = IRemoteValues::Active.get();
    return remote && remote->IsReady() ? remote : nullptr;
}
}  // namespace

int BoostPlayer::RemoteInt(std::string_view key, int fallback) {
    const IRemoteValues* remote = ReadyRemote();
    // With a fallback of 50, a remote 40 gives 40, while a missing key or a configuration that is
    // not ready gives 50.
    return remote ? remote->GetRemoteInt(key).value_or(fallback) : fallback;
}

float BoostPlayer::RemoteFloat(std::string_view key, float fallback) {
    const IRemoteValues* remote = ReadyRemote();
    return remote ? static_cast<float>(remote->GetRemoteDouble(key).value_or(fallback)) : fallback;
}

}  // namespace game
