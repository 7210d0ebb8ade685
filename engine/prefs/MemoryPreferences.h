#pragma once
// Preference store held in memory only. Used by tests and as the default store until the platform
// installs a file-backed one; FilePreferences builds on it for the in-process view of the values.
#include "engine/prefs/PreferencesStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored value. The alternative index is the type tag: reading with another type gives the default.
using PreferenceValue = std::variant<int32_t, float, std::u16string>;
using PreferenceMap = std::map<std::string, PreferenceValue>;

class MemoryPreferences : public PreferencesStore {
  public:
    MemoryPreferences() = default;
    explicit MemoryPreferences(PreferenceMap values) : values_(std::move(values)) {}

    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    float GetFloat(const std::string& key, float def = 0.0f) const override;
    std::u16string GetString(const std::string& key, const std::u16string& def = u"") const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::u16string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    const PreferenceMap& Values() const { return values_; }

  protected:
    // Nothing to write: always succeeds.
    bool WriteOut() override { return true; }

    PreferenceMap values_;
};

} // namespace engine
