// Counts the bytes the program's own C++ code holds on the heap (every operator new and
// delete), for the `perf` figures: the GL driver allocates with malloc and is not counted.
// Linked into the chessroom program only, and not into sanitizer builds, whose allocator
// must see every new and delete itself.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> liveBytes{0};
// The most liveBytes has been: where freed memory is not given back (a WebAssembly heap
// never shrinks) the peak is what the program keeps.
std::atomic<std::size_t> peakBytes{0};

void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t held = malloc_usable_size(p);
    const std::size_t live = liveBytes.fetch_add(held, std::memory_order_relaxed) + held;
    std::size_t peak = peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

void release(void* p) noexcept {
    if (p == nullptr) return;
    liveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

// Read by app/process_stats.cpp through a weak reference.
extern "C" std::size_t chessroom_live_heap_bytes() {
    return liveBytes.load(std::memory_order_relaxed);
}

extern "C" std::size_t chessroom_peak_heap_bytes() {
    return peakBytes.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
