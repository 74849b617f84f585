// Registers the symbology-table rows of the 2 of 5 family and MSI Plessey (types 13-17), all on
// TofParams: the encode step is the data check (check text "" when the option is off).
#include "barcode/check_digits.h"
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/two_of_five/code2of5.h"
#include "symbologies/linear/two_of_five/code2of5_art.h"
#include "symbologies/linear/two_of_five/msi_art.h"
#include "symbologies/linear/two_of_five/msi.h"
#include "symbologies/linear/two_of_five/two_of_five.h"
#include "symbologies/linear/two_of_five/two_of_five_art.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
#include "symbologies/linear/two_of_five/two_of_five_presets.h"
#include "symbologies/linear/two_of_five/two_of_five_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

using TofEncoder = TwoOf5Encoding (*)(std::string_view, std::int16_t, std::int16_t);

// What the family's encoder makes of data with the block's check option and kind: its check digits
// (Part Check) or the digits the bars carry; nothing when it refuses the data.
template <TofEncoder Encode, std::string TwoOf5Encoding::*Part>
std::optional<std::string> TofEncodedPart(const TofParams& p, std::string_view data) {
  const TwoOf5Encoding e = Encode(data, p.checkOption, p.checkKind);
  if (!e.valid) return std::nullopt;
  return e.*Part;
}

// The check digits the family's encoder computes for data with the block's check option and kind.
template <TofEncoder Encode>
std::optional<std::string> TofSerialCheck(const ParamsHeader& block, std::string_view data) {
  return TofEncodedPart<Encode, &TwoOf5Encoding::check>(TofBlock(block), data);
}

// The data merge's rule: a field read with the template's options, its typed check digits kept.
template <TofEncoder Encode>
constexpr auto kTofTakeMergeField =
    TakeMergeFieldOf<ReadCheckedMergeField<TofParams, TofEncodedPart<Encode, &TwoOf5Encoding::digits>>>;

// The start data; with check and correct the last digits are the typed check digits (one, or two
// for MSI Plessey's two-digit kinds), which the sequence advances without.
template <TwoOf5Encoding (*Encode)(std::string_view, std::int16_t, std::int16_t)>
SerialStartData TofSerialStartData(const ParamsHeader& block) {
  SerialStartData start = CheckedLinearSerialStartData<TofParams>(block);
  if (start.checkDigitWarning) {
    const TofParams& p = TofBlock(block);
    const std::size_t count = Encode(start.value, p.checkOption, p.checkKind).check.size();
    MarkTypedCheckCharacters(&start, count, 0, start.value.size(), IsAsciiDigit);
  }
  return start;
}

template <TwoOf5Encoding (*Encode)(std::string_view, std::int16_t, std::int16_t)>
constexpr auto kTofSerialCopyData = SerialCopyWithCheckOf<TofSerialStartData<Encode>, TofSerialCheck<Encode>>;

// Code, Matrix and NEC 2 of 5 (one data check, each its own drawing) and MSI Plessey.
template <BarcodeType T, TwoOf5Encoding (*Encode)(std::string_view, std::int16_t, std::int16_t)>
constexpr SymbologyOps TofFamilyRow(int (*check)(ParamsHeader*, char*),
                                    AIErr (*build)(ParamsHeader*, const AIRealMatrix&, std::int32_t)) {
  return {.type = T,
          .blockSize = sizeof(TofParams),
          .step = SymbologyStep::kEncode,
          .init = InitTofParamsOf<T>,
          .check = check,
          .encode = check,
          .build = build,
          .writeTags = WriteTofArtTagsOf<T>,
          .readTags = ReadTofArtTagsOf<T>,
          .putMergeData = PutLinearMergeData<TofParams>,
          .mergeFieldBytes = kLinearMergeFieldBytes,
          .takeMergeField = kTofTakeMergeField<Encode>,
          .serialCopyData = kTofSerialCopyData<Encode>,
          .serialStartData = TofSerialStartData<Encode>,
          .serialWholeNumber = true,
          .writePreset = T == BarcodeType::kMsi ? WriteTwoOf5Preset : WriteCodeTofPreset,
          .readPreset = ReadTofPresetOf<T>,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
          .takeData = TakeBlockMembers<TofParams, &TofParams::data>};
}

}  // namespace

void RegisterTwoOfFiveRows() {
  RegisterSymbologyRow({.type = BarcodeType::kInterleaved2of5,
                        .blockSize = sizeof(TofParams),
                        .step = SymbologyStep::kEncode,
                        .init = InitTwoOf5ParamsOf,
                        .check = CheckTwoOf5DataOf,
                        .encode = CheckTwoOf5DataOf,
                        .build = BuildTwoOf5ArtOf,
                        .writeTags = WriteTwoOf5ArtTagsOf,
                        .readTags = ReadTwoOf5ArtTagsOf,
                        .putMergeData = PutLinearMergeData<TofParams>,
                        .mergeFieldBytes = kLinearMergeFieldBytes,
                        .takeMergeField = kTofTakeMergeField<EncodeTwoOf5>,
                        .serialCopyData = kTofSerialCopyData<EncodeTwoOf5>,
                        .serialStartData = TofSerialStartData<EncodeTwoOf5>,
                        .serialWholeNumber = true,
                        .writePreset = WriteTwoOf5Preset,
                        .readPreset = ReadTwoOf5PresetOf,
          .mergeEdgeSpacesLeftOut = EdgeSpacesLeftOut,
                        .takeData = TakeBlockMembers<TofParams, &TofParams::data>});
  // Code, Matrix and NEC 2 of 5 share the data check, which bounds the correction by each one's drawing.
  constexpr BarcodeType code = BarcodeType::kCode2of5, matrix = BarcodeType::kMatrix2of5, nec = BarcodeType::kNec2of5;
  RegisterSymbologyRow(TofFamilyRow<code, EncodeCodeTof>(CheckCodeTofDataOf<code>, BuildCodeTofArtOf));
  RegisterSymbologyRow(TofFamilyRow<matrix, EncodeCodeTof>(CheckCodeTofDataOf<matrix>, BuildMtrxTofArtOf));
  RegisterSymbologyRow(TofFamilyRow<nec, EncodeCodeTof>(CheckCodeTofDataOf<nec>, BuildNecTofArtOf));
  RegisterSymbologyRow(TofFamilyRow<BarcodeType::kMsi, EncodeMsiPlssy>(CheckMsiPlssyDataOf, BuildMsiPlssyArtOf));
}
