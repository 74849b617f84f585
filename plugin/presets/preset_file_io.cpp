/*
 * Implements the preset file operations with the standard library and the host services, and holds
 * the pointer through which the store reaches the installed implementation. Reads use fopen in 64
 * KiB chunks. Writes, moves and the change guard go to the os services, and each write resets
 * writeInTheWay and writeFailure.
 */
#include "plugin/presets/preset_file_io.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/win/services.h"
#include "plugin/presets/preset_file_format.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode)); }

PresetFileIo gDefaultIo;
PresetFileIo* gIo = &gDefaultIo;

}  // namespace

bool PresetFileIo::Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(path), ec);
}

PresetReadResult PresetFileIo::Read(const std::string& path, std::string* bytes, std::size_t maxBytes,
                                    bool prefixOnly) {
  bytes->clear();
  File f = Open(path, "rb");
  if (!f) return PresetReadResult::kOpenFailed;
  char chunk[65536];
  for (;;) {
    // With prefixOnly the last chunk asks only for what is left. For example, maxBytes 64 gives
    // want 64, then 0, and the loop stops.
    const std::size_t want = prefixOnly ? std::min(sizeof chunk, maxBytes - bytes->size()) : sizeof chunk;
    if (want == 0) break;
    const std::size_t got = std::fread(chunk, 1, want, f.get());
    bytes->append(chunk, got);
    // A file of exactly maxBytes passes; one byte more empties the text and gives kTooLarge.
    if (!prefixOnly && bytes->size() > maxBytes) {
      bytes->clear();
      return PresetReadResult::kTooLarge;
    }
    // A short read means end of file or an error; ferror below tells which.
    if (got < want) break;
  }
  if (std::ferror(f.get())) {
    bytes->clear();
    return PresetReadResult::kReadFailed;
  }
  return PresetReadResult::kOk;
}

bool PresetFileIo::Write(const std::string& path, std::string_view bytes) {
  AIErr failure = kNoErr;
  writeInTheWay.clear();
  const bool written = os::WriteWholeFile(path, bytes, &failure, &writeInTheWay);
  // A failed write that reports no failure code counts as kFileErr.
  NoteWriteFailure(written ? kNoErr : failure ? failure : kFileErr);
  return written;
}

void PresetFileIo::NoteWriteFailure(AIErr failure) {
  // A busy file takes precedence over a file named in the way.
  if (failure == kFileBusyErr) writeFailure = kPresetOtherWriterErr;
  else if (failure != kNoErr && !writeInTheWay.empty()) writeFailure = kPresetInTheWayErr;
  else writeFailure = failure;
}

bool PresetFileIo::Rename(const std::string& from, const std::string& to) { return os::MoveFile(from, to); }

bool PresetFileIo::Remove(const std::string& path) {
  std::error_code ec;
  // A missing file makes remove return false, so removing nothing counts as failure.
  return std::filesystem::remove(std::filesystem::path(path), ec) && !ec;
}

PresetChangeGuard::PresetChangeGuard(std::string path) : path_(std::move(path)) {
  AIErr failure = kNoErr;
  if (!os::TakeChangeGuard(path_, kPresetChangeWaitMs, &failure)) failure_ = kPresetOtherWriterErr;
}

PresetChangeGuard::~PresetChangeGuard() {
  if (failure_ == kNoErr) os::LetGoChangeGuard(path_);
}

PresetFileIo& PresetFiles() { return *gIo; }

// Null brings back the default, so gIo is never null.
void SetPresetFileIo(PresetFileIo* io) { gIo = io ? io : &gDefaultIo; }
