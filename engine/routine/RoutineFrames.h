#pragma once
// Where the coroutine frames of routines live. A routine started in the middle of a run (a slow
// motion effect, a death, a resurrection) would otherwise take its frame from the heap every time:
// freed frames are kept on a free list per size class (multiples of 64 bytes up to 16 KiB) and
// handed out again, so a routine allocates nothing once one of its size class has ended before.
// Larger frames use the heap directly. The lists only grow to the most frames of a class alive at
// once and are kept for the life of the process. Routines run on the game thread only, so there is
// no locking. Sanitizer builds take every frame from the heap, so a use after free stays visible.
#include <cstddef>

namespace engine::detail {

void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

} // namespace engine::detail
