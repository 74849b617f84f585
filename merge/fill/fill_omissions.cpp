#include "merge/fill/fill_omissions.h"

namespace {

// One tally for the module: runs fill on the user-interface thread, one at a time.
struct OmissionTally {
  FillOmissions omissions;
  std::int64_t record = 0;
  std::int32_t field = 0;
  bool cellNoted = false;
  bool quoteNoted = false;
  bool emptyNoted = false;
  bool overflowNoted = false;
  bool emptyRecordNoted = false;
};

OmissionTally& Tally() {
  static OmissionTally tally;
  return tally;
}

// Counts the current cell once (noted tells whether it was) and keeps its record among the first.
void NoteCellOnce(bool* noted, std::int64_t* cells, std::vector<std::int64_t>* records) {
  if (*noted) return;
  *noted = true;
  ++*cells;
  if (records->size() < kOmittedRecordsKept) records->push_back(Tally().record);
}

}  // namespace

void StartFillOmissions() { Tally() = OmissionTally{}; }

void BeginFillCell(std::int64_t record) {
  OmissionTally& t = Tally();
  t.record = record;
  t.field = 0;
  t.cellNoted = false;
  t.quoteNoted = false;
  t.emptyNoted = false;
  t.overflowNoted = false;
  t.emptyRecordNoted = false;
}

void SetFillField(std::int32_t field) { Tally().field = field; }

void NoteObjectLeftOut(std::string_view why) {
  OmissionTally& t = Tally();
  const std::size_t kept = t.omissions.records.size();
  NoteCellOnce(&t.cellNoted, &t.omissions.cells, &t.omissions.records);
  if (t.omissions.records.size() == kept) return;  // the cell was named already, or the list is full
  std::string reason;
  // a reason is at most a few lines of the panel's words: bounded all the same
  if (t.field > 0 && !why.empty()) reason = "フィールド " + std::to_string(t.field) + ": " + std::string(why.substr(0, 512));
  t.omissions.reasons.push_back(std::move(reason));
}

void NoteSymbolFieldEmpty() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.emptyNoted, &t.omissions.emptySymbols, &t.omissions.emptySymbolRecords);
}

void NoteUnclosedQuote() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.quoteNoted, &t.omissions.unclosedQuotes, &t.omissions.unclosedQuoteRecords);
}

void NoteTextOverflow() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.overflowNoted, &t.omissions.overflows, &t.omissions.overflowRecords);
}

void NoteEmptyRecord() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.emptyRecordNoted, &t.omissions.emptyRecords, &t.omissions.emptyRecordRecords);
}

const FillOmissions& CurrentFillOmissions() { return Tally().omissions; }
