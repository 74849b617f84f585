// Reference module patterns from zint, the independent encoder, and stand-in bars drawn from them
// as the module draws bars: two-point stroked lines on each bar's centre line.
#pragma once
#include <string>
#include <vector>

#include "host/doc/model.h"

namespace testing_support {

struct ReferenceSymbol {
  int width = 0;                  // modules
  std::vector<std::string> rows;  // "1" dark, "0" light, one text per row
  std::vector<float> rowHeights;  // zint's row heights (modules; 0 where zint leaves it free)
  std::string error;              // zint's message when it refused the data
};

// zint's module pattern for symbology (a BARCODE_* number) and data.
ReferenceSymbol ZintSymbol(int symbology, const std::string& data);

// The options of the composite symbologies: the linear symbol's data (`--primary`), option_1 (the
// composite mode: 1 CC-A, 2 CC-B, 3 CC-C) and option_2 (columns); 0 and empty leave zint's default.
// For QR Code: option1 the level (1-4 = L, M, Q, H, "--secure"), option2 the version ("--vers"),
// option3 zint's QR options ((mask + 1) << 8 for a fixed mask, "--mask"), inputMode (UNICODE_MODE,
// DATA_MODE, GS1_MODE) and a structured-append index (1-based), count and id ("--structapp").
struct ZintOptions {
  std::string primary;
  int option1 = 0;
  int option2 = 0;
  int option3 = 0;
  int inputMode = -1;  // -1: zint's default
  int structIndex = 0;
  int structCount = 0;
  std::string structId{};
};
ReferenceSymbol ZintSymbol(int symbology, const std::string& data, const ZintOptions& options);

// The human-readable text zint gives the symbol of data with its check-digit option (option_2):
// the check characters included where zint shows them; "<refused>" when zint refuses the data.
std::string ZintText(int symbology, const std::string& data, int option2);

// zint's GS1 check of element strings typed with "[" and "]" (ZBarcode_Encode, GS1 Data Matrix,
// GS1_MODE): accepted only without error and without warning (zint encodes data its AI rules find
// non-compliant with a warning); the return code and zint's message otherwise.
struct ZintGs1Verdict {
  bool accepted = false;
  int code = 0;
  std::string message;
};
ZintGs1Verdict ZintGs1Check(const std::string& bracketed);

struct BarRun {
  int start = 0;  // first module
  int width = 0;  // modules
};
// The dark runs of one row.
std::vector<BarRun> DarkRuns(const std::string& row);

// Draws the dark runs of row as stroked two-point lines into a new group on top of the current
// layer: each bar a vertical line on its centre line, stroke width = run width, butt caps, gray 1.0
// (black), from bottom to bottom + height; module width and origin in points.
host::doc::Art* DrawStandInBars(host::doc::Document& doc, const std::string& row, double moduleWidthPt,
                                double heightPt, AIRealPoint origin);

}  // namespace testing_support
