#include "merge/fill/fill_omissions.h"

namespace {

// One tally for the module: runs fill on the user-interface thread, one at a time.
struct OmissionTally {
  FillOmissions omissions;
  std::int64_t record = 0;
  bool cellNoted = false;
  bool quoteNoted = false;
  bool emptyNoted = false;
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
  t.cellNoted = false;
  t.quoteNoted = false;
  t.emptyNoted = false;
}

void NoteObjectLeftOut() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.cellNoted, &t.omissions.cells, &t.omissions.records);
}

void NoteSymbolFieldEmpty() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.emptyNoted, &t.omissions.emptySymbols, &t.omissions.emptySymbolRecords);
}

void NoteUnclosedQuote() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.quoteNoted, &t.omissions.unclosedQuotes, &t.omissions.unclosedQuoteRecords);
}

const FillOmissions& CurrentFillOmissions() { return Tally().omissions; }
