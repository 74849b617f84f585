#include "symbologies/linear/itf/itf_merge_data.h"

#include "barcode/merge_data/digit_field.h"
#include "barcode/merge_data/serial_start_data.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_params_ops.h"

std::optional<std::string> TakeItfMergeField(std::string_view field) {
  std::optional<std::string> digits = DigitOnlyField(field);
  if (!digits) return std::nullopt;
  // Digits alone read the same in either mode.
  const ItfEncoding e = EncodeItf(*digits, false);
  // A given check digit is put in place of the last one: the text then differs where it was wrong.
  if (!e.valid || (e.checkGiven && e.text != *digits)) return std::nullopt;
  return digits;
}

bool ItfSerialValueFits(const ParamsHeader& start, std::string_view value) {
  return SerialValueReadsAsSequence<ItfSerialStartData, TakeItfMergeField>(start, value);
}
