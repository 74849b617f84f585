// The one builder of the wide/narrow symbologies (Code 39: 9 elements and 5 bars per character;
// NW-7: 7 and 4): characters laid out as bars with a gap between characters, the symbol width, the
// per-character text layout, and the geometry on the shared linear frame.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/drawing.h"
#include "barcode/symbol_frame.h"
#include "barcode/text_style.h"
#include "platform/host_types.h"
#include "symbologies/linear/common/wide_narrow_char.h"
#include "symbologies/linear/common/linear_frame.h"

// ---- shared by the two encoders

// Whether a character is listed among the block's excluded characters.
constexpr bool IsExcludedChar(std::string_view excluded, char c) { return excluded.find(c) != std::string_view::npos; }

// Puts c before the last character of a text of at least one character (a check character before
// the stop character).
void InsertBeforeLast(std::string& text, char c);

// The symbol characters: start, the encoded sequence, the check character (if any), stop.
std::string FrameSymbolCharacters(char start, std::string_view sequence, std::string_view check, char stop);

// The character shape of a symbology: elements and bars per character and its character table.
struct WideNarrowShape {
  int elements = 0;
  int bars = 0;
  const std::array<WideNarrowChar, 128>* table = nullptr;

  // The pattern of a character, 0 when it has none.
  std::uint16_t PatternOf(char c) const {
    const auto code = static_cast<unsigned char>(c);
    return code < table->size() ? (*table)[code].pattern : 0;
  }
};

// The block's values the builder reads (lengths in mm, unscaled, as the blocks keep them).
struct WideNarrowSettings {
  double narrowWidth = 0, wideRatio = 0, charGap = 0, barHeight = 0;
  double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
  std::int16_t bearerKind = 2;
  double bearerWidth = 0;
  std::int16_t sizeBasis = 0;
  bool textShown = false;
  std::int16_t textPlacement = 0;
  double textOffset = 0;
  bool showStartStop = false;
  TextStyle textStyle;
  SymbolFinish finish;
};

// The settings of a Code 39 or NW-7 block (the two share the field names).
template <class Params>
WideNarrowSettings WideNarrowSettingsOf(const Params& p) {
  WideNarrowSettings s;
  s.narrowWidth = p.narrowWidth;
  s.wideRatio = p.wideRatio;
  s.charGap = p.charGap;
  s.barHeight = p.barHeight;
  s.leftMargin = p.leftMargin;
  s.rightMargin = p.rightMargin;
  s.topMargin = p.topMargin;
  s.bottomMargin = p.bottomMargin;
  s.bearerKind = p.bearerKind;
  s.bearerWidth = p.bearerWidth;
  s.sizeBasis = p.sizeBasis;
  s.textShown = p.textShown != 0;
  s.textPlacement = p.textPlacement;
  s.textOffset = p.textOffset;
  s.showStartStop = p.showStartStop != 0;
  s.textStyle = p.textStyle;
  s.finish = {.scale = p.scale,
              .barWidthCorrection = p.barWidthCorrection,
              .roundBarEnds = p.roundBarEnds != 0,
              .tracking = p.tracking,
              .horizontalScale = p.horizontalScale};
  return s;
}

// Appends the bars of one character (its `elements` elements read from the most significant used
// bit of pattern down, bar first, 1 = wide) to bars, left edges measured like the pen; the pen
// moves right over the elements. With bars null only the pen moves.
void AddWideNarrowCharacterBars(std::vector<LinearBar>* bars, double& pen, std::uint16_t pattern, int elements,
                                double wide, double narrow);

// The width of one character's elements.
double WideNarrowCharacterWidth(std::uint16_t pattern, int elements, double wide, double narrow);

// Whether the readable text can stand one character under each symbol character: the same length
// and, position by position, the same pattern (a text character with its own bars). Not so when
// characters were excluded or expanded.
bool TextFollowsCharacters(const WideNarrowShape& shape, std::string_view text, std::string_view encoded);

// The symbol width in mm (unscaled) for the encoded characters, by the size basis: 2 the bars
// alone, 1 with margins, 0 with margins and, for a frame, two bearer widths.
double MeasureWideNarrowSize(const WideNarrowSettings& s, const WideNarrowShape& shape, std::string_view encoded);

// Entries of the drawing: the box, the bearer paths and `bars` per encoded character.
std::int32_t WideNarrowPathCount(const WideNarrowSettings& s, const WideNarrowShape& shape, std::size_t encodedLength);

// Text records the drawing needs: one per readable character for the per-character layout, else 1
// (0 when no text is shown).
std::int32_t WideNarrowTextCount(const WideNarrowSettings& s, std::string_view text);

// Fills the allocated drawing for the encoded characters and the readable text and finishes it at
// the placement (which may move). Placement 0 stands each text character under its symbol
// character (the first and last empty unless start and stop are shown) when the text follows the
// characters, and centres the text otherwise; 1 and 4 left, 2 centred, 3 right, each without the
// first and last characters unless start and stop are shown; any other placement draws no text.
// 0, or kBadParameterErr (nothing drawn) for an empty or unencodable character string or a drawing
// too small.
AIErr BuildWideNarrowGeometry(const WideNarrowSettings& s, const WideNarrowShape& shape, std::string_view text,
                              std::string_view encoded, const SymbolGeometryContext& ctx, BarcodeDrawing& d,
                              AIRealMatrix& placement);
