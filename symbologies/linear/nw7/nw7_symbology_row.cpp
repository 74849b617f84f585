// Registers the symbology-table row of NW-7 (type 6).
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/nw7/nw7.h"
#include "symbologies/linear/nw7/nw7_art.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/nw7/nw7_presets.h"
#include "symbologies/linear/nw7/nw7_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// What the encoder makes of data in the block's place, with its options: its check character (Part
// check) or the symbol characters from start to stop; nothing when it refuses the data or the data
// do not fit the block.
template <std::string Nw7Encoding::*Part>
std::optional<std::string> Nw7EncodedPart(const Nw7Params& block, std::string_view data) {
  Nw7Params p = block;
  StoreCutPascalField(p.data, data);
  if (p.dataText().size() != data.size()) return std::nullopt;
  const Nw7Encoding e = CheckNw7(p);
  if (!e.valid) return std::nullopt;
  return e.*Part;
}

std::optional<std::string> Nw7SerialCheck(const ParamsHeader& block, std::string_view data) {
  return Nw7EncodedPart<&Nw7Encoding::check>(Nw7Block(block), data);
}

// The start data; with check and correct the last data character the symbol encodes (excluded
// characters and start and stop characters typed in the data aside) is the typed check character,
// which the sequence advances without.
SerialStartData Nw7SerialStartData(const ParamsHeader& block) {
  SerialStartData start = CheckedLinearSerialStartData<Nw7Params>(block);
  if (start.checkDigitWarning) {
    const Nw7Params& p = Nw7Block(block);
    const std::size_t size = start.value.size();
    const std::string_view excluded = p.excludedText();
    MarkTypedCheckCharacters(&start, 1, p.startChar == 0 ? 1 : 0, p.stopChar == 0 && size > 0 ? size - 1 : size,
                             [excluded](char c) { return !IsExcludedChar(excluded, c); });
  }
  return start;
}

}  // namespace

void RegisterNw7Row() {
  RegisterSymbologyRow({.type = BarcodeType::kNw7,
                        .blockSize = sizeof(Nw7Params),
                        .step = SymbologyStep::kCheck,
                        .init = InitNw7Params,
                        .check = CheckNw7DataOf,
                        .build = BuildNw7ArtOf,
                        .writeTags = WriteNw7ArtTagsOf,
                        .readTags = ReadNw7ArtTagsOf,
                        .putMergeData = PutLinearMergeData<Nw7Params>,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .takeMergeField =
                            TakeMergeFieldOf<ReadCheckedMergeField<Nw7Params, Nw7EncodedPart<&Nw7Encoding::encoded>>>,
                        .serialExcluded = ExcludedTextOf<Nw7Params>,
                        .serialCopyData = SerialCopyWithCheckOf<Nw7SerialStartData, Nw7SerialCheck>,
                        .serialStartData = Nw7SerialStartData,
                        .writePreset = WriteNw7Preset,
                        .readPreset = ReadNw7PresetOf,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
                        .takeData = TakeBlockMembers<Nw7Params, &Nw7Params::data, &Nw7Params::excludedChars>});
}
