/*
 * Builds the PDF417 panel controller and its two readouts, the symbol size and the usage text.
 * FormatUsageText encodes the block's data through EncodePdf417Checked, so besides the text it
 * refreshes the work codewords, the block's effective rows, columns and level, and the
 * encoded-data flag that GeneratePdf417 reads. FormatSymbolSize reads those stored rows and
 * columns, so it shows a size only once an encoding has stored a matrix.
 */
#include "symbologies/matrix/pdf417/pdf417_ctrlr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/ai_error.h"
#include "plugin/globals.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/panels.h"
#include "platform/suites/blocks.h"
#include "platform/suites/user.h"
#include "symbologies/matrix/pdf417/pdf417_art.h"
#include "symbologies/matrix/pdf417/pdf417_encoder.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "symbologies/matrix/pdf417/pdf417_view.h"

namespace {

constexpr const char* kPdf417BlockName = "Params_PDF417";
// Holds the 127 bytes of the size text and its terminator.
constexpr std::size_t kPdf417SizeTextBytes = 128;

// Sets the same flag as CheckPdf417Data: a first byte of 1 lets the create step draw.
void SetPdf417EncodedData(bool encoded) {
  if (!gQaviGlobals) return;
  gQaviGlobals->encodedData[0] = encoded ? 1 : 0;
  gQaviGlobals->encodedData[1] = encoded ? '?' : 0;
}

}  // namespace

double Pdf417RowHeight(const Pdf417Params& p) { return p.moduleHeight < 0 ? 3 * p.moduleWidth : p.moduleHeight; }

PDF417Ctrlr::PDF417Ctrlr(void** slot) : MatrixPanelCtrlr(kBarWidthCorrectionLimits) {
  BuildOwnPanel(slot, kPdf417BlockName, InitPdf417ParamsOf, NewPdf417View, pdf417_ids::kDetailsDivider);
}

void PDF417Ctrlr::FormatSymbolSize(std::span<char> text) {
  if (text.empty()) return;
  text = text.first(std::min(text.size(), kPdf417SizeTextBytes));
  // "?" is written first so any early return below leaves it as the text.
  CopyUtf8Bounded(text, "?");
  const Pdf417Params& p = Block();
  // Rows below the minimum mean no encoding has stored a matrix.
  if (p.rows < kPdf417MinRows || p.columns < kPdf417MinColumns || !Pdf417ModulesDrawable(p)) return;
  const double x = p.moduleWidth;
  // Same size as the geometry. Example: quiet zones 2, 2 columns, full, x = 1 gives (4 + 34 + 69)
  // x 1 = 107.
  const double width = (2.0 * p.horizontalQuietZone + 17.0 * p.columns + (p.compact ? 35 : 69)) * x;
  const double height = 2.0 * p.verticalQuietZone * x + p.rows * Pdf417RowHeight(p);
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  // Without the globals the ruler unit 3 is used; a unit with no host equivalent falls back to
  // points.
  const std::int32_t rulerUnit = gQaviGlobals ? gQaviGlobals->rulerUnits : 3;
  const std::int32_t unit = HostUnitOfRulerUnit(rulerUnit).value_or(kAIPointUnits);
  std::u16string w, h;
  if (!user || user->FormatMeasurement(width, unit, 4, &w) != kNoErr ||
      user->FormatMeasurement(height, unit, 4, &h) != kNoErr)
    return;
  CopyUtf8Bounded(text, FromHostText(w) + " x " + FromHostText(h));
}

bool PDF417Ctrlr::FormatUsageText(std::string& text) {
  text = "?";
  Pdf417Params& p = Block();
  float ratio = 0;
  // The rows and columns in force are worked out also for a module of 0, which is refused.
  Pdf417Need need;
  const bool encoded = EncodePdf417Checked(p, &ratio, &need) && Pdf417ModulesDrawable(p);
  SetPdf417EncodedData(encoded);
  // need stays unset by a fit, so only data over the capacity reach this branch.
  if (need.needed > need.limit) {
    // over what the matrix holds: the count and the limit, "?" before them
    text = "? " + std::to_string(need.needed) + " / " + std::to_string(need.limit);
  }
  // A failure keeps either "?" or the over-capacity text.
  if (!encoded) return false;
  // Example: a ratio of 0.45678 rounds to 0.457 and shows as " 45.7 %".
  const double rounded = std::round(static_cast<double>(ratio) * 1000) / 1000;
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, " %.1f %% （列数 x 行数: %d x %d）", rounded * 100, p.columns, p.rows);
  text = buffer;
  return true;
}

void PDF417Ctrlr::ResolveTextStyle() {
  TextStyle& style = Block().textStyle;
  // The factory height is passed only when the style names no font.
  ResolveTextFont(style, style.fontName[0] == 0 ? kPdf417TextHeightMm : 0);
}
