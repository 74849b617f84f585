// The parameter block of the rMQR panel ("Params_rMQR"), field for field in its stored order. It
// begins as every barcode block does (BarcodeParamsHead). Every field starts at zero here; the
// panel's parameter functions give the factory values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "barcode/barcode_params_head.h"
#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

inline constexpr std::size_t kRmqrDataBytes = 65537;          // the data, converted in place by the check
inline constexpr std::size_t kRmqrEnteredDataBytes = 131076;  // the data as entered (UTF-8)
inline constexpr std::int16_t kRmqrVersionAutomatic = -2;

struct RmqrParams {
  ParamsHeader header{};            // "QAVI7_PST_rMQR.txt", no older file, preset name
  ColorSettings colorSettings{};    // "A0" ...
  std::int32_t overprintModules{};  // "A3"
  std::int32_t overprintText{};     // "A4"
  std::int32_t opacityOn{};         // "T": background opacity applied
  double opacity{};                 // "T0"
  std::int16_t level{};             // "B": 0 M, 1 H
  std::int16_t requestedVersion{};  // "D": -2 automatic, version - 1 (0-31)
  std::int16_t chosenVersion{};     // result of the check: 1-32, -1 before any check
  std::int16_t versionOrder{};      // "C": RmqrVersionOrder of the automatic choice, 0-3
  std::int16_t modeChoice{};        // "J": -2 to 6, the panel's mode list
  std::int16_t effectiveMode{};     // "E": EncodingMode 0-5, set by the check
  double moduleSize{};              // "G" (mm), "n" (pt): points
  std::int16_t moduleShape{};       // "q": ModuleShape
  std::int16_t gs1{};               // "U": GS1 element strings, FNC1 in first position
  char excluded[32]{};              // "V": left out of the encoded data in GS1 mode
  char data[kRmqrDataBytes]{};      // "H": zero-terminated
  double darkModuleCorrection{};    // "L": 1/1000 mm, negative shrinks
  std::int16_t quietZone{};         // "I": modules
  std::int16_t lineEndCode{};       // "K": 0 CR, 1 LF, 2 CR LF
  std::int32_t inverted{};          // "A2"
  std::int32_t textShown{};         // "a"
  std::int32_t outlineText{};       // "b"
  TextStyle textStyle{};            // "c", "d", "d0", "e"
  std::int16_t textPlacement{};     // "f": 0-11
  double textOffsetX{};             // "i": points
  double textOffsetY{};             // "j": points
  std::int32_t lineBreakPerAi{};    // "o": one line per GS1 element string
  double lineSpacing{};             // "p": factor
  double tracking{};                // "g": 1/1000 em
  double horizontalScale{};         // "h": percent
  void* targetArt{};                // group a data-merge regeneration replaces; not stored
  std::int32_t aiDelimiter{};       // bracket character found by the GS1 preparation, 0 when none
  char enteredData[kRmqrEnteredDataBytes]{};  // restored into `data` before every check
};

static_assert(std::is_standard_layout_v<RmqrParams>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<RmqrParams>, "the block lives in a host memory block");
static_assert(offsetof(RmqrParams, colorSettings) == offsetof(BarcodeParamsHead, colorSettings) &&
                  offsetof(RmqrParams, overprintModules) == offsetof(BarcodeParamsHead, overprintBars) &&
                  offsetof(RmqrParams, overprintText) == offsetof(BarcodeParamsHead, overprintText) &&
                  offsetof(RmqrParams, opacityOn) == offsetof(BarcodeParamsHead, opacityOn) &&
                  offsetof(RmqrParams, opacity) == offsetof(BarcodeParamsHead, opacity),
              "the controller and panel bases read the block's head as a BarcodeParamsHead");

inline RmqrParams& RmqrBlock(ParamsHeader& header) { return reinterpret_cast<RmqrParams&>(header); }
inline const RmqrParams& RmqrBlock(const ParamsHeader& header) { return reinterpret_cast<const RmqrParams&>(header); }
