#include "platform/core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hh {

void InstanceLock::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

InstanceLock::Result InstanceLock::Acquire(const std::string& storePath, std::string* error) {
  if (fd_ >= 0) return Result::Held;
  const std::string path = PathFor(storePath);
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // An existing lock file in a place that cannot be written still locks.
  if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  int rc = 0;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0 && errno == EWOULDBLOCK) {
    close(fd);
    return Result::InUse;
  }
  // A file system without locks cannot tell two copies apart; the game still runs.
  fd_ = fd;
  return Result::Held;
}

}  // namespace hh
