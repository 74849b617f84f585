#include "barcode/merge_data/merge_field_rule.h"

std::optional<std::string> TakeReadMergeField(std::string_view field, const std::optional<MergeFieldReading>& reading) {
  if (!reading || reading->made != reading->typed) return std::nullopt;
  return std::string(field);
}
