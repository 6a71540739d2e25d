#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Each test process gets a scratch folder of its own: several suites (worktrees, CI jobs) run at once
// on one machine, and fixed file names under the shared /tmp collided between them.
class ScratchFolder {
 public:
  ScratchFolder() {
    if (std::getenv("TEST_TMPDIR")) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "hh_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      return;
    }
    path_ = pattern;
    setenv("TEST_TMPDIR", path_.c_str(), 1);
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  const ScratchFolder scratch;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
