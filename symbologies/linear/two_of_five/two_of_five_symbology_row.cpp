// Registers the symbology-table rows of the 2 of 5 family and MSI Plessey (types 13-17), all on
// TofParams: the encode step is the data check (check text "" when the option is off).
#include "barcode/merge_data/linear_merge_data.h"
#include "barcode/symbology_table.h"
#include "symbologies/linear/two_of_five/code2of5_art.h"
#include "symbologies/linear/two_of_five/msi_art.h"
#include "symbologies/linear/two_of_five/two_of_five_art.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
#include "symbologies/linear/two_of_five/two_of_five_presets.h"
#include "symbologies/linear/two_of_five/two_of_five_tags.h"
#include "symbologies/symbology_rows.h"

namespace {

// Code, Matrix and NEC 2 of 5 (one data check, each its own drawing) and MSI Plessey.
template <BarcodeType T>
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
          .serialStartData = CheckedLinearSerialStartData<TofParams>,
          .writePreset = T == BarcodeType::kMsi ? WriteTwoOf5Preset : WriteCodeTofPreset,
          .readPreset = ReadTofPresetOf<T>};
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
                        .serialStartData = CheckedLinearSerialStartData<TofParams>,
                        .writePreset = WriteTwoOf5Preset,
                        .readPreset = ReadTwoOf5PresetOf});
  RegisterSymbologyRow(TofFamilyRow<BarcodeType::kCode2of5>(CheckCodeTofDataOf, BuildCodeTofArtOf));
  RegisterSymbologyRow(TofFamilyRow<BarcodeType::kMatrix2of5>(CheckCodeTofDataOf, BuildMtrxTofArtOf));
  RegisterSymbologyRow(TofFamilyRow<BarcodeType::kNec2of5>(CheckCodeTofDataOf, BuildNecTofArtOf));
  RegisterSymbologyRow(TofFamilyRow<BarcodeType::kMsi>(CheckMsiPlssyDataOf, BuildMsiPlssyArtOf));
}
