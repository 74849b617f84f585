// The QR Code block's values: factory values, the initial values of a new panel, and the limits
// every value read from outside (tags, presets) is brought within.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "barcode/barcode_limits.h"
#include "barcode/merge_data/serial_start_data.h"
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/matrix/qr_family/qr_family_params.h"
#include "symbologies/matrix/qr/qr_params.h"

inline constexpr std::int16_t kQrColumnsAutomatic = 17;
inline constexpr std::int16_t kQrLastDataFormatKind = 17;

// The factory values without touching the host: every field of the table, the sample of the GS1
// flag in the data and entered data, the panel's file names. Colours and text style stay unset.
// The block is large: it is filled in place.
void SetQrFactoryNumbers(QrParams& p, bool gs1);
// Every field to the factory values: the numbers, the document's factory colours and the label
// font resolved for 1.75 mm.
void SetQrFactoryValues(QrParams& p, bool gs1);

// The initial values of a new panel's block: the data-part blocks of an earlier check freed, the
// factory values, then "Last Setting" over them (a missing or broken file is created afresh).
void InitQrParams(QrParams& p);

inline void StoreQrData(QrParams& p, std::string_view text) { StoreQrFamilyData(p, text); }
inline void StoreQrSampleData(QrParams& p) { StoreQrFamilySampleData(p); }
// The data merge's data form: the field made UTF-8 by the block's mode choice
// (MakeQrFamilyFieldUtf8) as the data and the entered data, target the group the drawing replaces.
void PutQrMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);
// The data merge's rule for a record field: refused, told as too long, when the data form's
// conversion outgrows the data (TakeQrFamilyMergeField).
std::optional<std::string> TakeQrMergeField(const ParamsHeader& templ, std::string_view field);
// The symbols a checked block draws: the parts of its structured-append set (1 for one symbol).
std::int32_t QrSymbolCount(const ParamsHeader& checked);
// The serial mode's start data: the data (Shift_JIS bytes as UTF-8); the check-digit warning in the
// GS1 mode.
SerialStartData QrSerialStartData(const ParamsHeader& block);
// The serial mode's data of a copy: in the GS1 mode every key's check digit computed for the copy's
// own key (Gs1SerialCopy); otherwise the value as it is.
std::optional<std::string> QrSerialCopyData(const ParamsHeader& block, std::string_view value);
// The serial mode's reading of typed data: control mnemonics outside the GS1 mode.
std::vector<bool> QrSerialLiteralBytes(const ParamsHeader& block, std::string_view typed);
// What a step typed as a number counts: in the GS1 mode the serial number (QrFamilySerialCountedBytes).
std::optional<std::vector<bool>> QrSerialCountedBytes(const ParamsHeader& block, std::string_view typed);
// The characters the symbol shows but does not encode: the excluded characters in the GS1 mode.
std::string_view QrSerialExcluded(const ParamsHeader& block);

// Brings values read from outside within their ranges: model 0-1; level 0-3; version choices -2
// or in the model's range; mode choice -2 to 6; effective mode 0-5; parts -1 or 1-16; columns
// 1-17; mask -2 or 0-7; shape 0-3; quiet zone 0-10,000; placement 0-11; line-end code 0-2; data
// format kind 0-17. Reals that are not finite take their factory values and are held to the
// panel's limits (module size above 0). Flags become 0 or 1, texts end within their fields.
void ClampQrParams(QrParams& p);

// The table operations (block through its header).
void InitQrParamsOf(ParamsHeader* block);
void SetQrFactoryValuesOf(ParamsHeader& block);
