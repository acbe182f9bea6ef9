// Counts the heap allocations of a benchmark program by replacing the global operator new. Include
// it in exactly one file of the program (each benchmark is one file).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_support {
inline std::atomic<long> gAllocations{0};

// Out of line, so the compiler does not pair our operator new with a bare free().
[[gnu::noinline]] inline void release(void* p) noexcept { std::free(p); }
}  // namespace bench_support

void* operator new(std::size_t size) {
    bench_support::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    bench_support::gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { bench_support::release(p); }
void operator delete[](void* p) noexcept { bench_support::release(p); }
void operator delete(void* p, std::size_t) noexcept { bench_support::release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench_support::release(p); }
