#include "symbologies/linear/itf/itf_merge_data.h"

#include "barcode/merge_data/serial_start_data.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_params_ops.h"

std::optional<std::string> TakeItfMergeField(std::string_view field) {
  // The free mode's reading takes what the GS1 mode's takes, and the same digits from it; the
  // template's own mode then checks the field as its panel does (no "-" in the GS1 mode).
  const ItfEncoding e = EncodeItf(field, false);
  // A given check digit is put in place of the last one: the text then differs where it was wrong.
  if (!e.valid || (e.checkGiven && e.text != field)) return std::nullopt;
  return std::string(field);
}

bool ItfSerialValueFits(const ParamsHeader& start, std::string_view value) {
  return SerialValueReadsAsSequence<ItfSerialStartData, TakeItfMergeField>(start, value);
}
