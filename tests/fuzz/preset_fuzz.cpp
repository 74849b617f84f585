// libFuzzer target over the preset file parser: the input is both one record (key lookup and every
// value type) and a whole preset file (listing, reading, replacing, deleting and moving records).
// A file that an operation rejects must be left byte for byte, and no "Tm" copy may stay behind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "plugin/globals.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/preset_file_ops.h"
#include "plugin/suites.h"
#include "platform/suites/character_encoding.h"
#include "platform/win/services.h"
#include "tests/fuzz/iconv_encoding.h"

QaviGlobals* gQaviGlobals = nullptr;

// The OS service preset files are written through, as the host gives it (beside the file, then
// moved over it) but without flushing to the disk: a fuzzer's files need not survive a power cut.
namespace os {
bool WriteWholeFile(std::string_view path, std::string_view bytes, AIErr* failure, std::string* inTheWay) {
  if (failure) *failure = kFileErr;
  const std::string target(path), beside = target + ".saving";
  {
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  std::error_code ec;
  std::filesystem::rename(beside, target, ec);
  return !ec;
}
// A rename that never replaces a file under target (the fuzzer runs alone: nothing races it).
bool MoveFile(std::string_view source, std::string_view target) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::path(target), ec)) return false;
  std::filesystem::rename(std::filesystem::path(source), std::filesystem::path(target), ec);
  return !ec;
}
// The fuzzer is the only writer of its folder, so the guard against another copy's change is
// always held at once.
bool TakeChangeGuard(std::string_view, std::uint32_t, AIErr* failure) {
  if (failure) *failure = kNoErr;
  return true;
}
void LetGoChangeGuard(std::string_view) {}
}  // namespace os

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Setup {
  fuzz_support::IconvEncoding encoding;
  std::unique_ptr<QaviGlobals> globals = std::make_unique<QaviGlobals>();
  std::string folder;
  std::string path;
  Setup() {
    constexpr std::size_t slot = suite_detail::SlotOf(AICharacterEncodingSuite::kName, AICharacterEncodingSuite::kVersion);
    gSuiteSlots[slot] = &encoding;
    globals->presetStoreUsable = 1;
    globals->fallbackEncoding = kAIShiftJISCharacterEncoding;
    gQaviGlobals = globals.get();
    char made[] = "/tmp/qavi-preset-fuzz-XXXXXX";
    if (!mkdtemp(made)) std::abort();
    folder = made;
    path = folder + "/QAVI5_PST_QR.txt";
  }
  ~Setup() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void CheckUnchangedWhenRejected(AIErr result, const std::string& path, const std::string& before) {
  if (result != kNoErr && ReadAll(path) != before) {
    std::fprintf(stderr, "a rejected file was changed (result %d)\n", result);
    std::abort();
  }
  if (std::filesystem::exists(path + "Tm")) {
    std::fprintf(stderr, "a Tm copy stayed behind\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  const std::string input(reinterpret_cast<const char*>(data), size);

  // The input as one record.
  IsWholePresetRecord(input);
  std::string value;
  for (const char* key : {"A", "Ff", "K", "c"}) FindPresetValue(input, key, &value);
  for (std::int16_t type : {0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13}) {
    alignas(8) static char out[kLongTextMaxBytes];
    ReadPresetValue(input, "K", static_cast<PresetValueType>(type), out, 64);
  }
  PresetRecordWithinLimits(input);
  std::string legacy = input.substr(0, kPresetRecordMaxBytes);
  ConvertLegacyRecord(&legacy);

  // The input as a whole preset file.
  const std::string& path = setup.path;
  WriteAll(path, input);
  std::vector<std::string> names, listed;
  CheckUnchangedWhenRejected(ListPresetNames(path, &names, &listed), path, input);
  if (names.size() > kMaxUserPresets || listed.size() != names.size()) std::abort();
  std::string record;
  for (std::int16_t n = -2; n < 3; ++n) CheckUnchangedWhenRejected(ReadPresetBlock(path, &record, n), path, input);
  // A preset read where it was listed, from the file as listed, is never taken for a moved one.
  for (std::size_t n = 0; n < listed.size() && n < 3; ++n) {
    const std::string_view as = listed[n];
    if (ReadPresetBlock(path, &record, static_cast<std::int16_t>(n), &as) == kPresetChangedErr) {
      std::fprintf(stderr, "an unchanged file's listed preset %zu was taken as moved\n", n);
      std::abort();
    }
  }
  // A file kept aside is copied byte for byte, the file left where it was.
  std::string kept;
  if (CopyPresetFileAside(path, kRefusedLastSettingMark, &kept) == kNoErr) {
    if (ReadAll(kept) != input || ReadAll(path) != input) {
      std::fprintf(stderr, "a file kept aside was not copied whole\n");
      std::abort();
    }
    std::filesystem::remove(kept);
  }

  const std::string_view replacement = "$\tReplaced\r\nK\t1\r\n";
  const std::int16_t first[] = {0};
  CheckUnchangedWhenRejected(RewritePresetBlock(path, &replacement, first), path, input);
  WriteAll(path, input);
  const std::int16_t two[] = {0, 1};
  CheckUnchangedWhenRejected(RewritePresetBlock(path, nullptr, two), path, input);
  WriteAll(path, input);
  if (ReadPresetBlock(path, &record, 1) == kNoErr)
    CheckUnchangedWhenRejected(MovePresetBlock(path, 0, 1, record), path, input);
  WriteAll(path, input);
  CheckUnchangedWhenRejected(AppendPresetBlock(path, replacement), path, input);
  return 0;
}
