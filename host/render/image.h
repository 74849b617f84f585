// Image files of the host: PNG (through cairo) and JPEG (through libjpeg), with the resolution the
// file records, and the pixels an embedded image keeps in the document.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace host::render {

// Pixels in cairo's ARGB32 layout (premultiplied, one 32-bit word a pixel, row by row from the top).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// What an image file holds: its pixels and its resolution in dots per inch (72 when the file
// records none).
struct ImageFile {
  std::shared_ptr<const Pixels> pixels;
  double dpiX = 72;
  double dpiY = 72;
};

// The largest image the host reads, in pixels.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

// Reads a PNG or JPEG file (by its content); false when it cannot be read as either.
bool ReadImageFile(const std::string& path, ImageFile* out);
// The resolution a PNG (pHYs) or JPEG (JFIF density) records, in dpi; false when none is recorded.
bool ReadPngResolution(const std::string& bytes, double* dpiX, double* dpiY);

// Embedded pixels in a saved document: a PNG, base64-encoded. Decoding treats the text as outside
// input; false when it is not a PNG of at most kMaxImagePixels.
std::string EncodePixels(const Pixels& pixels);
bool DecodePixels(const std::string& base64, std::shared_ptr<const Pixels>* out);

// A cairo surface over the pixels (the caller destroys it).
cairo_surface_t* SurfaceOf(const Pixels& pixels);

}  // namespace host::render
