// Registers the symbology-table row of CODE39 (type 7).
#include "barcode/control_mnemonics.h"
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/code39/code39.h"
#include "symbologies/linear/code39/code39_art.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/code39/code39_presets.h"
#include "symbologies/linear/code39/code39_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// What the encoder makes of data in the block's place, with its options: its check character (Part
// check) or the symbol characters from start to stop; nothing when it refuses the data or the data
// do not fit the block.
template <std::string Code39Encoding::*Part>
std::optional<std::string> Code39EncodedPart(const Code39Params& block, std::string_view data) {
  Code39Params p = block;
  StoreCutPascalField(p.data, data);
  if (p.dataText().size() != data.size()) return std::nullopt;
  const Code39Encoding e = CheckCode39(p);
  if (!e.valid) return std::nullopt;
  return e.*Part;
}

std::optional<std::string> Code39SerialCheck(const ParamsHeader& block, std::string_view data) {
  return Code39EncodedPart<&Code39Encoding::check>(reinterpret_cast<const Code39Params&>(block), data);
}

// The start data; with check and correct the last data character the symbol encodes (excluded
// characters and the "*" typed in the data aside) is the typed check character, which the sequence
// advances without. In Full ASCII a last ">" may close a mnemonic: that check character holds no
// digit, so the sequence never steps it, and the encoder puts each copy's own in its place.
SerialStartData Code39SerialStartData(const ParamsHeader& block) {
  SerialStartData start = CheckedLinearSerialStartData<Code39Params>(block);
  if (start.checkDigitWarning) {
    const auto& p = reinterpret_cast<const Code39Params&>(block);
    const std::size_t size = start.value.size();
    const bool framed = p.startStopInData != 0;
    const std::string_view excluded = p.excludedText();
    MarkTypedCheckCharacters(&start, 1, framed ? 1 : 0, framed && size > 0 ? size - 1 : size,
                             [excluded](char c) { return !IsExcludedChar(excluded, c); });
    if (p.fullAscii && start.checkDigitAt < size && start.value[start.checkDigitAt] == '>')
      start.checkDigitAt = std::string::npos;
  }
  return start;
}

// The serial mode's reading: Full ASCII data with their mnemonics and comments, as the encoder reads
// them; standard data as typed.
std::vector<bool> Code39SerialLiteralBytes(const ParamsHeader& block, std::string_view typed) {
  std::vector<bool> literal;
  if (reinterpret_cast<const Code39Params&>(block).fullAscii) ParseCode39Mnemonics(typed, &literal);
  return literal;
}

// Full ASCII data read their control mnemonics; the standard set holds no line break.
bool Code39ReadsMnemonics(const ParamsHeader& block) { return reinterpret_cast<const Code39Params&>(block).fullAscii; }

}  // namespace

void RegisterCode39Row() {
  RegisterSymbologyRow({.type = BarcodeType::kCode39,
                        .blockSize = sizeof(Code39Params),
                        .step = SymbologyStep::kCheck,
                        .init = InitCode39Params,
                        .check = CheckCode39DataOf,
                        .build = BuildCode39ArtOf,
                        .writeTags = WriteCode39ArtTagsOf,
                        .readTags = ReadCode39ArtTagsOf,
                        .putMergeData = PutLinearMergeData<Code39Params>,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .takeMergeField = TakeMergeFieldOf<
                            ReadCheckedMergeField<Code39Params, Code39EncodedPart<&Code39Encoding::encoded>>>,
                        .mergeLineBreakMnemonics = Code39ReadsMnemonics,
                        .serialExcluded = ExcludedTextOf<Code39Params>,
                        .serialCopyData = SerialCopyWithCheckOf<Code39SerialStartData, Code39SerialCheck>,
                        .serialStartData = Code39SerialStartData,
                        .serialLiteralBytes = Code39SerialLiteralBytes,
                        .writePreset = WriteCode39Preset,
                        .readPreset = ReadCode39PresetOf});
}
