// The rMQR panel's steps (panel type 25, kind 30): the data check that converts the data for the
// chosen mode and chooses the version, the drawing of the symbol through the art builder, and the
// create step the framework calls.
#pragma once
#include <cstdint>

#include "plugin/params_header.h"
#include "platform/art_types.h"
#include "platform/host_types.h"
#include "symbologies/matrix/qr_family/qr_family_art.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"

// Checks the block's data: converts it in place for the mode choice as the QR Code check does,
// prepares the raw data (GS1 element strings or control mnemonics) and chooses the version
// (automatic: the first of the strategy's order that holds them, else R17x139 with its capacity
// reported). capacity and length (either may be null) receive the engine's figures. 1 with the
// work record's encoded data "?"; 0 with the encoded data emptied (and, for a refused conversion,
// the data restored from the entered data). A symbol too large for the canvas, or of a module
// size of 0, is refused (0).
int CheckRmqrData(RmqrParams& p, std::int32_t* capacity, std::int32_t* length);

// The symbol of the last check: (width + 2 x quiet zone) x module size by (height + 2 x quiet zone)
// x module size, from the chosen version's size. Nothing (0 x 0) before a check chose a version.
QrFamilyExtent RmqrSymbolExtent(const RmqrParams& p);

// Draws the last successful check's symbol at the placement as kind 30 (mergeRun 1 from a
// data-merge run). 0 without drawing when no version was chosen; the geometry's error (nothing
// built), an allocation's error or the art builder's.
AIErr BuildRmqrArt(RmqrParams& p, const AIRealMatrix& placement, std::int32_t mergeRun);

// The create step: 0 without drawing while the work record's encoded data are empty; otherwise the
// placement from the locator (or a new symbol's), the data restored from the entered data, the
// check ('!EnC' when it refuses) and BuildRmqrArt's result.
AIErr GenerateRmqr(RmqrParams& p, AIArtHandle locator);

// The operations of the symbology table's row: the check first restores the data from the entered
// data.
int CheckRmqrDataOf(ParamsHeader* block, char* checkText);
AIErr BuildRmqrArtOf(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun);
AIErr GenerateRmqrOf(ParamsHeader* block, AIArtHandle locator);
