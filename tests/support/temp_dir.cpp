#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <atomic>

namespace testing_support {

TempDir::TempDir(Backing backing) {
  static std::atomic<int> serial{0};
  std::filesystem::path base = std::filesystem::temp_directory_path();
  if (backing == kMemory && access("/dev/shm", W_OK | X_OK) == 0) base = "/dev/shm";
  path_ = base / ("qavi-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
