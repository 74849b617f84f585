// The file operations under the preset store, with the semantics it relies on: a rename fails when
// the target exists; a file is created or replaced whole, never in part. Paths are UTF-8. Tests
// install their own implementation to make an operation fail or to stop in the middle of one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_types.h"

enum class PresetReadResult { kOk, kOpenFailed, kReadFailed, kTooLarge };

class PresetFileIo {
 public:
  virtual ~PresetFileIo() = default;
  virtual bool Exists(const std::string& path);
  // Reads the file into *bytes. With prefixOnly, at most maxBytes bytes are read; otherwise a file
  // of more than maxBytes bytes gives kTooLarge and *bytes is empty.
  virtual PresetReadResult Read(const std::string& path, std::string* bytes, std::size_t maxBytes,
                                bool prefixOnly = false);
  // Creates or replaces the file with bytes, whole or not at all (os::WriteWholeFile: written beside
  // it, flushed to the disk, moved over it); false when it cannot be written, the file then as it was,
  // and writeFailure says why where it is known (kFileLockedErr, kVolumeLockedErr, kDiskFullErr,
  // kPresetOtherWriterErr, kPresetInTheWayErr), else kFileErr. writeInTheWay names the file that
  // refused the write by standing in its way (one a running program writes, or one this system
  // cannot tell as a leftover of its own), else it is empty.
  virtual bool Write(const std::string& path, std::string_view bytes);
  AIErr writeFailure = kNoErr;
  std::string writeInTheWay;
  // Moves from to to; false when from is missing or to exists.
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual bool Remove(const std::string& path);

 protected:
  // Sets writeFailure for a write that failed as the host told it (failure, and writeInTheWay).
  void NoteWriteFailure(AIErr failure);
};

// How long a change of a preset file waits while another running program changes a file of the
// same folder before it is refused.
inline constexpr std::uint32_t kPresetChangeWaitMs = 10000;

// Held for the whole of a change of a preset file (read, changed, written back whole; the checks
// that decide whether a file is made): while one lives, no other running copy of the program
// changes a preset file of that folder, so none writes between this one's read and its write
// (os::TakeChangeGuard). Failure() is kNoErr when held, else kPresetOtherWriterErr (another
// program held it for the whole wait): the change is then refused and told, nothing written.
class PresetChangeGuard {
 public:
  explicit PresetChangeGuard(std::string path);
  ~PresetChangeGuard();
  PresetChangeGuard(const PresetChangeGuard&) = delete;
  PresetChangeGuard& operator=(const PresetChangeGuard&) = delete;
  AIErr Failure() const { return failure_; }

 private:
  std::string path_;
  AIErr failure_ = kNoErr;
};

// The implementation in use (the standard library's by default).
PresetFileIo& PresetFiles();
// Installs io (null: the default again). For tests.
void SetPresetFileIo(PresetFileIo* io);
