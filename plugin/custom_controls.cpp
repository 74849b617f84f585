/*
 * Draws an owner-drawn button as a raised or sunken edge with a bitmap stretched inside it; Attach
 * registers the object as the button's drawer and the destructor unregisters it.
 */
#include "plugin/custom_controls.h"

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
  // A negative bitmap id draws nothing, not even the edge.
  if (bitmapId < 0) return;
  // The picture area keeps the aspect ratio when one is set.
  ui::Rect area = item.rect;
  if (aspectRatio != 0 && area.Width() > 0) {
    const double w = area.Width(), h = area.Height();
    // With a 100 by 80 area and ratio 0.5, 0.5 < 0.8, so the bottom moves to top + 50; with ratio
    // 1 the right edge moves to left + 80.
    if (aspectRatio < h / w) area.bottom = area.top + static_cast<std::int32_t>(aspectRatio * w);
    else area.right = area.left + static_cast<std::int32_t>(h / aspectRatio);
  }
  canvas.DrawEdge(area, item.selected ? ui::Edge::kSunken : ui::Edge::kRaised);
  // The disabled picture is used only when its id is 1 or more.
  const int id = item.disabled && disabledBitmapId >= 1 ? disabledBitmapId : bitmapId;
  const auto size = canvas.LoadBitmap(id);
  if (!size) return;
  // Inside the edge: 2 pixels in from every side.
  canvas.StretchBitmap(id, ui::Rect{0, 0, size->width, size->height},
                       ui::Rect{2, 2, 2 + area.Width() - 4, 2 + area.Height() - 4}, ui::StretchMode::kHalftone);
}
