// The limits of the values typed into barcode panels, and the one clamping rule they share.
// Each family of controllers keeps a pair of tables (lower, upper) in an order of its own, built
// from these pairs.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

struct LimitPair {
  double lower;
  double upper;
};

// 16383 pt, the largest length the host's artboard holds, in millimetres.
inline constexpr double kMaxLengthMm = 5779.558;
// The narrowest module or element any panel draws with, in millimetres: no reader resolves a finer
// one on print.
inline constexpr double kMinModuleMm = 0.1;

inline constexpr LimitPair kLengthLimits{0, kMaxLengthMm};            // sizes, heights, gaps, side margins, bearers
inline constexpr LimitPair kSignedLengthLimits{-kMaxLengthMm, kMaxLengthMm};  // top/bottom margins, text offsets
inline constexpr LimitPair kScaleLimits{10, 20000};                   // percent
inline constexpr LimitPair kBarWidthCorrectionLimits{-1000, 1000};    // 1/1000 mm
inline constexpr LimitPair kFontSizeLimits{0.1, 1296};                // pt, times the scale factor
inline constexpr LimitPair kTrackingLimits{-1000, 10000};             // 1/1000 em
inline constexpr LimitPair kHorizontalScaleLimits{2, 10000};          // percent
inline constexpr LimitPair kNarrowElementLimits{kMinModuleMm, kMaxLengthMm};  // wide-and-narrow symbologies, mm
inline constexpr LimitPair kWideToNarrowLimits{2, 3};                 // ratio
// The scale as the blocks keep it, a factor (percent / 100).
inline constexpr LimitPair kScaleFactorLimits{kScaleLimits.lower / 100, kScaleLimits.upper / 100};

// Whether an element of elementMm, kept unscaled, is kMinModuleMm wide or wider at scale (a factor),
// judged in whole nanometres as CorrectionDrawable judges. The panels that take their narrowest
// element from a field draw nothing narrower: a scale that leaves it narrower is refused on the
// fault line, as a narrow element typed below it is at its field.
bool ElementDrawableAt(double elementMm, double scale);

// The limits a length kept unscaled (the value shown ÷ the scale) is held to when read from outside,
// for the value shown held to shown at scale. A panel keeps its lengths as they are when its scale
// changes, so at the scale it was left with it may hold one shown past shown (a narrow element below
// 0.1 mm at 30 %, a height past 5779.558 mm at 20000 %): while a preset record is read, the length
// is held only to what some scale of scales gives (what the panel can hold at all), so that a
// record of what the panel held comes back as it was; a symbol's tags, to shown at scale (a
// symbol's tags are held so that the symbol draws).
LimitPair StoredLengthLimits(LimitPair shown, double scale, LimitPair scales = kScaleFactorLimits);

// The bar-width correction of the bar codes and the dark-module correction of the 2-D symbols add
// one length (1/1000 mm, negative narrows) to every dark element, so that the press's ink spread or
// loss is compensated. The one bound is what the geometry can draw: the narrowest dark element plus
// the correction, and the narrowest light element between two dark ones minus it, both above 0 at
// the scale drawn. For the symbols whose narrowest bar and space are one module (or one narrow
// element) that is strictly between -1 and +1 of it.
//
// Lengths are compared in whole nanometres: a correction typed with up to three decimals of
// 1/1000 mm, and an element typed with up to six decimals of a millimetre (then carried through the
// scale or the point conversion, a few units in the last place off), both round back to the value
// typed, so an end typed exactly is judged exactly.

// The narrowest dark element a symbol draws and the narrowest light element it draws between two
// dark ones, in millimetres at the scale drawn: what its correction is bounded by. Each family gives
// its own beside its geometry, and its data check and the hold of values read from outside both ask
// it, so that the two never disagree.
struct NarrowestElements {
  double barMm = 0;
  double spaceMm = 0;
};
// A symbol whose narrowest bar and space are both one element (a module, or a narrow element) of mm.
constexpr NarrowestElements OneElement(double mm) { return {mm, mm}; }
// A wide-and-narrow code whose characters stand charGapMm apart (a space between the last bar of one
// and the first bar of the next), all at 100 %, drawn at scale: the narrow bar, and the narrow space
// or the gap where it is narrower. A gap of 0 joins the characters whatever the correction (the
// user's own choice), so only a gap above 0 counts.
NarrowestElements NarrowAndGapElements(double narrowMm, double charGapMm, double scale);

// Whether the narrowest bar plus the correction, and the narrowest space minus it, are both above 0.
bool CorrectionDrawable(NarrowestElements drawn, double correctionMicrons);
inline bool CorrectionDrawable(double elementMm, double correctionMicrons) {
  return CorrectionDrawable(OneElement(elementMm), correctionMicrons);
}

// What zxing-cpp reads from a clean digital render of a symbol, as fractions of its narrowest
// element: a correction inside the drawable bound but outside this range is taken (a press spreads
// or loses ink, a screen image does not), and the panel notes it.
struct CorrectionProofRange {
  double mostShrink = 0;
  double mostGrowth = 0;
};
// Every bar code but GS1 DataBar: zxing-cpp reads JAN-13, Code 39, Code 93, Code 128, ITF and NW-7
// all from -30 % to +25 % at 0.1 mm (1200 dpi) and at 0.33 mm (600 dpi), on three positions of
// the pixel grid (JAN-13 and Code 93 fail from +30 % at 0.1 mm, JAN-13 and Code 128 from -35 %).
inline constexpr CorrectionProofRange kBarWidthProofRange{0.25, 0.2};
// Whether the correction keeps an element of elementMm within -range.mostShrink to +range.mostGrowth
// of it, ends included (in whole nanometres, as CorrectionDrawable compares).
bool CorrectionInProofRange(double elementMm, double correctionMicrons, CorrectionProofRange range);

// The label's note for a correction (1/1000 mm) on an element of elementMm: empty when a digital
// proof reads it or it cannot be drawn (refused elsewhere), else kCorrectionProofNote.
inline constexpr const char* kCorrectionProofNote = "※画面上の校正では読めない補正値です（印刷の太り・細りに合わせた値か確認）";
// The field a refused correction of a preset is named by.
inline constexpr const char* kCorrectionFieldName = "補正値";
// What the panel says when a symbol or preset carried a correction the geometry cannot draw.
inline constexpr const char* kCorrectionDroppedNote = "補正値が大きすぎるため 0 にしました";

// A value below the lower limit becomes the lower limit, otherwise the smaller of the value and
// the upper limit. A value that is not finite (NaN or an infinity, as "nan" or "inf" typed into a
// field reads) is not a number: nullopt, and the caller keeps what it had.
std::optional<double> ClampToLimits(double value, LimitPair limits);

// The opacity rule: a negative percent becomes 0, one above 100 becomes 100, anything else the
// nearest whole percent (halves away from zero). nullopt when the value is not finite.
std::optional<double> ClampOpacityPercent(double percent);

// ---- values read from outside (art tags, preset records), held to the panels' limits
//
// field is the field's name as its panel's label shows it (barcode/field_names.h), told in the
// alert of a preset refused for it; empty where the panel shows the value under no label of its own.

// A number that is not finite takes factory; then it is clamped to [lo, hi]. While the store reads
// a preset record to apply it, a number so changed refuses the record instead (the panel never
// takes a factory or clamped value in its place; NoteRefusedPresetNumber).
void HoldReadValue(double& v, double factory, double lo, double hi, std::string_view field = {});
inline void HoldReadValue(double& v, double factory, LimitPair limits, std::string_view field = {}) {
  HoldReadValue(v, factory, limits.lower, limits.upper, field);
}
// A symbol's total height kept unscaled, which its panel sums from its other lengths (margins,
// which may be negative, bars and bearers) and sums again whenever it shows it: held as a length of
// shown at scale on a symbol's tags; while a preset record is read, to what the panel can sum from
// lengths it holds (kDerivedLengthParts of them, each within StoredLengthLimits of signed shown),
// never refused for a sum the panel made.
inline constexpr double kDerivedLengthParts = 5;
void HoldReadDerivedLength(double& v, double factory, LimitPair shown, double scale, std::string_view field = {},
                           LimitPair scales = kScaleFactorLimits);

// The narrowest element of a symbol kept unscaled (a narrow element, a module), held to
// kNarrowElementLimits as StoredLengthLimits holds a length. One that scale leaves narrower than
// kMinModuleMm the panel holds and draws nothing with (its fault line names the scale): "Last
// Setting" brings it back so, a preset holding one is refused naming the scale ("拡大縮小率"), and
// a symbol's tag is held to kMinModuleMm at its scale.
void HoldReadElement(double& elementMm, double factory, double scale, std::string_view field,
                     LimitPair scales = kScaleFactorLimits);
// A font size read from outside, held as HoldReadValue holds it; a size of 0 is no refused number:
// the factory files hold it until the panel has chosen a size for its font.
void HoldReadFontSize(double& v, double factory, double lo, double hi, std::string_view field = {});
inline void HoldReadFontSize(double& v, double factory, LimitPair limits, std::string_view field = {}) {
  HoldReadFontSize(v, factory, limits.lower, limits.upper, field);
}
// A code outside [lo, hi] takes factory (while a preset record is read: refuses the record).
void HoldReadCode(std::int16_t& v, std::int16_t factory, std::int16_t lo, std::int16_t hi, std::string_view field = {});
// A number read from outside that a hold of the caller's own changed (held is not read): while the
// store reads a preset record the record is refused; nothing for art tags.
void NoteHeldRead(bool changed, std::string_view field = {});
// A count or index read from outside held to [lo, hi] (the nearest end), noted as NoteHeldRead.
template <class T>
void HoldReadWithin(T& v, T lo, T hi, std::string_view field = {}) {
  NoteHeldRead(v < lo || v > hi, field);
  v = v < lo ? lo : v > hi ? hi : v;
}
// A style kind read from outside: -1 to 1, anything else -1 (noted as NoteHeldRead).
inline void HoldReadStyleKind(std::int32_t& styleKind) {
  NoteHeldRead(styleKind < -1 || styleKind > 1);
  if (styleKind < -1 || styleKind > 1) styleKind = -1;
}
// A correction (1/1000 mm) read from outside: one that is not finite takes 0, then it is held to
// limits, and one CorrectionDrawable refuses for what the symbol draws takes 0; a value that takes 0
// so is told (CorrectionDroppedSinceCleared). Anything else comes back as it was saved. Read after
// the scale and the elements. From a preset record, a correction that would take 0 refuses the
// record; from "Last Setting" one within limits comes back as the panel held it (shown refused).
void HoldReadCorrection(double& correction, NarrowestElements drawn, LimitPair limits);
inline void HoldReadCorrection(double& correction, double elementMm, LimitPair limits) {
  HoldReadCorrection(correction, OneElement(elementMm), limits);
}
// Whether a correction read from outside took 0 since ClearCorrectionDropped: the controller clears
// it before it reads a selected symbol's tags or a preset, and the panel says so after.
void ClearCorrectionDropped();
bool CorrectionDroppedSinceCleared();
// A flag is 0 or 1.
inline void HoldReadFlag(std::int32_t& v) { v = v != 0 ? 1 : 0; }
