// Conversions between the host's colour spaces.
#pragma once
#include <cstdint>

#include "platform/host_types.h"

// Colour spaces of a conversion and their components (single precision):
//   gray 1 component, lightness: 0 black, 1 white (the reverse of a gray colour's ink value)
//   RGB  3 components 0..1;  CMYK 4 components 0..1;  Lab 3 components: L 0..100, a and b -128..127
enum AIColorConversionSpace : std::int32_t {
  kAIGrayColorSpace = 0,
  kAIRGBColorSpace = 1,
  kAICMYKColorSpace = 2,
  kAILabColorSpace = 3,
};

// Components of the largest space.
inline constexpr int kAIMaxColorComponents = 4;

struct AIColorConversionSuite {
  static constexpr const char* kName = "AI Color Conversion Suite";
  static constexpr std::int32_t kVersion = 10;
  // Converts one colour from source (in sourceSpace) into target (targetSpace). Gray, RGB and CMYK
  // convert into one another; Lab converts into each of them. kBadParameterErr for another pair, a
  // null buffer, or a component that is not finite; target is then unchanged.
  virtual AIErr ConvertSampleColor(AIColorConversionSpace sourceSpace, const float* source,
                                   AIColorConversionSpace targetSpace, float* target) const = 0;

 protected:
  ~AIColorConversionSuite() = default;
};
