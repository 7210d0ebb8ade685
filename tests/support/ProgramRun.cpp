/*
 * Runs the game as a child process, captures its stdout and turns the JSON lines into one result.
 * The last line becomes the summary; earlier lines with "runEnd" are gathered into it as
 * "runResults" and "levelRuns".
 */
#include "tests/support/ProgramRun.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

ProgramRun RunHeadlessProgram(const std::string& args, const std::string& env) {
    const std::string cmd =
        env + (env.empty() ? "" : " ") + VELDARO_BINARY_DIR "/veldaro --headless " + args + " 2>/dev/null";
    ProgramRun r;
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    // Leaves code at -1 and the summary null when the process could not be started.
    if (!p) return r;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p))
        out += buf.data();
    const int status = pclose(p);
    // A program ended by a signal has no exit status and reports -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    const std::size_t nl = out.rfind('\n');
    // Without a newline the whole output is the summary. Text that does not parse gives a
    // discarded value, not an exception.
    r.summary = nlohmann::json::parse(nl == std::string::npos ? out : out.substr(nl + 1), nullptr, false);
    // The runs come one line each as they end; the tests read them beside the summary's totals.
    if (r.summary.is_object() && nl != std::string::npos) {
        nlohmann::json runs = nlohmann::json::array(), levels = nlohmann::json::array();
        std::size_t start = 0;
        while (start < nl) {
            const std::size_t end = out.find('\n', start);
            nlohmann::json line = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
            start = end + 1;
            if (!line.is_object() || !line.contains("runEnd")) continue;
            if (line.contains("level")) levels.push_back(line["level"]);
            // The level has its own list, and "runEnd" only marks the line, so both are dropped
            // from the run's results.
            line.erase("level");
            line.erase("runEnd");
            runs.push_back(line);
        }
        if (!runs.empty()) {
            r.summary["runResults"] = runs;
            r.summary["levelRuns"] = levels;
        }
    }
    return r;
}
