/*
 * Loads PNG and JPEG files into ARGB32 pixel buffers along with their resolution, and turns pixel
 * buffers into base64-encoded PNG text and back. ReadImageFile reads the whole file under a size
 * limit and tells the format by its leading bytes. It decodes PNGs through cairo and JPEGs through
 * libjpeg, and takes the resolution from the PNG pHYs chunk or the JPEG JFIF density. EncodePixels
 * and DecodePixels pair cairo's PNG stream writer and reader with a base64 coder. SurfaceOf copies
 * a buffer into a new cairo image surface that the caller must destroy.
 */
#include "host/render/image.h"

#include <cairo.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace host::render {

namespace {

// 256 MiB; larger files are refused before anything is read.
constexpr std::uintmax_t kMaxImageFileBytes = std::uintmax_t{256} << 20;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::error_code ec;
  // Only regular files are read, so devices and pipes are refused; a zero-size file is refused
  // too.
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kMaxImageFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(static_cast<std::size_t>(size), '\0');
  in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  // A short read, such as a file truncated after its size was taken, fails.
  return static_cast<std::size_t>(in.gcount()) == bytes->size();
}

std::uint32_t BigEndian32(const std::string& s, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

bool IsPng(const std::string& s) { return s.size() >= 8 && std::memcmp(s.data(), kPngSignature, 8) == 0; }

// The PNG's pixel size from its header, before decoding anything.
bool PngHeaderSize(const std::string& s, std::int64_t* w, std::int64_t* h) {
  // 33 bytes hold the 8-byte signature plus the first chunk's length, type, 13 data bytes and
  // checksum; width and height are the first two 4-byte fields of that chunk's data, at offsets 16
  // and 20.
  if (!IsPng(s) || s.size() < 33 || s.compare(12, 4, "IHDR") != 0) return false;
  *w = BigEndian32(s, 16);
  *h = BigEndian32(s, 20);
  // The pixel limit is checked here so that an oversized image is refused before cairo allocates
  // memory for it.
  return *w > 0 && *h > 0 && *w * *h <= kMaxImagePixels;
}

struct PngSource {
  const std::string* bytes;
  std::size_t at;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* src = static_cast<PngSource*>(closure);
  // A request for more bytes than remain is a read error, which cairo turns into an error surface
  // instead of reading past the string.
  if (src->bytes->size() - src->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, src->bytes->data() + src->at, length);
  src->at += length;
  return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<const Pixels> PixelsOfSurface(cairo_surface_t* s) {
  // A failed PNG read arrives here as a surface in an error state and yields null.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Whatever format cairo read, the pixels are kept as ARGB32.
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  if (w <= 0 || h <= 0) return nullptr;
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, s, 0, 0);
  // SOURCE copies pixels as they are instead of blending them, so painting converts any format
  // cairo read into ARGB32.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(argb);
  auto p = std::make_shared<Pixels>();
  p->width = w;
  p->height = h;
  p->argb.resize(static_cast<std::size_t>(w) * h);
  const unsigned char* data = cairo_image_surface_get_data(argb);
  const int stride = cairo_image_surface_get_stride(argb);
  // Rows are copied one at a time because cairo's stride may be wider than width × 4 bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(&p->argb[static_cast<std::size_t>(y) * w], data + static_cast<std::size_t>(y) * stride,
                static_cast<std::size_t>(w) * 4);
  cairo_surface_destroy(argb);
  return p;
}

std::shared_ptr<const Pixels> DecodePng(const std::string& bytes) {
  std::int64_t w = 0, h = 0;
  if (!PngHeaderSize(bytes, &w, &h)) return nullptr;
  PngSource src{&bytes, 0};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPngBytes, &src);
  auto p = PixelsOfSurface(s);
  // The read surface is destroyed on every path; its pixels have already been copied out.
  cairo_surface_destroy(s);
  return p;
}

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back.
struct JpegErrors {
  // The error manager is the first member, so the pointer libjpeg holds in info.err is also the
  // address of the whole JpegErrors.
  jpeg_error_mgr mgr;
  std::jmp_buf back;
};

void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); }
// Warnings and messages are dropped instead of printed.
void JpegSilence(j_common_ptr) {}

// Decodes into rows (BGRA: cairo's ARGB32 in memory on this little-endian host). Only plain data
// lives across the jump: the buffer is sized before the decoder may jump.
bool DecodeJpegInto(const std::string& bytes, std::vector<std::uint32_t>* argb, int* w, int* h, double* dpiX,
                    double* dpiY, bool* hasDensity) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = JpegErrorExit;
  errors.mgr.output_message = JpegSilence;
  // setjmp returns 0 on the first pass; a fatal libjpeg error jumps back here with 1, and the
  // decoder is freed before the function fails.
  if (setjmp(errors.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Images that are zero-sized, over the pixel limit, or in colour spaces other than grey, YCbCr
  // and RGB (such as CMYK) are refused before any pixel memory is made.
  if (info.image_width == 0 || info.image_height == 0 ||
      static_cast<std::int64_t>(info.image_width) * info.image_height > kMaxImagePixels ||
      (info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr &&
       info.jpeg_color_space != JCS_RGB)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  *hasDensity = false;
  if (info.saw_JFIF_marker && info.X_density > 0 && info.Y_density > 0 &&
      (info.density_unit == 1 || info.density_unit == 2)) {
    // Density unit 1 is dots per inch and unit 2 is dots per centimetre: 118 per cm gives 118 ×
    // 2.54 = 299.72 dpi.
    const double perInch = info.density_unit == 1 ? 1.0 : 2.54;
    *dpiX = info.X_density * perInch;
    *dpiY = info.Y_density * perInch;
    *hasDensity = true;
  }
  // libjpeg-turbo's extended BGRA output gives four bytes per pixel, so each pixel fills one
  // uint32 of the buffer.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  *w = static_cast<int>(info.output_width);
  *h = static_cast<int>(info.output_height);
  argb->resize(static_cast<std::size_t>(*w) * *h);
  while (info.output_scanline < info.output_height) {
    // Each scanline is written straight into its row of the buffer.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&(*argb)[static_cast<std::size_t>(info.output_scanline) * *w]);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool IsJpeg(const std::string& s) {
  // A JPEG starts with FF D8, followed by the FF of the next marker.
  return s.size() >= 3 && static_cast<unsigned char>(s[0]) == 0xFF && static_cast<unsigned char>(s[1]) == 0xD8 &&
         static_cast<unsigned char>(s[2]) == 0xFF;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

cairo_status_t AppendPngBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool ReadPngResolution(const std::string& s, double* dpiX, double* dpiY) {
  if (!IsPng(s)) return false;
  std::size_t at = 8;
  // Each chunk wraps its data in 12 bytes of length, type and checksum; the loop stops when a full
  // chunk no longer fits.
  while (s.size() >= at + 12) {
    const std::uint32_t length = BigEndian32(s, at);
    // A declared length that runs past the end ends the search, so the reads below stay in bounds.
    if (length > s.size() - at - 12) return false;
    // pHYs holds 9 bytes: pixels per unit for x and for y, then a unit byte.
    if (s.compare(at + 4, 4, "pHYs") == 0 && length == 9) {
      const std::uint32_t x = BigEndian32(s, at + 8), y = BigEndian32(s, at + 12);
      if (static_cast<unsigned char>(s[at + 16]) != 1 || x == 0 || y == 0) return false;  // not per metre
      *dpiX = x * 0.0254;
      *dpiY = y * 0.0254;
      return true;
    }
    if (s.compare(at + 4, 4, "IDAT") == 0 || s.compare(at + 4, 4, "IEND") == 0) return false;  // pHYs comes first
    at += 12 + length;
  }
  return false;
}

bool ReadImageFile(const std::string& path, ImageFile* out) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return false;
  ImageFile img;
  if (IsPng(bytes)) {
    img.pixels = DecodePng(bytes);
    if (!img.pixels) return false;
    double x = 0, y = 0;
    // Without a usable pHYs chunk, the ImageFile keeps its default resolution.
    if (ReadPngResolution(bytes, &x, &y)) img.dpiX = x, img.dpiY = y;
  } else if (IsJpeg(bytes)) {
    auto p = std::make_shared<Pixels>();
    bool density = false;
    double x = 72, y = 72;
    if (!DecodeJpegInto(bytes, &p->argb, &p->width, &p->height, &x, &y, &density)) return false;
    if (density) img.dpiX = x, img.dpiY = y;
    img.pixels = std::move(p);
  } else {
    return false;
  }
  *out = std::move(img);
  return true;
}

std::string EncodePixels(const Pixels& pixels) {
  cairo_surface_t* s = SurfaceOf(pixels);
  std::string png;
  cairo_surface_write_to_png_stream(s, AppendPngBytes, &png);
  cairo_surface_destroy(s);
  std::string out;
  // Each 3 bytes become 4 characters, rounded up, so 4 PNG bytes need 8 characters.
  out.reserve((png.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < png.size(); i += 3) {
    std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])) << 16;
    if (i + 1 < png.size()) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(png[i + 1])) << 8;
    if (i + 2 < png.size()) v |= static_cast<unsigned char>(png[i + 2]);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    // A short final group is padded with '=': one leftover byte gives two characters and "==", and
    // two leftover bytes give three characters and "=".
    out += i + 1 < png.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < png.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

bool DecodePixels(const std::string& text, std::shared_ptr<const Pixels>* out) {
  // Only padded base64 is accepted, in groups of four characters.
  if (text.size() % 4 != 0) return false;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t v = 0;
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      const char* p = c == '=' ? nullptr : std::strchr(kBase64, c);
      // '=' is allowed only as the third or fourth character of the last group; once padding
      // starts, any later real character fails.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
      } else if (!p || c == '\0' || pad > 0) {
        return false;
      }
      v = (v << 6) | (p ? static_cast<std::uint32_t>(p - kBase64) : 0);
    }
    bytes += static_cast<char>((v >> 16) & 0xFF);
    // Each '=' drops one of the group's three decoded bytes.
    if (pad < 2) bytes += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) bytes += static_cast<char>(v & 0xFF);
  }
  // The decoded bytes must form a valid PNG within the size limit; out is left untouched on
  // failure.
  auto p = DecodePng(bytes);
  if (!p) return false;
  *out = std::move(p);
  return true;
}

cairo_surface_t* SurfaceOf(const Pixels& pixels) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
  // On failure the error surface is returned as it is, and the caller still destroys it.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
  // Flushing before writing the data directly and marking it dirty afterwards is cairo's rule for
  // touching an image surface's memory.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < pixels.height; ++y)
    std::memcpy(data + static_cast<std::size_t>(y) * stride, &pixels.argb[static_cast<std::size_t>(y) * pixels.width],
                static_cast<std::size_t>(pixels.width) * 4);
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace host::render
