// The QR Code panel's steps (panel type 23, kind 16): the data check that converts the data for the
// chosen mode and chooses version and parts, the drawing of the symbol through the art builder,
// and the logo guide added to a drawn symbol.
#pragma once
#include <cstdint>

#include "barcode/art/art_builder.h"
#include "barcode/drawing.h"
#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "platform/host_types.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/qr/qr_params.h"

// ---- QR Code

// Checks the block's data: converts it in place for the mode choice (Shift_JIS for -1, 5 and 6,
// and for 0 when the text comes back unchanged from Shift_JIS and holds no half-width katakana),
// prepares the raw data (GS1 element strings or control mnemonics), and chooses the parts count
// (1, 2, ... 16 in turn when automatic) and version. capacity and length (either may be null)
// receive the engine's figures. 1 with the work record's encoded data "?"; 0 with the encoded data
// emptied (and, for a refused conversion, the data restored from the entered data).
// A symbol of the parts too large for the canvas, or of a module size of 0, is refused (0).
int CheckQrData(QrParams& p, std::int32_t* capacity, std::int32_t* length);

// The set of the last check: one symbol is s = (4 x version + 17 + 2 x quiet zone) x module size;
// n parts in c columns (the setting, or 1, 2, 3, 4 for 1, 2-4, 5-9, 10-16 parts) take n x s by s
// when n < c, else c x s by ceil(n / c) x s. Nothing (0 x 0) before a check chose a version.
QrFamilyExtent QrSetExtent(const QrParams& p);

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
