#pragma once
// The key-value preference store: small values that outlive the save file's format (the version
// that wrote the save, the biome of the loading screen). Each key holds one int, float or string;
// reading it as another type gives the default.
#include "platform/Files.h"
#include "platform/Result.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Writes the values out now. Changes are also written when the store is destroyed.
    virtual Status Save() = 0;
};

/// The store as a small JSON object in a file ({"BiomIndex": 3, "savedVersion": "0.1.0"}),
/// replaced atomically with backups (a save of the values already written writes nothing). A file
/// that does not parse is moved aside with a warning; the store then starts from the newest good
/// backup, or empty.
class JsonPreferenceStore final : public PreferenceStore {
public:
    explicit JsonPreferenceStore(std::filesystem::path file);
    ~JsonPreferenceStore() override;
    JsonPreferenceStore(const JsonPreferenceStore&) = delete;
    JsonPreferenceStore& operator=(const JsonPreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    Status Save() override;

    const std::filesystem::path& file() const { return _file.path(); }

private:
    void Put(std::string_view key, nlohmann::json value);
    const nlohmann::json* Find(std::string_view key) const;

    ReplacedFile _file;
    std::map<std::string, nlohmann::json, std::less<>> _values;
    bool _dirty = false;
};

}  // namespace platform
