/*
 * Paints a PNG of one gray level with cairo into a string held in memory. When dpi is positive, it
 * splices a pHYs chunk into that string. It then writes the bytes to the file and returns the path
 * as text.
 */
#include "tests/support/image_files.h"

#include <cairo.h>

#include <fstream>

namespace testing_support {

namespace image_files_detail {

std::uint32_t PngCrc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    // This is the bitwise, reflected form of the CRC-32 that PNG uses, with polynomial 0xEDB88320,
    // taken one bit at a time without a table.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

std::string PngBigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

cairo_status_t AppendPngBytes(void* out, const unsigned char* data, unsigned int n) {
  static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), n);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace image_files_detail

std::string WritePng(const std::filesystem::path& file, int w, int h, double dpi, double gray) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, gray, gray, gray);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string png;
  cairo_surface_write_to_png_stream(s, image_files_detail::AppendPngBytes, &png);
  cairo_surface_destroy(s);
  if (dpi > 0) {
    // For example, 300 dpi divided by 0.0254 gives 11811.02 pixels per metre, which rounds to
    // 11811.
    const auto perMetre = static_cast<std::uint32_t>(dpi / 0.0254 + 0.5);
    const std::string body = "pHYs" + image_files_detail::PngBigEndian(perMetre) + image_files_detail::PngBigEndian(perMetre) + std::string(1, '\1');
    // Offset 33 is the 8-byte signature plus the IHDR chunk (4 + 4 + 13 + 4 bytes). The 9-byte
    // body holds two 4-byte densities and a unit byte, where 1 means metre. The CRC covers the
    // type and the body.
    png.insert(33, image_files_detail::PngBigEndian(9) + body + image_files_detail::PngBigEndian(image_files_detail::PngCrc32(body)));  // right after the header chunk
  }
  std::ofstream(file, std::ios::binary) << png;
  return file.string();
}

}  // namespace testing_support
