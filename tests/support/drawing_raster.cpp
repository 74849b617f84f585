#include "tests/support/drawing_raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace testing_support {

void GrayImage::Negate() {
  for (auto& p : pixels) p = static_cast<std::uint8_t>(255 - p);
}

AIRealRect DrawingBounds(const BarcodeDrawing& d) {
  double left = std::numeric_limits<double>::max(), right = -left, top = -left, bottom = left;
  for (std::int32_t i = 0; i < d.pathCount; ++i) {
    const BarPath& p = d.paths[i];
    const double half = std::max(0.0, p.lineWidth) / 2;
    for (std::int32_t k = 0; k < p.pointCount; ++k) {
      left = std::min(left, p.points[k].h - half);
      right = std::max(right, p.points[k].h + half);
      top = std::max(top, p.points[k].v + half);
      bottom = std::min(bottom, p.points[k].v - half);
    }
  }
  return {left, top, right, bottom};
}

GrayImage RasterizeDrawing(const BarcodeDrawing& d, const RasterOptions& o) {
  const AIRealRect bounds = DrawingBounds(d);
  GrayImage image;
  image.width = static_cast<int>(std::ceil((bounds.right - bounds.left + 2 * o.marginPoints) * o.pixelsPerPoint));
  image.height = static_cast<int>(std::ceil((bounds.top - bounds.bottom + 2 * o.marginPoints) * o.pixelsPerPoint));
  // cairo draws into a buffer the thread keeps and reuses: properties rasterise thousands of
  // drawings, and a fresh buffer for each (cleared by the allocator and the kernel, then by the
  // first paint) costs more than drawing. The rows are copied out at the end.
  thread_local std::vector<unsigned char> drawn;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, image.width);
  const std::size_t bytes = std::max<std::size_t>(1, static_cast<std::size_t>(stride) * static_cast<std::size_t>(image.height));
  if (drawn.size() < bytes) drawn.resize(bytes);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(drawn.data(), CAIRO_FORMAT_A8, image.width, image.height, stride);
  cairo_t* cr = cairo_create(surface);
  // A8 holds coverage: paint "ink" as alpha and turn it into gray at the end.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  // Document space (points, y upwards) to pixels (y downwards).
  cairo_translate(cr, o.marginPoints * o.pixelsPerPoint, o.marginPoints * o.pixelsPerPoint);
  cairo_scale(cr, o.pixelsPerPoint, -o.pixelsPerPoint);
  cairo_translate(cr, -bounds.left, -bounds.top);

  const auto trace = [&](const BarPath& p) {
    cairo_new_path(cr);
    for (std::int32_t k = 0; k < p.pointCount; ++k) cairo_line_to(cr, p.points[k].h, p.points[k].v);
    if (p.closed) cairo_close_path(cr);
  };
  const double ink = 1;
  const double paper = 0;
  for (std::int32_t i = 0; i < d.pathCount; ++i) {
    const BarPath& p = d.paths[i];
    trace(p);
    if (i == 0 && p.lineWidth <= 0) {
      cairo_set_source_rgba(cr, 0, 0, 0, o.inverted ? ink : paper);
      cairo_fill(cr);
      continue;
    }
    if (p.lineWidth <= 0) continue;
    cairo_set_source_rgba(cr, 0, 0, 0, o.inverted ? paper : ink);
    cairo_set_line_width(cr, p.lineWidth);
    cairo_set_line_cap(cr, p.lineCap == 1 ? CAIRO_LINE_CAP_ROUND
                           : p.lineCap == 2 ? CAIRO_LINE_CAP_SQUARE
                                            : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 4.0);
    cairo_stroke(cr);
  }
  // Coverage to gray (255 - coverage), by cairo: XOR with full alpha leaves 1 - alpha, exactly in
  // 8 bits. The rows are then copied as they are, with no per-pixel loop of ours (which the
  // sanitizers would check pixel by pixel).
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_XOR);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);

  // Appended row by row into room reserved once: no clearing of the image's pixels before.
  const std::size_t width = static_cast<std::size_t>(image.width);
  image.pixels.reserve(width * static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const unsigned char* row = drawn.data() + y * static_cast<std::size_t>(stride);
    image.pixels.insert(image.pixels.end(), row, row + width);
  }
  return image;
}

}  // namespace testing_support
