// Code 2 of 5 (industrial 2 of 5), and what Matrix and NEC 2 of 5 share with it: the encoder and
// data check (digits only, the 2 of 5 family's check options and kinds, no leading "0"), and the
// frame filling of the family's symbols whose readable text may stand character by character under
// the digits (Code, Matrix, NEC 2 of 5 and MSI Plessey). Pure: results are returned.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_limits.h"
#include "barcode/barcode_types.h"
#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/linear/common/linear_frame.h"
#include "symbologies/linear/two_of_five/tof_params.h"
#include "symbologies/linear/two_of_five/two_of_five.h"

// Encodes data with the check option (0 none, 1 check and correct, any other non-zero: append) and
// a 2 of 5 family check kind (0-9). The digits are encoded as they are, odd or even in number;
// spaces and hyphens may group them and stay in the text only (EncodedDigitData). Refuses data that
// are empty or longer than 251 bytes, hold any other character, a single byte with option 1, data
// without a digit (after dropping the given check digit), a kind outside 0-9 with a check option
// and a kind that refuses the digits.
TwoOf5Encoding EncodeCodeTof(std::string_view data, std::int16_t checkOption, std::int16_t checkKind);

// The bars of one symbol from the left edge of its first element, the run width (to the right edge
// of the last bar) and, per encoded digit, the span of its elements (the standard text layout).
struct TofFamilyRun {
  std::vector<LinearBar> bars;
  double runWidth = 0;
  std::vector<LinearCharacter> spans;  // text left empty: the builder fills it
};

// Code 2 of 5: every digit five bars (TwoOf5DigitPatterns, 1 = wide), every bar followed by a space
// of `space`; start wide, wide, narrow; stop wide, narrow, wide. Non-digits lay out nothing.
TofFamilyRun LayoutCodeTof(std::string_view digits, double narrow, double wide, double space);

// The width in mm (unscaled) of a run of runWidthPt points by the block's size basis: 2 the bars
// alone, 1 with the margins, 0 with the margins and, for a frame, both bearer widths.
double MeasureTofRunSize(const TofParams& p, double runWidthPt);

// Code 2 of 5's width in mm for the encoded digits.
double MeasureCodeTofSize(const TofParams& p, std::string_view digits);

// Entries of a drawing for a run of `bars` bars with the block's bearer.
std::int32_t TofFamilyPathCount(const TofParams& p, std::size_t bars);
// Entries of a Code 2 of 5 drawing: 5 per digit, 3 start and 3 stop bars, box and bearers.
std::int32_t CodeTofPathCount(const TofParams& p, std::string_view digits);
// Text records the family's drawings need for the readable text (one per character at most).
std::int32_t TofFamilyTextCount(const TofParams& p, std::string_view text);

// Fills the allocated drawing with a laid-out run and the readable text through the linear frame.
// Placement 0 stands each character of the text centred under its digit's span when the text and
// the digits agree one for one (digit-only data), else it draws one centred line.
AIErr BuildTofFamilyGeometry(const TofParams& p, std::string_view text, std::string_view digits, TofFamilyRun run,
                             const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// Code 2 of 5's geometry: 0, or kBadParameterErr (nothing drawn) for no digits, a non-digit or a
// drawing too small.
AIErr BuildCodeTofGeometry(const TofParams& p, std::string_view text, std::string_view digits,
                           const SymbolGeometryContext& ctx, BarcodeDrawing& d, AIRealMatrix& placement);

// The narrowest bar and the narrowest space between two bars a panel of the family draws with the
// block (the bound of its bar-width correction, at the block's scale). Code 2 of 5: the narrow bar,
// and the space width, which is every space (a space width of 0 leaves no space at all, so no
// correction but one that narrows the bars is drawable). Matrix and NEC 2 of 5: the narrow bar and
// space, and the gap between characters where it is narrower (NarrowAndGapElements). Interleaved
// 2 of 5 and MSI Plessey: the narrow bar and space.
NarrowestElements TofNarrowest(BarcodeType type, const TofParams& p);

// Digits only, at least one.
bool AllTofDigits(std::string_view digits);
