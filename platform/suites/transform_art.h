// Transforming art by a matrix.
#pragma once
#include "platform/art_types.h"

struct AITransformArtSuite {
  static constexpr const char* kName = "AI Transform Art Suite";
  static constexpr std::int32_t kVersion = 3;
  // As AIArtSuite::TransformArt: the object and everything inside it; kScaleLines multiplies stroke
  // widths by lineScale. Non-finite numbers are refused.
  virtual AIErr TransformArt(AIArtHandle art, const AIRealMatrix& matrix, AIReal lineScale, std::int32_t flags) const = 0;

 protected:
  ~AITransformArtSuite() = default;
};
