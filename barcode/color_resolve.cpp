/*
 * Gives each colour slot a colour the host can paint with, and converts colours between models.
 * ResolveSlotColor looks a named kind up in the document through FindInDocument. Only a
 * kNameNotFoundErr answer goes on to FindInColorBooks and AddSpotSwatch; when those give nothing,
 * the colour becomes FallbackBlack and the name goes to the shared work record. SpotToProcessColor
 * and ConvertSlotColorModel use the host's colour conversion, and every host call is made only
 * when its suite is available.
 */
#include "barcode/color_resolve.h"

#include <algorithm>
#include <optional>
#include <string>

#include "plugin/globals.h"
#include "plugin/plugin_base.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/color_conversion.h"
#include "platform/suites/swatch.h"
#include "platform/suites/swatch_libraries.h"

namespace {

// The named object of the current document behind a pattern, spot colour or gradient: the
// reference is stored in color (null on any failure); the host's answer is returned.
AIErr FindInDocument(AIColor& color, const std::string& name) {
  // kBadParameterErr is also the answer when the suite is missing, and ResolveSlotColor goes on
  // only for kNameNotFoundErr, so a missing suite keeps the colour with a null reference.
  AIErr e = kBadParameterErr;
  switch (color.kind) {
    case kPattern:
      // The reference is cleared before the lookup and again on failure, so a failed lookup never
      // leaves an earlier reference in place.
      color.p.pattern = nullptr;
      if (const auto* s = HostSuite<AIPatternSuite>()) e = s->GetPatternByName(name.c_str(), &color.p.pattern);
      if (e != kNoErr) color.p.pattern = nullptr;
      break;
    case kCustomColor:
      color.c.color = nullptr;
      if (const auto* s = HostSuite<AICustomColorSuite>()) e = s->GetCustomColorByName(name.c_str(), &color.c.color);
      if (e != kNoErr) color.c.color = nullptr;
      break;
    case kGradient:
      color.grad.gradient = nullptr;
      if (const auto* s = HostSuite<AIGradientSuite>()) e = s->GetGradientByName(name.c_str(), &color.grad.gradient);
      if (e != kNoErr) color.grad.gradient = nullptr;
      break;
    default: break;
  }
  return e;
}

// The definition of the first colour of that name in the host's colour books.
std::optional<AICustomColor> FindInColorBooks(const std::string& name) {
  const auto* books = HostSuite<AISwatchLibrariesSuite>();
  std::int32_t libraries = 0;
  // A missing suite or a failed library count ends the search with nothing, while a library whose
  // colours cannot be counted is skipped.
  if (!books || books->CountLibraries(&libraries) != kNoErr) return std::nullopt;
  for (std::int32_t l = 0; l < libraries; ++l) {
    std::int32_t colors = 0;
    if (books->CountLibraryColors(l, &colors) != kNoErr) continue;
    for (std::int32_t n = 0; n < colors; ++n) {
      std::string colorName;
      AICustomColor definition;
      // Libraries are searched in order, and the colours within each in order; the first exact
      // name match wins, and a colour that cannot be read is passed over.
      if (books->GetLibraryColor(l, n, &colorName, &definition) == kNoErr && colorName == name) return definition;
    }
  }
  return std::nullopt;
}

// A new spot colour of the document with a swatch of it at the end of the swatch list.
std::optional<AIColor> AddSpotSwatch(const std::string& name, const AICustomColor& definition) {
  const auto* spots = HostSuite<AICustomColorSuite>();
  const auto* swatches = HostSuite<AISwatchListSuite>();
  if (!spots || !swatches) return std::nullopt;
  AIColor spot;
  spot.kind = kCustomColor;
  spot.c.tint = 0;
  AISwatchListRef list = nullptr;
  AISwatchRef swatch = nullptr;
  // The steps stop at the first failure: the spot colour is made, then the swatch list is fetched
  // with a null document, a swatch is inserted at index -1 (the end), named and given the colour.
  if (spots->NewCustomColor(definition, name.c_str(), &spot.c.color) != kNoErr ||
      swatches->GetSwatchList(nullptr, &list) != kNoErr || swatches->InsertNthSwatch(list, -1, &swatch) != kNoErr ||
      swatches->SetSwatchName(swatch, name.c_str()) != kNoErr || swatches->SetSwatchColor(swatch, spot) != kNoErr)
    return std::nullopt;
  return spot;
}

AIColor FallbackBlack() {
  AIColor c;
  c.kind = kGrayColor;
  c.g.gray = 1.0;
  return c;
}

// The conversion space of a process colour kind, and its components in that space.
std::optional<AIColorConversionSpace> SpaceOf(AIColorTag kind) {
  // Only the three process kinds have a space, so ConvertSlotColorModel leaves spot colours,
  // patterns and gradients alone.
  switch (kind) {
    case kGrayColor: return kAIGrayColorSpace;
    case kFourColor: return kAICMYKColorSpace;
    case kThreeColor: return kAIRGBColorSpace;
    default: return std::nullopt;
  }
}

}  // namespace

int ResolveSlotColor(AIColor& color, std::string_view slotName) {
  if (color.kind != kPattern && color.kind != kCustomColor && color.kind != kGradient) return 1;
  // The context lives until the function returns, so every host call below runs inside it; a null
  // gPlugin gives a null plugin reference.
  AppContext context(gPlugin ? gPlugin->PluginRef() : nullptr);
  // The name ends at the first NUL, or at the end of the view when there is none: a whole 256-byte
  // buffer holding "Red" gives "Red".
  const std::string name(slotName.substr(0, std::min(slotName.find('\0'), slotName.size())));
  if (FindInDocument(color, name) != kNameNotFoundErr) return 1;

  if (const std::optional<AICustomColor> definition = FindInColorBooks(name)) {
    if (const std::optional<AIColor> spot = AddSpotSwatch(name, *definition)) {
      color = *spot;
      return 1;
    }
  }
  // With no colour-book match, or when making the swatch fails, the slot paints black and the name
  // waits in the work record for DescribeSlotColor's warning.
  color = FallbackBlack();
  if (gQaviGlobals) CopyUtf8Bounded(gQaviGlobals->missingSwatchName, name);
  return 0;
}

AIErr SpotToProcessColor(AIColor& color) {
  if (color.kind != kCustomColor) return kNoErr;
  const auto* spots = HostSuite<AICustomColorSuite>();
  if (!spots) return kBadParameterErr;
  AICustomColor definition;
  if (AIErr e = spots->GetCustomColor(color.c.color, &definition); e != kNoErr) return e;
  const AIReal tint = std::clamp(color.c.tint, 0.0, 1.0);
  // The tint, clamped first, is used only in the Lab branch; a definition of any other kind leaves
  // the colour as it was and returns kNoErr.
  switch (definition.kind) {
    case kCustomFourColor:
      color = AIColor{};
      color.kind = kFourColor;
      color.f = definition.f;
      return kNoErr;
    case kCustomThreeColor:
      color = AIColor{};
      color.kind = kThreeColor;
      color.rgb = definition.rgb;
      return kNoErr;
    case kCustomLabColor: {
      const auto* conversion = HostSuite<AIColorConversionSuite>();
      const float lab[3] = {static_cast<float>(definition.L), static_cast<float>(definition.a),
                            static_cast<float>(definition.b)};
      float rgb[3] = {};
      const AIErr e = conversion ? conversion->ConvertSampleColor(kAILabColorSpace, lab, kAIRGBColorSpace, rgb)
                                 : kBadParameterErr;
      if (e != kNoErr) {
        color = FallbackBlack();
        return e;
      }
      // The tint lightens each component towards white.
      auto tinted = [tint](float c) { return std::min(1.0, c + tint * (1 - c)); };
      color = AIColor{};
      color.kind = kThreeColor;
      // Worked example: a component of 0.2 with tint 0.5 becomes 0.2 + 0.5 x 0.8 = 0.6, and
      // std::min keeps every result at most 1.
      color.rgb = {tinted(rgb[0]), tinted(rgb[1]), tinted(rgb[2])};
      return kNoErr;
    }
  }
  return kNoErr;
}

AIErr ConvertSlotColorModel(const AIColor& source, AIColor& target) {
  const std::optional<AIColorConversionSpace> from = SpaceOf(source.kind);
  const std::optional<AIColorConversionSpace> to = SpaceOf(target.kind);
  // Nothing happens unless both kinds are process kinds and they differ; RGB to RGB, for example,
  // returns kNoErr at once.
  if (!from || !to || *from == *to) return kNoErr;
  const auto* conversion = HostSuite<AIColorConversionSuite>();
  if (!conversion) return kBadParameterErr;
  float in[kAIMaxColorComponents] = {};
  switch (source.kind) {
    // The host's gray space counts lightness; a gray colour counts ink.
    case kGrayColor: in[0] = static_cast<float>(1 - source.g.gray); break;
    case kFourColor:
      in[0] = static_cast<float>(source.f.cyan), in[1] = static_cast<float>(source.f.magenta);
      in[2] = static_cast<float>(source.f.yellow), in[3] = static_cast<float>(source.f.black);
      break;
    // Only kThreeColor reaches the default, because SpaceOf has already refused every other kind.
    default:
      in[0] = static_cast<float>(source.rgb.red), in[1] = static_cast<float>(source.rgb.green);
      in[2] = static_cast<float>(source.rgb.blue);
      break;
  }
  float out[kAIMaxColorComponents] = {};
  if (AIErr e = conversion->ConvertSampleColor(*from, in, *to, out); e != kNoErr) return e;
  switch (target.kind) {
    // This turns lightness back into ink: a converted lightness of 0.75 stores gray 0.25.
    case kGrayColor: target.g.gray = 1 - static_cast<double>(out[0]); break;
    case kFourColor: target.f = {out[0], out[1], out[2], out[3]}; break;
    default: target.rgb = {out[0], out[1], out[2]}; break;
  }
  return kNoErr;
}
