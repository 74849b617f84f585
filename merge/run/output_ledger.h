// What the Layout mode's document runs wrote, kept for the runs after them: each output document
// with the records it holds, and where the last run left off. A run that goes on where the last one
// of the same template and data file ended names its documents after that run's (its serial numbers
// follow on, with the same width), and a run whose output name meets a document an earlier run wrote
// can say which records that document holds before it replaces it.
//
// The ledger is kept in the user's settings folder (kOutputLedgerFileName), so that the next start
// and another running copy of the program on the same settings know it too; without a settings
// folder it lasts as long as the module runs. An entry speaks for its file only while the file is as
// the run left it (its size and modification time): a file written over since, by anyone, is an
// unknown file again.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "merge/run/run_plan.h"

// A run of consecutive record numbers, first to last.
struct RecordRange {
  std::int64_t first = 0, last = 0;
  friend bool operator==(const RecordRange&, const RecordRange&) = default;
};
// The record numbers as ascending runs, each number once.
std::vector<RecordRange> RecordRanges(std::vector<std::int64_t> records);
// The records of ranges that lie outside first..last.
std::vector<RecordRange> RecordsOutside(const std::vector<RecordRange>& ranges, std::int64_t first, std::int64_t last);
// "1～2, 5, 8～9": the first ten ranges, " …" when there are more.
std::string RecordRangesText(const std::vector<RecordRange>& ranges);

// An output document a run wrote: its file, the template and data file of the run, its records.
struct LedgerDocument {
  std::string path, templatePath, dataPath;
  std::vector<RecordRange> records;
};

// The ledger's file in the settings folder.
inline constexpr const char* kOutputLedgerFileName = "QAVI7_OutputDocuments.txt";

// The most documents the ledger keeps; the oldest are forgotten first.
inline constexpr std::size_t kLedgerDocumentsMax = 4096;

// Notes that a run wrote the document at path holding records: the file as it is now, or, with
// madeAs, the file made to be moved under path (noted before its move, so that whoever finds it
// under the name knows its records; a note of a file that never took the name speaks for none).
void NoteLedgerDocument(const std::string& path, const std::string& templatePath, const std::string& dataPath,
                        std::vector<std::int64_t> records, const std::string& madeAs = {});
// The document an earlier run wrote at path, while the file is as that run left it.
std::optional<LedgerDocument> LedgerDocumentAt(const std::string& path);

// Where the last document run of the Layout mode of a template and data file left off: the next run
// of them that starts at nextRecord goes on from it.
struct DocumentRunTrail {
  std::string templatePath, dataPath;
  std::int32_t nextRecord = 0;
  // The serial number the next document takes, and the width of the serial numbers the run wrote
  // (its digits setting, when more than 1).
  std::int64_t nextSerial = 1;
  std::int16_t serialDigits = 1;
  // The run was a stack cut short: the next run makes the stack again under the same names, which
  // replace the documents of this one.
  bool remakesStack = false;
};
void NoteDocumentRunTrail(const DocumentRunTrail& trail);
// The trail of the last run of the template and data file, when one was noted.
std::optional<DocumentRunTrail> DocumentRunTrailOf(std::string_view templatePath, std::string_view dataPath);

// The serial digits a plan's names have: the default width, or the digits setting when wider.
std::int16_t SerialWidthOf(const KumihanRunPlan& plan);

// Whether a run of plan on the data file goes on where the trail's run left off.
bool ContinuesTrail(const KumihanRunPlan& plan, std::string_view dataPath, const DocumentRunTrail& trail);

// The start number and digits a run that continues the trail proposes: the trail's next serial
// number, moved on past the numbers whose first document's name a file already has (a stack that is
// made again keeps its numbers), with the trail's width. plan gives the naming (its namingPath made
// for its first record); the plan itself is not changed.
struct ContinuedNames {
  std::int64_t startNumber = 1;
  std::int16_t serialDigits = 1;
  std::string firstName;  // the first document's file name (without the folder)
};
ContinuedNames ProposeContinuedNames(const KumihanRunPlan& plan, const DocumentRunTrail& trail);

// Before the batch dialog of a Layout document run: a run that continues the trail of its template
// and data file takes its proposal (ProposeContinuedNames) into the plan, and a run that does not
// gets back the start number and digits the user had before a proposal was taken, unless the user
// changed them since.
void ProposeNamesForRun(KumihanRunPlan* plan, std::string_view dataPath);
