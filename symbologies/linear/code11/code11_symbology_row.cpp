// Registers the symbology-table row of CODE11 (type 10).
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code11/code11.h"
#include "symbologies/linear/code11/code11_art.h"
#include "symbologies/linear/code11/code11_record.h"
#include "symbologies/linear/code11/code11_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// What the encoder makes of data with the block's options: its check characters (C, or C and K;
// Part check) or the characters the bars carry; nothing when it refuses the data.
template <std::string TwoOf5Encoding::*Part>
std::optional<std::string> Code11EncodedPart(const Code11Params& p, std::string_view data) {
  const TwoOf5Encoding e = EncodeCode11(data, p.checkOption, p.checkCount);
  if (!e.valid) return std::nullopt;
  return e.*Part;
}

std::optional<std::string> Code11SerialCheck(const ParamsHeader& block, std::string_view data) {
  return Code11EncodedPart<&TwoOf5Encoding::check>(Code11Block(block), data);
}

// The start data; with check and correct the last one or two encoded characters (digits and "-")
// are the typed check characters, which the sequence advances without.
SerialStartData Code11SerialStartData(const ParamsHeader& block) {
  SerialStartData start = CheckedLinearSerialStartData<Code11Params>(block);
  if (start.checkDigitWarning) {
    const std::size_t count = Code11Block(block).checkCount == static_cast<std::int16_t>(Code11CheckCount::kCAndK) ? 2 : 1;
    MarkTypedCheckCharacters(&start, count, 0, start.value.size(), IsCode11Character);
  }
  return start;
}

}  // namespace

void RegisterCode11Row() {
  RegisterSymbologyRow({.type = BarcodeType::kCode11,
                        .blockSize = sizeof(Code11Params),
                        .step = SymbologyStep::kCheck,
                        .init = InitCode11Params,
                        .check = CheckCode11DataOf,
                        .build = BuildCode11ArtOf,
                        .writeTags = WriteCode11ArtTagsOf,
                        .readTags = ReadCode11ArtTagsOf,
                        .putMergeData = PutLinearMergeData<Code11Params>,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .takeMergeField = TakeMergeFieldOf<
                            ReadCheckedMergeField<Code11Params, Code11EncodedPart<&TwoOf5Encoding::digits>>>,
                        .serialCopyData = SerialCopyWithCheckOf<Code11SerialStartData, Code11SerialCheck>,
                        .serialStartData = Code11SerialStartData,
                        .writePreset = WriteCode11Preset,
                        .readPreset = ReadCode11PresetOf,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
                        .takeData = TakeBlockMembers<Code11Params, &Code11Params::data>});
}
