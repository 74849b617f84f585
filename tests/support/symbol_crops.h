// The barcode symbols of a document as the host program dumps it (`dump PATH`), and the part of an
// exported page image that shows one of them: zxing-cpp reads one linear symbol per image, so a
// page with several symbols is read symbol by symbol.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/render/render.h"
#include "platform/host_types.h"
#include "tests/support/render_decode.h"

namespace testing_support {

struct DumpedSymbol {
  std::string marker;                       // the symbology's marker key, e.g. "VKT_pvdla_JAN13__"
  std::map<std::string, std::string> tags;  // every tag of the symbol group by key
  AIRealRect bounds{};                      // of its paths' points and text positions, document points
};

struct DumpedPage {
  AIRealRect artboard{};  // the active artboard
  std::vector<DumpedSymbol> symbols;  // the symbol groups at the top of the layers, bottom first
};

// Reads a dump; an empty page when the file cannot be read.
DumpedPage ReadDumpedPage(const std::string& path);

// The part of a page image exported at dpi that shows area, widened by marginPt on each side.
host::render::GrayImage CropPage(const host::render::GrayImage& page, const AIRealRect& artboard, const AIRealRect& area,
                                 double dpi, double marginPt = 12);

// Every symbol zxing-cpp finds in the image, reading EAN/UPC add-ons ("DIGITS ADDON" when there is
// one).
std::vector<Decoded> DecodeWithAddOn(const host::render::GrayImage& image);

// A postal symbol's rows as zint writes them, read from its image: at each depth (a fraction of the
// bars' full height) "1" for a bar that reaches it, "0" for one that does not, and "0" for every
// space between bars.
std::vector<std::string> PostalBarRows(const host::render::GrayImage& image, const std::vector<double>& depths);

// The element classes of the image row through the middle of a linear symbol's crop, from its first
// to its last dark pixel: "N"/"W" a narrow/wide bar, "n"/"w" a narrow/wide space; an element wider
// than 1.6 narrow elements (narrowPx pixels each) is wide. For comparing the drawn bars with a
// reference where no reader decodes the symbology.
std::string ElementClassesOfMiddleRow(const host::render::GrayImage& image, double narrowPx);

// The symbol at index of a dumped page (out/dump), read from the page exported at dpi (out/png);
// nothing when the page has no such symbol.
std::vector<Decoded> ReadDumpedSymbol(const std::string& out, const char* dump, const char* png, double dpi,
                                      std::size_t index = 0);

// The modules of a symbol on a page image exported at dpi: rows x columns square modules of
// moduleSizePt from topLeft (document points, the top-left corner of the first module), each read at
// its centre; one "1"/"0" text per row, top row first. For comparing an exported symbol with a
// reference where no reader decodes it.
std::vector<std::string> SamplePageModules(const host::render::GrayImage& page, const AIRealRect& artboard,
                                           AIRealPoint topLeft, double moduleSizePt, int rows, int columns, double dpi);

// A saved document's text with the first string tag of key given another value.
std::string WithStringTag(const std::string& file, const std::string& key, const std::string& value);

// Appends to a panel's preset file a copy of its "Last Setting" record named name, with the values
// of the given keys replaced (each key must be in the record): a preset a user's folder may hold,
// chosen afterwards from the flyout. An empty text, or what went wrong.
std::string AppendPresetVariant(const std::string& presetFile, const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace testing_support
