// The common head of every barcode parameter block: the preset header, the colours, overprint and
// background opacity. The controller and panel bases read and write these fields of any
// symbology's block through this record; each symbology's own fields follow it.
#pragma once
#include <cstdint>
#include <type_traits>

#include "barcode/color_settings.h"
#include "plugin/params_header.h"

struct BarcodeParamsHead {
  ParamsHeader header{};  // first, so that the preset store can take the block as a ParamsHeader
  ColorSettings colorSettings;
  std::int32_t overprintBars = 0;  // 0/1
  std::int32_t overprintText = 0;  // 0/1
  std::int32_t opacityOn = 0;      // 0/1: the background opacity is applied
  double opacity = 0;              // fraction 0..1
};
static_assert(std::is_standard_layout_v<BarcodeParamsHead>, "blocks are read through their first member");
static_assert(std::is_trivially_copyable_v<BarcodeParamsHead>, "blocks live in host memory and are copied as bytes");
