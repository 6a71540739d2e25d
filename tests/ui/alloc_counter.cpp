#include "ui/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// The one piece of global state in the test binary: operator new has nowhere else to count.
std::atomic<std::size_t> g_allocations{0};

void* Allocate(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
  return Allocate(n);
}
void* operator new[](std::size_t n) {
  return Allocate(n);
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

namespace hh::ui::test {

AllocationScope::AllocationScope() : start_(g_allocations.load()) {}
AllocationScope::~AllocationScope() = default;
std::size_t AllocationScope::count() const {
  return g_allocations.load() - start_;
}

}  // namespace hh::ui::test
