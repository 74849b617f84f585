// The parameter block of the Micro QR panel ("Params_MicroQR"), field for field in its stored order.
// It begins as every barcode block does (BarcodeParamsHead). Every field starts at zero here; the
// panel's parameter functions give the factory values.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "barcode/barcode_params_head.h"
#include "barcode/color_settings.h"
#include "barcode/text_style.h"
#include "plugin/params_header.h"

inline constexpr std::size_t kMicroQrDataBytes = 65542;       // the working data, converted by the check
inline constexpr std::size_t kMicroQrPanelDataBytes = 131080;  // the data as typed (UTF-8, mnemonics)
inline constexpr std::int16_t kMicroQrAutomatic = -2;          // "automatic" of the version and the mask

struct MicroQrParams {
  ParamsHeader header{};            // "QAVI5_PST_MicroQR.txt", "QAVI4_PST_MicroQR.txt", preset name
  ColorSettings colorSettings{};    // "A0" ...
  std::int32_t overprintModules{};  // "A3": overprint of the dark modules
  std::int32_t overprintText{};     // "A4"
  std::int32_t opacityEnabled{};    // "N": background opacity applied
  double opacity{};                 // "N0": 0..1
  std::int16_t level{};             // "B": 0 L, 1 M, 2 Q
  std::int16_t requestedVersion{};  // "C": -2 automatic, 0..3 for M1..M4
  std::int16_t version{};           // result of the check: 1..4, -1 none
  std::int16_t mode{};              // "J": panel mode -2..6
  std::int16_t engineMode{};        // "E" (older code): EncodingMode chosen by the check
  double moduleSize{};              // "n" (points), "G" (millimetres): points
  std::int16_t moduleShape{};       // "k": ModuleShape
  char data[kMicroQrDataBytes]{};   // "H" (tags): zero-terminated working data
  double darkModuleCorrection{};    // "L": 1/1000 mm, negative shrinks
  std::int16_t quietZone{};         // "I": modules
  std::int16_t lineEndCode{};       // "K": 0 CR, 1 LF, 2 CR LF
  std::int16_t mask{};              // "M": -2 automatic, 0..3
  std::int32_t inverted{};          // "A2": light and dark exchanged
  std::int32_t textShown{};         // "a"
  std::int32_t outlineText{};       // "b"
  TextStyle textStyle{};            // "c", "d", "d0", "e"
  std::int16_t textPlacement{};     // "f": 0..11
  double textOffsetX{};             // "i": points
  double textOffsetY{};             // "j": points
  double tracking{};                // "g": 1/1000 em
  double horizontalScale{};         // "h": percent
  void* targetArt{};                // group a data-merge regeneration replaces; not stored
  char panelData[kMicroQrPanelDataBytes]{};  // "H" (presets): the data as typed
};

static_assert(std::is_standard_layout_v<MicroQrParams>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<MicroQrParams>, "the block lives in a host memory block");
static_assert(offsetof(MicroQrParams, colorSettings) == offsetof(BarcodeParamsHead, colorSettings) &&
                  offsetof(MicroQrParams, overprintModules) == offsetof(BarcodeParamsHead, overprintBars) &&
                  offsetof(MicroQrParams, overprintText) == offsetof(BarcodeParamsHead, overprintText) &&
                  offsetof(MicroQrParams, opacityEnabled) == offsetof(BarcodeParamsHead, opacityOn) &&
                  offsetof(MicroQrParams, opacity) == offsetof(BarcodeParamsHead, opacity),
              "the controller and panel bases read the block's head as a BarcodeParamsHead");
