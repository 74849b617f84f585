#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <system_error>

namespace testing_support {

namespace {

// The memory-backed folder, when it is there, writable and roomy: containers often give it only
// 64 MB, which two test processes writing documents side by side could fill.
bool MemoryFolderFits() {
  constexpr std::uintmax_t kLeastFree = std::uintmax_t{1} << 30;
  std::error_code ec;
  const auto space = std::filesystem::space("/dev/shm", ec);
  return !ec && space.available >= kLeastFree && access("/dev/shm", W_OK | X_OK) == 0;
}

}  // namespace

TempDir::TempDir(Backing backing) {
  static std::atomic<int> serial{0};
  std::filesystem::path base = std::filesystem::temp_directory_path();
  static const bool memoryFits = MemoryFolderFits();
  if (backing == kMemory && memoryFits) base = "/dev/shm";
  path_ = base / ("qavi-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
