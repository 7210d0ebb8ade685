/*
 * Runs the built veldaro program through the shell and checks its exit code and the JSON summary
 * at the end of its output. RunVeldaro gathers output and code, and LastLine turns the end of that
 * output into JSON. Each test's own arguments decide whether stderr is dropped or mixed into the
 * output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {

struct Result {
    std::string out;
    int code = -1;
};

// The code stays -1 when the pipe can't be opened or the shell doesn't exit normally, so it
// matches no code expected here.
Result RunVeldaro(const std::string& args) {
    std::string cmd = std::string(VELDARO_BINARY_DIR "/veldaro ") + args;
    Result r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), (int)buf.size(), p))
        r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Trailing newlines go first, or the text after the last '\n' would be empty. Bad JSON gives a
// discarded value instead of an exception.
nlohmann::json LastLine(const std::string& out) {
    std::string s = out;
    while (!s.empty() && s.back() == '\n')
        s.pop_back();
    std::size_t nl = s.rfind('\n');
    return nlohmann::json::parse(nl == std::string::npos ? s : s.substr(nl + 1), nullptr, false);
}

TEST(HeadlessProgram, Runs600FramesAndPrintsTheSummary) {
    Result r = RunVeldaro("--headless --frames 600 --seed 7 --scene Scenes/Empty 2>/dev/null");
    ASSERT_EQ(r.code, 0) << r.out;
    nlohmann::json j = LastLine(r.out);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_EQ(j["frames"], 600);
    // 600 frames make 10 s, so a frame is 1/60 s.
    EXPECT_NEAR(j["gameTime"].get<double>(), 10.0, 1e-6);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["errors"], 0);
    EXPECT_EQ(j["warnings"], 0);
    EXPECT_TRUE(j["realTime"].is_number());
}

TEST(HeadlessProgram, FallsBackToHeadlessWithoutAWindowAndRejectsBadFlags) {
    Result r = RunVeldaro("--frames 3 --scene Scenes/Empty 2>&1");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("running headless"), std::string::npos) << r.out;
    EXPECT_EQ(LastLine(r.out)["frames"], 3);

    EXPECT_EQ(RunVeldaro("--headless --frames many 2>/dev/null").code, 2);
    EXPECT_EQ(RunVeldaro("--headless --no-such-flag 2>/dev/null").code, 2);
    Result missing = RunVeldaro("--headless --frames 1 --scene Scenes/Missing 2>&1");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("veldaro: the scene Scenes/Missing could not be loaded from "),
              std::string::npos)
        << missing.out;
}

} // namespace
