#pragma once
// A content file of tuning values, each {"value": ..., "comment": ...} (curves: {"keys": ...}).
// A missing file or entry keeps the code's value; a malformed entry is logged and kept too.
#include "engine/curve/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class TuningFile {
  public:
    explicit TuningFile(const std::string& resourcePath);
    bool loaded() const { return loaded_; }

    void Read(const char* name, float& value) const;
    void Read(const char* name, bool& value) const;
    void Read(const char* name, std::vector<int>& value) const;
    void Read(const char* name, engine::AnimationCurve& value) const;

  private:
    const nlohmann::json* Entry(const char* name) const;
    // The entry's "value", or the entry itself when it is written bare.
    const nlohmann::json* Value(const char* name) const;
    void Bad(const char* name, const std::string& why) const;

    std::string path_;
    nlohmann::json root_;
    bool loaded_ = false;
};
