/*
 * Converts single colour samples between gray, RGB, CMYK and Lab without colour management, and
 * serves a replaceable list of colour books through the swatch libraries suite. Each conversion
 * first turns the source into an intermediate Rgb and then derives the target from it; gray to
 * gray and CMYK to CMYK instead pass the source values through. The swatch libraries
 * implementation holds its books by value, starting from StandardColorBooks. SetColorBooks finds
 * the registered instance through the suite registry and swaps its books in place.
 */
#include "host/doc/suites_color.h"

#include <algorithm>
#include <cmath>

#include "host/doc/suite_support.h"
#include "platform/suites/color_conversion.h"
#include "platform/suites/swatch_libraries.h"

namespace host::doc {

namespace {

// Gives the number of floats a sample holds in each space. The value 0 marks a space outside the
// four known ones, and ConvertSampleColor rejects it as a bad parameter.
constexpr int ComponentCount(AIColorConversionSpace space) {
  switch (space) {
    case kAIGrayColorSpace: return 1;
    case kAIRGBColorSpace: return 3;
    case kAICMYKColorSpace: return 4;
    case kAILabColorSpace: return 3;
  }
  return 0;
}

// Out-of-range components are pinned rather than rejected, so 1.2 becomes 1.0 and -0.3 becomes
// 0.0.
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Device conversions without colour management: RGB as the light that CMYK ink leaves, gray as
// the luminance of RGB (ITU-R BT.601 weights, which sum to 1, so that gray round trips exactly).
struct Rgb {
  double r, g, b;
};

// Each channel is the light left after its own ink and the black ink. For example, C = 0.5 and K =
// 0.2 give r = 0.5 × 0.8 = 0.4. Inputs are clamped first, so every channel stays in [0, 1].
Rgb CmykToRgb(const float* c) {
  const double k = Clamp01(c[3]);
  return {(1 - Clamp01(c[0])) * (1 - k), (1 - Clamp01(c[1])) * (1 - k), (1 - Clamp01(c[2])) * (1 - k)};
}

// Black takes all the darkness that the brightest channel leaves, and the rest is spread over the
// three inks relative to that channel, so the brightest channel's ink comes out 0. For example,
// rgb (0.4, 0.8, 0.2) gives k = 0.2 and rest = 0.8, so c = 0.5, m = 0 and y = 0.75. CmykToRgb
// turns that back into exactly (0.4, 0.8, 0.2). Pure black (rest = 0) yields inks of 0 and k = 1
// instead of a division by zero.
void RgbToCmyk(const Rgb& rgb, float* out) {
  const double k = 1 - std::max({rgb.r, rgb.g, rgb.b});
  const double rest = 1 - k;
  out[0] = static_cast<float>(rest > 0 ? (rest - rgb.r) / rest : 0);
  out[1] = static_cast<float>(rest > 0 ? (rest - rgb.g) / rest : 0);
  out[2] = static_cast<float>(rest > 0 ? (rest - rgb.b) / rest : 0);
  out[3] = static_cast<float>(k);
}

// For example, pure green (0, 1, 0) gives gray 0.587.
double Luminance(const Rgb& rgb) { return 0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b; }

// CIE L*a*b* (D50, the ICC connection space) to sRGB, Bradford-adapted to D65 (IEC 61966-2-1).
Rgb LabToRgb(const float* lab) {
  // L* alone sets fy, while a* and b* shift fx and fz around it. A neutral colour (a = b = 0)
  // therefore has fx = fy = fz, and L = 100 gives fy = 1.
  const double fy = (lab[0] + 16.0) / 116.0;
  const double fx = fy + lab[1] / 500.0;
  const double fz = fy - lab[2] / 200.0;
  constexpr double kDelta = 6.0 / 29.0;
  // Values above 6/29 are cubed; smaller ones follow the linear segment near black, which keeps
  // the curve continuous at that point.
  auto inverse = [](double t) { return t > kDelta ? t * t * t : 3 * kDelta * kDelta * (t - 4.0 / 29.0); };
  // Scaling by the white point makes L = 100 with a = b = 0 land on the white itself.
  const double x = 0.9642 * inverse(fx);  // D50 white
  const double y = 1.0000 * inverse(fy);
  const double z = 0.8249 * inverse(fz);
  // Linear light is clamped before the sRGB transfer curve, so out-of-gamut Lab colours are pinned
  // to the RGB cube instead of feeding a negative value to std::pow.
  auto gamma = [](double v) {
    v = Clamp01(v);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  };
  return {gamma(3.1338561 * x - 1.6168667 * y - 0.4906146 * z), gamma(-0.9787684 * x + 1.9161415 * y + 0.0334540 * z),
          gamma(0.0719453 * x - 0.2289914 * y + 1.4052427 * z)};
}

class ColorConversionImpl final : public AIColorConversionSuite, DocSuiteBase {
 public:
  explicit ColorConversionImpl(HostApp& app) : DocSuiteBase(app) {}

  // Lab is accepted as a source but refused as a target, so the Lab target case below is never
  // reached. Every source component must be finite, while finite out-of-range values are clamped.
  // target must hold ComponentCount(targetSpace) floats, and it is left unwritten on every error
  // return.
  AIErr ConvertSampleColor(AIColorConversionSpace sourceSpace, const float* source, AIColorConversionSpace targetSpace,
                           float* target) const override {
    const int n = ComponentCount(sourceSpace);
    if (!source || !target || n == 0 || ComponentCount(targetSpace) == 0 || targetSpace == kAILabColorSpace)
      return kBadParameterErr;
    for (int i = 0; i < n; ++i)
      if (!std::isfinite(source[i])) return kBadParameterErr;
    // The fault check comes after argument validation, so bad parameters are reported ahead of any
    // fault.
    if (AIErr e = Fault("color.convert"); e != kNoErr) return e;
    Rgb rgb{};
    switch (sourceSpace) {
      case kAIGrayColorSpace: rgb = {Clamp01(source[0]), Clamp01(source[0]), Clamp01(source[0])}; break;
      case kAIRGBColorSpace: rgb = {Clamp01(source[0]), Clamp01(source[1]), Clamp01(source[2])}; break;
      case kAICMYKColorSpace: rgb = CmykToRgb(source); break;
      case kAILabColorSpace: rgb = LabToRgb(source); break;
    }
    switch (targetSpace) {
      case kAIGrayColorSpace:
        // A gray source stays exactly what it was.
        target[0] = sourceSpace == kAIGrayColorSpace ? source[0] : static_cast<float>(Luminance(rgb));
        break;
      case kAIRGBColorSpace:
        target[0] = static_cast<float>(rgb.r);
        target[1] = static_cast<float>(rgb.g);
        target[2] = static_cast<float>(rgb.b);
        break;
      case kAICMYKColorSpace:
        // CMYK to CMYK copies the four source values unclamped to keep the ink split. Going
        // through rgb would re-derive black: for example, (0.5, 0.5, 0.5, 0) would come back as
        // (0, 0, 0, 0.5).
        if (sourceSpace == kAICMYKColorSpace) std::copy_n(source, 4, target);
        else RgbToCmyk(rgb, target);
        break;
      case kAILabColorSpace: break;
    }
    return kNoErr;
  }
};

// Libraries and their colours are addressed by zero-based index. A negative or too-large library
// index becomes kBadParameterErr through Book. Only CountLibraries consults Fault.
class SwatchLibrariesImpl final : public AISwatchLibrariesSuite, DocSuiteBase {
 public:
  explicit SwatchLibrariesImpl(HostApp& app) : DocSuiteBase(app), books_(StandardColorBooks()) {}

  AIErr CountLibraries(std::int32_t* count) const override {
    if (!count) return kBadParameterErr;
    if (AIErr e = Fault("swatchLibraries.count"); e != kNoErr) return e;
    *count = static_cast<std::int32_t>(books_.size());
    return kNoErr;
  }
  AIErr GetLibraryName(std::int32_t library, std::string* name) const override {
    const ColorBook* book = Book(library);
    if (!book || !name) return kBadParameterErr;
    *name = book->name;
    return kNoErr;
  }
  AIErr CountLibraryColors(std::int32_t library, std::int32_t* count) const override {
    const ColorBook* book = Book(library);
    if (!book || !count) return kBadParameterErr;
    *count = static_cast<std::int32_t>(book->colors.size());
    return kNoErr;
  }
  AIErr GetLibraryColor(std::int32_t library, std::int32_t n, std::string* name,
                        AICustomColor* definition) const override {
    const ColorBook* book = Book(library);
    // A negative n is refused before the cast to size_t, where it would otherwise wrap to a huge
    // index.
    if (!book || !name || !definition || n < 0 || static_cast<std::size_t>(n) >= book->colors.size())
      return kBadParameterErr;
    *name = book->colors[static_cast<std::size_t>(n)].name;
    *definition = book->colors[static_cast<std::size_t>(n)].definition;
    return kNoErr;
  }
  // Replaces every book at once, so indices obtained earlier may now name other books or lie past
  // the end.
  void Set(std::vector<ColorBook> books) { books_ = std::move(books); }

 private:
  const ColorBook* Book(std::int32_t library) const {
    return library >= 0 && static_cast<std::size_t>(library) < books_.size() ? &books_[static_cast<std::size_t>(library)]
                                                                             : nullptr;
  }
  std::vector<ColorBook> books_;
};

// Builds a definition of the Lab kind; CmykColor below builds the four-colour kind, with inks in
// 0..1.
AICustomColor LabColor(double L, double a, double b) {
  AICustomColor c;
  c.kind = kCustomLabColor;
  c.L = L;
  c.a = a;
  c.b = b;
  return c;
}

AICustomColor CmykColor(double cyan, double magenta, double yellow, double black) {
  AICustomColor c;
  c.kind = kCustomFourColor;
  c.f = {cyan, magenta, yellow, black};
  return c;
}

}  // namespace

std::vector<ColorBook> StandardColorBooks() {
  return {{"QAVI Spot Colors",
           {{"QAVI Signal Red", LabColor(48, 68, 48)},
            {"QAVI Deep Blue", LabColor(30, 20, -60)},
            {"QAVI Leaf Green", CmykColor(0.8, 0, 1, 0.1)},
            {"QAVI Warm Gray", CmykColor(0, 0.05, 0.1, 0.45)}}}};
}

// The acquire serves only to look up the registered instance: it is released straight away, and
// the pointer is then used to reach the object.
bool SetColorBooks(HostApp& app, std::vector<ColorBook> books) {
  const void* p = nullptr;
  if (app.suites.Acquire(AISwatchLibrariesSuite::kName, AISwatchLibrariesSuite::kVersion, &p) != kNoErr) return false;
  app.suites.Release(AISwatchLibrariesSuite::kName, AISwatchLibrariesSuite::kVersion);
  // A registered swatch suite that is not SwatchLibrariesImpl makes the cast yield null, and the
  // call reports false without changing anything.
  auto* impl = dynamic_cast<const SwatchLibrariesImpl*>(static_cast<const AISwatchLibrariesSuite*>(p));
  if (!impl) return false;
  const_cast<SwatchLibrariesImpl*>(impl)->Set(std::move(books));
  return true;
}

void ProvideColorSuites(HostApp& app, Suites& suites) {
  ProvideSuite<AIColorConversionSuite, ColorConversionImpl>(app, suites);
  ProvideSuite<AISwatchLibrariesSuite, SwatchLibrariesImpl>(app, suites);
  ProvideColorPickerSuite(app, suites);
}

}  // namespace host::doc
