// The preset files of every panel, listed with the module's composition: the table names each
// symbology family's and the data merge's record writers, so it sits above them all.
#include "plugin/presets/preset_store_table.h"

#include "merge/fit/text_adjust_preset.h"
#include "merge/modes/serial_presets.h"
#include "merge/run/page_settings.h"
#include "plugin/prefs_data.h"
#include "plugin/presets/preset_file_format.h"
#include "plugin/presets/prefs_preset.h"
#include "symbologies/databar/databar_params.h"
#include "symbologies/databar/databar_presets.h"
#include "symbologies/eanupc/book/book_art.h"
#include "symbologies/eanupc/book/book_presets.h"
#include "symbologies/eanupc/ean_upc/ean_upc_presets.h"
#include "symbologies/eanupc/magazine/magazine_params_ops.h"
#include "symbologies/eanupc/magazine/magazine_presets.h"
#include "symbologies/linear/code128/code128_presets.h"
#include "symbologies/matrix/pdf417/pdf417_presets.h"
#include "symbologies/linear/code11/code11_record.h"
#include "symbologies/linear/code11/code11_tags.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/code39/code39_presets.h"
#include "symbologies/linear/nw7/nw7_params_ops.h"
#include "symbologies/linear/nw7/nw7_presets.h"
#include "symbologies/linear/itf/itf_params_ops.h"
#include "symbologies/linear/itf/itf_presets.h"
#include "symbologies/linear/code93/code93_params_ops.h"
#include "symbologies/linear/code93/code93_presets.h"
#include "symbologies/linear/two_of_five/two_of_five_params_ops.h"
#include "symbologies/linear/two_of_five/two_of_five_presets.h"
#include "symbologies/linear/postal/post_params_ops.h"
#include "symbologies/linear/postal/post_presets.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/micro_qr/micro_qr_presets.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr/qr_presets.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "symbologies/matrix/datamatrix/datamatrix_presets.h"
#include "symbologies/matrix/rmqr/rmqr_params_ops.h"
#include "symbologies/matrix/rmqr/rmqr_presets.h"

namespace {

// These adapters bridge the table's common signature, which passes each record as a ParamsHeader,
// and functions that take the full record type. The cast treats the block as a whole
// QAVIPrefsData, and the prefs row gives sizeof(QAVIPrefsData) as its block size.
void WritePrefs(std::string& text, const ParamsHeader& block) {
  WritePrefsPresetBlock(text, reinterpret_cast<const QAVIPrefsData&>(block));
}
void ReadPrefs(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadPrefsPresetBlock(record, reinterpret_cast<QAVIPrefsData&>(block), n);
}
// SetDefaultPrefs takes a pointer, so the adapter passes the block's address.
void FactoryPrefs(ParamsHeader& block) { SetDefaultPrefs(reinterpret_cast<QAVIPrefsData*>(&block)); }

// The page-settings and serial rows both work on a PageSettings block but through different
// functions. Their writers, readers and factory values are separate, so the two files can hold
// different contents for the same block type.
void WritePageSettings(std::string& text, const ParamsHeader& block) {
  WritePageSettingsPreset(text, reinterpret_cast<const PageSettings&>(block));
}
void ReadPageSettings(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadPageSettingsPreset(record, reinterpret_cast<PageSettings*>(&block), n);
}
void FactoryPageSettings(ParamsHeader& block) { SetDefaultPageSettings(reinterpret_cast<PageSettings*>(&block)); }

void WriteSerial(std::string& text, const ParamsHeader& block) {
  WriteSerialPreset(text, reinterpret_cast<const PageSettings&>(block));
}
void ReadSerial(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadSerialPreset(record, reinterpret_cast<PageSettings*>(&block), n);
}
// The serial row's factory values come from SetSerialStartValues, not SetDefaultPageSettings, even
// though the block type is the same.
void FactorySerial(ParamsHeader& block) { SetSerialStartValues(reinterpret_cast<PageSettings*>(&block)); }

// The text-width writer and reader take references, while its default setter takes a pointer.
void WriteTextAdjust(std::string& text, const ParamsHeader& block) {
  WriteTextAdjustPresetBlock(text, reinterpret_cast<const TextAdjustParams&>(block));
}
void ReadTextAdjust(std::string_view record, ParamsHeader& block, std::int16_t n) {
  ReadTextAdjustPreset(record, reinterpret_cast<TextAdjustParams&>(block), n);
}
void FactoryTextAdjust(ParamsHeader& block) { SetDefaultTextAdjustParams(reinterpret_cast<TextAdjustParams*>(&block)); }

// A panel whose record is not built yet: its file is known (copied, listed), nothing is written.
constexpr PresetFileRow Pending(const char* file, const char* old, bool copied = true) {
  // A row's fields are positional: file, old, writer, reader, factory, block size and copied, with
  // an optional eighth, a record byte bound such as kPresetRecordMaxBytes, used by the QR, Micro
  // QR, DataMatrix, PDF417 and rMQR rows. Two rows can name the same old file: the CODE128 and
  // EAN128 rows both give "QAVI4_PST_CODE128_EAN128.txt" and differ only in
  // SetCode128FactoryValuesOf<false> and <true>. PDF417, text-width, prefs and rMQR give "" as
  // old, and rMQR alone has copied false.
  return {file, old, nullptr, nullptr, nullptr, 0, copied};
}

// JAN-13, JAN-8, UPC-A and UPC-E: one record writer, a reader and factory values per panel.
template <EanUpcSymbology S>
constexpr PresetFileRow EanUpc(const char* file, const char* old) {
  // WriteEanUpcPreset serves all four panels, and the template argument picks the reader and
  // factory values. For example, EanUpc<EanUpcSymbology::UpcA> reads with ReadEanUpcPresetOf<UpcA>
  // and sets SetEanUpcFactoryValuesOf<UpcA>. Each such row uses an EanUpcParams block and is
  // copied.
  return {file, old, WriteEanUpcPreset, ReadEanUpcPresetOf<S>, SetEanUpcFactoryValuesOf<S>, sizeof(EanUpcParams), true};
}

// Code, Matrix, NEC 2 of 5 and MSI Plessey on the 2 of 5 family's block.
template <BarcodeType T>
constexpr PresetFileRow TofFamily(const char* file, const char* old, void (*write)(std::string&, const ParamsHeader&)) {
  // The caller supplies the writer. In the table, Code, Matrix and NEC 2 of 5 pass
  // WriteCodeTofPreset, and MSI Plessey passes WriteTwoOf5Preset, the writer of the Interleaved 2
  // of 5 row, which also uses a TofParams block. The reader and the factory values are chosen by
  // T.
  return {file, old, write, ReadTofPresetOf<T>, SetTofFactoryValuesOf<T>, sizeof(TofParams), true};
}

}  // namespace

// Each panel brings its writer, reader, factory values and block size into its row.
const std::array<PresetFileRow, kPresetFileCount> kPresetFiles = {{
    EanUpc<EanUpcSymbology::Jan13>("QAVI5_PST_JAN13_EAN13.txt", "QAVI4_PST_JAN13_EAN13.txt"),
    EanUpc<EanUpcSymbology::Jan8>("QAVI5_PST_JAN8_EAN8.txt", "QAVI4_PST_JAN8_EAN8.txt"),
    EanUpc<EanUpcSymbology::UpcA>("QAVI5_PST_UPCA.txt", "QAVI4_PST_UPCA.txt"),
    EanUpc<EanUpcSymbology::UpcE>("QAVI5_PST_UPCE.txt", "QAVI4_PST_UPCE.txt"),
    {"QAVI5_PST_Book_ISBN.txt", "QAVI4_PST_Book_ISBN.txt", WriteBookPreset, ReadBookPresetOf, SetBookFactoryValuesOf,
     sizeof(BookParams), true},
    {kMagzPresetFile, kMagzOldPresetFile, WriteMagzPreset, ReadMagzPresetOf, SetMagzFactoryValuesOf, sizeof(MagzParams),
     true},
    {kNw7PresetFile, kNw7OldPresetFile, WriteNw7Preset, ReadNw7PresetOf, SetNw7FactoryValuesOf, sizeof(Nw7Params), true},
    {kCode39PresetFile, kCode39OldPresetFile, WriteCode39Preset, ReadCode39PresetOf, SetCode39FactoryValuesOf,
     sizeof(Code39Params), true},
    {"QAVI5_PST_CODE128.txt", "QAVI4_PST_CODE128_EAN128.txt", WriteCode128Preset, ReadCode128PresetOf,
     SetCode128FactoryValuesOf<false>, sizeof(Code128Params), true},
    {"QAVI5_PST_EAN128.txt", "QAVI4_PST_CODE128_EAN128.txt", WriteCode128Preset, ReadCode128PresetOf,
     SetCode128FactoryValuesOf<true>, sizeof(Code128Params), true},
    {"QAVI5_PST_ITF_J.txt", "QAVI4_PST_ITF_J.txt", WriteItfPreset, ReadItfPresetOf, SetItfFactoryValuesOf,
     sizeof(ItfParams), true},
    {"QAVI5_PST_Interleaved2of5.txt", "QAVI4_PST_Interleaved2of5.txt", WriteTwoOf5Preset, ReadTwoOf5PresetOf,
     SetTwoOf5FactoryValuesOf, sizeof(TofParams), true},
    TofFamily<BarcodeType::kCode2of5>("QAVI5_PST_Code2of5.txt", "QAVI4_PST_Code2of5.txt", WriteCodeTofPreset),
    TofFamily<BarcodeType::kMatrix2of5>("QAVI5_PST_Matrix2of5.txt", "QAVI4_PST_Matrix2of5.txt", WriteCodeTofPreset),
    TofFamily<BarcodeType::kNec2of5>("QAVI5_PST_NEC2of5.txt", "QAVI4_PST_NEC2of5.txt", WriteCodeTofPreset),
    TofFamily<BarcodeType::kMsi>("QAVI5_PST_MSIPlessey.txt", "QAVI4_PST_MSIPlessey.txt", WriteTwoOf5Preset),
    {kCode11PresetFile, kCode11OldPresetFile, WriteCode11Preset, ReadCode11PresetOf, SetCode11FactoryValuesOf,
     sizeof(Code11Params), true},
    {kCode93PresetFile, kCode93OldPresetFile, WriteCode93Preset, ReadCode93PresetOf, SetCode93FactoryValuesOf,
     sizeof(Code93Params), true},
    {kPostPresetFile, kPostOldPresetFile, WritePostPreset, ReadPostPresetOf, SetPostFactoryValuesOf,
     sizeof(PostParams), true},
    {kPostNetPresetFile, kPostNetOldPresetFile, WritePostPreset, ReadPostNetPresetOf, SetPostNetFactoryValuesOf,
     sizeof(PostParams), true},
    {"QAVI5_PST_GS1DBType1.txt", "QAVI4_PST_RSS14.txt", WriteRss14Preset, ReadRss14Preset,
     SetRssFactoryValuesOf<RssFamily::k14>, sizeof(Params_RSS), true},
    {"QAVI5_PST_GS1DBType2.txt", "QAVI4_PST_RSSLimited.txt", WriteRssLimitedPreset, ReadRssLimitedPreset,
     SetRssFactoryValuesOf<RssFamily::kLimited>, sizeof(Params_RSS), true},
    {"QAVI5_PST_GS1DBType3.txt", "QAVI4_PST_RSSExpanded.txt", WriteRssExpandedPreset, ReadRssExpandedPreset,
     SetRssFactoryValuesOf<RssFamily::kExpanded>, sizeof(Params_RSS), true},
    // The data lines ("H", "P") are bounded by the record alone.
    {"QAVI5_PST_QR.txt", "QAVI4_PST_QR.txt", WriteQrPreset, ReadQrPresetOf, SetQrFactoryValuesOf, sizeof(QrParams),
     true, kPresetRecordMaxBytes},
    {"QAVI5_PST_MicroQR.txt", "QAVI4_PST_MicroQR.txt", WriteMicroQrPreset, ReadMicroQrPresetOf,
     SetMicroQrFactoryValuesOf, sizeof(MicroQrParams), true, kPresetRecordMaxBytes},
    {"QAVI5_PST_DataMatrix.txt", "QAVI4_PST_DataMatrix.txt", WriteDataMatrixPreset, ReadDataMatrixPresetOf,
     SetDataMatrixFactoryValuesOf, sizeof(DataMatrixParams), true, kPresetRecordMaxBytes},
    {"QAVI5_PST_PDF417.txt", "", WritePdf417Preset, ReadPdf417PresetOf, SetPdf417FactoryValuesOf, sizeof(Pdf417Params),
     true, kPresetRecordMaxBytes},
    {kSerialPresetFile, kSerialOldPresetFile, WriteSerial, ReadSerial, FactorySerial, sizeof(PageSettings), true},
    {kPageSettingsPresetFile, kPageSettingsOldPresetFile, WritePageSettings, ReadPageSettings, FactoryPageSettings,
     sizeof(PageSettings), true},
    // The text-width adjustment record: "A", "B" (type 2), "H" (type 9), "I" (type 2), "J" (type 11),
    // "K" (type 9), written with its parameter block.
    {kTextAdjustPresetFile, "", WriteTextAdjust, ReadTextAdjust, FactoryTextAdjust, sizeof(TextAdjustParams), true},
    {kPrefsPresetFile, "", WritePrefs, ReadPrefs, FactoryPrefs, sizeof(QAVIPrefsData), true},
    // Not copied between folders; the data line "H" is bounded by the record alone.
    {"QAVI7_PST_rMQR.txt", "", WriteRmqrPreset, ReadRmqrPresetOf, SetRmqrFactoryValuesOf, sizeof(RmqrParams), false,
     kPresetRecordMaxBytes},
}};
