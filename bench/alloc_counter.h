#pragma once
// Counts heap allocations made by this program, so benchmarks can show that a loop allocates nothing.
// Include it in exactly one translation unit of a benchmark program: it replaces operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace hh::bench {
inline std::atomic<long long>& AllocationCount() {
  static std::atomic<long long> count{0};
  return count;
}
}  // namespace hh::bench

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  hh::bench::AllocationCount().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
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
#pragma GCC diagnostic pop
