// How the modules of a QR-family or Data Matrix symbol are drawn (a 16-bit field of their
// parameter blocks).
#pragma once
#include <cstdint>

enum class ModuleShape : std::int16_t {
  kSquare = 0,    // "正方形": filled squares
  kLine = 1,      // "ライン": stroked lines
  kDataDots = 2,  // "ドット（データ部分）": dots for the data modules only
  kAllDots = 3,   // "ドット（全て）": dots for every module
};
