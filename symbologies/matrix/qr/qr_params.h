// The parameter block of the QR Code panel ("Params_QR"), field for field in its stored order. It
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

inline constexpr std::size_t kQrDataBytes = 65537;          // the data, converted in place by the check
inline constexpr std::size_t kQrFormatDataBytes = 131072;   // tab-separated values of a data format kind
inline constexpr std::size_t kQrEnteredDataBytes = 131076;  // the data as entered (UTF-8)
inline constexpr std::int16_t kQrVersionAutomatic = -2;     // the version choices' "automatic"
inline constexpr std::int16_t kQrContentRecognitionFormat = 15;  // data format kind that encodes mode 1 as 4

struct QrParams {
  ParamsHeader header{};            // "QAVI5_PST_QR.txt", "QAVI4_PST_QR.txt", preset name
  ColorSettings colorSettings{};    // "A0" ...
  std::int32_t overprintModules{};  // "A3": overprint of the dark modules
  std::int32_t overprintText{};     // "A4"
  std::int32_t opacityOn{};         // "T": background opacity applied
  double opacity{};                 // "T0": as BarcodeParamsHead keeps it
  std::int16_t model{};             // "A": 0 Model 1, 1 Model 2
  std::int16_t level{};             // "B": 0 L, 1 M, 2 Q, 3 H
  std::int16_t model1Version{};     // "C": -2 automatic, version - 1 (0-13)
  std::int16_t model2Version{};     // "D": -2 automatic, version - 1 (0-39)
  std::int16_t chosenVersion{};     // result of the check: 1-40, -1 before any check
  std::int16_t modeChoice{};        // "J": -2 to 6, the panel's mode list
  std::int16_t effectiveMode{};     // "E": EncodingMode 0-5, set by the check
  std::int16_t partsChoice{};       // "F": -1 automatic, 1-16
  std::int16_t partsCount{};        // asked for on entry to the version choice, made on return (1-16)
  double moduleSize{};              // "G" (mm), "n" (pt): points
  std::int16_t moduleShape{};       // "q": ModuleShape
  std::int32_t logoGuide{};         // "r": guide square (level H only)
  std::int16_t gs1{};               // "U": GS1 element strings, FNC1 in first position
  char excluded[32]{};              // "V": left out of the encoded data in GS1 mode
  std::int16_t dataFormatKind{};    // "N": 0-17
  std::int16_t reserved{};          // "O": stored and restored only
  char data[kQrDataBytes]{};        // "H": zero-terminated
  char formatData[kQrFormatDataBytes]{};  // "P"
  double darkModuleCorrection{};    // "L": 1/1000 mm, negative shrinks
  std::int16_t quietZone{};         // "I": modules
  std::int16_t columns{};           // "S": symbols per row of a structured-append set, 17 automatic
  std::int16_t lineEndCode{};       // "K": 0 CR, 1 LF, 2 CR LF
  std::int16_t mask{};              // "M": -2 automatic, 0-7
  std::int32_t inverted{};          // "A2": light and dark exchanged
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
  char enteredData[kQrEnteredDataBytes]{};  // restored into `data` before every check
};

static_assert(std::is_standard_layout_v<QrParams>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<QrParams>, "the block lives in a host memory block and is copied as bytes");
static_assert(offsetof(QrParams, colorSettings) == offsetof(BarcodeParamsHead, colorSettings) &&
                  offsetof(QrParams, overprintModules) == offsetof(BarcodeParamsHead, overprintBars) &&
                  offsetof(QrParams, overprintText) == offsetof(BarcodeParamsHead, overprintText) &&
                  offsetof(QrParams, opacityOn) == offsetof(BarcodeParamsHead, opacityOn) &&
                  offsetof(QrParams, opacity) == offsetof(BarcodeParamsHead, opacity),
              "the controller and panel bases read the block's head as a BarcodeParamsHead");

inline QrParams& QrBlock(ParamsHeader& header) { return reinterpret_cast<QrParams&>(header); }
inline const QrParams& QrBlock(const ParamsHeader& header) { return reinterpret_cast<const QrParams&>(header); }
