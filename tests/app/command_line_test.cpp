// The program's command line as a newcomer meets it: help, usage errors, a missing scene, the demo
// without a display, and Ctrl-C / SIGTERM.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/core/AppHooks.h"
#include "engine/prefs/FilePreferences.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

// Runs the built program as a child process and checks what a user would see: its two output
// streams, its exit code and what it leaves on disk. Most tests go through Veldaro, which blocks
// until the program ends and returns a Result. The signal test needs the child's pid while it
// still plays, so it forks and execs the program itself.
struct Result {
    std::string out, err;
    int code = -1;
};

// Runs the program with `args` (shell words); stdout and stderr kept apart.
Result Veldaro(const std::string& args, const std::string& env = "") {
    // Holds the stderr file, so it has to outlive the read at the end of this function.
    TempFolder tmp;
    const std::string errFile = (tmp.path() / "err").string();
    // env goes in front of the program path, so it can be a plain NAME='value' assignment or a
    // whole env -u command. Sending stderr to a file leaves one pipe to drain, so the child cannot
    // block on a second, full one.
    const std::string cmd = env + " " VELDARO_BINARY_DIR "/veldaro " + args + " 2>'" + errFile + "'";
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p))
        r.out += buf.data();
    // pclose waits for the child, so the stderr file is complete before it is opened below.
    const int status = pclose(p);
    // The code stays -1 when the command did not exit normally, which no expected exit code
    // matches.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* e = std::fopen(errFile.c_str(), "r")) {
        while (std::fgets(buf.data(), static_cast<int>(buf.size()), e))
            r.err += buf.data();
        std::fclose(e);
    }
    return r;
}

TEST(CommandLine, HelpGoesToStandardOutputWithAMeaningForEveryOption) {
    const Result r = Veldaro("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    for (const char* option :
         {"--headless", "--frames N", "--seed S", "--data-dir D", "--scene PATH", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // The space after the name keeps a longer option from standing in for a shorter one: "--bot "
    // is not found inside "--bot-resurrect".
    for (const engine::AppFlag& f : engine::AppHooks::flags())
        EXPECT_NE(r.out.find("--" + f.name + (f.takesValue ? " VALUE" : "") + " "), std::string::npos)
            << f.name;
    // One line per option, each with its meaning beside it.
    for (std::size_t at = r.out.find("\n  --"); at != std::string::npos; at = r.out.find("\n  --", at + 1)) {
        // at is the newline before the option, so the line starts at at + 1. If the last line has
        // no newline, the huge length is cut by substr to the end of the text.
        const std::string line = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
        // The search starts at index 4, past the leading "  --", so the indent is not taken for
        // the gap before the meaning.
        EXPECT_NE(line.find("  ", 4), std::string::npos) << "no meaning: " << line;
    }
}

TEST(CommandLine, UsageErrorsExitTwoWithOneMessageEachAndPlainNumbers) {
    TempFolder dir;
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--frames many", "veldaro: --frames needs a whole number of frames (0 or more)\n"},
        {"--no-such-flag", "veldaro: unknown option --no-such-flag (veldaro --help lists the options)\n"},
        {"--data-dir ''", "veldaro: --data-dir needs a folder name\n"},
        {"--seed", "veldaro: --seed needs a whole number from 0 to 4294967295\n"},
        {"--scene", "veldaro: --scene needs a value\n"},
        {"--bot --runs 0", "veldaro: --runs needs a number from 1 to 1000000\n"},
        {"--headless --autorun --runs 2000000", "veldaro: --runs needs a number from 1 to 1000000\n"},
        {"--headless --save-preset nothing",
         "veldaro: unknown --save-preset nothing (known: tutorial-done)\n"},
        {"--bot --runs 1 --record /no/such/folder/rec.json",
         "veldaro: cannot write /no/such/folder/rec.json (No such file or directory)\n"},
        {"--headless --autorun --bot --bot-skip-task -1",
         "veldaro: --bot-skip-task needs a number from 0 to 1000\n"},
        {"--headless --autorun --bot --bot-skip-task 1.5",
         "veldaro: --bot-skip-task needs a whole number of looks\n"},
        {"--headless --start-zone 5", "veldaro: --start-zone takes a zone 1 to 4, not '5'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The temporary folder comes first and the case's words after it, so the --data-dir ''
        // case gives the option twice and the empty one must still be refused.
        const Result r = Veldaro("--data-dir '" + dir.path().string() + "' " + c.args);
        EXPECT_EQ(r.code, 2);
        // Comparing the whole stream also rules out a second message or log lines beside the
        // expected one.
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "") << "nothing was played";
    }
}

TEST(CommandLine, AMissingGameSceneIsAClearErrorNotAHang) {
    TempFolder empty, dir;
    const Result r = Veldaro("--headless --autorun --runs 2 --data-dir '" + dir.path().string() + "'",
                             "VELDARO_CONTENT_DIR='" + empty.path().string() + "'");
    // Exit code 1 sets a failed load apart from the usage errors, which exit with 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("veldaro: the scene Scenes/Main could not be loaded from " + empty.path().string()),
              std::string::npos)
        << r.err;
}

TEST(CommandLine, WithoutADisplayThePlayCommandPlaysABotDemoAndLeavesTheSaveAlone) {
    TempFolder home;
    // The display variables are removed so the test acts the same on a desktop, and both home
    // variables point into the temporary folder so the player's own save is out of reach.
    const Result r =
        Veldaro("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" + home.path().string() +
                        "' XDG_DATA_HOME='" + (home.path() / "data").string() + "'");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("No display found, so here is a short demo: the bot plays 3 runs."),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("xvfb-run -a veldaro"), std::string::npos) << "says how to get the window";
    for (const char* run : {"  run 1: ", "  run 2: ", "  run 3: "})
        EXPECT_NE(r.out.find(run), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("after 3 runs (0 errors)"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data" / "veldaro")) << "the demo wrote into the save";
}

TEST(CommandLine, SigtermAndCtrlCSaveAndQuitCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // The summary gets its own folder, apart from the save being checked.
        TempFolder dir, out;
        const std::string summary = (out.path() / "summary").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setpgid(0, 0);
            // The streams are redirected before exec, which keeps the open descriptors, so the
            // program writes straight to the file and no pipe has to be drained while the parent
            // polls.
            std::freopen(summary.c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(VELDARO_BINARY_DIR "/veldaro", "veldaro", "--headless", "--autorun", "--frames",
                    "100000000", "--data-dir", dir.path().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Until a finished run has been saved (slow builds take a while for the first one), then a
        // little more play, so the signal lands in the middle of the game.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        // Each poll opens the preferences anew, to see what the child has written by then.
        auto runSaved = [&] {
            if (!std::filesystem::exists(dir.path() / "prefs.json")) return false;
            engine::FilePreferences probe(dir.path());
            return probe.GetInt("GA_LevelRun") >= 1;
        };
        // Passing the deadline does not end the test here: the signal is still sent, so the child
        // is not left playing its 100000000 frames.
        while (!runSaved() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(child, signal);
        int status = 0;
        // Reaps the child, and makes sure that the summary and the save are final before they are
        // read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A process killed by a signal's default action does not count as exited, so this holds
        // only if the program handled the signal and returned by itself.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        FILE* f = std::fopen(summary.c_str(), "r");
        ASSERT_NE(f, nullptr);
        std::array<char, 1 << 16> line{};
        std::string text;
        // A line longer than the buffer arrives in pieces, which are joined here so the search
        // below sees it whole.
        while (std::fgets(line.data(), static_cast<int>(line.size()), f))
            text += line.data();
        std::fclose(f);
        EXPECT_NE(text.find("\"saveFailures\":0"), std::string::npos) << text;
        engine::FilePreferences saved(dir.path());
        EXPECT_FALSE(saved.HoldsDamagedFile());
        EXPECT_GE(saved.GetInt("GA_LevelRun"), 1) << "the runs played were saved";
    }
}

} // namespace
