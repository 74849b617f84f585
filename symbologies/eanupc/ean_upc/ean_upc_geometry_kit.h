// The geometry shared by the EAN/UPC engines: layout frame, bars of characters, guards and add-ons,
// text records, and the finishing steps (bearer shift, origin anchor and scale by one matrix, bar
// widths with their correction, round ends). Everything is computed at the nominal module in points,
// top-left corner at the origin, y upwards (the symbol lies at negative y).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_limits.h"
#include "barcode/drawing.h"
#include "barcode/panel/data_fault.h"
#include "barcode/symbol_frame.h"
#include "platform/host_types.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_tables.h"

// The EAN/UPC engines take the shared geometry context of the linear symbols.
using EanGeometryContext = SymbolGeometryContext;

// The smallest magnification (a factor of the nominal module of 0.33 mm) the JAN and UPC rules
// allow a symbol of the family (JAN-13, JAN-8, UPC-A, UPC-E, the book and magazine codes). The panels
// draw from the standard limit of 10 % up, and note a scale below this one on their fault line.
inline constexpr double kEanSmallestRuledScale = 0.8;
// That note for a symbol drawn at scale: "※拡大縮小率 60% は JAN・UPC の規格の最小 80% より小さい倍率です
// （読めない機器があります）"; "" from kEanSmallestRuledScale up.
std::string EanScaleNote(double scale);

// Entries a drawing needs for some data: paths and text records exactly as the geometry makes them.
struct EanDrawingCounts {
  std::int32_t pathCount = 0;
  std::int32_t textCount = 0;
};

// The narrowest bar and the narrowest space between two bars of every EAN/UPC symbol (JAN-13, JAN-8,
// UPC-A, UPC-E, add-ons, the book and magazine codes) drawn at scale (a factor): the 0.305 mm of the
// compensated characters 1, 2, 7 and 8 (kEanNarrowestBarMm, kEanNarrowestSpaceMm), whatever the
// digits, so that a correction is taken or refused for the panel and not for one number. The bound
// of the family's bar-width correction. A symbol with an add-on draws addOnGapMm (at 100 %) between
// the main part's last bar and the add-on's first bar, a space too where it is narrower; a gap of 0
// joins them whatever the correction (the user's own choice, as the character gap of the 2 of 5
// family), so only a gap above 0 counts.
constexpr NarrowestElements EanNarrowest(double scale, double addOnGapMm = 0) {
  const double space = addOnGapMm > 0 && addOnGapMm < kEanNarrowestSpaceMm ? addOnGapMm : kEanNarrowestSpaceMm;
  return {kEanNarrowestBarMm * scale, space * scale};
}
// EanNarrowest of a block with an add-on field (EAN/UPC, the magazine code): its gap counts while the
// add-on is there.
template <class Params>
constexpr NarrowestElements EanNarrowestOf(const Params& p) {
  return EanNarrowest(p.scale, p.addOnText().empty() ? 0 : p.addOnGap);
}

// The fault of a refused bar-width correction of such a block: the gap before the add-on when the
// symbol without it could be drawn, else the narrowest bar or space.
template <class Params>
const char* EanCorrectionFault(const Params& p) {
  return CorrectionDrawable(EanNarrowest(p.scale), p.barWidthCorrection) ? kAddOnGapCorrectionFault : kCorrectionFault;
}

// Add-on width in millimetres for 0, 2 or 5 add-on digits.
double EanAddOnWidthMm(std::size_t addOnDigits);

// The layout of one symbol, in points.
struct EanFrame {
  std::int32_t bearerPaths = 0;  // 0, 1 (frame) or 2 (top and bottom)
  double b = 0;                  // bearer width when bearer bars are drawn
  double f = 0;                  // b for the frame, else 0
  double left = 0, right = 0, top = 0, bottom = 0;
  double barHeight = 0, guardHeight = 0, addOnHeight = 0;
  double symbolWidth = 0;  // main symbol, modules only
  double addOnWidth = 0;   // 0 without add-on
  double x0 = 0;           // left edge of the left guard
  double xa = 0;           // left edge of the add-on
  double yTop = 0;         // top of the bars before the bearer reach
  double a0 = 0, a1 = 0;   // reach of bars into the bottom / top bearer
  double width = 0;        // W: box width before the bearer shift
  double innerHeight = 0;  // E: top margin + bar height + bottom margin

  // Overall size once the bearer shift has grown the box.
  double totalWidth() const { return width + f; }
  double totalHeight() const { return innerHeight + 2 * b; }
  // The box of the shared frame.
  SymbolBox box() const { return {bearerPaths, b, width, innerHeight}; }
};

EanFrame MakeEanFrame(const EanUpcParams& p, double symbolWidthMm, std::size_t addOnDigits);

// Vertical extent of a bar: from its top end down to its bottom end.
struct EanBarSpan {
  double top;
  double bottom;
};
EanBarSpan EanCharacterSpan(const EanFrame& fr);
EanBarSpan EanGuardSpan(const EanFrame& fr);
EanBarSpan EanAddOnSpan(const EanFrame& fr);

// Writes the paths of one drawing in order, never beyond what was allocated. Given a finisher, it
// finishes each path as it writes it (the drawing is then not finished again as a whole).
class EanPathWriter {
 public:
  explicit EanPathWriter(BarcodeDrawing& d, const SymbolPathFinish* finish = nullptr) : d_(d), finish_(finish) {}
  // The background box (entry 0) and the bearer paths.
  void AddBoxAndBearers(const EanFrame& fr, bool textDrawn);
  // One bar on its centre line (x in points, width in millimetres).
  void AddBar(double xCentre, double widthMm, EanBarSpan span);
  // A left-half or add-on character (sets A and B): `edge` is its right edge in points.
  void AddLeftCharacter(double edge, const EanBarRow& row, EanBarSpan span);
  // A right-half character (set C): `edge` is its left edge in points.
  void AddRightCharacter(double edge, const EanBarRow& row, EanBarSpan span);
  // The centre guard right of `edge`, the right edge of the last left character.
  void AddCentreGuard(double edge, EanBarSpan span);
  // Start pattern, characters and separators of a 2- or 5-digit add-on at fr.xa.
  void AddAddOn(const EanFrame& fr, std::string_view digits);

  std::int32_t count() const { return n_; }
  bool overflowed() const { return overflow_; }

 private:
  BarPath* Next();
  BarcodeDrawing& d_;
  const SymbolPathFinish* finish_;
  std::int32_t n_ = 0;
  bool overflow_ = false;
};

// Paths of an add-on with 0, 2 or 5 digits.
std::int32_t EanAddOnPathCount(std::size_t addOnDigits);

// One text record as a placement plans it (position unplaced, in points).
struct EanTextRecord {
  double x = 0;
  double y = 0;
  std::int16_t justification = kJustifyLeft;
  std::string text;
  double sizeFactor = 1;  // of the style's font size
  std::int16_t groupLevel = 2;
};

// Appends a record with its text copied in place. (A record built aside and moved in copies a short
// text as one word just after its bytes were stored one by one, which stalls on every record.)
inline void AddEanTextRecord(std::vector<EanTextRecord>& out, double x, double y, std::int16_t justification,
                             std::string_view text, double sizeFactor, std::int16_t groupLevel) {
  EanTextRecord& r = out.emplace_back();
  r.x = x;
  r.y = y;
  r.justification = justification;
  r.text.assign(text.data(), text.size());
  r.sizeFactor = sizeFactor;
  r.groupLevel = groupLevel;
}

// Baselines of the main text and of the add-on text.
double EanTextBaseline(const EanUpcParams& p, const EanFrame& fr);
double EanAddOnTextBaseline(const EanUpcParams& p, const EanFrame& fr);

// One record per add-on digit, centred 2.31 mm apart over the add-on, the first opening a sub-group.
void PlanEanAddOnDigits(const EanUpcParams& p, const EanFrame& fr, std::string_view digits,
                        std::vector<EanTextRecord>& out);
// Size of the small text (the ">" mark, UPC-A's outer digits) relative to the style's size.
inline constexpr double kEanSmallTextFactor = 0.75;
// The ">" quiet-zone mark right of the add-on's right quiet-zone edge, at the add-on text's baseline.
void PlanEanAddOnMark(const EanUpcParams& p, const EanFrame& fr, std::vector<EanTextRecord>& out);

// Placements 1 to 4 (left, centre, right, solid) of the text line and the add-on text, the same for
// every engine; `hasAddOn` is true when the symbol has add-on digits.
void PlanEanPlainText(const EanUpcParams& p, const EanFrame& fr, std::string_view textLine,
                      std::string_view addOnText, bool hasAddOn, std::vector<EanTextRecord>& out);

// Copies planned records into the drawing's text array (fontIndex and size from the context and the
// style). Records beyond the array's capacity are not written; returns false then.
bool WriteEanTextRecords(const std::vector<EanTextRecord>& records, const EanUpcParams& p,
                         const EanGeometryContext& ctx, BarcodeDrawing& d);

// The finishing steps, in order: bearer shift, origin anchor and scale, bar widths with the width
// correction and round ends, then every point and text position through the matrix (and the
// placement after it). `placement` may move (origin anchor of a new symbol).
void FinishEanDrawing(BarcodeDrawing& d, const EanUpcParams& p, const EanFrame& fr,
                      const EanGeometryContext& ctx, AIRealMatrix& placement);

