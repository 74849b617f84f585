// The parameter block of the PDF417 panel ("Params_PDF417"), field for field in its stored order. It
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

inline constexpr std::size_t kPdf417DataBytes = 8193;           // 8,192 bytes and the end zero
inline constexpr std::size_t kPdf417ExcludedBytes = 33;         // 32 bytes and the end zero
inline constexpr std::size_t kPdf417ReadableTextBytes = 16392;  // the rest of the block

// Compaction modes of `compactionMode`.
inline constexpr std::int16_t kPdf417CompactionAuto = -2;
inline constexpr std::int16_t kPdf417CompactionText = 0;
inline constexpr std::int16_t kPdf417CompactionByte = 1;
inline constexpr std::int16_t kPdf417CompactionNumeric = 2;

struct Pdf417Params {
  ParamsHeader header{};               // "QAVI5_PST_PDF417.txt", no older file, preset name
  ColorSettings colorSettings{};       // colour tags
  std::int32_t overprintModules{};     // "A3": overprint the dark modules
  std::int32_t overprintText{};        // "A4"
  std::int32_t opacityEnabled{};       // "I": background opacity on
  double opacity{};                    // "I0": 0..1
  std::int32_t compact{};              // "Y": compact (truncated) PDF417
  std::int16_t requestedRows{};        // "A": 3 to 90, negative = automatic
  std::int16_t rows{};                 // effective rows of the last encoding
  std::int16_t requestedColumns{};     // "B": 1 to 30, negative = automatic
  std::int16_t columns{};              // effective columns
  std::int16_t requestedLevel{};       // "C": 0 to 8, negative = recommended level
  std::int16_t level{};                // effective error-correction level
  std::int16_t compactionMode{};       // "D": -2 automatic, 0 text, 1 byte, 2 numeric
  char data[kPdf417DataBytes]{};       // "E": zero-terminated, with mnemonics and comments
  char excludedChars[kPdf417ExcludedBytes]{};  // "F": bytes dropped from the data
  std::int32_t textShown{};            // "G": human-readable text drawn
  std::int32_t outlineText{};          // "H": text converted to outlines
  std::int32_t inverted{};             // "J": light and dark exchanged
  double moduleWidth{};                // "K": points
  double moduleHeight{};               // "L": row height (points); negative = 3 x moduleWidth
  double darkModuleCorrection{};       // "O": 1/1000 mm, -1000 to 1000
  std::int16_t horizontalQuietZone{};  // "M": modules left and right
  std::int16_t verticalQuietZone{};    // "N": modules above and below
  TextStyle textStyle{};               // "P", "Q", "R", "S"
  std::int16_t textPlacement{};        // "T": 0 to 11
  double textOffsetX{};                // "W": points
  double textOffsetY{};                // "X": points
  double tracking{};                   // "U": 1/1000 em
  double horizontalScale{};            // "V": percent
  void* targetArt{};                   // group a data-merge regeneration replaces; not stored
  char readableText[kPdf417ReadableTextBytes]{};  // human-readable text written by the geometry
};

static_assert(std::is_standard_layout_v<Pdf417Params>, "the preset store reads the block through its ParamsHeader");
static_assert(std::is_trivially_copyable_v<Pdf417Params>, "the block lives in a host memory block and is copied as bytes");
static_assert(offsetof(Pdf417Params, colorSettings) == offsetof(BarcodeParamsHead, colorSettings) &&
                  offsetof(Pdf417Params, overprintModules) == offsetof(BarcodeParamsHead, overprintBars) &&
                  offsetof(Pdf417Params, overprintText) == offsetof(BarcodeParamsHead, overprintText) &&
                  offsetof(Pdf417Params, opacityEnabled) == offsetof(BarcodeParamsHead, opacityOn) &&
                  offsetof(Pdf417Params, opacity) == offsetof(BarcodeParamsHead, opacity),
              "the controller and panel bases read the block's head as a BarcodeParamsHead");

inline Pdf417Params& Pdf417Block(ParamsHeader& header) { return reinterpret_cast<Pdf417Params&>(header); }
inline const Pdf417Params& Pdf417Block(const ParamsHeader& header) {
  return reinterpret_cast<const Pdf417Params&>(header);
}
