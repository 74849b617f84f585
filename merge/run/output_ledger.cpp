#include "merge/run/output_ledger.h"

#include <algorithm>
#include <climits>
#include <map>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "merge/run/output_names.h"

namespace {

namespace fs = std::filesystem;

// A file as it stood when the run left it.
struct FileStamp {
  std::uintmax_t size = 0;
  fs::file_time_type modified{};
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code ec;
  const fs::path file(path);
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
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
  std::unordered_map<std::string, LedgerEntry> byPath;  // by FilePathKey
  std::map<std::uint64_t, std::string> order;           // the keys by their notes, oldest first
  std::uint64_t notes = 0;
  std::optional<DocumentRunTrail> trail;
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
                        std::vector<std::int64_t> records) {
  const std::optional<FileStamp> stamp = StampOf(path);
  Ledger& ledger = TheLedger();
  const std::string key = FilePathKey(path);
  if (!stamp) {
    if (const auto it = ledger.byPath.find(key); it != ledger.byPath.end()) {
      ledger.order.erase(it->second.noted);
      ledger.byPath.erase(it);
    }
    return;
  }
  if (const auto it = ledger.byPath.find(key); it != ledger.byPath.end()) ledger.order.erase(it->second.noted);
  const std::uint64_t noted = ++ledger.notes;
  ledger.byPath[key] = LedgerEntry{{path, templatePath, dataPath, RecordRanges(std::move(records))}, *stamp, noted};
  ledger.order.emplace(noted, key);
  // The oldest documents are forgotten first.
  while (ledger.byPath.size() > kLedgerDocumentsMax) {
    ledger.byPath.erase(ledger.order.begin()->second);
    ledger.order.erase(ledger.order.begin());
  }
}

std::optional<LedgerDocument> LedgerDocumentAt(const std::string& path) {
  const Ledger& ledger = TheLedger();
  const auto it = ledger.byPath.find(FilePathKey(path));
  if (it == ledger.byPath.end()) return std::nullopt;
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp || !(*stamp == it->second.stamp)) return std::nullopt;
  return it->second.document;
}

void ClearOutputLedger() { TheLedger() = Ledger{}; }

void NoteDocumentRunTrail(const DocumentRunTrail& trail) { TheLedger().trail = trail; }

const std::optional<DocumentRunTrail>& LastDocumentRunTrail() { return TheLedger().trail; }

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
  Ledger& ledger = TheLedger();
  const bool continues = ledger.trail && ContinuesTrail(*plan, dataPath, *ledger.trail);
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
  const ContinuedNames names = ProposeContinuedNames(naming, *ledger.trail);
  Ledger::Taken taken;
  taken.userStartNumber = proposalStands ? ledger.taken->userStartNumber : plan->startNumber;
  taken.userSerialDigits = proposalStands ? ledger.taken->userSerialDigits : plan->serialDigits;
  taken.startNumber = ClampedStart(names.startNumber);
  taken.serialDigits = names.serialDigits;
  plan->startNumber = taken.startNumber;
  plan->serialDigits = taken.serialDigits;
  ledger.taken = taken;
}
