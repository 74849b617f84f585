/*
 * Lays out wide/narrow symbols: each character's pattern becomes elements read from its most
 * significant used bit, even elements being bars stored as LinearBar and odd ones spaces, with a
 * gap after every character. Measuring, path counting and building walk the elements the same way,
 * so width, entry count and bars agree. BuildWideNarrowGeometry makes one pass that also records
 * each character's text span, then hands bars, spans and the block's lengths to BuildLinearFrame.
 * The drawing must first be allocated from WideNarrowPathCount and WideNarrowTextCount.
 */
#include "symbologies/linear/common/wide_narrow.h"

#include <algorithm>

namespace {

// Placement 0 is the per-character layout; when the text cannot follow the characters it is drawn
// as placement 2, centred.
constexpr std::int16_t kPlacementStandard = 0;
constexpr std::int16_t kPlacementCentre = 2;
// Size bases: 0 counts margins and frame bearers, 2 the bars alone, and 1 margins without bearers.
constexpr std::int16_t kBasisWholeSymbol = 0;
constexpr std::int16_t kBasisBarsOnly = 2;

double Wide(const WideNarrowSettings& s) { return MmToPoints(s.narrowWidth) * s.wideRatio; }

// False for an empty string or for any character whose pattern is 0, so no bar is ever written for
// a code without elements.
bool Encodable(const WideNarrowShape& shape, std::string_view encoded) {
  return !encoded.empty() &&
         std::all_of(encoded.begin(), encoded.end(), [&](char c) { return shape.PatternOf(c) != 0; });
}

}  // namespace

// Needs a non-empty text: "*AB*" with 'C' becomes "*ABC*", and the stop character stays last.
void InsertBeforeLast(std::string& text, char c) {
  const char last = text.back();
  text.back() = c;
  text.push_back(last);
}

std::string FrameSymbolCharacters(char start, std::string_view sequence, std::string_view check, char stop) {
  std::string s;
  s.reserve(sequence.size() + check.size() + 2);
  s.push_back(start);
  s.append(sequence);
  s.append(check);
  s.push_back(stop);
  return s;
}

void AddWideNarrowCharacterBars(std::vector<LinearBar>* bars, double& pen, std::uint16_t pattern, int elements,
                                double wide, double narrow) {
  // Elements alternate and begin and end with a bar, so n elements hold (n + 1) / 2 bars: 9 give 5
  // and 7 give 4. The pen is copied to a local and written back once.
  LinearBar* out = GrowLinearBars(bars, static_cast<std::size_t>(elements + 1) / 2);
  double at = pen;
  for (int i = 0; i < elements; ++i) {
    // Element i reads bit elements-1-i. Even positions are bars; odd ones are spaces that only
    // move the pen.
    const bool isWide = ((pattern >> (elements - 1 - i)) & 1u) != 0;
    const double width = isWide ? wide : narrow;
    if (i % 2 == 0 && out) *out++ = LinearBar{at, width};
    at += width;
  }
  pen = at;
}

double WideNarrowCharacterWidth(std::uint16_t pattern, int elements, double wide, double narrow) {
  double pen = 0;
  // With no list only the pen moves. For example, nine elements with three wide, at wide 3 and
  // narrow 1, give 6 + 9 = 15.
  AddWideNarrowCharacterBars(nullptr, pen, pattern, elements, wide, narrow);
  return pen;
}

bool TextFollowsCharacters(const WideNarrowShape& shape, std::string_view text, std::string_view encoded) {
  if (text.size() != encoded.size()) return false;
  // Patterns are compared, not characters, so two characters drawn with the same bars count as
  // matching.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (shape.PatternOf(text[i]) != shape.PatternOf(encoded[i])) return false;
  return true;
}

double MeasureWideNarrowSize(const WideNarrowSettings& s, const WideNarrowShape& shape, std::string_view encoded) {
  const double narrow = MmToPoints(s.narrowWidth);
  const double wide = Wide(s);
  const double gap = MmToPoints(s.charGap);
  // Starting at minus one gap leaves n - 1 gaps between n characters: two characters of 15 with a
  // gap of 1 give -1 + 16 + 16 = 31.
  double width = -gap;
  for (char c : encoded) width += WideNarrowCharacterWidth(shape.PatternOf(c), shape.elements, wide, narrow) + gap;
  if (s.sizeBasis != kBasisBarsOnly) width += MmToPoints(s.leftMargin) + MmToPoints(s.rightMargin);
  if (s.sizeBasis == kBasisWholeSymbol && s.bearerKind == static_cast<std::int16_t>(BearerKind::kFrame))
    width += 2 * MmToPoints(s.bearerWidth);
  return width / kPointsPerMm;
}

std::int32_t WideNarrowPathCount(const WideNarrowSettings& s, const WideNarrowShape& shape, std::size_t encodedLength) {
  return LinearPathCount(s.bearerKind, MmToPoints(s.bearerWidth),
                         static_cast<std::size_t>(shape.bars) * encodedLength);
}

std::int32_t WideNarrowTextCount(const WideNarrowSettings& s, std::string_view text) {
  if (!s.textShown) return 0;
  // Counted without checking whether the text follows the characters. An empty text still gets one
  // record.
  return s.textPlacement == kPlacementStandard ? std::max<std::int32_t>(1, static_cast<std::int32_t>(text.size())) : 1;
}

AIErr BuildWideNarrowGeometry(const WideNarrowSettings& s, const WideNarrowShape& shape, std::string_view text,
                              std::string_view encoded, const SymbolGeometryContext& ctx, BarcodeDrawing& d,
                              AIRealMatrix& placement) {
  // Returns before any length is read or the drawing is touched.
  if (!Encodable(shape, encoded)) return kBadParameterErr;
  const double narrow = MmToPoints(s.narrowWidth);
  const double wide = Wide(s);
  const double gap = MmToPoints(s.charGap);

  // Per character only where each text character stands for its own symbol character.
  const bool perCharacter =
      s.textShown && s.textPlacement == kPlacementStandard && TextFollowsCharacters(shape, text, encoded);

  // The bars, and with them each character's span (from 0 at its own left edge, as
  // WideNarrowCharacterWidth measures it), in one pass over the elements.
  const int elements = shape.elements;
  // Sized up front, so the inner loop writes through out without growing the vector. Each
  // character fills exactly (elements + 1) / 2 slots.
  std::vector<LinearBar> bars(static_cast<std::size_t>(elements + 1) / 2 * encoded.size());
  std::vector<LinearCharacter> characters;
  if (perCharacter) characters.reserve(text.size());
  LinearBar* out = bars.data();
  double pen = 0;
  double textLeft = 0;
  // The pen moves element by element, in the order the symbol has always been measured in, so that
  // every bar keeps its exact position.
  const double widths[2] = {narrow, wide};
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    const std::uint16_t pattern = shape.PatternOf(encoded[i]);
    double characterWidth = 0;
    for (int e = 0; e < elements; ++e) {
      const double width = widths[(pattern >> (elements - 1 - e)) & 1u];
      if (e % 2 == 0) *out++ = LinearBar{pen, width};
      pen += width;
      characterWidth += width;
    }
    // The gap follows every character, including the last; runWidth takes that final gap back off.
    pen += gap;
    if (perCharacter) {
      // Spans are measured from the first bar's left edge: with characters of 15 and a gap of 1,
      // the spans are 0 to 15 and 16 to 31.
      const double right = textLeft + characterWidth;
      // Text and encoded have equal length here, so the first and last indexes are start and stop.
      // Their records stay empty unless shown.
      const bool startOrStop = i == 0 || i + 1 == text.size();
      AppendLinearCharacter(characters, textLeft, right,
                            startOrStop && !s.showStartStop ? std::string_view() : text.substr(i, 1));
      textLeft = right + gap;
    }
  }

  LinearSymbol sym;
  sym.bars = bars;
  sym.runWidth = pen - gap;
  sym.leftMargin = MmToPoints(s.leftMargin);
  sym.rightMargin = MmToPoints(s.rightMargin);
  sym.topMargin = MmToPoints(s.topMargin);
  sym.bottomMargin = MmToPoints(s.bottomMargin);
  sym.barHeight = MmToPoints(s.barHeight);
  sym.bearerKind = s.bearerKind;
  sym.bearerWidth = MmToPoints(s.bearerWidth);
  sym.textShown = s.textShown;
  sym.textOffset = MmToPoints(s.textOffset);
  sym.fontIndex = ctx.fontIndex.value_or(s.textStyle.fontIndex);
  sym.fontSize = s.textStyle.fontSize;
  sym.textPlacement = s.textPlacement == kPlacementStandard && !perCharacter ? kPlacementCentre : s.textPlacement;
  std::string_view shown = text;
  if (perCharacter) {
    sym.characters = characters;
    // The per-character records form a group of their own from the first record that shows text.
    sym.characterGroupFrom = s.showStartStop ? 0 : 1;
  } else if (!s.showStartStop && shown.size() >= 2) {
    shown = shown.substr(1, shown.size() - 2);
  }
  sym.text = shown;

  // The spans in sym point into the local vectors, which stay valid only for this call.
  return BuildLinearFrame(sym, s.finish, ctx, d, placement);
}
