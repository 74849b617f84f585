#include "merge/fill/fill_omissions.h"

#include <algorithm>
#include <unordered_set>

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
  bool checkDigitNoted = false;
  bool leadingZeroNoted = false;
  bool partLeftOutNoted = false;
  bool outsideCellNoted = false;
  bool outsidePageNoted = false;
  bool readAwayNoted = false;
  // The records each list has counted: a record met again (the Page mode fills one object of a
  // record at a time, a record may fill several cells) is named once.
  std::unordered_set<std::int64_t> leftOutSeen, quoteSeen, emptySeen, overflowSeen, emptyRecordSeen, checkDigitSeen,
      leadingZeroSeen, partLeftOutSeen, outsideCellSeen, outsidePageSeen, readAwaySeen;
};

OmissionTally& Tally() {
  static OmissionTally tally;
  return tally;
}

// Counts the current cell's record once (noted tells whether the cell was, seen holds the records
// counted) and keeps it among the first.
void NoteCellOnce(bool* noted, std::unordered_set<std::int64_t>* seen, std::int64_t* cells,
                  std::vector<std::int64_t>* records) {
  if (*noted) return;
  *noted = true;
  if (!seen->insert(Tally().record).second) return;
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
  t.checkDigitNoted = false;
  t.leadingZeroNoted = false;
  t.partLeftOutNoted = false;
  t.outsideCellNoted = false;
  t.outsidePageNoted = false;
  t.readAwayNoted = false;
}

void SetFillField(std::int32_t field) { Tally().field = field; }

void NoteObjectLeftOut(std::string_view why) {
  OmissionTally& t = Tally();
  const std::size_t kept = t.omissions.records.size();
  NoteCellOnce(&t.cellNoted, &t.leftOutSeen, &t.omissions.cells, &t.omissions.records);
  if (t.omissions.records.size() == kept) return;  // the cell was named already, or the list is full
  std::string reason;
  // a reason is at most a few lines of the panel's words: bounded all the same
  if (t.field > 0 && !why.empty()) reason = "フィールド " + std::to_string(t.field) + ": " + std::string(why.substr(0, 512));
  t.omissions.reasons.push_back(std::move(reason));
}

void NoteSymbolFieldEmpty() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.emptyNoted, &t.emptySeen, &t.omissions.emptySymbols, &t.omissions.emptySymbolRecords);
}

void NoteFieldCompleted(bool leadingZero) {
  OmissionTally& t = Tally();
  FillOmissions& o = t.omissions;
  if (leadingZero)
    NoteCellOnce(&t.leadingZeroNoted, &t.leadingZeroSeen, &o.leadingZerosAdded, &o.leadingZeroAddedRecords);
  else
    NoteCellOnce(&t.checkDigitNoted, &t.checkDigitSeen, &o.checkDigitsAdded, &o.checkDigitAddedRecords);
}

void NoteFieldPartLeftOut() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.partLeftOutNoted, &t.partLeftOutSeen, &t.omissions.partsLeftOut, &t.omissions.partLeftOutRecords);
}

void NoteFieldCharactersReadAway() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.readAwayNoted, &t.readAwaySeen, &t.omissions.charactersReadAway,
               &t.omissions.characterReadAwayRecords);
}

void NoteUnclosedQuote() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.quoteNoted, &t.quoteSeen, &t.omissions.unclosedQuotes, &t.omissions.unclosedQuoteRecords);
}

void NoteTextOverflow() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.overflowNoted, &t.overflowSeen, &t.omissions.overflows, &t.omissions.overflowRecords);
}

void NoteCopyOutside(const Overhang& overhang, bool page) {
  if (!overhang.Any()) return;
  OmissionTally& t = Tally();
  FillOmissions& o = t.omissions;
  bool& noted = page ? t.outsidePageNoted : t.outsideCellNoted;
  std::vector<RecordOverhang>& kept = page ? o.outsidePageRecords : o.outsideCellRecords;
  const bool first = !noted;
  noted = true;
  if (first && (page ? t.outsidePageSeen : t.outsideCellSeen).insert(t.record).second) {
    ++(page ? o.outsidePages : o.outsideCells);
    if (kept.size() < kOmittedRecordsKept) kept.push_back({t.record, {}});
  }
  // The cell's record is the last one kept when it is kept at all: its sides grow to the most.
  if (kept.empty() || kept.back().record != t.record) return;
  Overhang& most = kept.back().overhang;
  most.left = std::max(most.left, overhang.left);
  most.top = std::max(most.top, overhang.top);
  most.right = std::max(most.right, overhang.right);
  most.bottom = std::max(most.bottom, overhang.bottom);
}

void NoteEmptyRecord() {
  OmissionTally& t = Tally();
  NoteCellOnce(&t.emptyRecordNoted, &t.emptyRecordSeen, &t.omissions.emptyRecords, &t.omissions.emptyRecordRecords);
}

const FillOmissions& CurrentFillOmissions() { return Tally().omissions; }
