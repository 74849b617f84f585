#include "merge/run/output_ledger.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <unordered_map>

#include "merge/run/output_names.h"
#include "merge/run/run_report.h"
#include "plugin/globals.h"
#include "plugin/presets/preset_file_io.h"
#include "platform/win/os.h"
#include "platform/win/services.h"

namespace {

namespace fs = std::filesystem;

// A file as it stood when the run left it.
struct FileStamp {
  std::uintmax_t size = 0;
  fs::file_time_type modified{};
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the plain file at path; none for anything else (a link too: the ledger and the
// output documents are names this system makes, never gone through a link).
std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code ec;
  const fs::path file(path);
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) return std::nullopt;
  FileStamp stamp;
  stamp.size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  stamp.modified = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return stamp;
}

struct LedgerEntry {
  LedgerDocument document;
  FileStamp stamp;
  std::uint64_t noted = 0;  // its place in the order of notes
};

struct Ledger {
  // By DocumentKey: a path holds one entry for each file a run noted under it, so that a note of a
  // file that never took the name (its move refused) hides no note of the file that did.
  std::unordered_map<std::string, LedgerEntry> byPath;
  std::map<std::uint64_t, std::string> order;           // the keys by their notes, oldest first
  std::uint64_t notes = 0;
  // Where the last run of each template and data file left off, by TrailKey.
  std::unordered_map<std::string, DocumentRunTrail> trails;
  // The ledger file as this module last read or wrote it (nothing: not read yet).
  std::string file;
  std::optional<FileStamp> fileSeen;
  // The start number and digits a continuing run took from a proposal, and the user's before it.
  struct Taken {
    std::int32_t startNumber = 1, userStartNumber = 1;
    std::int16_t serialDigits = 1, userSerialDigits = 1;
  };
  std::optional<Taken> taken;
};

Ledger& TheLedger() {
  static Ledger ledger;
  return ledger;
}

std::int32_t ClampedStart(std::int64_t n) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX)); }

std::string TrailKey(std::string_view templatePath, std::string_view dataPath) {
  return FilePathKey(templatePath) + '\n' + FilePathKey(dataPath);
}

std::string DocumentKey(std::string_view path, const FileStamp& stamp) {
  return FilePathKey(path) + '\n' + std::to_string(stamp.size) + '\n' +
         std::to_string(stamp.modified.time_since_epoch().count());
}

void Remember(Ledger& ledger, const std::string& key, LedgerEntry entry) {
  if (const auto it = ledger.byPath.find(key); it != ledger.byPath.end()) ledger.order.erase(it->second.noted);
  entry.noted = ++ledger.notes;
  ledger.order.emplace(entry.noted, key);
  ledger.byPath[key] = std::move(entry);
  // The oldest documents are forgotten first.
  while (ledger.byPath.size() > kLedgerDocumentsMax) {
    ledger.byPath.erase(ledger.order.begin()->second);
    ledger.order.erase(ledger.order.begin());
  }
}

// ---- the ledger file
// The ledger is kept in the user's settings folder as lines of tab-separated fields, one note a
// line, appended as the runs write (so that the next start, and another running copy of the program
// on the same settings, know what the runs before wrote):
//   "D", size, modification time, records ("1-2,5-5"), output path, template path, data path
//   "T", next record, next serial number, serial width, 1 when the stack is made again, template
//   path, data path
// A later line of the same document or the same template and data file replaces an earlier one.
// Lines that do not read whole are passed over. The file is written anew, with the notes that still
// count, when it has grown to several times what the ledger keeps.

constexpr const char* kLedgerHeader = "QAVI7 output documents\t1";
// A file larger than this is not read (and is written anew from what this module holds).
constexpr std::uintmax_t kLedgerFileBytesMax = 16u << 20;
// A line longer than this is passed over; so is a document with more ranges.
constexpr std::size_t kLedgerLineBytesMax = 64u << 10;
constexpr std::size_t kLedgerRangesMax = 4096;

std::string LedgerFilePath() {
  const QaviGlobals* g = gQaviGlobals;
  if (!g || g->presetFolder[0] == '\0') return {};
  const char* folder = g->presetFolder;
  return std::string(folder, std::find(folder, folder + sizeof g->presetFolder, '\0')) + kOutputLedgerFileName;
}

bool Storable(std::string_view path) { return !path.empty() && path.find_first_of("\t\r\n") == std::string_view::npos; }

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

template <typename T>
bool ReadNumber(std::string_view text, T min, T max, T* out) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  *out = value;
  return true;
}

std::string RangesField(const std::vector<RecordRange>& ranges) {
  std::string text;
  for (const RecordRange& r : ranges) {
    if (!text.empty()) text += ',';
    text += std::to_string(r.first) + '-' + std::to_string(r.last);
  }
  return text;
}

bool ReadRanges(std::string_view text, std::vector<RecordRange>* ranges) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string_view range = text.substr(at, comma - at);
    const std::size_t dash = range.find('-');
    RecordRange r;
    if (dash == std::string_view::npos || ranges->size() >= kLedgerRangesMax ||
        !ReadNumber<std::int64_t>(range.substr(0, dash), 1, INT64_MAX, &r.first) ||
        !ReadNumber<std::int64_t>(range.substr(dash + 1), r.first, INT64_MAX, &r.last))
      return false;
    ranges->push_back(r);
    at = comma + 1;
  }
  return true;
}

std::string DocumentLine(const LedgerEntry& e) {
  const LedgerDocument& d = e.document;
  return "D\t" + std::to_string(e.stamp.size) + '\t' + std::to_string(e.stamp.modified.time_since_epoch().count()) +
         '\t' + RangesField(d.records) + '\t' + d.path + '\t' + d.templatePath + '\t' + d.dataPath + '\n';
}

std::string TrailLine(const DocumentRunTrail& t) {
  return "T\t" + std::to_string(t.nextRecord) + '\t' + std::to_string(t.nextSerial) + '\t' +
         std::to_string(t.serialDigits) + '\t' + (t.remakesStack ? "1" : "0") + '\t' + t.templatePath + '\t' +
         t.dataPath + '\n';
}

// One line of the file into the ledger; false when it does not read whole.
bool ReadLine(Ledger& ledger, std::string_view line) {
  if (line.size() > kLedgerLineBytesMax) return false;
  const std::vector<std::string_view> f = Fields(line);
  if (f.size() == 7 && f[0] == "D") {
    LedgerEntry e;
    fs::file_time_type::rep ticks = 0;
    if (!ReadNumber<std::uintmax_t>(f[1], 0, UINTMAX_MAX, &e.stamp.size) ||
        !ReadNumber<fs::file_time_type::rep>(f[2], std::numeric_limits<fs::file_time_type::rep>::min(),
                                            std::numeric_limits<fs::file_time_type::rep>::max(), &ticks) ||
        !ReadRanges(f[3], &e.document.records) || !Storable(f[4]) || !Storable(f[5]) || !Storable(f[6]))
      return false;
    e.stamp.modified = fs::file_time_type(fs::file_time_type::duration(ticks));
    e.document.path = std::string(f[4]);
    e.document.templatePath = std::string(f[5]);
    e.document.dataPath = std::string(f[6]);
    const std::string key = DocumentKey(e.document.path, e.stamp);
    Remember(ledger, key, std::move(e));
    return true;
  }
  if (f.size() == 7 && f[0] == "T") {
    DocumentRunTrail t;
    if (!ReadNumber<std::int32_t>(f[1], 1, INT32_MAX, &t.nextRecord) ||
        !ReadNumber<std::int64_t>(f[2], 0, INT32_MAX, &t.nextSerial) ||
        !ReadNumber<std::int16_t>(f[3], 1, static_cast<std::int16_t>(kSerialMaxDigits), &t.serialDigits) ||
        (f[4] != "0" && f[4] != "1") || !Storable(f[5]) || !Storable(f[6]))
      return false;
    t.remakesStack = f[4] == "1";
    t.templatePath = std::string(f[5]);
    t.dataPath = std::string(f[6]);
    ledger.trails[TrailKey(t.templatePath, t.dataPath)] = std::move(t);
    return true;
  }
  return false;
}

// The whole ledger as the file holds it: the documents whose files are still as their runs left
// them, oldest first, and the trails.
std::string LedgerText(const Ledger& ledger) {
  std::string text = std::string(kLedgerHeader) + '\n';
  for (const auto& [noted, key] : ledger.order) {
    const LedgerEntry& e = ledger.byPath.at(key);
    const std::optional<FileStamp> stamp = StampOf(e.document.path);
    if (stamp && *stamp == e.stamp && Storable(e.document.path)) text += DocumentLine(e);
  }
  for (const auto& [key, trail] : ledger.trails)
    if (Storable(trail.templatePath) && Storable(trail.dataPath)) text += TrailLine(trail);
  return text;
}

// Reads the whole lines of the file, as it stands with stamp, into the ledger (a later note
// replaces this module's own of the same document or trail); the number of lines read.
std::size_t ReadFileInto(Ledger& ledger, const std::string& path, const FileStamp& stamp) {
  std::size_t lines = 0;
  if (stamp.size > kLedgerFileBytesMax) return lines;
  std::string bytes;
  // Never waited on: a pipe put under the name since its stamp was taken is not opened.
  if (std::FILE* f = os::OpenRegularFileToRead(path.c_str())) {
    bytes.resize(static_cast<std::size_t>(stamp.size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  std::string_view rest(bytes);
  if (!rest.starts_with(std::string(kLedgerHeader) + '\n')) return lines;
  rest.remove_prefix(std::string_view(kLedgerHeader).size() + 1);
  // Only whole lines: a line still being written by another copy is read the next time.
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) break;
    ReadLine(ledger, rest.substr(0, end));
    rest.remove_prefix(end + 1);
    ++lines;
  }
  return lines;
}

// Writes the file anew with the notes that still count. Under the file's change guard, which every
// append takes too: what other copies appended since this module read the file is read first, and
// no note is appended to the file while it is replaced, so no copy's note is lost. A guard another
// copy holds all the wait long leaves the file as it is (it is written anew another time).
void CompactFile(Ledger& ledger, const std::string& path) {
  // The guard of the changes of the files of the settings folder, the preset files' among them.
  const PresetChangeGuard guard(path);
  if (guard.Failure() != kNoErr) return;
  const std::optional<FileStamp> now = StampOf(path);
  if (!now) return;
  if (!ledger.fileSeen || !(*now == *ledger.fileSeen)) ReadFileInto(ledger, path, *now);
  const std::string text = LedgerText(ledger);
  const auto fill = [&](std::FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); };
  if (os::WriteWholeFileFrom(path, fill, os::TargetLink::kRefused) == kNoErr) ledger.fileSeen = StampOf(path);
}

// Reads what the file holds now into the ledger when it changed since this module last saw it; a
// file grown large is written anew. Nothing happens without a settings folder.
void SyncWithFile(Ledger& ledger) {
  const std::string path = LedgerFilePath();
  if (path.empty()) return;
  if (path != ledger.file) {
    ledger.file = path;
    ledger.fileSeen.reset();
  }
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp || (ledger.fileSeen && *stamp == *ledger.fileSeen)) return;
  const std::size_t lines = ReadFileInto(ledger, path, *stamp);
  ledger.fileSeen = stamp;
  if (stamp->size > kLedgerFileBytesMax || lines > 4 * kLedgerDocumentsMax) CompactFile(ledger, path);
}

// Appends one note (a line with its line end) to the file as the host appends to its logs, under
// the file's change guard so that it never goes into a file another copy is replacing: one write
// at the end, a last line left without its line end ended first, never through a link nor into
// anything but a plain file (a pipe under the name refuses it at once). A new or empty file gets
// the header first. A note that cannot be appended is told at the run's end. When the file was as
// this module last saw it, it is still seen as read: the note is in the ledger already.
void AppendToFile(Ledger& ledger, const std::string& line) {
  const std::string path = LedgerFilePath();
  if (path.empty() || path != ledger.file) return;
  // Without the guard (another copy held it all the wait long) the note is still appended: one
  // lost to a file replaced meanwhile is asked about as any file this run did not write.
  const PresetChangeGuard guard(path);
  const std::optional<FileStamp> before = StampOf(path);
  const std::string_view note = std::string_view(line).substr(0, line.size() - (line.ends_with('\n') ? 1 : 0));
  const std::string text = before && before->size > 0 ? std::string(note) : kLedgerHeader + ('\n' + std::string(note));
  std::string inTheWay;
  if (const AIErr e = os::AppendLineToFile(path, text, &inTheWay); e != kNoErr) {
    NoteLedgerUnwritten(path, e, !inTheWay.empty());
    return;
  }
  if (before ? ledger.fileSeen && *before == *ledger.fileSeen : !ledger.fileSeen) ledger.fileSeen = StampOf(path);
}

}  // namespace

std::vector<RecordRange> RecordRanges(std::vector<std::int64_t> records) {
  std::sort(records.begin(), records.end());
  std::vector<RecordRange> ranges;
  for (const std::int64_t r : records) {
    if (!ranges.empty() && r <= ranges.back().last + 1) {
      ranges.back().last = std::max(ranges.back().last, r);
    } else {
      ranges.push_back({r, r});
    }
  }
  return ranges;
}

std::vector<RecordRange> RecordsOutside(const std::vector<RecordRange>& ranges, std::int64_t first, std::int64_t last) {
  std::vector<RecordRange> outside;
  for (const RecordRange& r : ranges) {
    if (r.first < first) outside.push_back({r.first, std::min(r.last, first - 1)});
    if (r.last > last) outside.push_back({std::max(r.first, last + 1), r.last});
  }
  return outside;
}

std::string RecordRangesText(const std::vector<RecordRange>& ranges) {
  constexpr std::size_t kShown = 10;
  std::string text;
  for (std::size_t i = 0; i < ranges.size() && i < kShown; ++i) {
    if (i) text += ", ";
    text += std::to_string(ranges[i].first);
    if (ranges[i].last != ranges[i].first) text += "～" + std::to_string(ranges[i].last);
  }
  if (ranges.size() > kShown) text += " …";
  return text;
}

void NoteLedgerDocument(const std::string& path, const std::string& templatePath, const std::string& dataPath,
                        std::vector<std::int64_t> records, const std::string& madeAs) {
  const std::optional<FileStamp> stamp = StampOf(madeAs.empty() ? path : madeAs);
  if (!stamp) return;
  Ledger& ledger = TheLedger();
  SyncWithFile(ledger);
  const std::string key = DocumentKey(path, *stamp);
  LedgerEntry entry{{path, templatePath, dataPath, RecordRanges(std::move(records))}, *stamp, 0};
  const bool storable = Storable(path) && Storable(templatePath) && Storable(dataPath) &&
                        entry.document.records.size() <= kLedgerRangesMax;
  const std::string line = storable ? DocumentLine(entry) : std::string();
  Remember(ledger, key, std::move(entry));
  if (storable) AppendToFile(ledger, line);
}

std::optional<LedgerDocument> LedgerDocumentAt(const std::string& path) {
  Ledger& ledger = TheLedger();
  SyncWithFile(ledger);
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) return std::nullopt;
  const auto it = ledger.byPath.find(DocumentKey(path, *stamp));
  if (it == ledger.byPath.end()) return std::nullopt;
  return it->second.document;
}

void NoteDocumentRunTrail(const DocumentRunTrail& trail) {
  Ledger& ledger = TheLedger();
  SyncWithFile(ledger);
  ledger.trails[TrailKey(trail.templatePath, trail.dataPath)] = trail;
  if (Storable(trail.templatePath) && Storable(trail.dataPath)) AppendToFile(ledger, TrailLine(trail));
}

std::optional<DocumentRunTrail> DocumentRunTrailOf(std::string_view templatePath, std::string_view dataPath) {
  Ledger& ledger = TheLedger();
  SyncWithFile(ledger);
  const auto it = ledger.trails.find(TrailKey(templatePath, dataPath));
  if (it == ledger.trails.end()) return std::nullopt;
  return it->second;
}

std::int16_t SerialWidthOf(const KumihanRunPlan& plan) {
  const std::int32_t width = std::max<std::int32_t>(DefaultSerialWidth(plan), plan.serialDigits);
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(width, 1, kSerialMaxDigits));
}

bool ContinuesTrail(const KumihanRunPlan& plan, std::string_view dataPath, const DocumentRunTrail& trail) {
  return plan.firstRecord == trail.nextRecord && SameFilePath(plan.templatePath, trail.templatePath) &&
         SameFilePath(dataPath, trail.dataPath);
}

ContinuedNames ProposeContinuedNames(const KumihanRunPlan& plan, const DocumentRunTrail& trail) {
  ContinuedNames names;
  names.serialDigits = trail.serialDigits;
  KumihanRunPlan naming = plan;
  naming.serialDigits = trail.serialDigits;
  // A number is free when its first document's name is no file's; a few thousand numbers are looked
  // at, then the trail's number stands.
  constexpr std::int64_t kNumbersLookedAt = 4096;
  std::int64_t n = std::max<std::int64_t>(trail.nextSerial, 0);
  for (std::int64_t tried = 0; tried < kNumbersLookedAt; ++tried, ++n) {
    naming.startNumber = ClampedStart(n);
    naming.serialDigits = trail.serialDigits;
    if (MakeOutputFileName(&naming, naming.startNumber, nullptr) != kNoErr) break;
    std::error_code ec;
    if (trail.remakesStack || !fs::exists(fs::path(naming.outputPath), ec)) {
      names.startNumber = naming.startNumber;
      const OutputPathParts parts = SplitOutputPath(naming.outputPath);
      names.firstName = parts.base + parts.extension;
      return names;
    }
  }
  names.startNumber = ClampedStart(trail.nextSerial);
  return names;
}

void ProposeNamesForRun(KumihanRunPlan* plan, std::string_view dataPath) {
  const std::optional<DocumentRunTrail> trail = DocumentRunTrailOf(plan->templatePath, dataPath);
  Ledger& ledger = TheLedger();
  const bool continues = trail && ContinuesTrail(*plan, dataPath, *trail);
  const bool proposalStands = ledger.taken && plan->startNumber == ledger.taken->startNumber &&
                              plan->serialDigits == ledger.taken->serialDigits;
  if (!continues) {
    if (proposalStands) {
      plan->startNumber = ledger.taken->userStartNumber;
      plan->serialDigits = ledger.taken->userSerialDigits;
    }
    ledger.taken.reset();
    return;
  }
  KumihanRunPlan naming = *plan;
  if (PreviewOutputName(&naming, true) != kNoErr) return;
  const ContinuedNames names = ProposeContinuedNames(naming, *trail);
  Ledger::Taken taken;
  taken.userStartNumber = proposalStands ? ledger.taken->userStartNumber : plan->startNumber;
  taken.userSerialDigits = proposalStands ? ledger.taken->userSerialDigits : plan->serialDigits;
  taken.startNumber = ClampedStart(names.startNumber);
  taken.serialDigits = names.serialDigits;
  plan->startNumber = taken.startNumber;
  plan->serialDigits = taken.serialDigits;
  ledger.taken = taken;
}
