// The rMQR block's values: factory values, the initial values of a new panel, and the limits every
// value read from outside (tags, presets) is brought within. The samples and the shared limits are
// QR Code's (qr_params_ops.h).
#pragma once
#include <string_view>
#include <optional>

#include "barcode/merge_data/serial_start_data.h"
#include "platform/art_types.h"
#include "plugin/params_header.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"

inline constexpr std::int16_t kRmqrFactoryQuietZone = 2;

// The factory values without touching the host: every field of the table, the sample of the GS1
// flag in the data and entered data, the panel's file names. Colours and text style stay unset.
void SetRmqrFactoryNumbers(RmqrParams& p, bool gs1);
// Every field to the factory values: the numbers, the document's factory colours and the label
// font resolved for 1.75 mm.
void SetRmqrFactoryValues(RmqrParams& p, bool gs1);

// The initial values of a new panel's block: the data-part blocks of an earlier check freed (not
// forgotten), the factory values, then "Last Setting" over them (a missing or broken file is
// created afresh).
void InitRmqrParams(RmqrParams& p);

// The data and the entered data (StoreQrFamilyData), and the sample of the block's GS1 flag.
void StoreRmqrData(RmqrParams& p, std::string_view text);
void StoreRmqrSampleData(RmqrParams& p);
// The data merge's data form: the field made UTF-8 by the block's mode choice
// (MakeQrFamilyFieldUtf8) as the data and the entered data, target the group the drawing replaces.
void PutRmqrMergeData(ParamsHeader* block, std::string_view field, AIArtHandle target);
// The data merge's rule for a record field: refused, told as too long, when the data form's
// conversion outgrows the data (TakeQrFamilyMergeField).
std::optional<std::string> TakeRmqrMergeField(const ParamsHeader& templ, std::string_view field);
// The serial mode's start data: the data (Shift_JIS bytes as UTF-8); in the GS1 mode the check-digit
// warning, as GS1 QR Code (QrFamilySerialStartData).
SerialStartData RmqrSerialStartData(const ParamsHeader& block);
// The serial mode's data of a copy: in the GS1 mode the one GS1 serial rule (Gs1SerialCopy);
// otherwise the value as it is.
std::optional<std::string> RmqrSerialCopyData(const ParamsHeader& block, std::string_view value);
// The serial mode's reading of typed data: control mnemonics outside the GS1 mode.
std::vector<bool> RmqrSerialLiteralBytes(const ParamsHeader& block, std::string_view typed);
// What a step typed as a number counts: in the GS1 mode the serial number (QrFamilySerialCountedBytes).
std::optional<std::vector<bool>> RmqrSerialCountedBytes(const ParamsHeader& block, std::string_view typed);
// The characters the symbol shows but does not encode: the excluded characters in the GS1 mode.
std::string_view RmqrSerialExcluded(const ParamsHeader& block);

// Brings values read from outside within their ranges: level 0-1; version choice -2 or 0-31;
// strategy 0-3; the rest as for QR Code (ClampQrFamilyShared).
void ClampRmqrParams(RmqrParams& p);

// The table operations (block through its header).
void InitRmqrParamsOf(ParamsHeader* block);
void SetRmqrFactoryValuesOf(ParamsHeader& block);
