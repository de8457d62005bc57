/*
 * Changes the saved currency totals and keeps the registered gem and key fields in step with them.
 * Add and TrySpend check their input, read the total with Get and hand the new one to Store, which
 * writes it, announces the change and refreshes the matching fields. Coins take another path,
 * through GlobalValue, and have no field list here. The lists are shared static state that lasts
 * until Dispose.
 */
#include "game/economy/ResourcesHandler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/events/ChangeKeysCountEvent.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"

namespace game {

namespace {

using TextFields = std::vector<engine::Ref<engine::ui::Text>>;

void Register(TextFields& fields, engine::ui::Text* field) {
    if (!field) return;
    // Fields of destroyed screens are dropped on the way.
    std::erase_if(fields, [](const engine::Ref<engine::ui::Text>& f) { return !f; });
    if (std::none_of(fields.begin(), fields.end(), [field](const auto& f) { return f.get() == field; }))
        fields.emplace_back(field);
}

void Refresh(const TextFields& fields, int total) {
    const std::string text = std::to_string(total);
    for (const auto& field : fields)
        if (engine::ui::Text* t = field.get()) t->SetText(text);
}

// Only marks the record as changed; the write itself is asked for separately, as TrySpend does.
void SaveRecord() {
    SaveManager::MarkInstanceDirty();
}

}  // namespace

int ResourcesHandler::Get(ResourcesType type) {
    const SaveData& record = GlobalValue::Record();
    switch (type) {
        case ResourcesType::Coin: return record.Coins;
        case ResourcesType::Gem: return record.Gems;
        case ResourcesType::Key: return record.Keys;
        case ResourcesType::None: break;
    }
    return 0;
}

bool ResourcesHandler::Add(ResourcesType type, int amount) {
    if (type == ResourcesType::None || amount < 0) return false;
    const int total = Get(type);
    // With 2147483600 held there is room for 47, so adding 100 stops at 2147483647. Treating a
    // negative total as 0 keeps this subtraction from overflowing.
    const int room = std::numeric_limits<int>::max() - std::max(total, 0);
    Store(type, total + std::min(amount, room));
    return true;
}

bool ResourcesHandler::TrySpend(ResourcesType type, int price) {
    if (type == ResourcesType::None || price < 0) return false;
    const int total = Get(type);
    // A price equal to the total is paid and leaves 0.
    if (total < price) return false;
    Store(type, total - price);
    SaveManager::RequestInstanceSave();  // a purchase: on disk by the end of the frame
    return true;
}

void ResourcesHandler::Store(ResourcesType type, int total) {
    SaveData& record = GlobalValue::Record();
    switch (type) {
        case ResourcesType::Coin:
            GlobalValue::SetSavedCoins(total);  // saves and raises CoinsPlayerChangedEvent(total)
            break;
        case ResourcesType::Gem:
            // The record changes before the event goes out, so a listener that calls Get already
            // sees the new total.
            record.Gems = total;
            SaveRecord();
            EventBus::RaiseEvent(GemsNumberChangedEvent(total));
            UpdateGemsCollections();
            break;
        case ResourcesType::Key:
            record.Keys = total;
            EventBus::RaiseEvent(ChangeKeysCountEvent(total));
            SaveRecord();
            // Null registers nothing, so this is just a refresh of the key fields.
            UpdateKeys(nullptr);
            break;
        case ResourcesType::None: break;
    }
}

void ResourcesHandler::UpdateGems(engine::ui::Text* textField) {
    Register(_gemTextFields, textField);
    UpdateGemsCollections();
}

void ResourcesHandler::UpdateKeys(engine::ui::Text* textField) {
    Register(_keysTextFields, textField);
    UpdateKeyCollections();
}

void ResourcesHandler::UpdateGemsCollections() { Refresh(_gemTextFields, GlobalValue::Record().Gems); }

void ResourcesHandler::UpdateKeyCollections() { Refresh(_keysTextFields, GlobalValue::Record().Keys); }

void ResourcesHandler::UpdateResources() {
    UpdateGemsCollections();
    UpdateKeyCollections();
    // The 0 is not a total here; the record still holds the real ones.
    EventBus::RaiseEvent(GemsNumberChangedEvent(0));
    EventBus::RaiseEvent(CoinsPlayerChangedEvent(0));
}

// Fields still on screen must register again to be refreshed after this.
void ResourcesHandler::Dispose() {
    _gemTextFields.clear();
    _keysTextFields.clear();
}

}  // namespace game
