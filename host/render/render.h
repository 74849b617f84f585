// Rendering documents with cairo: SVG, PDF and PNG files, and gray images in memory.
#pragma once
#include <cstdint>
#include <string>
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

}  // namespace host::render
