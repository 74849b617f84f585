// A fresh folder per test, removed afterwards.
#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  // Where the folder is made. kMemory: in the system's memory-backed folder (/dev/shm) where it has
  // one, for tests whose runs write thousands of files and whose point is not the disk: the host
  // flushes every file it writes to the device (durable_files_script_test.cpp proves that), and on a
  // disk each flush waits for it.
  enum Backing { kDisk, kMemory };
  explicit TempDir(Backing backing = kDisk);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
