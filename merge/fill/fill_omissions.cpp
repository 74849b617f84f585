#include "merge/fill/fill_omissions.h"

namespace {

// One tally for the module: runs fill on the user-interface thread, one at a time.
struct OmissionTally {
  FillOmissions omissions;
  std::int64_t record = 0;
  bool cellNoted = false;
};

OmissionTally& Tally() {
  static OmissionTally tally;
  return tally;
}

}  // namespace

void StartFillOmissions() { Tally() = OmissionTally{}; }

void BeginFillCell(std::int64_t record) {
  OmissionTally& t = Tally();
  t.record = record;
  t.cellNoted = false;
}

void NoteObjectLeftOut() {
  OmissionTally& t = Tally();
  if (t.cellNoted) return;
  t.cellNoted = true;
  ++t.omissions.cells;
  if (t.omissions.records.size() < kOmittedRecordsKept) t.omissions.records.push_back(t.record);
}

const FillOmissions& CurrentFillOmissions() { return Tally().omissions; }
