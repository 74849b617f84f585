#include "tests/support/zint_bars.h"

#include <zint.h>

#include <algorithm>

namespace testing_support {

// Passes default-constructed options: empty primary, zero options and inputMode -1, so zint keeps
// all its defaults.
ReferenceSymbol ZintSymbol(int symbology, const std::string& data) { return ZintSymbol(symbology, data, {}); }

std::string ZintText(int symbology, const std::string& data, int option2) {
  zint_symbol* s = ZBarcode_Create();
  s->symbology = symbology;
  s->option_2 = option2;
  const int rc = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  // Warnings fall below ZINT_ERROR, so data zint encodes with a warning still yields its text.
  std::string text = rc < ZINT_ERROR ? reinterpret_cast<const char*>(s->text) : "<refused>";
  ZBarcode_Delete(s);
  return text;
}

ReferenceSymbol ZintSymbol(int symbology, const std::string& data, const ZintOptions& options) {
  ReferenceSymbol out;
  zint_symbol* s = ZBarcode_Create();
  s->symbology = symbology;
  // Uses >= because the terminator written after the copy needs one more byte of the array.
  if (options.primary.size() >= sizeof s->primary) {
    out.error = "primary data too long";
    ZBarcode_Delete(s);
    return out;
  }
  options.primary.copy(s->primary, options.primary.size());
  s->primary[options.primary.size()] = '\0';
  // Zero means "unset" here, so a caller cannot force an option to 0 over zint's default.
  if (options.option1) s->option_1 = options.option1;
  if (options.option2) s->option_2 = options.option2;
  if (options.option3) s->option_3 = options.option3;
  if (options.inputMode >= 0) s->input_mode = options.inputMode;
  if (options.structCount) {
    s->structapp.index = options.structIndex;
    s->structapp.count = options.structCount;
    // The id is cut to leave room for the terminator.
    const std::size_t n = std::min(options.structId.size(), sizeof s->structapp.id - 1);
    options.structId.copy(s->structapp.id, n);
    s->structapp.id[n] = '\0';
  }
  const int rc = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  if (rc >= ZINT_ERROR) {
    out.error = s->errtxt;
  } else {
    out.width = s->width;
    for (int r = 0; r < s->rows; ++r) {
      std::string row;
      // zint packs eight modules per byte, lowest bit first: column 10 is bit 2 of byte 1.
      for (int c = 0; c < s->width; ++c) row += ((s->encoded_data[r][c >> 3] >> (c & 7)) & 1) ? '1' : '0';
      out.rows.push_back(std::move(row));
      out.rowHeights.push_back(s->row_height[r]);
    }
  }
  ZBarcode_Delete(s);
  return out;
}

ZintGs1Verdict ZintGs1Check(const std::string& bracketed) {
  ZintGs1Verdict out;
  zint_symbol* s = ZBarcode_Create();
  s->symbology = BARCODE_DATAMATRIX;
  s->input_mode = GS1_MODE;
  out.code = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(bracketed.data()), static_cast<int>(bracketed.size()));
  // Any nonzero code counts as not accepted, including warnings below ZINT_ERROR.
  out.accepted = out.code == 0;
  out.message = s->errtxt;
  ZBarcode_Delete(s);
  return out;
}

std::vector<BarRun> DarkRuns(const std::string& row) {
  std::vector<BarRun> runs;
  // For "0110111", this yields runs {1,2} and {4,3}.
  for (std::size_t i = 0; i < row.size();) {
    if (row[i] != '1') {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < row.size() && row[j] == '1') ++j;
    runs.push_back({static_cast<int>(i), static_cast<int>(j - i)});
    i = j;
  }
  return runs;
}

host::doc::Art* DrawStandInBars(host::doc::Document& doc, const std::string& row, double moduleWidthPt,
                                double heightPt, AIRealPoint origin) {
  host::doc::Art* group = doc.NewArt(kGroupArt);
  for (const BarRun& run : DarkRuns(row)) {
    host::doc::Art* bar = doc.NewArt(kPathArt, kPlaceInsideOnBottom, group);
    // Gives the run's centre line: start 4, width 3 and a module of 0.5 pt lie 2.75 pt right of
    // origin.
    const double x = origin.h + (run.start + run.width / 2.0) * moduleWidthPt;
    AIPathSegment bottom, top;
    bottom.p = bottom.in = bottom.out = {x, origin.v};
    top.p = top.in = top.out = {x, origin.v + heightPt};
    bar->segments = {bottom, top};
    bar->style.Edit().fill = false;
    bar->style.Edit().stroke = true;
    bar->style.Edit().strokeColor = host::doc::Color::Gray(1);
    // A stroke centred on that line, as wide as the run, covers exactly its modules. Butt caps
    // keep the ends at the bottom and at bottom + height.
    bar->style.Edit().width = run.width * moduleWidthPt;
    bar->style.Edit().cap = kAIButtCap;
  }
  return group;
}

}  // namespace testing_support
