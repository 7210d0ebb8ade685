// The text renderer in Chinese and Japanese: what a screen full of glyphs the font has not baked yet
// costs when it opens (rasterising into the growing atlas and laying out), and what the same
// screen costs per frame afterwards, with a counter that changes every frame, in time and heap
// allocations (none once the glyphs are cached).
#include "bench/CountingAllocator.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "game/localization/LocalizationFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kFonts[] = {"Fonts/NotoSansCJK_SC.json", "Fonts/NotoSansCJK_JP.json"};
const char* const kFiles[] = {"Localization/Localization_ChineseSimplified.xml",
                              "Localization/Localization_Japanese.xml"};

// The language's texts, longest first: the first n make "a screen" of n texts.
std::vector<std::string> Texts(int language) {
    LocalizedStrings table;
    LocalizationFile::Parse(engine::Resources::LoadText(kFiles[language]).value_or(""), table);
    std::vector<std::string> texts;
    for (const auto& [key, text] : table)
        texts.push_back(text);
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size() || (a.size() == b.size() && a < b);
    });
    return texts;
}

struct Screen {
    std::vector<std::unique_ptr<engine::TextMesh>> texts;
    engine::TextMesh counter;

    Screen(const std::shared_ptr<engine::Font>& font, const std::vector<std::string>& all, std::size_t n) {
        for (std::size_t i = 0; i < n && i < all.size(); ++i) {
            auto t = std::make_unique<engine::TextMesh>();
            t->font = font;
            t->text = all[i];
            texts.push_back(std::move(t));
        }
        counter.font = font;
    }
    // One frame: every text asked for its mesh, as drawing does, and the counter set anew.
    void Frame(long value) {
        for (auto& t : texts)
            benchmark::DoNotOptimize(&t->mesh());
        char digits[24];
        const int len = std::snprintf(digits, sizeof digits, "%ld", value);
        counter.text.assign(digits, static_cast<std::size_t>(len));
        benchmark::DoNotOptimize(&counter.mesh());
    }
};

// Opening: a font with nothing baked and a screen of `range(1)` texts laid out for the first time.
void BM_CjkScreenOpens(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int language = static_cast<int>(state.range(0));
    const std::vector<std::string> all = Texts(language);
    std::size_t glyphs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<engine::Font> font = engine::Font::LoadNamed(kFonts[language]);
        if (!font) {
            state.SkipWithError("the Noto CJK font is not installed");
            return;
        }
        Screen screen(font, all, static_cast<std::size_t>(state.range(1)));
        state.ResumeTiming();
        screen.Frame(0);
        state.PauseTiming();
        glyphs = font->cachedCount();
        screen.texts.clear();
        font.reset();
        state.ResumeTiming();
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.counters["us/glyph"] =
        benchmark::Counter(static_cast<double>(glyphs) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CjkScreenOpens)
    ->ArgsProduct({{0, 1}, {30, 400}})
    ->ArgNames({"lang", "texts"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Every frame after: the same screen with its glyphs cached, and a counter changing every frame.
void BM_CjkScreenPerFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const int language = static_cast<int>(state.range(0));
    std::shared_ptr<engine::Font> font = engine::Font::LoadNamed(kFonts[language]);
    if (!font) {
        state.SkipWithError("the Noto CJK font is not installed");
        return;
    }
    Screen screen(font, Texts(language), static_cast<std::size_t>(state.range(1)));
    for (long v = 0; v < 10; ++v)
        screen.Frame(v * 1111111); // every text laid out and every digit baked
    long value = 0;
    const long before = g_allocations.load();
    for (auto _ : state)
        screen.Frame(++value);
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CjkScreenPerFrame)->ArgsProduct({{0, 1}, {30, 400}})->ArgNames({"lang", "texts"});

} // namespace
