/*
 * Keeps one process-wide tally of a data-merge run and turns it into the lines of its end message.
 * StartRunReport clears both the fill omissions and this tally, so it must come before any note of
 * the run. The Note functions then record outputs, restarts and counted runs as the run goes,
 * while WrittenByThisRun and the replace-agreement functions answer the run drivers in the middle
 * of the run. RunReportLines and RunDoneMessage read everything at the end. Counts grow freely,
 * but only the first name, path or few lines are kept for the message.
 */
#include "merge/run/run_report.h"

#include <unordered_set>
#include <vector>

#include "merge/fill/fill_omissions.h"
#include "merge/run/output_names.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"

namespace {

// One run's facts about its outputs; a default-constructed tally is the empty report, with
// replacement not yet agreed.
struct OutputTally {
  // A path whose key is already in the set counts as overwritten rather than as a new output.
  std::unordered_set<std::string> written;  // by FilePathKey
  std::int64_t overwritten = 0;
  std::string firstOverwritten;  // its file name
  std::string failedOutput;
  bool replaceAllowed = false;
  std::int64_t earlierReplaced = 0;
  std::string firstEarlierReplaced;  // its file name
  std::int64_t stackRestart = 0;     // the stack's first record; 0: none
  std::int64_t nextRecord = 0;       // where the next run goes on; 0: not noted
  std::string nextName;              // its first document's name
  std::int64_t recordsLeft = 0, firstLeft = 0;
  std::int64_t dataFileRecords = -1;  // the records of a data file that changed under the run
  std::unordered_set<std::string> leftoversKept;
  std::string firstLeftoverKept;  // its path
  std::vector<std::string> countedRuns;
  std::size_t moreCountedRuns = 0;
};

// A function-local static made on first call and shared by every caller; only StartRunReport
// resets it.
OutputTally& Outputs() {
  static OutputTally tally;
  return tally;
}

// "（n text records …）": the count, the text and the first record numbers.
std::string RecordsLine(std::int64_t count, const char* text, const std::vector<std::int64_t>& records) {
  std::string line = "\n（" + std::to_string(count) + text;
  for (std::size_t i = 0; i < records.size(); ++i) line += (i ? ", " : "") + std::to_string(records[i]);
  // Example: count 12 with records {3, 7} gives "\n（12" + text + "3, 7 …）"; the ellipsis appears
  // only when the count exceeds the numbers listed.
  if (count > static_cast<std::int64_t>(records.size())) line += " …";
  return line + "）";
}

// "（n text 3（右に 57.2 pt）, 5（下に 2 pt）…）": each record with the sides its copy reached past
// and how far, in the document's ruler unit.
std::string OverhangsLine(std::int64_t count, const char* text, const std::vector<RecordOverhang>& records) {
  // Without globals the fixed unit 3 is used.
  const std::int32_t unit = gQaviGlobals ? gQaviGlobals->rulerUnits : 3;
  std::string line = "\n（" + std::to_string(count) + text;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Overhang& o = records[i].overhang;
    line += (i ? ", " : "") + std::to_string(records[i].record) + "（";
    bool first = true;
    for (const auto& [side, length] : {std::pair{"左に ", o.left}, std::pair{"上に ", o.top},
                                       std::pair{"右に ", o.right}, std::pair{"下に ", o.bottom}}) {
      // Sides with no overhang are skipped, and "、" separates only sides after the first one
      // written, so a record reaching past the right and bottom reads "右に …、下に …".
      if (length <= 0) continue;
      line += (first ? "" : "、") + std::string(side) + RulerLengthText(length, unit, 2);
      first = false;
    }
    line += "）";
  }
  if (count > static_cast<std::int64_t>(records.size())) line += " …";
  return line + "）";
}

std::string FileNameOf(const std::string& path) {
  // The file name is the split path's base plus its extension, with no directory.
  const OutputPathParts parts = SplitOutputPath(path);
  return parts.base + parts.extension;
}

}  // namespace

void StartRunReport() {
  StartFillOmissions();
  // Assigning a fresh tally also drops the replace agreement, so it never carries into the next
  // run.
  Outputs() = OutputTally{};
}

void NoteOutputWritten(const std::string& path) {
  OutputTally& t = Outputs();
  // A first write of a key ends here. Example: the same file written three times gives overwritten
  // 2, because the post-increment test stores the name only on the second write.
  if (t.written.insert(FilePathKey(path)).second) return;
  if (t.overwritten++ == 0) t.firstOverwritten = FileNameOf(path);
}

bool WrittenByThisRun(const std::string& path) { return Outputs().written.contains(FilePathKey(path)); }

bool EarlierOutputsMayBeReplaced() { return Outputs().replaceAllowed; }

void AllowEarlierOutputsReplaced() { Outputs().replaceAllowed = true; }

void NoteEarlierOutputReplaced(const std::string& path) {
  OutputTally& t = Outputs();
  // Same post-increment pattern: only the first replaced file's name is kept, and each call
  // counts.
  if (t.earlierReplaced++ == 0) t.firstEarlierReplaced = FileNameOf(path);
}

std::int64_t EarlierOutputsReplaced() { return Outputs().earlierReplaced; }

void NoteLeftoverKept(const std::string& path) {
  OutputTally& t = Outputs();
  // This set holds raw paths rather than FilePathKey values. A path already present neither counts
  // again nor changes the first one.
  if (t.leftoversKept.insert(path).second && t.leftoversKept.size() == 1) t.firstLeftoverKept = path;
}

void NoteStackRestart(std::int64_t first) { Outputs().stackRestart = first; }

std::string StackRestartLine() {
  const std::int64_t first = Outputs().stackRestart;
  // Values below 1 mean no restart was noted.
  if (first < 1) return {};
  return "\n（" + std::string(kStackRestartText) + std::to_string(first) + kStackRestartEnd + "）";
}

void NoteNextRun(std::int64_t record, std::string_view name) {
  Outputs().nextRecord = record;
  Outputs().nextName = std::string(name);
}

std::string NextRunLine() {
  const OutputTally& t = Outputs();
  if (t.nextRecord < 1) return {};
  const std::string names = t.nextName + kNextRunNamesEnd;
  // After a stack restart, the record number is left out, since the next run begins again at the
  // stack's first record.
  if (t.stackRestart > 0) return "\n（" + std::string(kNextRunStackNamesText) + names + "）";
  return "\n（" + std::string(kNextRunRecordText) + std::to_string(t.nextRecord) + kNextRunNamesText + names + "）";
}

void NoteFailedOutput(std::string_view output) { Outputs().failedOutput = std::string(output); }

void NoteRecordsLeft(std::int64_t first, std::int64_t count) {
  Outputs().recordsLeft = count;
  Outputs().firstLeft = first;
}

const std::string& FailedOutput() { return Outputs().failedOutput; }

std::int64_t OverwrittenOutputs() { return Outputs().overwritten; }

void NoteDataFileChanged(std::int64_t records) { Outputs().dataFileRecords = records; }

void NoteCountedRun(std::string line) {
  OutputTally& t = Outputs();
  // Only the first kCountedRunsTold lines are kept; later ones just add to the count told as "ほか n
  // 件".
  if (t.countedRuns.size() < kCountedRunsTold) {
    t.countedRuns.push_back(std::move(line));
  } else {
    ++t.moreCountedRuns;
  }
}

// The line order is fixed: omissions first, then outputs, records left, the data-file change and
// counted runs.
std::string RunReportLines(bool completions) {
  std::string lines;
  const FillOmissions& left = CurrentFillOmissions();
  if (left.cells > 0) lines += RecordsLine(left.cells, kLeftOutText, left.records);
  // each of those records with its first object's field and reason, as its panel words it
  for (std::size_t i = 0; i < left.reasons.size() && i < left.records.size(); ++i)
    if (!left.reasons[i].empty())
      lines += "\n（" + std::string(kLeftOutRecordText) + std::to_string(left.records[i]) + " " + left.reasons[i] + "）";
  // With completions false, the check-digit and leading-zero lines are left out.
  if (completions && left.checkDigitsAdded > 0)
    lines += RecordsLine(left.checkDigitsAdded, kCheckDigitAddedText, left.checkDigitAddedRecords);
  if (completions && left.leadingZerosAdded > 0)
    lines += RecordsLine(left.leadingZerosAdded, kLeadingZeroAddedText, left.leadingZeroAddedRecords);
  if (left.partsLeftOut > 0) lines += RecordsLine(left.partsLeftOut, kPartLeftOutText, left.partLeftOutRecords);
  if (left.charactersReadAway > 0)
    lines += RecordsLine(left.charactersReadAway, kReadAwayText, left.characterReadAwayRecords);
  if (left.emptySymbols > 0) lines += RecordsLine(left.emptySymbols, kEmptySymbolText, left.emptySymbolRecords);
  if (left.emptyRecords > 0) lines += RecordsLine(left.emptyRecords, kEmptyRecordText, left.emptyRecordRecords);
  if (left.overflows > 0) lines += RecordsLine(left.overflows, kOverflowText, left.overflowRecords);
  if (left.outsideCells > 0) lines += OverhangsLine(left.outsideCells, kOutsideCellText, left.outsideCellRecords);
  if (left.outsidePages > 0) lines += OverhangsLine(left.outsidePages, kOutsidePageText, left.outsidePageRecords);
  if (left.unclosedQuotes > 0) lines += RecordsLine(left.unclosedQuotes, kUnclosedQuoteText, left.unclosedQuoteRecords);
  const OutputTally& out = Outputs();
  if (out.overwritten > 0)
    lines += "\n（" + std::to_string(out.overwritten) + kOverwrittenText + out.firstOverwritten + "」）";
  if (out.earlierReplaced > 0)
    lines += "\n（" + std::to_string(out.earlierReplaced) + kEarlierReplacedText + out.firstEarlierReplaced + "」）";
  if (!out.leftoversKept.empty())
    lines += "\n（" + std::to_string(out.leftoversKept.size()) + kLeftoverKeptText + out.firstLeftoverKept + "」）";
  if (out.recordsLeft > 0)
    lines += "\n（" + std::to_string(out.recordsLeft) + kRecordsLeftText + std::to_string(out.firstLeft) +
             kRecordsLeftFromText + "）";
  // -1 means no change was noted; 0 is a real count and is told.
  if (out.dataFileRecords >= 0)
    lines += "\n（" + std::string(kDataFileChangedText) + std::to_string(out.dataFileRecords) + kDataFileChangedEnd + "）";
  for (const std::string& counted : out.countedRuns) lines += "\n（" + counted + "）";
  if (out.moreCountedRuns > 0) lines += "\n（ほか " + std::to_string(out.moreCountedRuns) + " 件）";
  return lines;
}

// Called with the default completions true, so every line is included.
std::string RunDoneMessage() { return kRunDoneText + RunReportLines() + kRunMessageFooter; }
