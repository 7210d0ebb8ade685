/*
 * Keeps typed values in one ordered map and answers reads from it. Each setter and delete changes
 * the map first and then calls Changed(), which gives the store a new stamp and marks it unsaved.
 * Nothing here writes to storage; that waits for Save().
 */
#include "engine/prefs/MemoryPreferences.h"

namespace engine {
namespace {
// Null means either no such key or a value held under another type, so GetFloat() on a key written
// by SetInt() returns the caller's default.
template <class T> const T* Find(const PreferenceMap& values, const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
} // namespace

int32_t MemoryPreferences::GetInt(const std::string& key, int32_t def) const {
    const int32_t* v = Find<int32_t>(values_, key);
    return v ? *v : def;
}

float MemoryPreferences::GetFloat(const std::string& key, float def) const {
    const float* v = Find<float>(values_, key);
    return v ? *v : def;
}

std::u16string MemoryPreferences::GetString(const std::string& key, const std::u16string& def) const {
    const std::u16string* v = Find<std::u16string>(values_, key);
    return v ? *v : def;
}

void MemoryPreferences::SetInt(const std::string& key, int32_t value) {
    values_[key] = value;
    Changed();
}
void MemoryPreferences::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    Changed();
}
void MemoryPreferences::SetString(const std::string& key, const std::u16string& value) {
    values_[key] = value;
    Changed();
}
bool MemoryPreferences::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}
void MemoryPreferences::DeleteKey(const std::string& key) {
    values_.erase(key);
    Changed();
}
void MemoryPreferences::DeleteAll() {
    values_.clear();
    Changed();
}

} // namespace engine
