// Rendering documents with cairo: SVG, PDF and PNG files, and gray images in memory.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/doc/model.h"

typedef struct _cairo cairo_t;

namespace host::render {

// The page: the active artboard. The document area: all artboards together.
AIRealRect PageArea(const doc::Document& doc);
AIRealRect DocumentArea(const doc::Document& doc);

// Draws the visible objects of doc (or only one object and what is below it) onto cr, whose user
// space must map document points with the area's top-left corner at the origin, y downwards:
// see Map. Hidden objects, objects of hidden layers and guides are not drawn.
void Draw(cairo_t* cr, const doc::Document& doc, const doc::Art* only = nullptr);
// Sets cr's matrix so that document points of area map to device units at scale (device units per point).
void Map(cairo_t* cr, const AIRealRect& area, double scale);

// The screen colour of a document colour (r, g, b 0..1): gray counts ink (1.0 black), spot colours
// take their definition lightened by the tint; patterns and gradients show as mid gray.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb ScreenColor(const doc::Document& doc, const doc::Color& c);

struct GrayImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, 0 black .. 255 white
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
// The gray (ITU-R BT.601 luma) of 32-bit pixels in cairo's ARGB/RGB order, rows stride bytes apart.
GrayImage GrayOfArgb(const unsigned char* data, int width, int height, int stride);
// Renders area at dpi onto a white page, as 8-bit gray.
GrayImage RenderGray(const doc::Document& doc, const doc::Art* only, const AIRealRect& area, double dpi);

// Exports: PNG of the page at dpi on white; PDF with one page per artboard; SVG of the page.
// False with a reason on failure.
bool ExportPng(const doc::Document& doc, const std::string& path, double dpi, std::string* error);
bool ExportPdf(const doc::Document& doc, const std::string& path, std::string* error);
bool ExportSvg(const doc::Document& doc, const std::string& path, std::string* error);
// By the file name's extension (.png, .pdf, .svg).
bool Export(const doc::Document& doc, const std::string& path, double dpi, std::string* error);

// The size of an image file in pixels; false when it cannot be read (PNG and JPEG files are read).
bool ImageSize(const std::string& path, int* width, int* height);

// The SVG text of an area of the document (for saving documents).
std::string SvgText(const doc::Document& doc, const AIRealRect& area);
// cairo numbers the surfaces and images of its SVG output ("surface12", "image7", named after a
// quote or '#') with counters of the whole process; numbered by their first use instead, the same
// drawing always gives the same text. This renumbers a text fed piece by piece (a name may be cut
// between two pieces), handing what it has renumbered to out as it goes.
class SvgIdNumbering {
 public:
  static constexpr std::size_t kWords = 2;
  explicit SvgIdNumbering(const std::function<void(std::string_view)>& out) : out_(out) {}
  void Feed(std::string_view piece);
  // After the last piece.
  void Finish();

 private:
  // Writes text, a counted name and its digits or the start of one, with the digits renumbered.
  void Renumber(std::string_view text);
  const std::function<void(std::string_view)>& out_;
  std::string pending_;        // the end of the last piece, which may be the start of a name
  bool afterMarker_ = false;   // the last piece ended in a quote or '#'
  std::map<std::string, std::string> names_[kWords];
};

// The same text handed to out piece by piece as it is made, never whole.
void StreamSvg(const doc::Document& doc, const AIRealRect& area, const std::function<void(std::string_view)>& out);

}  // namespace host::render
