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

// Whether the last character a Full ASCII start encodes in [begin, end) is a mnemonic's (a control
// character: no digit, never stepped; the encoder puts each copy's own in its place). Comments and
// line breaks encode nothing.
bool EndsInMnemonic(std::string_view data, std::size_t begin, std::size_t end, std::string_view excluded) {
  bool mnemonic = false;
  for (std::size_t i = 0; i < data.size() && i < end;) {
    if (data[i] == '<') {
      const MnemonicAt m = MatchMnemonicAt(data, i);
      if (m.kind != MnemonicAt::kNone) {
        if (m.kind == MnemonicAt::kMnemonic && i >= begin) mnemonic = true;
        i += m.length;
        continue;
      }
    }
    if (i >= begin && data[i] != '\r' && data[i] != '\n' && !IsExcludedChar(excluded, data[i])) mnemonic = false;
    ++i;
  }
  return mnemonic;
}

// The start data; with check and correct the last data character the symbol encodes (excluded
// characters, the "*" typed in the data and, in Full ASCII, comments aside, as the encoder reads
// them) is the typed check character, which the sequence advances without.
SerialStartData Code39SerialStartData(const ParamsHeader& block) {
  SerialStartData start = CheckedLinearSerialStartData<Code39Params>(block);
  if (start.checkDigitWarning) {
    const auto& p = reinterpret_cast<const Code39Params&>(block);
    const std::size_t size = start.value.size();
    const bool framed = p.startStopInData != 0;
    const std::size_t begin = framed ? 1 : 0, end = framed && size > 0 ? size - 1 : size;
    const std::string_view excluded = p.excludedText();
    std::vector<bool> literal;
    if (p.fullAscii) {
      if (EndsInMnemonic(start.value, begin, end, excluded)) return start;
      ParseCode39Mnemonics(start.value, &literal);
    }
    MarkTypedCheckCharacters(&start, 1, begin, end, [excluded](char c) { return !IsExcludedChar(excluded, c); },
                             literal);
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
                        .readPreset = ReadCode39PresetOf,
                        .takeData = TakeBlockMembers<Code39Params, &Code39Params::data, &Code39Params::excludedChars>});
}
