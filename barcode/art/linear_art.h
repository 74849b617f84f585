// What the panel steps of the linear symbologies share at the edge between their pure encoders and
// the work record: storing an encoding's texts and check text, and the art options of a block.
// Code 128, Code 39, NW-7 and the 2 of 5 family blocks name these fields alike.
#pragma once
#include <string_view>

#include "barcode/art/art_builder.h"
#include "barcode/panel/data_fault.h"
#include "plugin/globals.h"

// The work record's readable text and encoded characters take the encoding (each cut to 255 bytes;
// the encoded length 0 when refused), the add-on text is emptied (nothing without a work record);
// checkText (at least 2 bytes) takes the check text's first character ("", a character or "?").
// Returns 1 for a drawable encoding, else 0; a refused one notes fault (barcode/panel/data_fault.h).
int StoreLinearEncoding(bool valid, std::string_view text, std::string_view encoded, std::string_view check,
                        char* checkText, std::string_view fault = {});
// The fault of a linear check: the encoder's when it refused the data, else scaleFault when the scale
// leaves the narrowest element too narrow to draw (ScaledElementFault), else the correction's, which
// left a bar or a space no width.
inline std::string_view LinearFault(bool encoded, std::string_view encoderFault, std::string_view scaleFault = {}) {
  if (!encoded) return encoderFault;
  return scaleFault.empty() ? std::string_view(kCorrectionFault) : scaleFault;
}

// A length-prefixed work text as a view.
inline std::string_view WorkText(const PascalText& text) {
  return {reinterpret_cast<const char*>(text.data() + 1), text[0]};
}

// The art options of a linear block: target art, opacity, text, outline, inversion, overprint and
// colours (no per-entry caps).
template <class Params>
BarcodeArtOptions LinearArtOptions(const Params& p) {
  BarcodeArtOptions o;
  o.targetArt = static_cast<AIArtHandle>(p.targetArt);
  o.opacityOn = p.opacityEnabled;
  o.opacity = p.opacity;
  o.textOn = p.textShown;
  o.outlineText = p.outlineText;
  o.inverted = p.inverted;
  o.overprintBars = p.overprintBars;
  o.overprintText = p.overprintText;
  o.perEntryCaps = 0;
  o.colorSettings = p.colors;
  return o;
}
