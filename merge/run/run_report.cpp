#include "merge/run/run_report.h"

#include <unordered_set>

#include "merge/fill/fill_omissions.h"
#include "merge/run/output_names.h"

namespace {

struct OutputTally {
  std::unordered_set<std::string> written;  // by FilePathKey
  std::int64_t overwritten = 0;
  std::string firstOverwritten;  // its file name
  std::string failedOutput;
  std::int64_t recordsLeft = 0, firstLeft = 0;
};

OutputTally& Outputs() {
  static OutputTally tally;
  return tally;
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

std::string RunReportLines() {
  std::string lines;
  const FillOmissions& left = CurrentFillOmissions();
  if (left.cells > 0) {
    lines += "\n（" + std::to_string(left.cells) + kLeftOutText;
    for (std::size_t i = 0; i < left.records.size(); ++i) lines += (i ? ", " : "") + std::to_string(left.records[i]);
    if (left.cells > static_cast<std::int64_t>(left.records.size())) lines += " …";
    lines += "）";
  }
  const OutputTally& out = Outputs();
  if (out.overwritten > 0)
    lines += "\n（" + std::to_string(out.overwritten) + kOverwrittenText + out.firstOverwritten + "」）";
  if (out.recordsLeft > 0)
    lines += "\n（" + std::to_string(out.recordsLeft) + kRecordsLeftText + std::to_string(out.firstLeft) +
             kRecordsLeftFromText + "）";
  return lines;
}

std::string RunDoneMessage() { return kRunDoneText + RunReportLines() + kRunMessageFooter; }
