#pragma once
// Where the counted allocations of a measured stretch come from: while recording, every counted
// allocation keeps its call stack (in room taken beforehand, so recording allocates nothing); the
// report afterwards names each distinct stack's frames through addr2line and the debug info.
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace benchsupport {

class AllocationSites {
  public:
    static constexpr int kDepth = 24;
    struct Stack {
        std::array<void*, kDepth> frames{};
        int depth = 0;
        std::size_t bytes = 0;
    };

    explicit AllocationSites(std::size_t capacity = 16384) { stacks_.resize(capacity); }
    ~AllocationSites() { Stop(); }

    void Start() {
        void* warm[2];
        backtrace(warm, 2); // the unwinder loads on first use, which allocates
        active_ = this;
        testsupport::AllocationCounter::SetHook(&Record);
    }
    void Stop() {
        if (active_ != this) return;
        testsupport::AllocationCounter::SetHook(nullptr);
        active_ = nullptr;
    }
    std::size_t recorded() const { return used_; }
    // Forgets what was recorded since `mark` (an earlier recorded()): a stretch that did not count.
    void Rewind(std::size_t mark) { used_ = std::min(used_, mark); }
    std::size_t dropped() const { return dropped_; }

    // Counted allocations whose stack passes through a function whose name contains `part`.
    std::size_t CountThrough(const std::string& part) {
        Symbolize();
        std::size_t n = 0;
        for (std::size_t i = 0; i < used_; ++i)
            for (int f = 0; f < stacks_[i].depth; ++f)
                if (names_[stacks_[i].frames[f]].find(part) != std::string::npos) {
                    ++n;
                    break;
                }
        return n;
    }

    // The distinct stacks, most frequent first, a few frames each (the allocator's own skipped).
    void Print(std::FILE* out, std::size_t top = 12, int frames = 8) {
        Symbolize();
        std::map<std::vector<void*>, std::size_t> counts;
        for (std::size_t i = 0; i < used_; ++i)
            ++counts[std::vector<void*>(stacks_[i].frames.begin(),
                                        stacks_[i].frames.begin() + stacks_[i].depth)];
        std::vector<std::pair<std::size_t, std::vector<void*>>> order;
        for (auto& [stack, n] : counts)
            order.emplace_back(n, stack);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::fprintf(out, "allocation sites: %zu allocations, %zu distinct stacks%s\n", used_, order.size(),
                     dropped_ ? " (some dropped: room full)" : "");
        for (std::size_t k = 0; k < order.size() && k < top; ++k) {
            std::fprintf(out, "  %zu x\n", order[k].first);
            int shown = 0;
            for (void* pc : order[k].second) {
                const std::string& name = names_[pc];
                if (name.find("operator new") != std::string::npos || name.find("Allocate") == 0 ||
                    name.find("AllocationSites") != std::string::npos || name.find("Counted") == 0)
                    continue;
                std::fprintf(out, "      %s\n", name.c_str());
                if (++shown == frames) break;
            }
        }
    }

  private:
    static void Record(std::size_t bytes) {
        AllocationSites* self = active_;
        if (!self || self->busy_) return;
        if (self->used_ == self->stacks_.size()) {
            ++self->dropped_;
            return;
        }
        self->busy_ = true;
        Stack& s = self->stacks_[self->used_++];
        s.depth = backtrace(s.frames.data(), kDepth);
        s.bytes = bytes;
        self->busy_ = false;
    }

    // Names every frame once: one addr2line for all of them (offsets into the program, which is
    // position-independent).
    void Symbolize() {
        std::vector<void*> missing;
        for (std::size_t i = 0; i < used_; ++i)
            for (int f = 0; f < stacks_[i].depth; ++f)
                if (!names_.count(stacks_[i].frames[f])) {
                    names_[stacks_[i].frames[f]] = "?";
                    missing.push_back(stacks_[i].frames[f]);
                }
        if (missing.empty()) return;
        const auto base = reinterpret_cast<std::uintptr_t>(ProgramBase());
        const std::string list = "/tmp/veldaro-alloc-sites.txt";
        if (std::FILE* f = std::fopen(list.c_str(), "w")) {
            for (void* pc : missing)
                std::fprintf(f, "0x%lx\n",
                             static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pc) - base - 1));
            std::fclose(f);
        }
        const std::string cmd = "addr2line -f -C -s -e /proc/" + std::to_string(getpid()) + "/exe < " + list;
        if (std::FILE* p = popen(cmd.c_str(), "r")) {
            char fn[4096], where[1024];
            for (void* pc : missing) {
                if (!std::fgets(fn, sizeof fn, p) || !std::fgets(where, sizeof where, p)) break;
                std::string name(fn), at(where);
                name.erase(name.find_last_not_of('\n') + 1);
                at.erase(at.find_last_not_of('\n') + 1);
                if (name.size() > 140) name = name.substr(0, 140) + "...";
                names_[pc] = name + "  (" + at + ")";
            }
            pclose(p);
        }
        std::remove(list.c_str());
    }
    static void* ProgramBase() {
        void* base = nullptr;
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* out) {
                *static_cast<void**>(out) = reinterpret_cast<void*>(info->dlpi_addr);
                return 1; // the first entry is the program itself
            },
            &base);
        return base;
    }

    inline static AllocationSites* active_ = nullptr;
    std::vector<Stack> stacks_;
    std::size_t used_ = 0;
    std::size_t dropped_ = 0;
    bool busy_ = false;
    std::map<void*, std::string> names_;
};

} // namespace benchsupport
