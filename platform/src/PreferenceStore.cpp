/*
 * Keeps preferences in a map that is read from a JSON file once, at construction. Getters look
 * only at the map and fall back to the caller's default; setters and deletions change it and mark
 * it dirty. Nothing reaches the disk until Save, which the destructor calls if changes are still
 * pending.
 */
#include "platform/PreferenceStore.h"

#include "platform/JsonFile.h"

#include "engine/Log.h"

#include <limits>

namespace platform {
using nlohmann::json;

namespace {
bool IsObject(const json& doc) { return doc.is_object(); }
}  // namespace

JsonPreferenceStore::JsonPreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
    LoadedJson loaded = LoadJsonDocument(_file.path(), "preferences", &IsObject);
    if (loaded.source == JsonSource::Missing) return;
    for (auto& [key, value] : loaded.value.items()) {
        // Only the three value types the store writes are taken back.
        if (value.is_number() || value.is_string()) _values[key] = value;
    }
    // A store restored from a backup is written back, so the next start finds a good file.
    if (loaded.source == JsonSource::Backup) _dirty = true;
}

JsonPreferenceStore::~JsonPreferenceStore() {
    if (!_dirty) return;
    // The last chance to save; a failure here can only be logged.
    if (Status s = Save(); !s) engine::Debug::LogError("Preferences not saved: {}", s.error());
}

const json* JsonPreferenceStore::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// Types are strict: a value stored as a float or a string gives the default, and so does a whole
// number outside int, such as 3000000000.
int JsonPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    auto n = v->get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(n);
}

float JsonPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const json* v = Find(key);
    // A value stored with SetInt is not converted, so reading it here gives the default.
    if (!v || !v->is_number_float()) return defaultValue;
    return static_cast<float>(v->get<double>());
}

std::string JsonPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const json* v = Find(key);
    if (!v || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

void JsonPreferenceStore::Put(std::string_view key, json value) {
    auto it = _values.find(key);
    // JSON compares 1 and 1.0 as equal, hence the check of the type: without it, SetFloat of 1
    // after SetInt of 1 would change nothing and GetFloat would return its default. Whole numbers
    // parsed from the file are unsigned unless negative, so setting the same int again can still
    // count as a change.
    if (it != _values.end() && it->second == value && it->second.type() == value.type()) return;
    _values.insert_or_assign(std::string(key), std::move(value));
    _dirty = true;
}

void JsonPreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
// Each finite float fits a double exactly, so narrowing it in GetFloat gives the same value back.
void JsonPreferenceStore::SetFloat(std::string_view key, float value) { Put(key, static_cast<double>(value)); }
void JsonPreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool JsonPreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void JsonPreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting an absent key leaves the store unmarked, so it causes no save.
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void JsonPreferenceStore::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

Status JsonPreferenceStore::Save() {
    json doc = json::object();
    for (const auto& [key, value] : _values) doc[key] = value;
    Status s = SaveJsonDocument(_file, doc);
    // Cleared only on success, so after a failed save the destructor tries again.
    if (s) _dirty = false;
    return s;
}

}  // namespace platform
