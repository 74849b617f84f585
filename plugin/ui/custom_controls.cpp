/*
 * Two owner-drawn controls: a bitmap button and a colour swatch view. Attach records the window
 * and registers the object as its owner-draw handler; the destructor clears that link. The button
 * paints an edge and stretches a bitmap into it on each DrawItem. The swatch renders its colour
 * into a host offscreen in SetColor and gives the reordered pixels to the control as its image;
 * its DrawItem only draws the frame.
 */
#include "plugin/ui/custom_controls.h"

#include <algorithm>
#include <memory>

#include "plugin/ai_error.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/suites.h"
#include "platform/suites/draw_art.h"

VKTBitmapButton::~VKTBitmapButton() {
  if (button_) ui::SetOwnerDraw(button_, nullptr);
}

bool VKTBitmapButton::Attach(ui::WindowRef button) {
  if (!button) return false;
  button_ = button;
  ui::SetOwnerDraw(button, this);
  return true;
}

void VKTBitmapButton::DrawItem(const ui::DrawItemInfo& item, ui::Canvas& canvas) {
  // A negative id draws nothing, not even the edge.
  if (bitmapId < 0) return;
  // The picture area keeps the aspect ratio when one is set.
  ui::Rect area = item.rect;
  // aspectRatio is height over width. A 100×60 area with ratio 0.5 (below 0.6) keeps width 100 and
  // gets height 50; ratio 1 gives width 60. A zero width would divide by zero in h / w.
  if (aspectRatio != 0 && area.Width() > 0) {
    const double w = area.Width(), h = area.Height();
    if (aspectRatio < h / w) area.bottom = area.top + static_cast<std::int32_t>(aspectRatio * w);
    else area.right = area.left + static_cast<std::int32_t>(h / aspectRatio);
  }
  canvas.DrawEdge(area, item.selected ? ui::Edge::kSunken : ui::Edge::kRaised);
  // Uses the normal bitmap unless a disabled bitmap id of at least 1 is set.
  const int id = item.disabled && disabledBitmapId >= 1 ? disabledBitmapId : bitmapId;
  const auto size = canvas.LoadBitmap(id);
  if (!size) return;
  // Inside the edge: 2 pixels in from every side.
  canvas.StretchBitmap(id, ui::Rect{0, 0, size->width, size->height},
                       ui::Rect{2, 2, 2 + area.Width() - 4, 2 + area.Height() - 4}, ui::StretchMode::kHalftone);
}

VKTColorImageView::~VKTColorImageView() {
  if (control_) ui::SetOwnerDraw(control_, nullptr);
}

bool VKTColorImageView::Attach(ui::WindowRef control) {
  if (!control) return false;
  control_ = control;
  ui::SetOwnerDraw(control, this);
  return true;
}

void VKTColorImageView::SetColor(const AIColor& newColor) {
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  const AIDrawArtSuite* draw = HostSuite<AIDrawArtSuite>();
  if (!draw) throw ai::Error(kCantHappenErr, "no draw art suite");
  // An empty size is read once from the control's window and kept for later calls.
  if (size.Width() <= 0 || size.Height() <= 0) size = ui::GetWindowRect(control_);
  AIOffscreenHandle offscreen = nullptr;
  ai::Check(draw->NewOffscreen(size.Width(), size.Height(), &offscreen));
  // Disposed of on every way out.
  auto dispose = [draw](AIOffscreenHandle h) { draw->DisposeOffscreen(h); };
  std::unique_ptr<_AIOffscreen, decltype(dispose)> guard(offscreen, dispose);
  ai::Check(draw->DrawColorSwatch(offscreen, newColor));
  std::vector<std::uint8_t> pixels;
  ai::Check(draw->GetOffscreenPixels(offscreen, &pixels));
  // Alpha, red, green, blue become blue, green, red, alpha; a disabled swatch has half the alpha.
  ui::Bitmap image;
  image.width = size.Width();
  image.height = size.Height();
  image.pixels.resize(pixels.size());
  // Reversing each 4-byte group gives the new order. Bytes after the last whole group stay zero. A
  // disabled alpha of 255 becomes 127.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    std::reverse_copy(pixels.begin() + static_cast<std::ptrdiff_t>(i), pixels.begin() + static_cast<std::ptrdiff_t>(i + 4),
                      image.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    if (!enabled) image.pixels[i + 3] = static_cast<std::uint8_t>(image.pixels[i + 3] / 2);
  }
  ui::SetImage(control_, image);
  // Stored last, after the image is set, so that Enable redraws with the colour shown.
  color = newColor;
}

void VKTColorImageView::Enable(bool on) {
  ui::Enable(control_, on);
  enabled = on ? 1 : 0;
  // Redrawn because the alpha depends on enabled.
  SetColor(color);
}

void VKTColorImageView::DrawItem(const ui::DrawItemInfo& item, ui::Canvas& canvas) {
  // 0x00BBGGRR: black, or RGB(170, 170, 170).
  canvas.FrameRect(item.rect, item.disabled ? 0xAAAAAAu : 0x000000u);
}
