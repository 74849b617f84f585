// Every symbology a data merge regenerates, through the copy of a template filled with one record:
// each template symbol is made through its panel's creation path with the factory values, assigned
// a field of its own, and the copy's new symbol is read back by zxing-cpp, compared with zint's bars
// or modules where no reader decodes it, or with the symbol its panel makes for NEC 2 of 5 (no
// peer encodes it).
#include <gtest/gtest.h>

#include <zint.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/generate.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/symbology_table.h"
#include "merge/assign/template_scan.h"
#include "merge/fill/record_copy.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "symbologies/databar/composite/base928.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/matrix/rmqr/rmqr_params.h"
#include "symbologies/matrix/qr_family/structured_append.h"
#include "tests/linear/two_of_five/tof_family_test_support.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/zint_bars.h"

namespace record_copy_symbols_test {

using testing_support::TemplateHost;

constexpr const char* kLayoutKey = "VKT_pvdla_Assign_L";

// How a regenerated symbol is judged.
enum class Judge {
  kReader,      // zxing-cpp reads `expected`
  kZintBars,    // the bar classes along the bars equal zint's row for `zint` and `expected`
  kZintRuns,    // the runs along the bars, in modules, equal zint's row
  kZintPostal,  // the bars' depths equal zint's rows for `zint` and `expected`
  kZintModules, // the modules equal zint's for `zint` and `expected` (rMQR)
  kPanelMade,   // the drawing equals the one the panel makes of the record's text
};

struct Row {
  BarcodeKind kind;
  std::string templateData;  // what the template symbol is made of
  std::string record;        // the field the copy's symbol takes
  Judge judge;
  std::string expected;      // the reading or zint's data
  int zint = 0;              // zint's symbology
  int zintOption2 = 0;
};

// The dark and light runs (pixels, from the first dark one) along the first image row that crosses
// `count` runs (the bars, not the human-readable text below them); else the row with the most.
std::vector<int> RunsAlongBars(const host::render::GrayImage& image, std::size_t count) {
  std::vector<int> best;
  for (int y = 0; y < image.height; ++y) {
    std::vector<int> runs;
    int x = 0;
    while (x < image.width && image.At(x, y) >= 128) ++x;
    while (x < image.width) {
      const bool dark = image.At(x, y) < 128;
      int end = x;
      while (end < image.width && (image.At(end, y) < 128) == dark) ++end;
      if (end == image.width && !dark) break;  // the light after the last bar
      runs.push_back(end - x);
      x = end;
    }
    if (runs.size() == count) return runs;
    if (runs.size() > best.size()) best = runs;
  }
  return best;
}

// The element classes of the runs: "N"/"W" a narrow/wide bar, "n"/"w" a narrow/wide space (wide:
// more than 1.5 narrow widths).
std::string BarClassesOf(const std::vector<int>& runs) {
  if (runs.empty()) return {};
  const int narrow = *std::min_element(runs.begin(), runs.end());
  std::string classes;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const bool wide = runs[i] > 1.5 * narrow;
    classes.push_back(i % 2 == 0 ? (wide ? 'W' : 'N') : (wide ? 'w' : 'n'));
  }
  return classes;
}

// The runs of a module row from its first to its last dark module, in modules.
std::vector<int> ModuleRuns(const std::string& row) {
  std::vector<int> runs;
  const std::size_t first = row.find('1'), last = row.rfind('1');
  for (std::size_t i = first; first != std::string::npos && i <= last;) {
    std::size_t j = i;
    while (j <= last && row[j] == row[i]) ++j;
    runs.push_back(static_cast<int>(j - i));
    i = j;
  }
  return runs;
}

// Pixel runs in modules, the module width taken from the whole: the runs span as many modules as
// the reference's.
std::vector<int> InModules(const std::vector<int>& pixels, int modules) {
  double total = 0;
  for (int p : pixels) total += p;
  std::vector<int> out;
  for (int p : pixels) out.push_back(static_cast<int>(std::lround(p * modules / total)));
  return out;
}

// The paths of a symbol group: each path's points relative to the group's top-left corner.
std::vector<std::vector<double>> ShapeOf(const host::doc::Art& group) {
  double left = 1e300, top = -1e300;
  std::vector<const host::doc::Art*> paths;
  std::vector<const host::doc::Art*> todo{&group};
  while (!todo.empty()) {
    const host::doc::Art* a = todo.back();
    todo.pop_back();
    if (a->type == kPathArt) paths.push_back(a);
    for (const auto& child : a->children) todo.push_back(child.get());
  }
  for (const host::doc::Art* p : paths)
    for (const auto& s : p->segments) left = std::min(left, s.p.h), top = std::max(top, s.p.v);
  std::vector<std::vector<double>> shape;
  for (const host::doc::Art* p : paths) {
    std::vector<double> points;
    for (const auto& s : p->segments) {
      points.push_back(std::round((s.p.h - left) * 1000) / 1000);
      points.push_back(std::round((top - s.p.v) * 1000) / 1000);
    }
    shape.push_back(std::move(points));
  }
  std::sort(shape.begin(), shape.end());
  return shape;
}

class RecordCopySymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QaviGlobals& g = host_.globals();
    std::strcpy(g.assignTagKey, kLayoutKey);
    g.fallbackEncoding = 256;
    g.dataFileEncoding = 1;
    g.separatorInUse = 1;
    g.bitStr_RSSExp = expandedBits_.data();
    g.rawData_QR = qrRaw_.data();
  }
  void TearDown() override {
    FreeStructuredAppendBuffers();
    host_.globals().rawData_QR = nullptr;
    host_.globals().bitStr_RSSExp = nullptr;
  }

  // A symbol of the type made through its panel's creation path with the factory values and the
  // row's data form of data; null when refused.
  AIArtHandle MakeSymbol(BarcodeType type, const std::string& data) {
    return testing_support::MakeFactorySymbol(host_, type, data);
  }

  void RunTable(bool cp932);

  TemplateHost host_;
  const pdf417_test::Pdf417WorkRecord pdf417_{&host_.globals()};
  const dm_symbol_test::DmWorkRecord dataMatrix_{&host_.globals()};
  std::vector<char> expandedBits_ = std::vector<char>(kBitStrRssExpBytes, 0);
  std::vector<std::uint8_t> qrRaw_ = std::vector<std::uint8_t>(kRawDataQrBytes, 0);
  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
};

// The table from a UTF-8 data file or a CP932 CSV (where the conversion shows "\" as the yen sign).
void RecordCopySymbolsTest::RunTable(bool cp932) {
  const Row rows[] = {
      {BarcodeKind::kJan13, "490123456789", "4912345678904", Judge::kReader, "EAN-13:4912345678904"},
      {BarcodeKind::kJan8, "4901234", "4512345", Judge::kReader, "EAN-8:45123450"},
      {BarcodeKind::kUpcA, "03600029145", "01234567890", Judge::kReader, "UPC-A:012345678905"},
      {BarcodeKind::kUpcE, "123456", "654321", Judge::kReader, "UPC-E:06543217"},
      {BarcodeKind::kBook, "ISBN978-4-7777-7123-3&C0000\\0E", "ISBN978-4-12-345678-4&C2000\\1750E", Judge::kReader,
       "EAN-13:1922000017507"},
      {BarcodeKind::kMagazine, "4910123410104&00000", "4912345678904&12345&春号", Judge::kReader,
       "EAN-13:4912345678904 12345"},
      {BarcodeKind::kNw7, "0123", "98765", Judge::kReader, "Codabar:98765"},
      {BarcodeKind::kCode39, "TEMPLATE", "QAVI-39", Judge::kReader, "Code39:QAVI-39"},
      {BarcodeKind::kCode128, "TEMPLATE", "Merge\\128", Judge::kReader, "Code128:Merge\\128"},
      {BarcodeKind::kGs1_128, "(01)04901234567894", "(01)04912345678904", Judge::kReader,
       "Code128:0104912345678904"},
      {BarcodeKind::kItf, "1490123456789", "14912345678901", Judge::kReader, "ITF:14912345678901"},
      {BarcodeKind::kInterleaved2of5, "123456", "987654", Judge::kReader, "ITF:987654"},
      {BarcodeKind::kJapanPost, "1008799-3-2", "2630023-3-30-8-403", Judge::kZintPostal, "2630023-3-30-8-403",
       BARCODE_JAPANPOST},
      {BarcodeKind::kQr, "TEMPLATE", "差し込み QR 123", Judge::kReader, "QRCode:差し込み QR 123"},
      {BarcodeKind::kMicroQr, "TEMPLATE", "MQR 123", Judge::kReader, "MicroQRCode:MQR 123"},
      {BarcodeKind::kCode2of5, "12345", "8063941275", Judge::kZintBars, "8063941275", BARCODE_C25IND},
      {BarcodeKind::kMatrix2of5, "12345", "8063941275", Judge::kZintBars, "8063941275", BARCODE_C25STANDARD},
      {BarcodeKind::kNec2of5, "12345", "8063941275", Judge::kPanelMade, ""},
      {BarcodeKind::kMsi, "12345", "8063941275", Judge::kZintBars, "8063941275", BARCODE_MSI_PLESSEY, 1},
      {BarcodeKind::kCode11, "123-45", "8063-941275", Judge::kZintBars, "8063-941275", BARCODE_CODE11},
      {BarcodeKind::kCode93, "TEMPLATE", "CODE-93 MERGE", Judge::kReader, "Code93:CODE-93 MERGE"},
      {BarcodeKind::kPostNet, "12345", "55555-1237", Judge::kZintPostal, "555551237", BARCODE_POSTNET},
      {BarcodeKind::kDataBar, "(01)04901234567894", "(01)04912345678904", Judge::kReader, "DataBar:04912345678904"},
      {BarcodeKind::kDataBarLimited, "(01)04901234567894", "(01)14912345678901", Judge::kZintRuns, "1491234567890",
       BARCODE_DBAR_LTD},
      {BarcodeKind::kDataBarExpanded, "(01)04901234567894", "(01)98898765432106(3103)001750", Judge::kReader,
       "DataBarExpanded:(01)98898765432106(3103)001750"},
      {BarcodeKind::kDataMatrix, "TEMPLATE", "Data Matrix 差し込み", Judge::kReader, "DataMatrix:Data Matrix 差し込み"},
      {BarcodeKind::kPdf417, "TEMPLATE", "PDF417 差し込み 0123", Judge::kReader, "PDF417:PDF417 差し込み 0123"},
      {BarcodeKind::kRmqr, "TEMPLATE", "RMQR 12345", Judge::kZintModules, "RMQR 12345", BARCODE_RMQR},
  };
  // The template: every symbol with a field of its own, all selected; one record holds the fields.
  std::vector<AIArtHandle> templates;
  std::vector<std::string> record;
  for (const Row& row : rows) {
    const BarcodeType type = *TypeOfKind(row.kind);
    SCOPED_TRACE(static_cast<int>(row.kind));
    const AIArtHandle symbol = MakeSymbol(type, row.templateData);
    EXPECT_NE(symbol, nullptr) << "template refused";
    if (!symbol) {
      templates.push_back(nullptr);
      record.push_back("");
      continue;
    }
    const std::string field = std::to_string(templates.size() + 1);
    ASSERT_EQ(HostSuite<AITagSuite>()->SetTag(symbol, kLayoutKey, kTagString, field.c_str()), kNoErr);
    templates.push_back(symbol);
    record.push_back(row.record);
  }
  // Made symbols are selected alone: the template is selected once all are made.
  for (AIArtHandle symbol : templates) {
    if (!symbol) continue;
    ASSERT_EQ(HostSuite<AIArtSuite>()->SetArtUserAttr(symbol, kArtSelected, kArtSelected), kNoErr);
  }
  host_.globals().dataFileEncoding = cp932 ? 256 : 1;
  host_.globals().separatorInUse = cp932 ? 2 : 1;
  const auto path = cp932 ? testing_support::WriteBytes(dir_.path(), "symbols.csv", testing_support::SpreadsheetCp932Csv({record}))
                          : testing_support::WriteBytes(dir_.path(), "symbols.txt", testing_support::Utf8Tsv({record}));
  const std::vector<AIArtHandle> objects = testing_support::AllTemplateObjects();
  std::vector<ArtInfo> entries(objects.size());
  ASSERT_EQ(ReadTemplateAssignments(objects, entries, false), kNoErr);
  RecordFields fields = RecordFieldsOf(entries);
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  PageContext page;
  page.pageCount = 1;
  page.pageNumber = 1;
  bool end = false, pageBreak = false;
  ASSERT_EQ(PlaceRecordCopy(stream, objects, entries, &fields, nullptr, &page, CopyCell{0, 300, 0}, false, &end,
                            &pageBreak),
            kNoErr);
  std::fclose(stream);

  // The new symbols: groups tagged as symbols that carry a field and are no template.
  std::vector<host::doc::Art*> built(std::size(rows), nullptr);
  for (AIArtHandle a : testing_support::AllTemplateObjects()) {
    std::string part, field;
    if (std::find(templates.begin(), templates.end(), a) != templates.end()) continue;
    if (HostSuite<AITagSuite>()->GetTag(a, kBarcodeTagKey, kTagString, &part) != kNoErr || part != kBarcodeTagParent)
      continue;
    if (HostSuite<AITagSuite>()->GetTag(a, kLayoutKey, kTagString, &field) != kNoErr) continue;
    built[std::stoul(field) - 1] = host_.Art(a);
  }
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(row.kind)) + " " + row.record);
    const host::doc::Art* symbol = built[i];
    if (!templates[i]) continue;
    EXPECT_NE(symbol, nullptr) << "no symbol built";
    if (!symbol) continue;
    switch (row.judge) {
      case Judge::kReader: {
        std::vector<std::string> read;
        for (const auto& d : testing_support::DecodeWithAddOn(testing_support::RenderForReading(host_.doc, symbol, 600)))
          read.push_back(d.format + ":" + d.text);
        EXPECT_NE(std::find(read.begin(), read.end(), row.expected), read.end()) << testing::PrintToString(read);
        break;
      }
      case Judge::kZintBars: {
        const std::string reference =
            tof_family_test::Classes(tof_family_test::ZintRow(row.zint, row.expected, row.zintOption2));
        const auto image = testing_support::RenderForReading(host_.doc, symbol, 1200, 6);
        EXPECT_EQ(BarClassesOf(RunsAlongBars(image, reference.size())), reference);
        break;
      }
      case Judge::kZintRuns: {
        const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(row.zint, row.expected);
        ASSERT_EQ(z.error, "");
        const std::vector<int> reference = ModuleRuns(z.rows.front());
        int modules = 0;
        for (int r : reference) modules += r;
        const auto image = testing_support::RenderForReading(host_.doc, symbol, 1200, 6);
        EXPECT_EQ(InModules(RunsAlongBars(image, reference.size()), modules), reference);
        break;
      }
      case Judge::kZintPostal: {
        const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(row.zint, row.expected);
        const std::vector<double> depths =
            z.rows.size() == 3 ? std::vector<double>{1.0 / 6, 0.5, 5.0 / 6} : std::vector<double>{0.25, 0.75};
        EXPECT_EQ(testing_support::PostalBarRows(testing_support::RenderForReading(host_.doc, symbol, 600, 4), depths),
                  z.rows);
        break;
      }
      case Judge::kZintModules: {
        // zint at the level and the version the symbol's tags hold.
        RmqrParams p;
        ASSERT_EQ(SymbologyOf(BarcodeType::kRmqr).readTags(host_.Handle(symbol), &p.header), kNoErr);
        testing_support::ZintOptions o;
        o.option1 = p.level ? 4 : 2;
        o.option2 = p.chosenVersion;
        const testing_support::ReferenceSymbol z = testing_support::ZintSymbol(row.zint, row.expected, o);
        AIRealRect b{};
        ASSERT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(host_.Handle(symbol), &b), kNoErr);
        const double m = p.moduleSize;
        EXPECT_EQ(testing_support::ReadModuleGrid(host_.doc, symbol, {b.left + p.quietZone * m, b.top - p.quietZone * m},
                                                  m, static_cast<int>(z.rows.size()), z.width),
                  z.rows);
        break;
      }
      case Judge::kPanelMade: {
        const AIArtHandle made = MakeSymbol(*TypeOfKind(row.kind), row.record);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(ShapeOf(*symbol), ShapeOf(*host_.Art(made)));
        break;
      }
    }
  }
}

TEST_F(RecordCopySymbolsTest, EverySymbologyIsRegeneratedFromAUtf8FieldAndReadBack) { RunTable(false); }

TEST_F(RecordCopySymbolsTest, EverySymbologyIsRegeneratedFromAShiftJisFieldAndReadBack) { RunTable(true); }

}  // namespace record_copy_symbols_test
