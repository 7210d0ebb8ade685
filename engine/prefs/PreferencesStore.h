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
    // Inside a SaveBatch the write waits for the outermost batch to close and this returns true.
    bool Save();

    // Saves asked for while a batch is open become one save when the outermost batch closes, so a
    // step that changes several records (a run's end, a level-up) reaches disk whole or not at all.
    void BeginBatch() { ++batchDepth_; }
    bool EndBatch();

    // Saves that reached disk, and saves that failed, since the store was made.
    int saves() const { return saves_; }
    int saveFailures() const { return saveFailures_; }
    // True when a value changed after the last successful save (or load).
    bool HasUnsavedChanges() const { return unsaved_; }

    // A stamp that changes with every write or delete, unique across stores: a reader that keeps a
    // decoded value may reuse it while the stamp it read it at is still the store's stamp.
    std::uint64_t stamp() const { return stamp_; }

  protected:
    void Changed() {
        stamp_ = ++lastStamp_;
        unsaved_ = true;
    }
    // What the store is now is what its storage holds (after a load).
    void MarkSaved() { unsaved_ = false; }
    // The store's own write of every value.
    virtual bool WriteOut() = 0;

  private:
    static inline std::atomic<std::uint64_t> lastStamp_{0};
    std::uint64_t stamp_ = ++lastStamp_;
    int batchDepth_ = 0;
    bool pendingSave_ = false;
    bool unsaved_ = false;
    int saves_ = 0;
    int saveFailures_ = 0;
};

// Holds the store's saves for its lifetime (see PreferencesStore::BeginBatch).
class SaveBatch {
  public:
    explicit SaveBatch(PreferencesStore& store) : store_(store) { store_.BeginBatch(); }
    ~SaveBatch() { store_.EndBatch(); }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

  private:
    PreferencesStore& store_;
};

} // namespace engine
