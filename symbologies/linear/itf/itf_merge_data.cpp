#include "symbologies/linear/itf/itf_merge_data.h"

#include "barcode/merge_data/serial_start_data.h"
#include "symbologies/linear/itf/itf.h"
#include "symbologies/linear/itf/itf_params_ops.h"

std::optional<MergeFieldReading> ReadItfMergeField(const ParamsHeader& templ, std::string_view field) {
  const ItfEncoding e = EncodeItf(field, ItfBlock(templ).gs1Standard != 0);
  if (!e.valid) return std::nullopt;
  // A given check digit is put in place of the last one: the text then differs where it was wrong.
  return MergeFieldReading{e.text, e.checkGiven ? std::string(field) : e.text};
}

bool ItfSerialValueFits(const ParamsHeader& start, std::string_view value) {
  return SerialValueReadsAsSequence<ItfSerialStartData, TakeItfMergeField>(start, value);
}
