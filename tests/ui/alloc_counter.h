#pragma once
// Counts heap allocations made through operator new while a scope is open, to check that a walk
// reuses its buffers. Test-only: the counter replaces the global operator new of the test binary.
#include <cstddef>

namespace hh::ui::test {

class AllocationScope {
 public:
  AllocationScope();
  ~AllocationScope();
  AllocationScope(const AllocationScope&) = delete;
  AllocationScope& operator=(const AllocationScope&) = delete;
  std::size_t count() const;

 private:
  std::size_t start_;
};

}  // namespace hh::ui::test
