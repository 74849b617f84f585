// The parameter block of the Data Matrix panel ("Params_DataMatrix"): the common head, the
// encodation and size choice, the data text and the module and text settings. Module size and text
// offsets are points; the dark-module correction is 1/1000 mm; the quiet zone counts modules. The
// member initialisers are the factory values (the font is resolved when the block is initialised).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "barcode/barcode_params_head.h"
#include "barcode/text_style.h"
#include "symbologies/matrix/module_shape.h"

inline constexpr std::size_t kDataMatrixDataBytes = 16386;         // the data text and its end zero
inline constexpr std::size_t kDataMatrixExcludedBytes = 32;        // at most 31 bytes and the end zero
inline constexpr std::size_t kDataMatrixDisplayTextBytes = 32772;  // the rest of the block
inline constexpr std::string_view kDataMatrixSampleData = "A1B2C3D4E5F6G7H8I9J0K1L2";

// Values of `squareSizeIndex` and `rectSizeIndex` besides the rows 0-23 and 0-5.
inline constexpr std::int16_t kDataMatrixAutomaticSize = -2;

struct DataMatrixParams {
  BarcodeParamsHead head{};      // "A3" overprintModules, "A4" overprintText, "J" opacityEnabled, "J0" opacity
  std::int32_t gs1Mode = 0;      // "A"
  std::int16_t symbolShape = 0;  // "B": 0 square, 1 rectangle
  std::int16_t squareSizeIndex = kDataMatrixAutomaticSize;  // "C": 0-23, or automatic
  std::int16_t rectSizeIndex = kDataMatrixAutomaticSize;    // "D": 0-5, or automatic
  std::int16_t encodation = -2;                             // "E": DataMatrixScheme, -2 automatic
  std::int16_t chosenSizeIndex = -1;  // attribute row 0-29 of the last encoding, -1 none; not stored
  char data[kDataMatrixDataBytes] = "A1B2C3D4E5F6G7H8I9J0K1L2";  // "F": UTF-8 with mnemonics, zero-terminated
  std::int32_t textShown = 1;                                    // "G"
  char excludedChars[kDataMatrixExcludedBytes] = {};             // "H": characters left out of the symbol
  std::int32_t outlineText = 0;                                  // "I"
  std::int32_t inverted = 0;                                     // "K"
  double moduleSize = 1.0;                                       // "a" (points), "L" (millimetres)
  std::int16_t moduleShape = static_cast<std::int16_t>(ModuleShape::kLine);  // "d": ModuleShape
  double darkModuleCorrection = 0;                     // "N": 1/1000 mm, negative shrinks
  std::int16_t quietZone = 2;                          // "M": modules
  TextStyle textStyle;                                 // "P", "Q", "Q0", "R"
  std::int16_t textPlacement = 9;                      // "S": 0-11
  double textOffsetX = 0;                              // "V"
  double textOffsetY = 0;                              // "W"
  std::int32_t gs1LineBreak = 0;                       // "b": GS1 text broken per AI
  double lineSpacing = 1.2;                            // "c": leading / font size of the broken text
  double tracking = 0;                                 // "T": 1/1000 em, -1000 ... 10000
  double horizontalScale = 100;                        // "U": percent, 2 ... 10000
  void* targetArt = nullptr;                           // group a data-merge run replaces; not stored
  std::int32_t aiDelimiter = 0;                        // GS1 delimiter found by the last preparation; not stored
  char displayText[kDataMatrixDisplayTextBytes] = {};  // readable text of the last drawing; not stored

  // The data text up to its end zero (never past the field).
  std::string_view dataText() const {
    std::size_t n = 0;
    while (n < sizeof data && data[n] != '\0') ++n;
    return {data, n};
  }
  // The excluded characters up to the end zero (never past the field).
  std::string_view excludedText() const {
    std::size_t n = 0;
    while (n < sizeof excludedChars && excludedChars[n] != '\0') ++n;
    return {excludedChars, n};
  }
};

static_assert(std::is_standard_layout_v<DataMatrixParams>, "the preset store reads the block through its head");
static_assert(std::is_trivially_copyable_v<DataMatrixParams>,
              "the block lives in a host memory block and is copied as bytes");
