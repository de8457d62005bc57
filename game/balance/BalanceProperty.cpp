/*
 * Reads and writes one balance parameter in its two homes, the class-wide copy and the save-record
 * field, whatever its number type. The variants hold typed pointers, and std::visit picks the
 * matching overload, so callers deal only in BalanceNumber.
 */
#include "game/balance/BalanceProperty.h"

#include <fmt/format.h>

#include <type_traits>

namespace game {

namespace {
template <class T>
T As(const BalanceNumber& value) {
    // Converts to the slot's own type when the variant holds the other one: 2.9 written to an int
    // slot becomes 2, and 3 written to a float slot becomes 3.0.
    return std::visit(
        [](auto v) -> T {
            if constexpr (std::is_same_v<decltype(v), T>)
                return v;
            else
                return static_cast<T>(v);
        },
        value);
}

template <class T>
T& SavedSlot(SaveData& record, T SaveData::*field, CategoryEnemy) {
    return record.*field;
}
template <class T>
T& SavedSlot(SaveData& record, std::map<CategoryEnemy, T> SaveData::*field, CategoryEnemy category) {
    // Indexing creates the entry when the category has none yet, which is what a write needs.
    return (record.*field)[category];
}
template <class T>
T SavedValue(const SaveData& record, T SaveData::*field, CategoryEnemy) {
    return record.*field;
}
template <class T>
T SavedValue(const SaveData& record, std::map<CategoryEnemy, T> SaveData::*field, CategoryEnemy category) {
    // The record is const here, so the lookup uses find: a category without an entry reads as 0
    // and is not added.
    const auto& map = record.*field;
    auto it = map.find(category);
    return it == map.end() ? T{} : it->second;
}
}  // namespace

std::string BalanceNumberText(const BalanceNumber& value) {
    return std::visit([](auto v) { return fmt::format("{}", v); }, value);
}

BalanceValueType BalanceParameter::type() const {
    // The class-wide pointer decides the type; the constructors give the saved field the same
    // number type.
    return std::holds_alternative<int*>(_classWide) ? BalanceValueType::Int : BalanceValueType::Float;
}

BalanceNumber BalanceParameter::Saved(const SaveData& record, CategoryEnemy category) const {
    return std::visit([&](auto field) -> BalanceNumber { return SavedValue(record, field, category); }, _saved);
}

BalanceNumber BalanceParameter::ClassWide() const {
    return std::visit([](auto* slot) -> BalanceNumber { return *slot; }, _classWide);
}

void BalanceParameter::SetClassWide(const BalanceNumber& value) const {
    std::visit([&](auto* slot) { *slot = As<std::remove_pointer_t<decltype(slot)>>(value); }, _classWide);
}

void BalanceParameter::SetSaved(SaveData& record, CategoryEnemy category, const BalanceNumber& value) const {
    std::visit(
        [&](auto field) {
            auto& slot = SavedSlot(record, field, category);
            slot = As<std::remove_reference_t<decltype(slot)>>(value);
        },
        _saved);
}

}  // namespace game
