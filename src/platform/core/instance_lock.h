#pragma once
// Keeps a second running copy of the game off the same saved state. Two copies each keep their own
// mirror of the values and would overwrite each other's money, so the store writes only while it holds
// an exclusive lock on "<store path>.lock". The lock file is never deleted (deleting it would race);
// the kernel releases the lock however the process ends.
#include <string>

namespace hh {

class InstanceLock {
 public:
  enum class Result { Held, InUse, Unavailable };

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock beside the store at storePath without waiting. Unavailable: the lock file can be
  // neither created nor opened (a read-only place); *error says why.
  Result Acquire(const std::string& storePath, std::string* error);
  bool held() const { return fd_ >= 0; }
  void Release();
  static std::string PathFor(const std::string& storePath) { return storePath + ".lock"; }

 private:
  int fd_ = -1;
};

}  // namespace hh
