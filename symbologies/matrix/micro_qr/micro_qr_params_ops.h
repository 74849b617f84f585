// The Micro QR block's values: factory values, the initial values of a new panel, and the limits
// every value read from outside (tags, presets) is brought within.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "barcode/merge_data/serial_start_data.h"
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"

inline MicroQrParams& MicroQrBlock(ParamsHeader& header) { return reinterpret_cast<MicroQrParams&>(header); }
inline const MicroQrParams& MicroQrBlock(const ParamsHeader& header) {
  return reinterpret_cast<const MicroQrParams&>(header);
}

inline constexpr std::string_view kMicroQrSampleData = "12345";
// The character height the label font is resolved for.
inline constexpr double kMicroQrTextHeightMm = 1.75;
// The module size of a block that names none (a symbol without "n" and "G" too): 1 pt.
inline constexpr double kMicroQrDefaultModulePt = 1.0;
inline constexpr std::int16_t kMicroQrMinQuietZone = 2;
inline constexpr std::int16_t kMicroQrMaxQuietZone = 10000;

// The factory values without touching the host: every field of the table and the panel's file
// names. Colours and text style stay unset. The block is large: it is filled in place.
void SetMicroQrFactoryNumbers(MicroQrParams& p);
// Every field to the factory values: the numbers, the document's factory colours and the label
// font resolved for 1.75 mm.
void SetMicroQrFactoryValues(MicroQrParams& p);

// The initial values of a new panel's block: the data-part blocks of an earlier check freed, the
// factory values, then "Last Setting" over them (a missing or broken file is created afresh).
void InitMicroQrParams(MicroQrParams& p);

// The working data and the typed data: text cut at a character boundary to what each field holds.
void StoreMicroQrData(MicroQrParams& p, std::string_view text);
// The working data becomes the typed data again (as much as it holds).
void RestoreMicroQrData(MicroQrParams& p);

// Brings values read from outside within their ranges: level 0-2; requested version -2 or 0-3;
// mask -2 or 0-3; mode -2 to 6; engine mode 0-5; version -1 or 1-4; module shape 0-3; placement
// 0-11; quiet zone 2-10,000; line-end code 0-2. Reals that are not finite take their factory
// values and are held to the panel's limits (module size above 0). Flags become 0 or 1, texts end
// within their fields.
void ClampMicroQrParams(MicroQrParams& p);

// The table operations (block through its header).
void InitMicroQrParamsOf(ParamsHeader* block);
void SetMicroQrFactoryValuesOf(ParamsHeader& block);
// The data merge's data form: the field made UTF-8 by the block's mode (MakeQrFamilyFieldUtf8) as
// the working and typed data, target the group the drawing replaces.
void PutMicroQrMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);
// The data merge's rule for a record field: refused, told as too long, when the data form's
// conversion outgrows the data (TakeQrFamilyMergeField).
std::optional<std::string> TakeMicroQrMergeField(const ParamsHeader& templ, std::string_view field);
// The serial mode's start data: the working data (Shift_JIS bytes as UTF-8), no warning.
SerialStartData MicroQrSerialStartData(const ParamsHeader& block);
// The serial mode's reading of typed data: its control mnemonics (QrLiteralBytes).
std::vector<bool> MicroQrSerialLiteralBytes(const ParamsHeader& block, std::string_view typed);
