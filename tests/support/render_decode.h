// Renders documents (or one group) to gray images in memory and decodes them with zxing-cpp, the
// independent reader that judges every symbol the module draws.
#pragma once
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "host/render/render.h"

namespace testing_support {

struct Decoded {
  std::string format;  // zxing-cpp's name of the symbology, e.g. "EAN-13"
  std::string text;    // UTF-8
};

// Every symbol zxing-cpp finds in the image (try harder and rotations on).
std::vector<Decoded> Decode(const host::render::GrayImage& image);

// Renders the object (null: the active artboard) at dpi on white with a quiet margin (points)
// around its bounds.
host::render::GrayImage RenderForReading(const host::doc::Document& doc, const host::doc::Art* art, double dpi,
                                         double marginPt = 36);

// RenderForReading, then Decode.
std::vector<Decoded> RenderAndDecode(const host::doc::Document& doc, const host::doc::Art* art, double dpi = 300,
                                     double marginPt = 36);

}  // namespace testing_support
