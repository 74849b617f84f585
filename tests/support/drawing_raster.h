// Renders a symbol's BarcodeDrawing straight to an 8-bit gray image with cairo, the way the art
// builder paints it: entry 0 (the background box) filled white (black when inverted), every other
// path stroked black (white when inverted) with its width and cap, closed paths as closed strokes.
// Text records are not drawn. Used to let an independent reader judge the geometry before the
// document renderer is in place.
#pragma once
#include <cstdint>
#include <vector>

#include "barcode/drawing.h"

namespace testing_support {

struct GrayImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row-major, one byte per pixel, 0 black, 255 white
  void Negate();
};

struct RasterOptions {
  double pixelsPerPoint = 4;
  double marginPoints = 20;  // white page around the drawing's bounds
  bool inverted = false;
};

GrayImage RasterizeDrawing(const BarcodeDrawing& d, const RasterOptions& options = {});

// Bounds of every path point of the drawing, widened by half of each stroke.
AIRealRect DrawingBounds(const BarcodeDrawing& d);

}  // namespace testing_support
