#include "plugin/presets/preset_file_ops.h"

#include <algorithm>
#include <cstring>

#include "plugin/globals.h"
#include "plugin/presets/preset_file_io.h"
#include "plugin/strings.h"
#include "plugin/text_encoding.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTmSuffix = "Tm";

std::int32_t FallbackLegacyEncoding() {
  return gQaviGlobals && gQaviGlobals->fallbackEncoding ? gQaviGlobals->fallbackEncoding : kEncodingShiftJis;
}

// The format of a file that begins with bytes, or 0 when neither header is there.
std::int32_t HeaderFormat(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  if (bytes.size() < kPresetHeaderBytes) return 0;
  bytes = bytes.substr(0, kPresetHeaderBytes);
  if (bytes == kPresetHeaderUtf8) return kPresetFormatUtf8;
  if (bytes == kPresetHeaderLegacy) return FallbackLegacyEncoding();
  return 0;
}

AIErr ReadHeaderFormat(const std::string& path, std::int32_t* format) {
  std::string prefix;
  switch (PresetFiles().Read(path, &prefix, kByteOrderMark.size() + kPresetHeaderBytes, true)) {
    case PresetReadResult::kOk: break;
    case PresetReadResult::kOpenFailed: return kPresetOpenErr;
    default: return kPresetReadErr;
  }
  *format = HeaderFormat(prefix);
  return *format ? kNoErr : kPresetFileErr;
}

// A whole preset file split at every "$" TAB: the header line, then the records; bytes after a
// record's end (PresetRecordLength) are a piece of their own.
struct PresetFileText {
  std::string bytes;
  std::string_view head;
  std::vector<std::string_view> records;
};

void Split(PresetFileText& file) {
  const std::string_view all(file.bytes);
  std::size_t at = all.find(kPresetRecordStart);
  file.head = all.substr(0, at);
  while (at != std::string_view::npos) {
    const std::size_t next = all.find(kPresetRecordStart, at + kPresetRecordStart.size());
    const std::string_view text = all.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    const std::size_t length = PresetRecordLength(text, next == std::string_view::npos);
    file.records.push_back(text.substr(0, length));
    if (length < text.size()) file.records.push_back(text.substr(length));
    at = next;
  }
}

// Whether the file still holds at preset n the record listed there (its bytes as listed).
bool HoldsListed(const PresetFileText& file, std::int16_t n, std::string_view listed) {
  const int record = n + 2;
  return record >= 2 && static_cast<std::size_t>(record) < file.records.size() && file.records[record] == listed;
}

// Restores an interrupted rewrite, checks the header and reads and splits the whole file.
AIErr LoadFile(const std::string& path, PresetFileText* file) {
  RecoverPresetFile(path);
  if (AIErr e = CheckPresetFileHeader(path); e != kNoErr) return e;
  switch (PresetFiles().Read(path, &file->bytes, kPresetFileMaxBytes)) {
    case PresetReadResult::kOk: break;
    case PresetReadResult::kOpenFailed: return kPresetOpenErr;
    case PresetReadResult::kReadFailed: return kPresetReadErr;
    default: return kPresetFileErr;  // larger than any preset file this version writes
  }
  Split(*file);
  return kNoErr;
}

// One whole record: starts with "$" TAB, holds no other, ends where the writer ends records, fits
// the record limit.
bool IsOneRecord(std::string_view text) {
  return text.size() <= kPresetRecordMaxBytes && text.substr(0, 2) == kPresetRecordStart &&
         text.find(kPresetRecordStart, 2) == std::string_view::npos && IsWholePresetRecord(text);
}

// Replaces the file with bytes, whole or not at all (the write goes beside it, is flushed to the
// disk and moved over it): a failure leaves the former file. A "Tm" copy still there is no former
// file (LoadFile restored a readable one already) and goes.
AIErr ReplaceFile(const std::string& path, std::string_view bytes) {
  PresetFileIo& io = PresetFiles();
  if (!io.Write(path, bytes)) return io.writeFailure ? io.writeFailure : kFileErr;
  const std::string tm = path + std::string(kTmSuffix);
  if (io.Exists(tm)) io.Remove(tm);
  return kNoErr;
}

std::string Join(std::string_view head, const std::vector<std::string_view>& records) {
  std::size_t size = head.size();
  for (auto r : records) size += r.size();
  std::string out;
  out.reserve(size);
  out.append(head);
  for (auto r : records) out.append(r);
  return out;
}

// A listed name of a Shift_JIS file as UTF-8: converted whole with the yen and overline fix-ups,
// then cut at a character boundary.
std::string LegacyNameToUtf8(std::string_view raw) {
  std::vector<char> buffer(raw.size() * 3 + 2, '\0');  // 3 UTF-8 bytes per Shift_JIS byte at most, and yen growth
  if (!raw.empty()) std::memcpy(buffer.data(), raw.data(), raw.size());
  ConvertTextEncoding(buffer, false, FallbackLegacyEncoding());
  const std::string_view converted(buffer.data());
  return std::string(Utf8Prefix(converted, kPresetLegacyNameMaxBytes));
}

}  // namespace

bool MakePresetFilePath(std::string_view fileName, std::string* out) {
  out->clear();
  if (!gQaviGlobals) return false;
  const std::string_view folder(gQaviGlobals->presetFolder,
                                strnlen(gQaviGlobals->presetFolder, sizeof gQaviGlobals->presetFolder));
  if (folder.empty()) return false;
  std::string path(folder);
  if (path.back() != '/') path += '/';
  path.append(fileName);
  if (path.size() + kTmSuffix.size() >= kPresetPathMaxBytes) return false;
  *out = std::move(path);
  return true;
}

void RecoverPresetFile(const std::string& path) {
  PresetFileIo& io = PresetFiles();
  const std::string tm = path + std::string(kTmSuffix);
  if (!io.Exists(tm)) return;
  const PresetChangeGuard guard(path);
  if (guard.Failure() != kNoErr || !io.Exists(tm)) return;
  std::int32_t format = 0;
  if (ReadHeaderFormat(tm, &format) != kNoErr) return;
  // What the stopped rewrite had written under the name goes aside, kept; then the copy moves back.
  // Every step is a move that never replaces a file, so that two processes recovering the same
  // file at once lose nothing: one of them moves the copy back, and the other's move finds it
  // gone and puts what it had moved aside back under the name when the name is still free (that
  // was the copy the first one had already put back).
  std::string kept;
  if (io.Exists(path) && KeepPresetFileAside(path, kInterruptedMark, &kept) != kNoErr) return;
  if (io.Rename(tm, path) || kept.empty()) return;
  io.Rename(kept, path);
}

namespace {

// The name a file at path is kept aside under: its name with mark (and "-n" from the second on)
// before its extension.
std::string AsideName(const std::string& path, std::string_view mark, int n) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  const std::size_t at = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
  return path.substr(0, at) + std::string(mark) + (n > 1 ? "-" + std::to_string(n) : std::string()) + path.substr(at);
}

constexpr int kMostAsideNames = 99;

}  // namespace

AIErr KeepPresetFileAside(const std::string& path, std::string_view mark, std::string* kept) {
  kept->clear();
  PresetFileIo& io = PresetFiles();
  for (int n = 1; n <= kMostAsideNames; ++n) {
    const std::string candidate = AsideName(path, mark, n);
    if (io.Rename(path, candidate)) {
      *kept = candidate;
      return kNoErr;
    }
    // Taken: the next number. Anything else (the file gone, a folder that takes no change) ends it.
    if (!io.Exists(candidate) || !io.Exists(path)) return kFileErr;
  }
  return kFileErr;
}

AIErr CopyPresetFileAside(const std::string& path, std::string_view mark, std::string* kept) {
  kept->clear();
  PresetFileIo& io = PresetFiles();
  std::string bytes;
  if (io.Read(path, &bytes, kPresetFileMaxBytes) != PresetReadResult::kOk) return kPresetReadErr;
  for (int n = 1; n <= kMostAsideNames; ++n) {
    const std::string candidate = AsideName(path, mark, n);
    if (io.Exists(candidate)) continue;
    if (!io.Write(candidate, bytes)) return io.writeFailure != kNoErr ? io.writeFailure : kFileErr;
    *kept = candidate;
    return kNoErr;
  }
  return kFileErr;
}

AIErr CheckPresetFileHeader(const std::string& path) {
  std::int32_t format = 0;
  const AIErr e = ReadHeaderFormat(path, &format);
  if (e == kNoErr && gQaviGlobals) gQaviGlobals->presetFormat = format;
  return e;
}

bool HasBrokenPresetHeader(const std::string& path) {
  std::string prefix;
  if (PresetFiles().Read(path, &prefix, kByteOrderMark.size() + kPresetHeaderBytes, true) != PresetReadResult::kOk)
    return false;
  return HeaderFormat(prefix) == 0;
}

AIErr ListPresetNames(const std::string& path, std::vector<std::string>* names, std::vector<std::string>* records) {
  names->clear();
  if (records) records->clear();
  PresetFileText file;
  if (AIErr e = LoadFile(path, &file); e != kNoErr) return e;
  const bool legacy = gQaviGlobals ? gQaviGlobals->presetFormat != kPresetFormatUtf8
                                   : HeaderFormat(file.bytes) != kPresetFormatUtf8;
  const std::size_t last = std::min(file.records.size(), kPresetListedRecordMax);
  for (std::size_t i = 2; i < last; ++i) {
    const std::string_view raw = PresetRecordName(file.records[i]);
    if (legacy) names->push_back(LegacyNameToUtf8(raw.substr(0, ShiftJisPrefixLength(raw, kPresetNameEntryMaxBytes))));
    else if (IsWellFormedUtf8(raw)) names->emplace_back(Utf8Prefix(raw, kPresetNameEntryMaxBytes));
    else names->emplace_back();  // listed, so that the indices stay; loading it reports the record
    if (records) records->emplace_back(file.records[i]);
  }
  return kNoErr;
}

AIErr CheckPresetRecordTexts(const std::string& path) {
  PresetFileText file;
  if (AIErr e = LoadFile(path, &file); e != kNoErr) return e;
  if (HeaderFormat(file.bytes) != kPresetFormatUtf8) return kNoErr;
  const bool wellFormed = std::all_of(file.records.begin(), file.records.end(),
                                      [](std::string_view r) { return IsWellFormedUtf8(r); });
  return wellFormed ? kNoErr : kPresetFileErr;
}

AIErr ListPresetNamesInFolder(std::string_view fileName, std::vector<std::string>* names) {
  std::string path;
  if (!MakePresetFilePath(fileName, &path)) {
    names->clear();
    return kPresetOpenErr;
  }
  return ListPresetNames(path, names);
}

AIErr ReadPresetBlock(const std::string& path, std::string* out, std::int16_t n, const std::string_view* listed) {
  out->clear();
  PresetFileText file;
  if (AIErr e = LoadFile(path, &file); e != kNoErr) return e;
  const int record = n + 2;
  if (listed && !HoldsListed(file, n, *listed)) return kPresetChangedErr;
  if (record < 0 || static_cast<std::size_t>(record) >= file.records.size()) return kPresetEndOfFileErr;
  if (file.records[record].size() > kPresetRecordMaxBytes) return kPresetFileErr;
  // A record cut short (a copy stopped, a hand edit) or malformed is never handed out in part.
  if (!IsWholePresetRecord(file.records[record])) return kPresetRecordBrokenErr;
  out->assign(file.records[record]);
  return kNoErr;
}

AIErr AppendPresetBlock(const std::string& path, std::string_view record, std::int32_t recordFormat) {
  if (!IsOneRecord(record)) return kPresetFileErr;
  const PresetChangeGuard guard(path);
  if (guard.Failure() != kNoErr) return guard.Failure();
  PresetFileText file;
  if (AIErr e = LoadFile(path, &file); e != kNoErr) return e;
  // Records are copied without converting: a UTF-8 record must not land in a Shift_JIS file.
  if (HeaderFormat(file.bytes) != recordFormat) return kPresetFormatMismatchErr;
  if (file.records.size() >= kPresetListedRecordMax) return kPresetLimitErr;
  // The file is written again whole with the record at its end, so that a write that fails (a
  // full disk) leaves no part of a record behind.
  std::string bytes = std::move(file.bytes);
  bytes.append(record);
  return ReplaceFile(path, bytes);
}

AIErr RewritePresetBlock(const std::string& path, const std::string_view* text,
                         std::span<const std::int16_t> indices, std::span<const std::string_view> listed) {
  if (text && (indices.empty() || !IsOneRecord(*text))) return kPresetFileErr;
  if (!listed.empty() && listed.size() != indices.size()) return kPresetFileErr;
  const PresetChangeGuard guard(path);
  if (guard.Failure() != kNoErr) return guard.Failure();
  PresetFileText file;
  if (AIErr e = LoadFile(path, &file); e != kNoErr) return e;
  for (std::size_t k = 0; k < listed.size(); ++k)
    if (!HoldsListed(file, indices[k], listed[k])) return kPresetChangedErr;
  if (file.records.empty()) return kPresetEndOfFileErr;
  std::vector<std::string_view> records;
  if (text) {
    const int replaced = indices[0] + 2;
    if (replaced < 0 || static_cast<std::size_t>(replaced) >= file.records.size()) return kPresetEndOfFileErr;
    records = file.records;
    records[replaced] = *text;
  } else {
    for (std::size_t i = 0; i < file.records.size(); ++i) {
      const bool dropped = i >= 2 && std::find(indices.begin(), indices.end(), static_cast<int>(i) - 2) != indices.end();
      if (!dropped) records.push_back(file.records[i]);
    }
  }
  return ReplaceFile(path, Join(file.head, records));
}

AIErr MovePresetBlock(const std::string& path, std::int16_t to, std::int16_t from, std::string_view text,
                      std::span<const std::string_view> listed) {
  if (to < 0 || from < 0 || !IsOneRecord(text)) return kPresetFileErr;
  const PresetChangeGuard guard(path);
  if (guard.Failure() != kNoErr) return guard.Failure();
  PresetFileText file;
  if (AIErr e = LoadFile(path, &file); e != kNoErr) return e;
  // The position to move to means what it meant in the list only while the list is as it was.
  if (!listed.empty()) {
    if (file.records.size() != listed.size() + 2 || static_cast<std::size_t>(from) >= listed.size() ||
        text != listed[static_cast<std::size_t>(from)])
      return kPresetChangedErr;
    for (std::size_t k = 0; k < listed.size(); ++k)
      if (file.records[k + 2] != listed[k]) return kPresetChangedErr;
  }
  if (file.records.empty()) return kPresetEndOfFileErr;
  const std::size_t source = static_cast<std::size_t>(from) + 2;
  if (source >= file.records.size()) return kPresetEndOfFileErr;
  std::vector<std::string_view> records = file.records;
  records.erase(records.begin() + static_cast<std::ptrdiff_t>(source));
  const std::size_t target = std::min(static_cast<std::size_t>(to) + 2, records.size());
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(target), text);
  return ReplaceFile(path, Join(file.head, records));
}

AIErr CountUserPresets(const std::string& path, std::int32_t* count) {
  *count = 0;
  PresetFileText file;
  if (AIErr e = LoadFile(path, &file); e != kNoErr) return e;
  const std::size_t records = std::min(file.records.size(), kPresetListedRecordMax);
  *count = static_cast<std::int32_t>(records > 2 ? records - 2 : 0);
  return kNoErr;
}

AIErr ConvertLegacyRecord(std::string* record) {
  if (record->size() > kPresetRecordMaxBytes) return kPresetFileErr;
  std::vector<char> buffer(record->size() * 3 + 2, '\0');
  std::memcpy(buffer.data(), record->data(), record->size());
  ConvertTextEncoding(buffer, false, FallbackLegacyEncoding());
  const std::string_view converted(buffer.data());
  if (converted.size() > kPresetRecordMaxBytes || (converted.empty() && !record->empty())) return kPresetFileErr;
  record->assign(converted);
  return kNoErr;
}
