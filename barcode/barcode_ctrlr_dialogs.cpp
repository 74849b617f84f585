// The barcode controller's colours (taking the document's fill, copying a slot) and the width
// button's dialog loop.
#include <cmath>

#include <cstring>
#include <string>

#include "barcode/barcode_ctrlr.h"
#include "barcode/color_resolve.h"
#include "barcode/color_settings.h"
#include "barcode/panel/width_dialog.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/document.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/paint_style.h"
#include "platform/suites/path.h"
#include "platform/suites/swatch.h"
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

// The colour the picker opens on: a spot colour (found again by the slot's name) as its process
// colour, then in the document's colour model. A colour that cannot be converted opens as the
// document model's black.
AIColor PickerStartColor(const ColorSlot& slot) {
  std::int16_t model = kDocCMYKColorModel;
  if (HostSuite<AIDocumentSuite>()->GetDocumentColorModel(&model) != kNoErr) model = kDocCMYKColorModel;
  const AIColor black = FactoryColor(model);
  AIColor color = slot.color;
  if (color.kind == kCustomColor) {
    const std::string name(slot.swatchName, strnlen(slot.swatchName, sizeof slot.swatchName));
    color.c.color = nullptr;
    HostSuite<AICustomColorSuite>()->GetCustomColorByName(name.c_str(), &color.c.color);
    if (!color.c.color || SpotToProcessColor(color) != kNoErr || color.kind == kCustomColor) return black;
  }
  if (color.kind == black.kind) return color;
  AIColor converted = black;
  if (ConvertSlotColorModel(color, converted) != kNoErr) return black;
  return converted;
}

// The name of a spot colour, pattern or gradient chosen in the picker; false when the host no
// longer knows it.
bool NamedColorName(const AIColor& color, std::string* name) {
  switch (color.kind) {
    case kCustomColor: return HostSuite<AICustomColorSuite>()->GetCustomColorName(color.c.color, name) == kNoErr;
    case kPattern: return HostSuite<AIPatternSuite>()->GetPatternName(color.p.pattern, name) == kNoErr;
    case kGradient: return HostSuite<AIGradientSuite>()->GetGradientName(color.grad.gradient, name) == kNoErr;
    default: return false;
  }
}

}  // namespace

bool BarcodeCtrlr::PickColor(ColorSlot& slot, bool fromDocument) {
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  if (fromDocument) {
    HostSuite<AIMatchingArtSuite>()->DeselectAll();
    AIPathStyle style;
    const bool usable = HostSuite<AIPathStyleSuite>()->GetCurrentPathStyle(&style) == kNoErr && UsableFill(style);
    slot.color = usable ? style.fill.color : Black();
    return true;
  }
  AIColor color = PickerStartColor(slot);
  // Cancelled (or the picker could not be shown): the slot stays as it was.
  if (HostSuite<AIPaintStyleSuite>()->DisplayColorPicker(&color) != kNoErr) return false;
  if (color.kind == kCustomColor || color.kind == kPattern || color.kind == kGradient) {
    std::string name;
    if (NamedColorName(color, &name)) {
      CopyUtf8Bounded(slot.swatchName, name);
    } else {
      color = Black();  // a swatch the host no longer knows
    }
  }
  slot.color = color;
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
  std::u16string answer = WidthDialogText(width);
  for (;;) {
    if (RunWidthDialog(&answer, widthAt100) != kNoErr) return false;  // cancelled: nothing stored
    // An answer that is no width is told why and asked again as typed.
    const WidthAnswer read = ReadWidthAnswer(answer);
    if (!read.mm) {
      HostSuite<AIUserSuite>()->MessageAlert(ToHostText(read.refusal).c_str());
      continue;
    }
    // The scale is judged in a scratch value; the block changes only for an answer in range.
    double scale = PercentOfWidth(*read.mm, widthAt100);
    if (const auto clamped = ClampToLimits(scale, kScaleLimits); clamped && *clamped == scale) {
      SetScale(&scale);
      return true;
    }
    // Asked again with the width the user gave.
    HostSuite<AIUserSuite>()->MessageAlert(ToHostText(kWidthOutOfRangeMessage).c_str());
  }
}
