// Controls the module's dialogs subclass onto controls of their templates.
#pragma once
#include <cstdint>

#include "platform/art_types.h"
#include "platform/ui/controls.h"

// An owner-drawn push button showing a bitmap resource stretched into a raised frame (sunken while
// pressed), with a second bitmap for the disabled state. Otherwise an ordinary push button.
class VKTBitmapButton : public ui::OwnerDraw {
 public:
  VKTBitmapButton() = default;
  virtual ~VKTBitmapButton();
  VKTBitmapButton(const VKTBitmapButton&) = delete;
  VKTBitmapButton& operator=(const VKTBitmapButton&) = delete;

  // Takes over drawing of an owner-drawn button of a dialog; false when button is null.
  bool Attach(ui::WindowRef button);
  ui::WindowRef Hwnd() const { return button_; }
  void DrawItem(const ui::DrawItemInfo& item, ui::Canvas& canvas) override;

  std::int32_t bitmapId = -1;          // negative: draw nothing
  std::int32_t disabledBitmapId = -1;  // below 1: the normal picture while disabled
  double aspectRatio = 0;              // 0: stretch; otherwise the picture's height / width

 private:
  ui::WindowRef button_ = nullptr;
};

// A static control showing a colour of the document as a swatch the host renders, framed in black
// (grey while disabled), dimmed while disabled.
class VKTColorImageView : public ui::OwnerDraw {
 public:
  VKTColorImageView() = default;
  virtual ~VKTColorImageView();
  VKTColorImageView(const VKTColorImageView&) = delete;
  VKTColorImageView& operator=(const VKTColorImageView&) = delete;

  // Takes over drawing of an owner-drawn static of a dialog; false when control is null.
  bool Attach(ui::WindowRef control);
  ui::WindowRef Hwnd() const { return control_; }
  // Renders the colour and shows it. The swatch keeps the size of the first rendering. Raises
  // ai::Error with the host's code when the host cannot render it.
  void SetColor(const AIColor& color);
  // Enables or disables the control and renders the stored colour again.
  virtual void Enable(bool enabled);
  void DrawItem(const ui::DrawItemInfo& item, ui::Canvas& canvas) override;

  std::int32_t enabled = 1;
  AIColor color;
  ui::Rect size;  // empty until the first rendering

 private:
  ui::WindowRef control_ = nullptr;
};
