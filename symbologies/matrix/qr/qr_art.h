// The QR Code panel's steps (panel type 23, kind 16): the data check that converts the data for the
// chosen mode and chooses version and parts, the drawing of the symbol through the art builder,
// and the logo guide added to a drawn symbol.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "barcode/drawing.h"
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "platform/host_types.h"
#include "symbologies/matrix/qr/qr_params.h"

// The effective mode of each mode choice (-2 to 6) before any data are looked at: mode choice 0
// (UTF-8 or Shift_JIS) gives 1 here, and the check may fall back to 0.
std::int16_t QrEffectiveModeOf(std::int16_t modeChoice);

// The conversion of the QR-family checks: data (a zero-terminated text in its field) converted in
// place for the mode choice (-2 to 6) and *effectiveMode set: Shift_JIS for -1, 5 and 6 (false,
// data unspecified, for a backslash, a text that does not convert, or in mode 5 a byte outside
// JIS X 0201); for 0 Shift_JIS when the text comes back unchanged and holds no half-width katakana,
// else typed again (effective mode 0); no conversion for the other modes.
bool ConvertQrFamilyData(std::span<char> data, std::string_view typed, std::int16_t modeChoice,
                         std::int16_t* effectiveMode);

// Checks the block's data: converts it in place for the mode choice (Shift_JIS for -1, 5 and 6,
// and for 0 when the text comes back unchanged from Shift_JIS and holds no half-width katakana),
// prepares the raw data (GS1 element strings or control mnemonics), and chooses the parts count
// (1, 2, ... 16 in turn when automatic) and version. capacity and length (either may be null)
// receive the engine's figures. 1 with the work record's encoded data "?"; 0 with the encoded data
// emptied (and, for a refused conversion, the data restored from the entered data).
int CheckQrData(QrParams& p, std::int32_t* capacity, std::int32_t* length);

// Draws the last successful check's symbol at the placement as kind 16 (mergeRun 1 from a
// data-merge run, which draws with the automatic mask whatever the block holds), with the logo
// guide at level H when it is on. 0 without drawing when no version was chosen; the geometry's
// error (nothing built), an allocation's error or the art builder's.
AIErr BuildQrArt(QrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The logo guide of the drawing (its entry after the last path) as a closed guide path on top
// inside the group, with its centre point visible; the first document view shows its guides.
// Any failure ends the step silently.
void AddQrLogoGuide(AIArtHandle group, const BarcodeDrawing& d);

// The operations of the symbology table's row: the check first restores the data from the entered
// data.
int CheckQrDataOf(ParamsHeader* block, char* checkText);
AIErr BuildQrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
