#include "merge/run/run_report.h"

#include <unordered_set>
#include <vector>

#include "merge/fill/fill_omissions.h"
#include "merge/run/output_names.h"

namespace {

struct OutputTally {
  std::unordered_set<std::string> written;  // by FilePathKey
  std::int64_t overwritten = 0;
  std::string firstOverwritten;  // its file name
  std::string failedOutput;
  std::int64_t recordsLeft = 0, firstLeft = 0;
  std::int64_t dataFileRecords = -1;  // the records of a data file that changed under the run
};

OutputTally& Outputs() {
  static OutputTally tally;
  return tally;
}

// "（n text records …）": the count, the text and the first record numbers.
std::string RecordsLine(std::int64_t count, const char* text, const std::vector<std::int64_t>& records) {
  std::string line = "\n（" + std::to_string(count) + text;
  for (std::size_t i = 0; i < records.size(); ++i) line += (i ? ", " : "") + std::to_string(records[i]);
  if (count > static_cast<std::int64_t>(records.size())) line += " …";
  return line + "）";
}

std::string FileNameOf(const std::string& path) {
  const OutputPathParts parts = SplitOutputPath(path);
  return parts.base + parts.extension;
}

}  // namespace

void StartRunReport() {
  StartFillOmissions();
  Outputs() = OutputTally{};
}

void NoteOutputWritten(const std::string& path) {
  OutputTally& t = Outputs();
  if (t.written.insert(FilePathKey(path)).second) return;
  if (t.overwritten++ == 0) t.firstOverwritten = FileNameOf(path);
}

void NoteFailedOutput(std::string_view output) { Outputs().failedOutput = std::string(output); }

void NoteRecordsLeft(std::int64_t first, std::int64_t count) {
  Outputs().recordsLeft = count;
  Outputs().firstLeft = first;
}

const std::string& FailedOutput() { return Outputs().failedOutput; }

std::int64_t OverwrittenOutputs() { return Outputs().overwritten; }

void NoteDataFileChanged(std::int64_t records) { Outputs().dataFileRecords = records; }

std::string RunReportLines() {
  std::string lines;
  const FillOmissions& left = CurrentFillOmissions();
  if (left.cells > 0) lines += RecordsLine(left.cells, kLeftOutText, left.records);
  if (left.unclosedQuotes > 0) lines += RecordsLine(left.unclosedQuotes, kUnclosedQuoteText, left.unclosedQuoteRecords);
  const OutputTally& out = Outputs();
  if (out.overwritten > 0)
    lines += "\n（" + std::to_string(out.overwritten) + kOverwrittenText + out.firstOverwritten + "」）";
  if (out.recordsLeft > 0)
    lines += "\n（" + std::to_string(out.recordsLeft) + kRecordsLeftText + std::to_string(out.firstLeft) +
             kRecordsLeftFromText + "）";
  if (out.dataFileRecords >= 0)
    lines += "\n（" + std::string(kDataFileChangedText) + std::to_string(out.dataFileRecords) + kDataFileChangedEnd + "）";
  return lines;
}

std::string RunDoneMessage() { return kRunDoneText + RunReportLines() + kRunMessageFooter; }
