// ITF: Interleaved 2 of 5 restricted to 6, 14 or 16 digits with a modulus 10 (weights 3, 1) check
// digit; in the GS1 standard mode a GTIN-14 whose magnification changes the bar widths and the
// left and right quiet zones only, in the free mode any of the three lengths scaled as a whole.
// The readable text can stand digit by digit in fixed groups. Pure: results are returned.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_limits.h"
#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/linear/itf/itf_params.h"
#include "symbologies/linear/common/linear_frame.h"

// The data field holds up to 255 bytes; the text grows by the appended check digit.
inline constexpr std::size_t kItfMaxDataBytes = 251;

struct ItfEncoding {
  bool valid = false;
  std::string text;    // the data as typed, the check digit appended or put in place of the last digit
  std::string digits;  // 6, 14 or 16 digits, check digit last
  std::string check;   // the check digit, or "?" when refused
  bool checkGiven = false;  // the data held the check digit (6, 14 or 16 digits)
  std::string fault;        // why the data are refused, in the panel's words; "" when valid
};

// Encodes data: 5, 13 or 15 digits get the check digit appended; 6, 14 or 16 hold it as their last
// digit, and a wrong one refuses the data (checkGiven set, check the right digit). Spaces, and in
// the free mode hyphens, may group the digits and stay in the text only (EncodedDigitData); any
// other character refuses the data, as do other digit counts (the GS1 standard mode takes 13 or 14)
// and data over 251 bytes. A data-merge field (ReadingRecordField) of 13 digits is refused in
// either mode: a GTIN-14 without its check digit, or a JAN-13 without its leading 0.
ItfEncoding EncodeItf(std::string_view data, bool gs1Standard);

// The symbol format of an encoded digit count in a mode; kNotDrawable for a count the mode does
// not draw (the GS1 standard mode draws 14 digits only).
ItfFormat ItfFormatOf(std::size_t digits, bool gs1Standard);

// Magnification f of the bar widths and the left and right quiet zones, and transform scale s.
struct ItfScales {
  double f = 1;
  double s = 1;
};
ItfScales ItfScalesOf(const ItfParams& p);

// The width in mm by the size basis, without the magnification.
double MeasureItfSize(const ItfParams& p, std::string_view digits);
// The part of that width the magnification leaves as it is: in the GS1 mode the two bearers of a
// width measured with its bearers (the bars and quiet zones are magnified, the bearers not).
double ItfUnscaledWidthMm(const ItfParams& p);

// Entries: 5 per digit pair, 4 start and stop bars, box and bearers.
std::int32_t ItfPathCount(const ItfParams& p, std::string_view digits);
// Text records: one per digit for the standard placement, else one.
std::int32_t ItfTextCount(const ItfParams& p, std::string_view digits);

// The per-digit text of the standard placement as the frame's characters: digit i centred at
// firstCentre (measured like the bars, from the first bar's left edge) plus i pitches, plus one more
// pitch after each digit that closes a group (14 digits 3 + 5 + 5 + 1, 16 digits 5 + 5 + 5 + 1, 6
// digits 5 + 1). Other digit counts place nothing.
std::vector<LinearCharacter> PlaceItfDigits(std::string_view digits, double firstCentre, double pitch);

// Fills the allocated drawing and finishes it at the placement. 0, or kBadParameterErr (nothing
// drawn) for a digit count of no format or a drawing too small.
AIErr BuildItfGeometry(const ItfParams& p, std::string_view text, std::string_view digits,
                       const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// The narrowest bar and the narrowest space between two bars the block draws, at its scale (the bound
// of its bar-width correction): the narrow bar and space (the bearer bars take no correction).
inline NarrowestElements ItfNarrowest(const ItfParams& p) { return OneElement(p.narrowWidth * p.scale); }
