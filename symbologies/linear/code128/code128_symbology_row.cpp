// Registers the symbology-table rows of CODE128 and GS1-128 (types 8 and 9): one parameter block,
// created in one step by MakeCode128Art.
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code128/code128.h"
#include "symbologies/linear/code128/code128_art.h"
#include "symbologies/linear/code128/code128_params_ops.h"
#include "symbologies/linear/code128/code128_presets.h"
#include "symbologies/linear/code128/code128_tags.h"
#include "symbologies/gs1/gs1_serial.h"
#include "symbologies/symbology_rows.h"

namespace {

// GS1-128's start data: the check digit of a key that ends it is advanced without (the
// utility-payment form keeps its own check digit and the old reading).
SerialStartData Gs1_128SerialStartData(const ParamsHeader& block) {
  SerialStartData start = LinearSerialStartData<Code128Params, true>(block);
  const auto& p = reinterpret_cast<const Code128Params&>(block);
  if (!p.utilityPayment) MarkGs1SerialCheckDigit(&start, p.excludedText());
  return start;
}

std::optional<std::string> Gs1_128SerialCopyData(const ParamsHeader& block, std::string_view value) {
  const auto& p = reinterpret_cast<const Code128Params&>(block);
  if (p.utilityPayment) return std::string(value);
  return Gs1SerialCopy(Gs1_128SerialStartData(block), value, p.excludedText());
}

// The serial mode's reading: Code 128 data with their mnemonics and comments as the encoder reads
// them; GS1 data by the one GS1 serial rule (the digits of the last AI value that holds one; the
// utility-payment form's data as typed).
std::vector<bool> Code128SerialLiteralBytes(const ParamsHeader& block, std::string_view typed) {
  const auto& p = reinterpret_cast<const Code128Params&>(block);
  std::vector<bool> literal;
  if (!p.gs1) {
    ParseCode128Mnemonics(typed, false, &literal);
  } else if (!p.utilityPayment) {
    literal = Gs1SerialNumberBytes(typed, p.excludedText());
  }
  return literal;
}

// Code 128 data read their control mnemonics; GS1 data are read as typed and take no line break.
bool Code128ReadsMnemonics(const ParamsHeader& block) { return !reinterpret_cast<const Code128Params&>(block).gs1; }

constexpr SymbologyOps Code128Row(BarcodeType type) {
  return {.type = type,
          .blockSize = sizeof(Code128Params),
          .step = SymbologyStep::kOneStep,
          .init = type == BarcodeType::kGs1_128 ? InitGs1_128ParamsOf : InitCode128ParamsOf,
          .check = CheckCode128DataOf,
          .checkTextPreset = "??",
          .build = BuildCode128ArtOf,
          .generate = MakeCode128ArtOf,
          .writeTags = WriteCode128ArtTagsOf,
          .readTags = ReadCode128ArtTagsOf,
          .putMergeData = PutLinearMergeData<Code128Params>,
          .mergeFieldBytes = kLinearMergeFieldBytes,
          .mergeLineBreakMnemonics = Code128ReadsMnemonics,
          .serialExcluded = ExcludedTextOf<Code128Params>,
          .serialCopyData = type == BarcodeType::kGs1_128 ? Gs1_128SerialCopyData : nullptr,
          .serialStartData = type == BarcodeType::kGs1_128 ? Gs1_128SerialStartData
                                                           : LinearSerialStartData<Code128Params, false>,
          .serialLiteralBytes = Code128SerialLiteralBytes,
          .writePreset = WriteCode128Preset,
          .readPreset = ReadCode128PresetOf};
}

}  // namespace

void RegisterCode128Rows() {
  RegisterSymbologyRow(Code128Row(BarcodeType::kCode128));
  RegisterSymbologyRow(Code128Row(BarcodeType::kGs1_128));
}
