// The barcode controller's colours (taking the document's fill, copying a slot) and the width
// button's dialog loop.
#include <cmath>

#include "barcode/barcode_ctrlr.h"
#include "barcode/width_dialog.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/path.h"
#include "platform/suites/user.h"

namespace {

AIColor Black() {
  AIColor black;
  black.kind = kGrayColor;
  black.g.gray = 1.0;
  return black;
}

// A fill the slot can take as it is: grey, CMYK, RGB or a spot colour, without negative components.
bool UsableFill(const AIPathStyle& style) {
  if (!style.fillPaint) return false;
  const AIColor& c = style.fill.color;
  switch (c.kind) {
    case kGrayColor:
    case kCustomColor: return true;
    case kFourColor: return c.f.cyan >= 0 && c.f.magenta >= 0 && c.f.yellow >= 0 && c.f.black >= 0;
    case kThreeColor: return c.rgb.red >= 0 && c.rgb.green >= 0 && c.rgb.blue >= 0;
    default: return false;
  }
}

}  // namespace

bool BarcodeCtrlr::PickColor(ColorSlot& slot, bool fromDocument) {
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  if (!fromDocument) {
    // The host offers no colour picker to the module: the slot stays as it was, as when the
    // user cancels the picker.
    return false;
  }
  HostSuite<AIMatchingArtSuite>()->DeselectAll();
  AIPathStyle style;
  const bool usable = HostSuite<AIPathStyleSuite>()->GetCurrentPathStyle(&style) == kNoErr && UsableFill(style);
  slot.color = usable ? style.fill.color : Black();
  return true;
}

void BarcodeCtrlr::CopyColorToOtherSlots(std::int32_t n) {
  BarcodeParamsHead* head = Head();
  if (!head || n < 0 || n >= kColorSlotCount) return;
  auto& slots = head->colorSettings.slots;
  const ColorSlot source = slots[static_cast<std::size_t>(n)];
  for (ColorSlot& slot : slots) slot = source;
}

bool BarcodeCtrlr::AskScaleFromWidth() {
  double widthAt100 = 0, width = 0;
  GetSymbolWidth(&widthAt100, &width);
  if (!WidthButtonEnabled(widthAt100)) return false;
  for (;;) {
    if (RunWidthDialog(&width, widthAt100) != kNoErr) return false;  // cancelled: nothing stored
    // The scale is judged in a scratch value; the block changes only for an answer in range.
    double scale = width / widthAt100 * 100;
    if (const auto clamped = ClampToLimits(scale, kScaleLimits); clamped && *clamped == scale) {
      SetScale(&scale);
      return true;
    }
    HostSuite<AIUserSuite>()->MessageAlert(ToHostText(kWidthOutOfRangeMessage).c_str());
    // Asked again with the width the user gave, or the current width when that was no number.
    if (!std::isfinite(width)) GetSymbolWidth(&widthAt100, &width);
  }
}
