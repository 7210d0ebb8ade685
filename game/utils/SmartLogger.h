#pragma once
// The game's diagnostic channel. It discards what it is given; messages that must reach the log go
// through engine::Log directly.
#include <string_view>

class SmartLogger {
  public:
    static void Log(std::string_view /*message*/) {}
};
