// Turns a symbol's drawing into one tagged group of ordinary art in the current document: styled
// paths and their duplicates, point-text frames, the tags that mark the group as a barcode and keep
// its parameters, and, when a symbol is regenerated, the replacement of the old group.
#pragma once
#include <cstdint>

#include "barcode/color_settings.h"
#include "barcode/drawing.h"
#include "platform/art_types.h"

// What a symbology's drawing step passes besides the drawing, filled from its parameter block.
struct BarcodeArtOptions {
  // The art a data-merge run replaces (the new group goes on top of its layer); null from panels.
  AIArtHandle targetArt = nullptr;
  // Opacity of the background entry, 0 to 1; 1 when opacityOn is 0.
  std::int32_t opacityOn = 0;
  double opacity = 1.0;
  // Build the text lines, and turn their frames into outlines afterwards.
  std::int32_t textOn = 0;
  std::int32_t outlineText = 0;
  // Light on dark: the background gets the colour; bars, modules and text get white.
  std::int32_t inverted = 0;
  std::int32_t overprintBars = 0;
  std::int32_t overprintText = 0;
  // Each duplicated module path takes the cap of its own entry.
  std::int32_t perEntryCaps = 0;
  // A copy of the block's colour settings: sameColor and the four slots.
  ColorSettings colorSettings;
};

// Whether a kind draws module paths (QR Code, Micro QR, Data Matrix, rMQR).
bool IsMatrixKind(std::int16_t kind);

// Builds the symbol of the work record's current kind (`artKind`). A panel's regeneration
// (fromDataMerge false and a group being replaced in the work record) puts the new group directly
// above the old one and removes the old one; a data-merge run with a target art puts it on top of
// the target's layer; anything else on top of the current layer ('NESS' when that is hidden or
// locked). The group is tagged "Parent" with the symbology's tags, and takes the data-merge
// assignment tags of the group it replaces (or of the target art). Paths and text frames get the
// tag "VKT_pvdla_Barcode": "Loc" on the symbol's first path (on the first text frame of a drawing
// without paths), empty on every other path, frame and sub-group. The locator path ends selected
// (alone, unless in a data-merge run).
//
// 0 or the error. On any failure before the old group is gone, the new group is removed again, so
// the document keeps the old symbol and the work record is unchanged. On success the work record's
// group being replaced and selected group both name the new group.
AIErr BuildBarcodeArt(const BarcodeArtOptions& options, const BarcodeDrawing& drawing, bool fromDataMerge);
