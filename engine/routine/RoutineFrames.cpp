/*
 * Serves frames from one stack per size class, last freed first. Nothing in a block records its
 * class, so a frame must be freed with the size it was allocated with.
 */
#include "engine/routine/RoutineFrames.h"

#include <array>
#include <new>

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 256; // up to 16 KiB

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

struct FreeFrame {
    FreeFrame* next;
};

// One list per size class; a freed frame stores the link in its own first bytes.
std::array<FreeFrame*, kClasses + 1>& FreeLists() {
    static std::array<FreeFrame*, kClasses + 1> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    // Rounds up: 64 bytes give class 1, 65 give class 2; size 0 gives class 0, which goes to the
    // heap.
    return (size + kGranule - 1) / kGranule;
}

} // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kRecycle || c == 0 || c > kClasses) return ::operator new(size);
    FreeFrame*& head = FreeLists()[c];
    if (FreeFrame* f = head) {
        head = f->next;
        return f;
    }
    // Takes the whole class size, since the block may later serve any size of the class.
    return ::operator new(c* kGranule);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (!kRecycle || c == 0 || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = FreeLists()[c];
    head = new (frame) FreeFrame{head};
}

} // namespace engine::detail
