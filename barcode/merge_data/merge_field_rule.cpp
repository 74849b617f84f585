#include "barcode/merge_data/merge_field_rule.h"

std::optional<std::string> TakeReadMergeField(std::string_view field, const std::optional<MergeFieldReading>& reading) {
  if (!reading || reading->made != reading->typed) return std::nullopt;
  return std::string(field);
}

namespace {
// What the innermost RecordFieldReading on this thread reads; how many live; whether the field was
// completed since the innermost began.
thread_local int gRecordFieldReadings = 0;
thread_local MergeReading gReading = MergeReading::kRecordField;
thread_local std::uint32_t gCompleted = 0;  // a bit per Completion

const CompletionRule& RuleOf(Completion form) {
  for (const CompletionRule& rule : kCompletions)
    if (rule.form == form) return rule;
  // every form has its row: a form without one is never completed in a run
  static constexpr CompletionRule kNone{Completion::kEanUpcCheckDigit, false, false};
  return kNone;
}
}  // namespace

RecordFieldReading::RecordFieldReading(MergeReading what) : previous_(gReading), previousCompleted_(gCompleted) {
  ++gRecordFieldReadings;
  gReading = what;
  gCompleted = 0;
}
RecordFieldReading::~RecordFieldReading() {
  --gRecordFieldReadings;
  gReading = previous_;
  gCompleted = previousCompleted_;
}
bool RecordFieldReading::Completed(Completion form) const {
  return (gCompleted >> static_cast<unsigned>(form)) & 1U;
}
bool ReadingRecordField() { return gRecordFieldReadings > 0 && gReading == MergeReading::kRecordField; }

bool CompletionAllowed(Completion form) {
  if (gRecordFieldReadings == 0) return true;
  const CompletionRule& rule = RuleOf(form);
  return gReading == MergeReading::kSerialCopy ? rule.serialCopy : rule.recordField;
}

bool MayComplete(Completion form) {
  const bool may = CompletionAllowed(form);
  if (may && gRecordFieldReadings > 0 && gReading == MergeReading::kRecordField)
    gCompleted |= 1U << static_cast<unsigned>(form);
  return may;
}
