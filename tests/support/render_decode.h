// Renders documents (or one group) to gray images in memory and decodes them with zxing-cpp, the
// independent reader that judges every symbol the module draws.
#pragma once
#include <string>
#include <vector>

#include "host/doc/model.h"
#include "host/render/render.h"
#include "tests/support/drawing_raster.h"

namespace testing_support {

struct Decoded {
  std::string format;  // zxing-cpp's name of the symbology, e.g. "EAN-13"
  std::string text;    // UTF-8
  std::string symbologyIdentifier{};  // "]Q3" for GS1 QR Code, ...
  int sequenceIndex = -1;           // structured append: position in the set, -1 outside one
  int sequenceSize = -1;            // structured append: symbols in the set
  std::string sequenceId{};         // structured append: QR Code's parity as decimal text
  std::string bytes{};              // the decoded bytes as they stand in the symbol
  bool hasEci = false;              // an ECI designator stood in the symbol
  std::string ecLevel{};            // QR Code: "L", "M", "Q" or "H"
  std::string codewords{};          // QR Code: the data codewords as the reader corrected them
};

// Every symbol zxing-cpp finds in the image (try harder and rotations on).
std::vector<Decoded> Decode(const host::render::GrayImage& image);

// The one symbol of a format (zxing-cpp's name: "DataMatrix", "DataBarExpanded") in a drawing
// rasterised by the tests, read without rotations: a quick reader for properties over thousands of
// symbols. pure: the image holds the symbol alone, upright (matrix symbologies).
std::vector<Decoded> DecodeFormat(const GrayImage& image, const std::string& format, bool pure, bool tryHarder = false);

// The one symbol of a format (zxing-cpp's name; empty: any) in a rendered image, read trying
// harder and without rotations; eanAddOn: an EAN/UPC add-on is read with its main symbol (the
// text then holds both, a space between); code39FullAscii: Code 39's pairs are read as full ASCII.
std::vector<Decoded> DecodeAs(const host::render::GrayImage& image, const std::string& format, bool eanAddOn = false,
                              bool code39FullAscii = false);

// The EAN-13 symbols stacked in an image (a book code's two rows), top to bottom: each band of
// image rows that crosses at least 60 dark-light edges (the 30 bars of one EAN-13 row; a line of
// digits crosses fewer), cut out with a white margin and read on its own.
std::vector<std::string> DecodeEan13Rows(const host::render::GrayImage& page);

// Every QR Code symbol (up to 16) zxing-cpp finds in the image, for reading a structured-append set
// drawn side by side. Other symbologies are not looked for (the library's merging of several
// linear symbols is not safe).
std::vector<Decoded> DecodeQrSet(const host::render::GrayImage& image);

// Renders the object (null: the active artboard) at dpi on white with a quiet margin (points)
// around its bounds.
host::render::GrayImage RenderForReading(const host::doc::Document& doc, const host::doc::Art* art, double dpi,
                                         double marginPt = 36);

// RenderForReading, then Decode.
std::vector<Decoded> RenderAndDecode(const host::doc::Document& doc, const host::doc::Art* art, double dpi = 300,
                                     double marginPt = 36);

// A PNG file as 8-bit gray; an empty image when it cannot be read.
host::render::GrayImage ReadPng(const std::string& path);

// Reads count modules of width moduleWidthPt along the horizontal line through start (document
// points, start at the left edge of the first module) from the drawing of art (null: the page):
// "1" where the module's centre is dark, "0" where it is light. For comparing drawn bars with a
// reference pattern where no reader decodes the symbology.
std::string ReadModules(const host::doc::Document& doc, const host::doc::Art* art, AIRealPoint start,
                        double moduleWidthPt, int count);

// The grid form: rows x columns square modules of moduleSizePt from topLeft (document points, the
// top-left corner of the first module), rendered once; one "1"/"0" text per row, top row first.
std::vector<std::string> ReadModuleGrid(const host::doc::Document& doc, const host::doc::Art* art,
                                        AIRealPoint topLeft, double moduleSizePt, int rows, int columns);

}  // namespace testing_support
