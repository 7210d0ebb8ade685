#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int g_depth = 0;
thread_local std::size_t g_count = 0;
testsupport::AllocationCounter::Hook g_hook = nullptr;
} // namespace

// Under AddressSanitizer operator new stays ASan's, so its new/delete checks keep working for
// every test; the counter then reports itself unavailable.
#if !defined(__SANITIZE_ADDRESS__)
namespace {
void Counted(std::size_t n) {
    ++g_count;
    if (g_hook) g_hook(n);
}
void* Allocate(std::size_t n) {
    if (g_depth > 0) Counted(n);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

// The plain and nothrow forms; the aligned ones keep the library's own pair.
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_depth > 0) Counted(n);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif

namespace testsupport {

AllocationCounter::AllocationCounter() : start_(g_count) {
    ++g_depth;
}
AllocationCounter::~AllocationCounter() {
    --g_depth;
}
std::size_t AllocationCounter::count() const {
    return g_count - start_;
}
void AllocationCounter::SetHook(Hook hook) {
    g_hook = hook;
}
bool AllocationCounter::available() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

} // namespace testsupport
