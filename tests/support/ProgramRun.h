#pragma once
// Runs the veldaro binary headless and reads its one-line JSON summary (the last line of stdout).
#include <string>

#include <nlohmann/json.hpp>

struct ProgramRun {
    nlohmann::json summary;
    int code = -1;
};

// env: assignments put before the command ("LANG=en_US.UTF-8"); stderr is discarded.
ProgramRun RunHeadlessProgram(const std::string& args, const std::string& env = "");
