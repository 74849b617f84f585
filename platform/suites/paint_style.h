// The host's colour picker.
#pragma once
#include "platform/art_types.h"

struct AIPaintStyleSuite {
  static constexpr const char* kName = "AI Paint Style Suite";
  static constexpr std::int32_t kVersion = 10;
  // Shows the colour picker on *color (grey, CMYK or RGB). When the user confirms, *color is the
  // colour chosen: grey, CMYK, RGB, or a spot colour of the current document with its tint (0).
  // kCanceledErr when the user cancels, kBadParameterErr for a null pointer; *color is then
  // unchanged.
  virtual AIErr DisplayColorPicker(AIColor* color) const = 0;

 protected:
  ~AIPaintStyleSuite() = default;
};
