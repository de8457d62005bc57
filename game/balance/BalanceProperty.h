#pragma once
// Balance parameters: the (key, type, current value) triples a table compares with the remote
// configuration, and the binding of each parameter to its class-wide copy and its save-record
// field, so that loading, comparing and applying are written once for every table.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "game/core/CategoryEnemy.h"
#include "game/core/SaveData.h"

namespace game {

enum class BalanceValueType { Int, Float };

/// A parameter's value: a whole number or a single-precision number.
using BalanceNumber = std::variant<int, float>;

/// The text form two values are compared by: the shortest text that reads back as the same
/// value ("25", "1.1"), so a float that prints the same as the saved one counts as unchanged.
std::string BalanceNumberText(const BalanceNumber& value);

/// One (key, type, current value) triple of a table's property list.
struct BalanceProperty {
    std::string key;
    BalanceValueType type = BalanceValueType::Int;
    BalanceNumber value;
};

/// Where one parameter lives: `name` is its remote key (for enemy categories the key suffix
/// without the leading "_"), `classWide` the table kind's static copy, `saved` the save-record
/// field (or, for enemies, the per-category map) of the same name.
class BalanceParameter {
public:
    template <class T>
    BalanceParameter(std::string_view name, T* classWide, T SaveData::*saved)
        : _name(name), _classWide(classWide), _saved(saved) {}
    template <class T>
    BalanceParameter(std::string_view name, T* classWide, std::map<CategoryEnemy, T> SaveData::*saved)
        : _name(name), _classWide(classWide), _saved(saved) {}

    std::string_view name() const { return _name; }
    BalanceValueType type() const;
    /// The save record's value (of `category` for the per-category maps).
    BalanceNumber Saved(const SaveData& record, CategoryEnemy category) const;
    BalanceNumber ClassWide() const;
    void SetClassWide(const BalanceNumber& value) const;
    void SetSaved(SaveData& record, CategoryEnemy category, const BalanceNumber& value) const;

private:
    std::string_view _name;
    std::variant<int*, float*> _classWide;
    std::variant<int SaveData::*, float SaveData::*, std::map<CategoryEnemy, int> SaveData::*,
                 std::map<CategoryEnemy, float> SaveData::*>
        _saved;
};

using BalanceParameterList = std::span<const BalanceParameter>;

}  // namespace game
