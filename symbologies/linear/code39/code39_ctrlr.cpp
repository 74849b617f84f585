/*
 * Holds the Code 39 panel's setters and size readers, which work on the block that the LinearCtrlr
 * base returns through Block(). Lengths go through StoreLength with the current scale and are kept
 * unscaled. Values handed back to the panel are multiplied by the scale.
 */
#include "symbologies/linear/code39/code39_ctrlr.h"

#include <algorithm>
#include <climits>
#include <string>

#include "barcode/fonts.h"
#include "barcode/text_style.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"
#include "symbologies/linear/code39/code39_art.h"
#include "symbologies/linear/code39/code39_params_ops.h"
#include "symbologies/linear/common/linear_block.h"

// The stored height is unscaled, so it is multiplied by the scale for the panel: a 15 mm height at
// scale 2 shows as 30 mm.
double CODE39Ctrlr::ComputeSize() {
  Code39Params& p = Block();
  return StoreStackedHeight(p, &Code39Params::size) * p.scale;
}

std::int32_t CODE39Ctrlr::SetSize(double* value) {
  Code39Params& p = Block();
  return SetLinearSize(p, &Code39Params::size, value, p.scale, [&] { StoreLength(value, kLengthLimits, p.size, p.scale); });
}

double CODE39Ctrlr::ResetTextSize() {
  Code39Params& p = Block();
  p.textStyle.fontSize = StandardTextSize(kCode39TextHeightPt, 0);
  return p.textStyle.fontSize * p.scale;
}

void CODE39Ctrlr::SetNarrowWidth(double* value) {
  Code39Params& p = Block();
  StoreLength(value, kNarrowElementLimits, p.narrowWidth, p.scale);
  // Setting the narrow width also overwrites the character gap with the same value, so a gap set
  // earlier is lost; calling SetCharGap afterwards can still change it.
  p.charGap = p.narrowWidth;
}

void CODE39Ctrlr::SetWideRatio(double* value) { StorePlain(value, kWideToNarrowLimits, Block().wideRatio); }

void CODE39Ctrlr::SetCharGap(double* value) { StoreLength(value, kLengthLimits, Block().charGap, Block().scale); }

// The width is measured from the work record's encoded characters, so it reflects the last data
// check and not data typed since.
double CODE39Ctrlr::WidthAt100() const { return MeasureCode39Size(Block()); }
