// The Micro QR panel's steps (panel type 24, kind 17): the data check that converts the data for
// the panel mode and chooses the version, and the drawing of the symbol through the art builder.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/host_types.h"
#include "symbologies/matrix/micro_qr/micro_qr_params.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"

// Checks the block's data (the caller has copied the typed data into it): converts it in place
// for the mode (Shift_JIS for -1, 5 and 6, and for 0 when the text comes back unchanged from
// Shift_JIS and holds no half-width katakana) and chooses or measures the version. capacity and
// length (either may be null) receive the engine's figures. 1 with the work record's encoded data
// "?"; 0 with the encoded data emptied (and, for a refused conversion, the data restored from the
// typed data). A symbol too large for the canvas, or of a module size of 0, is refused (0).
int CheckMicroQrData(MicroQrParams& p, std::int32_t* capacity, std::int32_t* length);

// The symbol of the last check: (2 x version + 9 + 2 x quiet zone) x module size, square. Nothing
// (0 x 0) before a check chose a version.
QrFamilyExtent MicroQrSymbolExtent(const MicroQrParams& p);

// Draws the last successful check's symbol at the placement as kind 17 (mergeRun 1 from a
// data-merge run, which resets the mask to automatic first). 0 without drawing when no version
// was chosen; the geometry's error (nothing built), an allocation's error or the art builder's.
AIErr BuildMicroQrArt(MicroQrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The operations of the symbology table's row: the check first copies the typed data into the
// working data.
int CheckMicroQrDataOf(ParamsHeader* block, char* checkText);
AIErr BuildMicroQrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
