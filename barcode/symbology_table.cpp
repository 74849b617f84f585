#include "barcode/symbology_table.h"

#include <array>
#include <iterator>

#include "barcode/merge_data/linear_merge_data.h"
#include "plugin/errors.h"
#include "symbologies/databar/databar_art.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/databar/databar_presets.h"
#include "symbologies/databar/databar_tags.h"
#include "symbologies/eanupc/book/book_art.h"
#include "symbologies/eanupc/book/book_presets.h"
#include "symbologies/eanupc/book/book_tags.h"
#include "symbologies/eanupc/ean_upc/ean_upc_merge_data.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params_hooks.h"
#include "symbologies/eanupc/ean_upc/ean_upc_presets.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tags.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"
#include "symbologies/eanupc/magazine/magazine_presets.h"
#include "symbologies/eanupc/magazine/magazine_tags.h"
#include "symbologies/linear/code11/code11_art.h"
#include "symbologies/linear/code11/code11_record.h"
#include "symbologies/linear/code11/code11_tags.h"
#include "symbologies/linear/code128/code128_art.h"
#include "symbologies/linear/code128/code128_params_ops.h"
#include "symbologies/linear/code128/code128_presets.h"
#include "symbologies/linear/code128/code128_tags.h"
#include "symbologies/linear/code39/code39_art.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/code39/code39_presets.h"
#include "symbologies/linear/code39/code39_tags.h"
#include "symbologies/linear/code93/code93_art.h"
#include "symbologies/linear/code93/code93_params_ops.h"
#include "symbologies/linear/code93/code93_presets.h"
#include "symbologies/linear/code93/code93_tags.h"
#include "symbologies/linear/itf/itf_art.h"
#include "symbologies/linear/itf/itf_merge_data.h"
#include "symbologies/linear/itf/itf_params_ops.h"
#include "symbologies/linear/itf/itf_presets.h"
#include "symbologies/linear/itf/itf_tags.h"
#include "symbologies/linear/nw7/nw7_art.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/nw7/nw7_presets.h"
#include "symbologies/linear/nw7/nw7_tags.h"
#include "symbologies/linear/postal/japan_post_art.h"
#include "symbologies/linear/postal/post_params_ops.h"
#include "symbologies/linear/postal/post_presets.h"
#include "symbologies/linear/postal/post_tags.h"
#include "symbologies/linear/postal/postnet_art.h"
#include "symbologies/linear/two_of_five/code2of5_art.h"
#include "symbologies/linear/two_of_five/msi_art.h"
#include "symbologies/linear/two_of_five/two_of_five_art.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
#include "symbologies/linear/two_of_five/two_of_five_presets.h"
#include "symbologies/linear/two_of_five/two_of_five_tags.h"
#include "symbologies/matrix/datamatrix/datamatrix_art.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/datamatrix/datamatrix_presets.h"
#include "symbologies/matrix/datamatrix/datamatrix_tags.h"
#include "symbologies/matrix/pdf417/pdf417_art.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "symbologies/matrix/pdf417/pdf417_presets.h"
#include "symbologies/matrix/pdf417/pdf417_tags.h"
#include "symbologies/matrix/micro_qr/micro_qr_art.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/micro_qr/micro_qr_presets.h"
#include "symbologies/matrix/micro_qr/micro_qr_tags.h"
#include "symbologies/matrix/qr/qr_art.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr/qr_presets.h"
#include "symbologies/matrix/qr/qr_tags.h"
#include "symbologies/matrix/rmqr/rmqr_art.h"
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"
#include "symbologies/matrix/rmqr/rmqr_presets.h"
#include "symbologies/matrix/rmqr/rmqr_tags.h"

namespace {

// A panel type whose symbology has not joined yet.
constexpr SymbologyOps Pending(BarcodeType type) { return SymbologyOps{.type = type}; }

// JAN-13, JAN-8, UPC-A and UPC-E: one parameter block, the shared operations for the panel.
template <EanUpcSymbology S>
constexpr SymbologyOps EanUpcRow() {
  return {.type = static_cast<BarcodeType>(S),
          .blockSize = sizeof(EanUpcParams),
          .step = SymbologyStep::kCheck,
          .init = InitEanUpcParamsOf<S>,
          .check = CheckEanUpcDataOf<S>,
          .build = BuildEanUpcArtOf<S>,
          .writeTags = WriteEanUpcArtTagsOf<S>,
          .readTags = ReadEanUpcArtTagsOf<S>,
          .putMergeData = PutEanUpcMergeData,
          .takeMergeField = TakeEanUpcMergeFieldOf<S>,
          .serialValueFits = EanUpcSerialValueFitsOf<S>,
          .serialStartData = EanUpcSerialStartDataOf<S>,
          .writePreset = WriteEanUpcPreset,
          .readPreset = ReadEanUpcPresetOf<S>};
}

// CODE128 and GS1-128: one parameter block, created in one step by MakeCode128Art.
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
          .serialStartData = type == BarcodeType::kGs1_128 ? LinearSerialStartData<Code128Params, true>
                                                           : LinearSerialStartData<Code128Params, false>,
          .writePreset = WriteCode128Preset,
          .readPreset = ReadCode128PresetOf};
}

// The 2 of 5 family's panels on TofParams: the encode step is the data check (check text "" when
// the option is off).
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

// GS1 DataBar-14, Limited and Expanded: one record layout, each family its own operations.
template <BarcodeType T, RssFamily F>
constexpr SymbologyOps DataBarRow(PresetRecordWriter writePreset, PresetRecordReader readPreset) {
  return {.type = T,
          .blockSize = sizeof(Params_RSS),
          .step = SymbologyStep::kCheck,
          .init = InitRssParamsOf<F>,
          .check = CheckRssDataOf<F>,
          .build = BuildRssArtOf<F>,
          .writeTags = WriteRssArtTagsOf<F>,
          .readTags = ReadRssArtTagsOf<F>,
          .putMergeData = PutRssMergeDataOf<F>,
          .serialStartData = RssSerialStartDataOf<F>,
          .writePreset = writePreset,
          .readPreset = readPreset};
}

// One row per panel type, in type order. A symbology replaces its Pending line by its row, e.g.
//   {.type = BarcodeType::kCode39, .blockSize = sizeof(Code39Params), .step = SymbologyStep::kCheck,
//    .init = InitCode39Params, .check = CheckCode39Data, .build = BuildCode39Art, ...}
constexpr std::array<SymbologyOps, kBarcodeTypeCount> kRows{{
    EanUpcRow<EanUpcSymbology::Jan13>(),
    EanUpcRow<EanUpcSymbology::Jan8>(),
    EanUpcRow<EanUpcSymbology::UpcA>(),
    EanUpcRow<EanUpcSymbology::UpcE>(),
    // The book code: placed by its locator (which may be a text frame), both rows checked into the
    // work record, then drawn at the placement.
    {.type = BarcodeType::kBook,
     .blockSize = sizeof(BookParams),
     .step = SymbologyStep::kOneStep,
     .init = InitBookParamsOf,
     .check = CheckBookDataOf,
     .build = BuildBookArtOf,
     .generate = CreateBookArtOf,
     .writeTags = WriteBookArtTagsOf,
     .readTags = ReadBookArtTagsOf,
     .putMergeData = PutBookMergeData,
     .serialStartData = BookSerialStartData,
     .writePreset = WriteBookPreset,
     .readPreset = ReadBookPresetOf},
    {.type = BarcodeType::kMagazine,
     .blockSize = sizeof(MagzParams),
     .step = SymbologyStep::kCheck,
     .init = InitMagzParams,
     .check = CheckMagzDataOf,
     .build = BuildMagzArtOf,
     .writeTags = WriteMagzArtTagsOf,
     .readTags = ReadMagzArtTagsOf,
     .putMergeData = PutMagzMergeData,
     .serialStartData = MagzSerialStartData,
     .writePreset = WriteMagzPreset,
     .readPreset = ReadMagzPresetOf},
    {.type = BarcodeType::kNw7,
     .blockSize = sizeof(Nw7Params),
     .step = SymbologyStep::kCheck,
     .init = InitNw7Params,
     .check = CheckNw7DataOf,
     .build = BuildNw7ArtOf,
     .writeTags = WriteNw7ArtTagsOf,
     .readTags = ReadNw7ArtTagsOf,
     .putMergeData = PutLinearMergeData<Nw7Params>,
     .serialStartData = CheckedLinearSerialStartData<Nw7Params>,
     .writePreset = WriteNw7Preset,
     .readPreset = ReadNw7PresetOf},
    {.type = BarcodeType::kCode39,
     .blockSize = sizeof(Code39Params),
     .step = SymbologyStep::kCheck,
     .init = InitCode39Params,
     .check = CheckCode39DataOf,
     .build = BuildCode39ArtOf,
     .writeTags = WriteCode39ArtTagsOf,
     .readTags = ReadCode39ArtTagsOf,
     .putMergeData = PutLinearMergeData<Code39Params>,
     .serialStartData = CheckedLinearSerialStartData<Code39Params>,
     .writePreset = WriteCode39Preset,
     .readPreset = ReadCode39PresetOf},
    Code128Row(BarcodeType::kCode128),
    Code128Row(BarcodeType::kGs1_128),
    {.type = BarcodeType::kCode11,
     .blockSize = sizeof(Code11Params),
     .step = SymbologyStep::kCheck,
     .init = InitCode11Params,
     .check = CheckCode11DataOf,
     .build = BuildCode11ArtOf,
     .writeTags = WriteCode11ArtTagsOf,
     .readTags = ReadCode11ArtTagsOf,
     .putMergeData = PutLinearMergeData<Code11Params>,
     .serialStartData = CheckedLinearSerialStartData<Code11Params>,
     .writePreset = WriteCode11Preset,
     .readPreset = ReadCode11PresetOf},
    {.type = BarcodeType::kCode93,
     .blockSize = sizeof(Code93Params),
     .step = SymbologyStep::kCheck,
     .init = InitCode93Params,
     .check = CheckCode93DataOf,
     .checkTextPreset = "??",
     .build = BuildCode93ArtOf,
     .writeTags = WriteCode93ArtTagsOf,
     .readTags = ReadCode93ArtTagsOf,
     .putMergeData = PutLinearMergeData<Code93Params>,
     .serialStartData = LinearSerialStartData<Code93Params, false>,
     .writePreset = WriteCode93Preset,
     .readPreset = ReadCode93PresetOf},
    // ITF: the check also sets the symbol format and corrects a given check digit in the block.
    {.type = BarcodeType::kItf,
     .blockSize = sizeof(ItfParams),
     .step = SymbologyStep::kCheck,
     .init = InitItfParamsOf,
     .check = CheckItfDataOf,
     .build = BuildItfArtOf,
     .writeTags = WriteItfArtTagsOf,
     .readTags = ReadItfArtTagsOf,
     .putMergeData = PutLinearMergeData<ItfParams>,
     .takeMergeField = TakeItfMergeField,
     .serialValueFits = ItfSerialValueFits,
     .serialStartData = ItfSerialStartData,
     .writePreset = WriteItfPreset,
     .readPreset = ReadItfPresetOf},
    // Interleaved 2 of 5: the encode step is the data check (check text "" when the option is off).
    {.type = BarcodeType::kInterleaved2of5,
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
     .readPreset = ReadTwoOf5PresetOf},
    // Code, Matrix and NEC 2 of 5: one data check, each its own drawing.
    TofFamilyRow<BarcodeType::kCode2of5>(CheckCodeTofDataOf, BuildCodeTofArtOf),
    TofFamilyRow<BarcodeType::kMatrix2of5>(CheckCodeTofDataOf, BuildMtrxTofArtOf),
    TofFamilyRow<BarcodeType::kNec2of5>(CheckCodeTofDataOf, BuildNecTofArtOf),
    TofFamilyRow<BarcodeType::kMsi>(CheckMsiPlssyDataOf, BuildMsiPlssyArtOf),
    {.type = BarcodeType::kJapanPost,
     .blockSize = sizeof(PostParams),
     .step = SymbologyStep::kEncode,
     .init = InitPostParams,
     .check = CheckPostDataOf,
     .encode = CheckPostDataOf,
     .build = BuildPostArtOf,
     .writeTags = WritePostArtTagsOf,
     .readTags = ReadPostArtTagsOf,
     .putMergeData = PutLinearMergeData<PostParams>,
     .serialStartData = LinearSerialStartData<PostParams, false>,
     .writePreset = WritePostPreset,
     .readPreset = ReadPostPresetOf},
    {.type = BarcodeType::kPostNet,
     .blockSize = sizeof(PostParams),
     .step = SymbologyStep::kEncode,
     .init = InitPostNetParams,
     .check = CheckPostNetDataOf,
     .encode = CheckPostNetDataOf,
     .build = BuildPostNetArtOf,
     .writeTags = WritePostNetArtTagsOf,
     .readTags = ReadPostNetArtTagsOf,
     .putMergeData = PutLinearMergeData<PostParams>,
     .serialStartData = LinearSerialStartData<PostParams, false>,
     .writePreset = WritePostPreset,
     .readPreset = ReadPostNetPresetOf},
    DataBarRow<BarcodeType::kDataBar, RssFamily::k14>(WriteRss14Preset, ReadRss14Preset),
    DataBarRow<BarcodeType::kDataBarLimited, RssFamily::kLimited>(WriteRssLimitedPreset, ReadRssLimitedPreset),
    DataBarRow<BarcodeType::kDataBarExpanded, RssFamily::kExpanded>(WriteRssExpandedPreset, ReadRssExpandedPreset),
    // QR Code: the check first restores the data from the entered data; a refusal is '!EnC'.
    {.type = BarcodeType::kQr,
     .blockSize = sizeof(QrParams),
     .step = SymbologyStep::kCheck,
     .init = InitQrParamsOf,
     .check = CheckQrDataOf,
     .refusal = kCannotEncodeErr,
     .build = BuildQrArtOf,
     .writeTags = WriteQrArtTagsOf,
     .readTags = ReadQrArtTagsOf,
     .putMergeData = PutQrMergeData,
     .serialStartData = QrSerialStartData,
     .writePreset = WriteQrPreset,
     .readPreset = ReadQrPresetOf},
    // Micro QR: the check first copies the typed data into the working data; a refusal is '!EnC'.
    {.type = BarcodeType::kMicroQr,
     .blockSize = sizeof(MicroQrParams),
     .step = SymbologyStep::kCheck,
     .init = InitMicroQrParamsOf,
     .check = CheckMicroQrDataOf,
     .refusal = kCannotEncodeErr,
     .build = BuildMicroQrArtOf,
     .writeTags = WriteMicroQrArtTagsOf,
     .readTags = ReadMicroQrArtTagsOf,
     .putMergeData = PutMicroQrMergeData,
     .serialStartData = MicroQrSerialStartData,
     .writePreset = WriteMicroQrPreset,
     .readPreset = ReadMicroQrPresetOf},
    // rMQR: one step, GenerateRmqr (placement, the data restored and checked, then drawn).
    {.type = BarcodeType::kRmqr,
     .blockSize = sizeof(RmqrParams),
     .step = SymbologyStep::kOneStep,
     .init = InitRmqrParamsOf,
     .check = CheckRmqrDataOf,
     .refusal = kCannotEncodeErr,
     .build = BuildRmqrArtOf,
     .generate = GenerateRmqrOf,
     .writeTags = WriteRmqrArtTagsOf,
     .readTags = ReadRmqrArtTagsOf,
     .putMergeData = PutRmqrMergeData,
     .serialStartData = RmqrSerialStartData,
     .writePreset = WriteRmqrPreset,
     .readPreset = ReadRmqrPresetOf},
    // Data Matrix: prepared, encoded and drawn in one step by GenerateDataMatrix.
    {.type = BarcodeType::kDataMatrix,
     .blockSize = sizeof(DataMatrixParams),
     .step = SymbologyStep::kOneStep,
     .init = InitDataMatrixParamsOf,
     .check = CheckDataMatrixDataOf,  // the data merge's check
     .build = BuildDataMatrixArtOf,
     .generate = GenerateDataMatrixOf,
     .writeTags = WriteDataMatrixArtTagsOf,
     .readTags = ReadDataMatrixArtTagsOf,
     .putMergeData = PutDataMatrixMergeData,
     .serialStartData = DataMatrixSerialStartData,
     .writePreset = WriteDataMatrixPreset,
     .readPreset = ReadDataMatrixPresetOf},
    {.type = BarcodeType::kPdf417,
     .blockSize = sizeof(Pdf417Params),
     .step = SymbologyStep::kOneStep,
     .init = InitPdf417ParamsOf,
     .check = CheckPdf417DataOf,  // the data merge's check and drawing
     .build = BuildPdf417ArtOf,
     .generate = GeneratePdf417Of,
     .writeTags = WritePdf417ArtTagsOf,
     .readTags = ReadPdf417ArtTagsOf,
     .putMergeData = PutPdf417MergeData,
     .serialStartData = Pdf417SerialStartData,
     .writePreset = WritePdf417Preset,
     .readPreset = ReadPdf417PresetOf},
}};
static_assert(std::size(kRows) == 28);

constexpr bool RowsInTypeOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    if (static_cast<std::size_t>(kRows[i].type) != i) return false;
  return true;
}
static_assert(RowsInTypeOrder(), "row i must be the row of panel type i");

std::array<SymbologyOps, kBarcodeTypeCount>& Rows() {
  static std::array<SymbologyOps, kBarcodeTypeCount> rows = kRows;
  return rows;
}

}  // namespace

const SymbologyOps& SymbologyOf(BarcodeType type) { return Rows()[static_cast<std::size_t>(type)]; }

SymbologyOps ReplaceSymbologyRow(const SymbologyOps& row) {
  SymbologyOps& slot = Rows()[static_cast<std::size_t>(row.type)];
  const SymbologyOps previous = slot;
  slot = row;
  return previous;
}
