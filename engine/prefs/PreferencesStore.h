#pragma once
// The platform's key-value preference store: ints, floats and strings by key, explicit flush.
// Strings are sequences of 16-bit code units; every unit value round-trips exactly.
// Values set are visible at once; they reach disk only on Save().
#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

class PreferencesStore {
  public:
    virtual ~PreferencesStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
    virtual float GetFloat(const std::string& key, float def = 0.0f) const = 0;
    virtual std::u16string GetString(const std::string& key, const std::u16string& def = u"") const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::u16string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes pending values durably. Returns false if the write failed (the old file is kept).
    virtual bool Save() = 0;

    // A stamp that changes with every write or delete, unique across stores: a reader that keeps a
    // decoded value may reuse it while the stamp it read it at is still the store's stamp.
    std::uint64_t stamp() const { return stamp_; }

  protected:
    void Changed() { stamp_ = ++lastStamp_; }

  private:
    static inline std::atomic<std::uint64_t> lastStamp_{0};
    std::uint64_t stamp_ = ++lastStamp_;
};

} // namespace engine
