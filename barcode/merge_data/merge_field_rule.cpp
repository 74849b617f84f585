#include "barcode/merge_data/merge_field_rule.h"

std::optional<std::string> TakeReadMergeField(std::string_view field, const std::optional<MergeFieldReading>& reading) {
  if (!reading || reading->made != reading->typed) return std::nullopt;
  return std::string(field);
}

namespace {
// How many RecordFieldReading live on this thread.
thread_local int gRecordFieldReadings = 0;
}  // namespace

RecordFieldReading::RecordFieldReading() { ++gRecordFieldReadings; }
RecordFieldReading::~RecordFieldReading() { --gRecordFieldReadings; }
bool ReadingRecordField() { return gRecordFieldReadings > 0; }
