// The parameter record of the three GS1 DataBar panels ("Params_RSS"; the data merge keeps records of
// the same layout as "Params_RSS14", "Params_RSSLim" and "Params_RSSExp"), field for field in its
// stored order. It begins as every barcode block does (BarcodeParamsHead). Lengths are millimetres,
// stored unscaled (the value shown divided by `scale`); font sizes and text offsets are points,
// unscaled. Every field starts at zero here; the family's defaults give the factory values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/barcode_params_head.h"
#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

// The three members of the family, each with its own version list, defaults, tags and presets.
enum class RssFamily : std::uint8_t { k14 = 0, kExpanded = 1, kLimited = 2 };

// The longest linear or 2-D data the record holds, in bytes.
inline constexpr std::size_t kRssDataBytes = 255;

struct Params_RSS {
  ParamsHeader header{};
  ColorSettings colorSettings{};
  std::int32_t overprintBars{};   // "A3"
  std::int32_t overprintText{};   // "A4"
  std::int32_t opacityOn{};       // "P": background opacity applied
  double opacity{};               // "P0": fraction 0..1
  std::int16_t version{};         // "a": position in the family's version list; -1 until the panel set one
  std::int16_t lastValidVersion{};  // the version last stored by the panel; not in tags or presets
  std::int16_t segmentsPerRow{};  // Expanded "b": symbol characters per row of Expanded Stacked, even 2-20
  std::uint8_t linearData[256]{};     // "X": length byte and at most 255 bytes
  std::int32_t linearTextShown{};     // "A"
  std::int32_t checkDigitFlag{};      // Expanded "e": the (01) value includes its check digit
  std::uint8_t compositeData[256]{};  // "Y": length byte and at most 255 bytes
  char excluded[32]{};          // DataBar-14 and Limited "d": left out of the 2-D data
  char expandedExcluded[32]{};  // Expanded "d": left out of the linear and the 2-D data
  std::int32_t compositeTextShown{};  // 14/Limited "c", Expanded "f"
  std::int32_t outlineText{};         // 14/Limited "b", Expanded "c"
  std::int32_t inverted{};            // "A2": light/dark inversion
  std::int32_t joinedTexts{};         // 14/Limited "k", Expanded "m": one text setting for both parts
  double scale{};                     // "D": factor, 1.0 = 100 %
  std::int16_t sizeBasis{};           // "B": 0 margins included, 1 bars only
  double totalHeight{};               // "C"
  double moduleWidth{};               // "G"
  double barHeight{};                 // "H"
  double truncatedHeight{};           // DataBar-14 "I"
  double stackedRowHeight{};          // DataBar-14 "J": the upper row of Stacked
  double rowHeight2D{};               // 14/Limited "e", Expanded "g"
  double limitedSeparatorHeight{};    // Limited "K"
  double separatorHeight{};           // DataBar-14 and Expanded "K"
  double leftMargin{};                // "L"
  double rightMargin{};               // "M"
  double topMargin{};                 // "N"
  double bottomMargin{};              // "O"
  double barWidthReduction{};         // "F": 1/1000 mm, not scaled
  TextStyle linearStyle{};            // "Q", "R", "R0", "S"
  std::int16_t linearPlacement{};     // "t" (older "T"): 0-11
  double linearTracking{};            // "V": 1/1000 em
  double linearRatio{};               // "W": percent
  double linearOffsetX{};             // 14/Limited "g", Expanded "i"
  double linearOffsetY{};             // 14/Limited "h", Expanded "j"
  TextStyle compositeStyle{};         // "q", "r", "r0", "s"
  std::int16_t compositePlacement{};  // "u"
  double compositeTracking{};         // "v"
  double compositeRatio{};            // "w"
  double compositeOffsetX{};          // 14/Limited "i", Expanded "k"
  double compositeOffsetY{};          // 14/Limited "j", Expanded "l"
  void* targetArt{};                  // the group a data-merge regeneration replaces; not stored

  std::string_view linearText() const { return {reinterpret_cast<const char*>(linearData + 1), linearData[0]}; }
  std::string_view compositeText() const {
    return {reinterpret_cast<const char*>(compositeData + 1), compositeData[0]};
  }
};

static_assert(std::is_standard_layout_v<Params_RSS>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<Params_RSS>, "the block lives in a host memory block and is copied as bytes");
static_assert(offsetof(Params_RSS, colorSettings) == offsetof(BarcodeParamsHead, colorSettings) &&
                  offsetof(Params_RSS, overprintBars) == offsetof(BarcodeParamsHead, overprintBars) &&
                  offsetof(Params_RSS, overprintText) == offsetof(BarcodeParamsHead, overprintText) &&
                  offsetof(Params_RSS, opacityOn) == offsetof(BarcodeParamsHead, opacityOn) &&
                  offsetof(Params_RSS, opacity) == offsetof(BarcodeParamsHead, opacity),
              "the controller and panel bases read the block's head as a BarcodeParamsHead");

inline Params_RSS& RssBlock(ParamsHeader& header) { return reinterpret_cast<Params_RSS&>(header); }
inline const Params_RSS& RssBlock(const ParamsHeader& header) { return reinterpret_cast<const Params_RSS&>(header); }

// The family's excluded-characters field: the Expanded one for Expanded, else the DataBar-14/Limited one.
inline char* RssExcludedOf(Params_RSS& p, RssFamily f) {
  return f == RssFamily::kExpanded ? p.expandedExcluded : p.excluded;
}
inline const char* RssExcludedOf(const Params_RSS& p, RssFamily f) {
  return f == RssFamily::kExpanded ? p.expandedExcluded : p.excluded;
}
