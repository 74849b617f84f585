// Barcodes from record data: the dispatch over the symbology rows (with recording stand-in rows),
// real regenerations of template symbols judged by zxing-cpp, and the refusals.
#include <gtest/gtest.h>

#define ZX_USE_UTF8 1  // Result::text() as UTF-8
#include <ZXing/ReadBarcode.h>
#include <zint.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "barcode/art/art_walk.h"
#include "barcode/fonts.h"
#include "barcode/generate.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/placement.h"
#include "barcode/symbol_tags.h"
#include "barcode/symbology_table.h"
#include "barcode/panel/data_fault.h"
#include "merge/fill/barcode_fill.h"
#include "merge/fill/fill_omissions.h"
#include "plugin/ai_error.h"
#include "platform/suites/art.h"
#include "platform/suites/tag.h"
#include "symbologies/databar/composite/base928.h"
#include "symbologies/databar/databar_params_ops.h"
#include "symbologies/eanupc/book/book_params.h"
#include "symbologies/eanupc/ean_upc/ean_upc_params.h"
#include "symbologies/eanupc/magazine/magazine_params.h"
#include "symbologies/linear/code11/code11_params.h"
#include "symbologies/linear/code128/code128_params.h"
#include "symbologies/linear/code39/code39_params.h"
#include "symbologies/linear/code93/code93_params.h"
#include "symbologies/linear/itf/itf_params.h"
#include "symbologies/linear/nw7/nw7_params.h"
#include "symbologies/linear/postal/post_params.h"
#include "symbologies/linear/two_of_five/tof_params.h"
#include "symbologies/matrix/pdf417/pdf417_params_ops.h"
#include "symbologies/matrix/micro_qr/micro_qr_params_ops.h"
#include "symbologies/matrix/qr/qr_params_ops.h"
#include "symbologies/matrix/qr_family/structured_append.h"
#include "symbologies/matrix/datamatrix/datamatrix_params_ops.h"
#include "tests/databar/databar_rows.h"
#include "tests/matrix/datamatrix/datamatrix_symbol_support.h"
#include "tests/matrix/pdf417/pdf417_test_support.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/render_decode.h"
#include "tests/support/zint_bars.h"

namespace barcode_regenerate_test {

using testing_support::TemplateHost;

// ---- recording stand-in rows

// What a stand-in row of the kind under test shows of its block.
struct Probe {
  std::string (*stored)(const ParamsHeader&);
  void* (*target)(const ParamsHeader&);
};

template <class P>
std::string DataOf(const ParamsHeader& h) {
  return std::string(reinterpret_cast<const P&>(h).dataText());
}
template <class P>
std::string DataAndAddOn(const ParamsHeader& h) {
  const P& p = reinterpret_cast<const P&>(h);
  return std::string(p.dataText()) + "|" + std::string(p.addOnText());
}
std::string DataMatrixData(const ParamsHeader& h) { return DataMatrixBlock(h).data; }
std::string QrData(const ParamsHeader& h) { return QrBlock(h).data; }
std::string MicroQrData(const ParamsHeader& h) { return MicroQrBlock(h).data; }
std::string Pdf417Data(const ParamsHeader& h) { return std::string(Pdf417DataText(Pdf417Block(h))); }
std::string BookParts(const ParamsHeader& h) {
  const BookParams& p = BookBlock(h);
  return std::string(BookFieldText(p.isbnPrefix)) + "|" + std::string(BookFieldText(p.isbnData)) + "|" +
         std::string(BookFieldText(p.priceCode));
}
std::string MagzParts(const ParamsHeader& h) {
  const MagzParams& p = MagzBlock(h);
  return DataAndAddOn<MagzParams>(h) + "|" + std::string(MagzFieldText(p.labelSuffix));
}
std::string RssParts(const ParamsHeader& h) {
  const Params_RSS& p = RssBlock(h);
  return std::string(p.linearText()) + "|" + std::string(p.compositeText());
}
template <class P>
void* TargetOf(const ParamsHeader& h) {
  return reinterpret_cast<const P&>(h).targetArt;
}
template <class P>
constexpr Probe LinearProbe() {
  return {DataOf<P>, TargetOf<P>};
}

struct Recording {
  SymbologyOps real;
  Probe probe{};
  int accept = 1;
  std::vector<std::string> events{};
  const ParamsHeader* putBlock = nullptr;
  const ParamsHeader* checkBlock = nullptr;
  const ParamsHeader* buildBlock = nullptr;
  std::string field;
  AIArtHandle putTarget = nullptr;
  std::string stored;
  void* blockTarget = nullptr;
  void* runParamsAtCheck = nullptr;
  void* locatorAtBuild = nullptr;
  std::int32_t mergeRun = -1;
  AIRealMatrix placement{};
} gRec;

void RecordPut(ParamsHeader* block, std::string_view field, AIArtHandle target) {
  gRec.events.push_back("data");
  gRec.putBlock = block;
  gRec.field = std::string(field);
  gRec.putTarget = target;
  gRec.real.putMergeData(block, field, target);
}

int RecordCheck(ParamsHeader* block, char*) {
  gRec.events.push_back("check");
  gRec.checkBlock = block;
  gRec.stored = gRec.probe.stored(*block);
  gRec.blockTarget = gRec.probe.target(*block);
  gRec.runParamsAtCheck = gQaviGlobals->runParams;
  return gRec.accept;
}

AIErr RecordBuild(ParamsHeader* block, const AIRealMatrix& placement, std::int32_t mergeRun) {
  gRec.events.push_back("draw");
  gRec.buildBlock = block;
  gRec.placement = placement;
  gRec.mergeRun = mergeRun;
  gRec.locatorAtBuild = gQaviGlobals->regenLocator;
  return kNoErr;
}

// The row of type with its data form, check (or encode step) and drawing recorded.
SymbologyOps RecordingRow(const SymbologyOps& real) {
  SymbologyOps row = real;
  row.putMergeData = RecordPut;
  if (row.step == SymbologyStep::kEncode) {
    row.encode = RecordCheck;
  } else {
    row.check = RecordCheck;
  }
  row.build = RecordBuild;
  return row;
}

// ---- helpers on the template document

AIArtHandle LocatorOf(AIArtHandle group) {
  AIArtHandle locator = nullptr;
  EXPECT_EQ(FindLocatorArt(group, &locator), kNoErr);
  return locator;
}

std::string TagOf(AIArtHandle art, const char* key) {
  std::string value;
  if (HostSuite<AITagSuite>()->GetTag(art, key, kTagString, &value) != kNoErr) return "(none)";
  return value;
}

bool LiveBlockNamed(TemplateHost& host, std::string_view name) {
  const auto live = host.app.blocks.LiveBlocks();
  return std::any_of(live.begin(), live.end(), [&](const auto& b) { return b.name == name; });
}

// Every symbol zxing-cpp reads in the drawing of group, EAN add-ons included, as "format:text".
std::vector<std::string> ReadGroup(TemplateHost& host, AIArtHandle group, double dpi = 300) {
  const auto image = testing_support::RenderForReading(host.doc, host.Art(group), dpi);
  ZXing::DecodeHints hints;
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  hints.setMaxNumberOfSymbols(1);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  std::vector<std::string> read;
  for (const auto& r : ZXing::ReadBarcodes(view, hints)) read.push_back(std::string(ZXing::ToString(r.format())) + ":" + r.text());
  return read;
}

AIRealRect BoundsOf(AIArtHandle art) {
  AIRealRect r{};
  EXPECT_EQ(HostSuite<AIArtSuite>()->GetArtBounds(art, &r), kNoErr);
  return r;
}

void ExpectNear(const AIRealRect& a, const AIRealRect& b) {
  EXPECT_NEAR(a.left, b.left, 0.01);
  EXPECT_NEAR(a.top, b.top, 0.01);
  EXPECT_NEAR(a.right, b.right, 0.01);
  EXPECT_NEAR(a.bottom, b.bottom, 0.01);
}

class RegenerateTest : public ::testing::Test {
 protected:
  void SetUp() override { t = testing_support::BuildMergeTemplate(host); }
  void TearDown() override {
    for (const SymbologyOps& row : replaced_) ReplaceSymbologyRow(row);
  }
  void Replace(const SymbologyOps& row) { replaced_.push_back(ReplaceSymbologyRow(row)); }

  // An ITF-14 symbol ("1490123456789" and its check digit) built through the panel path, with an
  // assignment tag.
  AIArtHandle BuildItf14() {
    ItfParams p;
    p.gs1Standard = 1;
    ResolveTextFont(p.textStyle, 7);
    return BuildThroughPanel(BarcodeType::kItf, &p, "12");
  }

  // A symbol of the type drawn from block through the framework's creation path, tagged with the
  // assignment value.
  AIArtHandle BuildThroughPanel(BarcodeType type, void* block, const char* assignment) {
    const AIArtHandle group = testing_support::MakeSymbolFromBlock(host, type, static_cast<ParamsHeader*>(block));
    EXPECT_NE(group, nullptr);
    if (group) {
      EXPECT_EQ(HostSuite<AITagSuite>()->SetTag(group, kAssignTagKeyLayout, kTagString, assignment), kNoErr);
    }
    return group;
  }

  // A PDF417 symbol for "TEMPLATE" built through the panel path, without text, with an assignment
  // tag.
  AIArtHandle BuildPdf417() {
    Pdf417Params p = Pdf417FactoryNumbers();
    StorePdf417Data(p, "TEMPLATE");
    p.textShown = 0;
    return BuildThroughPanel(BarcodeType::kPdf417, &p, "13");
  }

  // A GS1 DataBar symbol of the family's factory values at version through the panel path, with an
  // assignment tag; modules: every height one module of one point and no text.
  AIArtHandle BuildDataBar(RssFamily family, BarcodeType type, std::int16_t version, bool modules,
                           const char* assignment) {
    host.globals().bitStr_RSSExp = expandedBits_.data();  // the first use's Expanded buffer
    Params_RSS p{};
    SetRssFactoryValues(p, family);
    p.version = version;
    if (modules) {
      p.moduleWidth = p.barHeight = p.truncatedHeight = p.stackedRowHeight = p.rowHeight2D = p.separatorHeight =
          p.limitedSeparatorHeight = 25.4 / 72;
      p.linearTextShown = 0;
    }
    char check[kCheckTextBytes] = "?";
    EXPECT_EQ(SymbologyOf(type).check(&p.header, check), 1);
    return BuildThroughPanel(type, &p, assignment);
  }

  static constexpr const char* kAssignTagKeyLayout = "VKT_pvdla_Assign_L";
  TemplateHost host;
  testing_support::MergeTemplate t;

 private:
  std::vector<SymbologyOps> replaced_;
  std::array<char, kBitStrRssExpBytes> expandedBits_{};
};

// ---- dispatch

// Every drawn kind through a recording stand-in of its row: the row's data form gets the field and
// the old group, the check (or encode step) sees the formed data before the drawing, the drawing
// gets the flag 1 and the old locator's placement moved by (dx, -dy), and the block is freed, also
// when the check refuses.
TEST_F(RegenerateTest, EveryDrawnKindGoesThroughItsRowsDataFormCheckAndDrawing) {
  const std::string digits300(300, '7');
  const std::string digits255(255, '7');
  struct Row {
    BarcodeKind kind;
    std::string field;
    std::string stored;
    Probe probe;
  } rows[] = {
      {BarcodeKind::kJan13, "4901234567894&12345", "4901234567894|12345", {DataAndAddOn<EanUpcParams>, TargetOf<EanUpcParams>}},
      {BarcodeKind::kJan8, "49123494&12", "49123494|12", {DataAndAddOn<EanUpcParams>, TargetOf<EanUpcParams>}},
      {BarcodeKind::kUpcA, "036000291452", "036000291452|", {DataAndAddOn<EanUpcParams>, TargetOf<EanUpcParams>}},
      {BarcodeKind::kUpcE, "425261&54321", "425261|54321", {DataAndAddOn<EanUpcParams>, TargetOf<EanUpcParams>}},
      {BarcodeKind::kBook, "ISBN978-4-7777-7123-3&C2000\\1750E", "978|4-7777-7123-3|C2000\xC2\xA5" "1750E",
       {BookParts, TargetOf<BookParams>}},
      {BarcodeKind::kMagazine, "4912345678904&12345&春号", "4912345678904|12345|春号", {MagzParts, TargetOf<MagzParams>}},
      {BarcodeKind::kNw7, "0123-45", "0123-45", LinearProbe<Nw7Params>()},
      {BarcodeKind::kCode39, "QAVI-39", "QAVI-39", LinearProbe<Code39Params>()},
      // The length-prefixed form holds 255 bytes whole (a longer field is refused: below).
      {BarcodeKind::kCode128, digits255, digits255, LinearProbe<Code128Params>()},
      {BarcodeKind::kGs1_128, "(01)04912345678904", "(01)04912345678904", LinearProbe<Code128Params>()},
      {BarcodeKind::kItf, "14901234567891", "14901234567891", LinearProbe<ItfParams>()},
      {BarcodeKind::kInterleaved2of5, "123456", "123456", LinearProbe<TofParams>()},
      {BarcodeKind::kJapanPost, "1008799-3-2", "1008799-3-2", LinearProbe<PostParams>()},
      {BarcodeKind::kCode2of5, "12345", "12345", LinearProbe<TofParams>()},
      {BarcodeKind::kMatrix2of5, "12345", "12345", LinearProbe<TofParams>()},
      {BarcodeKind::kNec2of5, "12345", "12345", LinearProbe<TofParams>()},
      {BarcodeKind::kMsi, "12345", "12345", LinearProbe<TofParams>()},
      {BarcodeKind::kCode11, "123-45", "123-45", LinearProbe<Code11Params>()},
      {BarcodeKind::kCode93, "CODE-93", "CODE-93", LinearProbe<Code93Params>()},
      {BarcodeKind::kPostNet, "12345", "12345", LinearProbe<PostParams>()},
      // The panels' blocks draw no 2-D part: the field is the linear data whole, "&" among it
      // (the split where a template draws both parts: databar_merge_parts_test.cpp).
      {BarcodeKind::kDataBar, "(01)0490123456789&(17)070401&&(10)A1", "(01)0490123456789&(17)070401&&(10)A1|",
       {RssParts, TargetOf<Params_RSS>}},
      {BarcodeKind::kDataBarLimited, "(01)1490123456789", "(01)1490123456789|", {RssParts, TargetOf<Params_RSS>}},
      {BarcodeKind::kDataBarExpanded, "(01)98898765432106(3103)001750&(21)A&B",
       "(01)98898765432106(3103)001750&(21)A&B|", {RssParts, TargetOf<Params_RSS>}},
      {BarcodeKind::kQr, "漢字 QR", "漢字 QR", {QrData, TargetOf<QrParams>}},
      {BarcodeKind::kMicroQr, "漢字 MQR", "漢字 MQR", {MicroQrData, TargetOf<MicroQrParams>}},
      {BarcodeKind::kDataMatrix, "DM & 0123", "DM & 0123", {DataMatrixData, TargetOf<DataMatrixParams>}},
      {BarcodeKind::kPdf417, "A&B " + digits300, "A&B " + digits300, {Pdf417Data, TargetOf<Pdf417Params>}},
  };
  const AIArtHandle oldGroup = t.code128;
  const AIArtHandle locator = LocatorOf(oldGroup);
  AIRealMatrix expected;
  ASSERT_EQ(GetSymbolTransform(locator, &expected), kNoErr);
  for (const Row& r : rows) {
    const auto type = *TypeOfKind(r.kind);
    const SymbologyOps& real = SymbologyOf(type);
    const std::string blockName = kBarcodeFactory[static_cast<std::size_t>(type)].blockName;
    for (int accept : {1, 0}) {
      SCOPED_TRACE(blockName + (accept ? " accepted" : " refused"));
      gRec = Recording{};
      gRec.real = real;
      gRec.probe = r.probe;
      gRec.accept = accept;
      const SymbologyOps previous = ReplaceSymbologyRow(RecordingRow(real));
      host.globals().encodedData[0] = 5;
      const AIErr result =
          RegenerateBarcodeFromField(oldGroup, locator, r.field, 12, 30, static_cast<std::int16_t>(r.kind), false);
      ReplaceSymbologyRow(previous);

      EXPECT_EQ(result, accept ? kNoErr : -1);
      const std::vector<std::string> order =
          accept ? std::vector<std::string>{"data", "check", "draw"} : std::vector<std::string>{"data", "check"};
      EXPECT_EQ(gRec.events, order);
      EXPECT_EQ(gRec.field, r.field);
      EXPECT_EQ(gRec.putTarget, oldGroup);
      EXPECT_EQ(gRec.stored, r.stored);
      EXPECT_EQ(gRec.blockTarget, oldGroup);
      EXPECT_EQ(gRec.checkBlock, gRec.putBlock);
      EXPECT_EQ(gRec.runParamsAtCheck, gRec.putBlock);
      if (accept) {
        EXPECT_EQ(gRec.buildBlock, gRec.putBlock);
        EXPECT_EQ(gRec.mergeRun, 1);
        EXPECT_EQ(gRec.locatorAtBuild, locator);
        EXPECT_DOUBLE_EQ(gRec.placement.tx, expected.tx + 12);
        EXPECT_DOUBLE_EQ(gRec.placement.ty, expected.ty - 30);
        EXPECT_DOUBLE_EQ(gRec.placement.a, expected.a);
        EXPECT_DOUBLE_EQ(gRec.placement.b, expected.b);
      } else if (real.step == SymbologyStep::kEncode) {
        EXPECT_EQ(host.globals().encodedData[0], 0) << "a refusing encode step empties the encoded data";
      }
      EXPECT_FALSE(LiveBlockNamed(host, blockName)) << "the block is freed";
      EXPECT_EQ(host.globals().runParams, nullptr);
      EXPECT_EQ(host.globals().regenLocator, nullptr);
      EXPECT_TRUE(HostSuite<AIArtSuite>()->ValidArt(oldGroup));
    }
  }
}

// A field longer than a row's data form holds whole (the length-prefixed form's 255 bytes, a 2-D
// panel's data field) is refused before the form: never cut into a symbol of its first bytes, the copy left without one.
TEST_F(RegenerateTest, FieldsLongerThanTheFormHoldsAreRefusedNotCut) {
  int limited = 0;
  for (std::int16_t kind = 0; kind < kBarcodeKindLimit; ++kind) {
    const auto k = ToBarcodeKind(kind);
    const auto type = k ? TypeOfKind(*k) : std::nullopt;
    if (!type || SymbologyOf(*type).mergeFieldBytes == 0) continue;
    ++limited;
    const SymbologyOps& real = SymbologyOf(*type);
    SCOPED_TRACE(kBarcodeFactory[static_cast<std::size_t>(*type)].blockName);
    gRec = Recording{};
    gRec.real = real;
    gRec.probe = {DataOf<Code128Params>, TargetOf<Code128Params>};
    const SymbologyOps previous = ReplaceSymbologyRow(RecordingRow(real));
    AIArtHandle built = t.code128;
    const AIErr result = RegenerateBarcodeFromField(t.code128, LocatorOf(t.code128),
                                                    std::string(real.mergeFieldBytes + 1, '7'), 0, 0, kind, false, &built);
    ReplaceSymbologyRow(previous);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(built, nullptr);
    EXPECT_TRUE(gRec.events.empty()) << "the data form never saw the field";
  }
  EXPECT_EQ(limited, 25) << "the rows of the length-prefixed form (JAN-13 to the magazine code, NW-7 to POSTNET) and "
                            "the five 2-D rows, each refusing what its panel's data field does not hold";
}

AIErr MissingTagReader(AIArtHandle, ParamsHeader*) { return kTagNotFoundErr; }
AIErr ThrowingTagReader(AIArtHandle, ParamsHeader*) { throw ai::Error(FourCC("EXPT")); }

// A tag reader that misses a tag ('TGNF') gives 'dBtG'; one that raises gives the host's code; the
// block is freed either way.
TEST_F(RegenerateTest, TagReaderFailuresBecomeCodes) {
  const SymbologyOps real = SymbologyOf(BarcodeType::kJan13);
  for (auto reader : {MissingTagReader, ThrowingTagReader}) {
    SymbologyOps row = real;
    row.readTags = reader;
    const SymbologyOps previous = ReplaceSymbologyRow(row);
    const AIErr result = RegenerateBarcodeFromField(t.jan13, LocatorOf(t.jan13), "4901234567894", 0, 100,
                                                    static_cast<std::int16_t>(BarcodeKind::kJan13), true);
    ReplaceSymbologyRow(previous);
    EXPECT_EQ(result, reader == MissingTagReader ? kBarcodeKindMismatchErr : FourCC("EXPT"));
    EXPECT_FALSE(LiveBlockNamed(host, "Params_JAN13"));
    EXPECT_TRUE(HostSuite<AIArtSuite>()->ValidArt(t.jan13));
  }
}

// A kind whose symbology has no data-merge row yet is refused with its own code, never passed
// over; kinds no panel draws give nothing.
TEST_F(RegenerateTest, KindsWithoutARowAreRefusedAndUnassignedKindsBuildNothing) {
  // Every drawn kind has its row now: one stands in without its data form.
  SymbologyOps withoutForm = SymbologyOf(BarcodeType::kDataBarLimited);
  withoutForm.putMergeData = nullptr;
  const SymbologyOps previous = ReplaceSymbologyRow(withoutForm);
  int refused = 0;
  for (std::int16_t kind = 0; kind < kBarcodeKindLimit; ++kind) {
    SCOPED_TRACE(kind);
    BarcodeBlock block;
    const auto k = ToBarcodeKind(kind);
    if (!k) {
      EXPECT_EQ(ReadTagsByKind(t.jan13, kind, &block), kNoErr);
      EXPECT_EQ(block, nullptr);
      EXPECT_EQ(RegenerateBarcodeFromField(t.jan13, nullptr, "1", 0, 0, kind, false), -1);
      continue;
    }
    if (SymbologyOf(*TypeOfKind(*k)).putMergeData) continue;
    ++refused;
    EXPECT_EQ(CopyCurrentParamsByKind(kind, &block), kNoMergeRowErr);
    EXPECT_EQ(ReadTagsByKind(t.jan13, kind, &block), kNoMergeRowErr);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(RegenerateBarcodeFromField(t.jan13, LocatorOf(t.jan13), "123", 0, 0, kind, false), kNoMergeRowErr);
    EXPECT_TRUE(HostSuite<AIArtSuite>()->ValidArt(t.jan13));
  }
  ReplaceSymbologyRow(previous);
  EXPECT_EQ(refused, 1) << "only the stand-in row lacks its data form";
}

// ---- real regenerations

// JAN-13 with a five-digit add-on from "code&add-on", 150 points below the template symbol: the
// reader sees both, and the new symbol carries the template's assignment tag.
TEST_F(RegenerateTest, Jan13WithAddOnFromAnAmpersandField) {
  AIArtHandle built = nullptr;
  ASSERT_EQ(RegenerateBarcodeFromField(t.jan13, LocatorOf(t.jan13), "4901234567894&12345", 0, 150,
                                       static_cast<std::int16_t>(BarcodeKind::kJan13), true, &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ReadGroup(host, built), std::vector<std::string>{"EAN-13:4901234567894 12345"});
  EXPECT_EQ(TagOf(built, kAssignTagKeyLayout), "6");
  EXPECT_TRUE(HostSuite<AIArtSuite>()->ValidArt(t.jan13)) << "the template symbol stays";
}

// CODE128 holds at most 249 data bytes: a 300-digit field, cut to its first 255 digits by the
// length-prefixed form (asserted on the block by the dispatch table), is refused by the check and
// builds nothing; a 120-digit field is drawn and read whole.
TEST_F(RegenerateTest, Code128FromLongDigitFields) {
  std::string digits;
  for (int i = 0; i < 300; ++i) digits += static_cast<char>('0' + (i * 7) % 10);
  const auto kind = static_cast<std::int16_t>(BarcodeKind::kCode128);
  AIArtHandle built = nullptr;
  EXPECT_EQ(RegenerateBarcodeFromField(t.code128, LocatorOf(t.code128), digits, 0, 200, kind, true, &built), -1);
  EXPECT_EQ(built, nullptr);
  ASSERT_EQ(RegenerateBarcodeFromField(t.code128, LocatorOf(t.code128), digits.substr(0, 120), 0, 200, kind, true,
                                       &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ReadGroup(host, built, 600), std::vector<std::string>{"Code128:" + digits.substr(0, 120)});
  EXPECT_EQ(TagOf(built, kAssignTagKeyLayout), "7");
}

// ITF-14, turned a quarter: the new symbol keeps the old one's rotation and position (moved by the
// cell offset) and its assignment tag, and reads as the field with its check digit.
TEST_F(RegenerateTest, Itf14KeepsPositionRotationAndTags) {
  const AIArtHandle old = BuildItf14();
  ASSERT_NE(old, nullptr);
  const AIRealMatrix quarter{0, 1, -1, 0, 0, 0};  // 90 degrees anticlockwise about the origin
  ASSERT_EQ(HostSuite<AIArtSuite>()->TransformArt(old, quarter, 1, kTransformObjects), kNoErr);
  const AIArtHandle locator = LocatorOf(old);
  AIArtHandle built = nullptr;
  ASSERT_EQ(RegenerateBarcodeFromField(old, locator, "14567890123453", 40, 25,
                                       static_cast<std::int16_t>(BarcodeKind::kItf), true, &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  // GS1 check digit of 1456789012345: 3 x (5+3+1+9+7+5+1) + (4+2+0+8+6+4) = 117 -> 3. (A data file's
  // 13 digits are refused: a GTIN-14 without its check digit, or a JAN-13 without its leading 0.)
  EXPECT_EQ(ReadGroup(host, built), std::vector<std::string>{"ITF:14567890123453"});
  AIRealRect moved = BoundsOf(locator);
  moved = {moved.left + 40, moved.top - 25, moved.right + 40, moved.bottom - 25};
  ExpectNear(BoundsOf(LocatorOf(built)), moved);
  const AIRealRect box = BoundsOf(LocatorOf(built));
  EXPECT_GT(box.top - box.bottom, box.right - box.left) << "still turned a quarter";
  EXPECT_EQ(TagOf(built, kAssignTagKeyLayout), "12");
}

// GS1 DataBar Expanded from a field: the new symbol reads as the field's element strings, stands
// where the template's stood (moved by the cell offset) and keeps its assignment tag.
TEST_F(RegenerateTest, DataBarExpandedFromAField) {
  const AIArtHandle old = BuildDataBar(RssFamily::kExpanded, BarcodeType::kDataBarExpanded, 0, false, "14");
  ASSERT_NE(old, nullptr);
  const AIRealRect before = BoundsOf(LocatorOf(old));
  const std::string field = "(01)98898765432106(3103)001750";
  AIArtHandle built = nullptr;
  ASSERT_EQ(RegenerateBarcodeFromField(old, LocatorOf(old), field, 0, 150,
                                       static_cast<std::int16_t>(BarcodeKind::kDataBarExpanded), true, &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ReadGroup(host, built, 600), std::vector<std::string>{"DataBarExpanded:" + field});
  EXPECT_EQ(TagOf(built, kAssignTagKeyLayout), "14");
  const AIRealRect after = BoundsOf(LocatorOf(built));
  EXPECT_NEAR(after.left, before.left, 0.01);
  EXPECT_NEAR(after.top, before.top - 150, 0.01);
}

// A DataBar-14 field with a composite part after "&": no reader here decodes the component, so the
// module rows read from the document are compared with zint's (the component one module further
// right than zint's is trimmed with the light columns all rows share). Without "&" the version's
// linear symbol is drawn, without component and linkage flag.
TEST_F(RegenerateTest, DataBarWithACompositePartAfterTheAmpersand) {
  const AIArtHandle old = BuildDataBar(RssFamily::k14, BarcodeType::kDataBar, 5, true, "15");
  ASSERT_NE(old, nullptr);
  AIArtHandle built = nullptr;
  const auto kind = static_cast<std::int16_t>(BarcodeKind::kDataBar);
  ASSERT_EQ(RegenerateBarcodeFromField(old, LocatorOf(old), "(01)04912345678904&(11)991231(10)ABC", 0, 150, kind,
                                       true, &built),
            kNoErr);
  testing_support::ZintOptions o;
  o.primary = "0491234567890";
  o.option1 = 1;  // CC-A
  const auto zint = testing_support::ZintSymbol(BARCODE_DBAR_OMN_CC, "[11]991231[10]ABC", o);
  ASSERT_EQ(zint.error, "");
  const AIRealRect box = BoundsOf(built);
  const auto rows = testing_support::ReadModuleGrid(host.doc, host.Art(built), {box.left - 4, box.top + 2}, 1.0,
                                                     static_cast<int>(box.top - box.bottom) + 4, zint.width + 8);
  EXPECT_EQ(databar_testing::Bands(rows), databar_testing::Bands(zint.rows));
  EXPECT_EQ(TagOf(built, kAssignTagKeyLayout), "15");

  const AIArtHandle linearOnly = built;
  ASSERT_EQ(RegenerateBarcodeFromField(linearOnly, LocatorOf(linearOnly), "(01)04912345678904", 0, 150, kind, true,
                                       &built),
            kNoErr);
  EXPECT_EQ(ReadGroup(host, built, 1200), std::vector<std::string>{"DataBar:04912345678904"});
}

// PDF417 takes the field unchanged ("&" included) and encodes it; the reader gets it back.
TEST_F(RegenerateTest, Pdf417TakesTheFieldUnchanged) {
  const pdf417_test::Pdf417WorkRecord buffers(&host.globals());  // the first use's PDF417 buffers
  const AIArtHandle old = BuildPdf417();
  ASSERT_NE(old, nullptr);
  const std::string field = "QAVI7 データ差し込み & 0123456789";
  AIArtHandle built = nullptr;
  ASSERT_EQ(RegenerateBarcodeFromField(old, LocatorOf(old), field, 0, 150,
                                       static_cast<std::int16_t>(BarcodeKind::kPdf417), true, &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ReadGroup(host, built), std::vector<std::string>{"PDF417:" + field});
  EXPECT_EQ(TagOf(built, kAssignTagKeyLayout), "13");
}

// A QR Code field read from a Shift_JIS data file: the kanji are made UTF-8 by the data form and
// encoded; the reader gets them back.
TEST_F(RegenerateTest, QrCodeHoldsKanjiFromAShiftJisField) {
  std::vector<std::uint8_t> raw(kRawDataQrBytes, 0);
  std::vector<char> display(kLongOcrTextBytes, 0);
  host.globals().rawData_QR = raw.data();  // the first use's QR buffers
  host.globals().longOCRText = display.data();
  auto p = std::make_unique<QrParams>();  // far too large for the stack
  SetQrFactoryNumbers(*p, false);
  StoreQrData(*p, "TEMPLATE");
  p->textShown = 0;
  const AIArtHandle old = BuildThroughPanel(BarcodeType::kQr, p.get(), "14");
  ASSERT_NE(old, nullptr);
  const std::string kanji = "差し込み印刷 漢字 12345";
  AIArtHandle built = nullptr;
  EXPECT_EQ(RegenerateBarcodeFromField(old, LocatorOf(old), testing_support::Utf8ToCp932(kanji), 0, 150,
                                       static_cast<std::int16_t>(BarcodeKind::kQr), true, &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ReadGroup(host, built), std::vector<std::string>{"QRCode:" + kanji});
  EXPECT_EQ(TagOf(built, kAssignTagKeyLayout), "14");
  FreeStructuredAppendBuffers();
  host.globals().rawData_QR = nullptr;
  host.globals().longOCRText = nullptr;
}

// Data Matrix takes the field unchanged and encodes it; the reader gets it back.
TEST_F(RegenerateTest, DataMatrixTakesTheFieldUnchanged) {
  const dm_symbol_test::DmWorkRecord buffers(&host.globals());  // the first use's Data Matrix buffers
  auto p = dm_symbol_test::DrawableParams("TEMPLATE");
  p->moduleSize = 2;
  const AIArtHandle old = BuildThroughPanel(BarcodeType::kDataMatrix, p.get(), "15");
  ASSERT_NE(old, nullptr);
  const std::string field = "Data Matrix 差し込み & 0123456789";
  AIArtHandle built = nullptr;
  ASSERT_EQ(RegenerateBarcodeFromField(old, LocatorOf(old), field, 0, 150,
                                       static_cast<std::int16_t>(BarcodeKind::kDataMatrix), true, &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ReadGroup(host, built), std::vector<std::string>{"DataMatrix:" + field});
  EXPECT_EQ(TagOf(built, kAssignTagKeyLayout), "15");
}

// ---- failures

// Letters in a JAN-13 field: -1, nothing built, the template symbol untouched.
TEST_F(RegenerateTest, AnUnencodableFieldBuildsNothingAndLeavesTheOldGroup) {
  const std::vector<AIArtHandle> before = testing_support::AllTemplateObjects();
  AIArtHandle built = t.jan13;
  EXPECT_EQ(RegenerateBarcodeFromField(t.jan13, LocatorOf(t.jan13), "49012345678AB", 0, 100,
                                       static_cast<std::int16_t>(BarcodeKind::kJan13), true, &built),
            -1);
  EXPECT_EQ(built, nullptr);
  EXPECT_EQ(testing_support::AllTemplateObjects(), before);
  EXPECT_EQ(RegenerateBarcodeFromField(t.jan13, LocatorOf(t.jan13), "", 0, 100,
                                       static_cast<std::int16_t>(BarcodeKind::kJan13), true),
            -1)
      << "no data";
  EXPECT_FALSE(LiveBlockNamed(host, "Params_JAN13"));
}

// A refused field is told with its own reason, never as an empty part ("AI がありません", "データが
// ありません", "入力は 0 桁"): a part that outgrows what the data form holds as too long, with the most
// it holds (a DataBar linear or 2-D part past 255 bytes, a QR-family field whose conversion to UTF-8
// no longer fits the block's data: half-width katakana read as Shift_JIS grow from 1 byte to 3).
TEST_F(RegenerateTest, ARefusedFieldIsToldWithItsOwnReason) {
  std::vector<std::uint8_t> raw(kRawDataQrBytes, 0);
  std::vector<char> display(kLongOcrTextBytes, 0);
  host.globals().rawData_QR = raw.data();  // the first use's QR buffers
  host.globals().longOCRText = display.data();
  const AIArtHandle composite = BuildDataBar(RssFamily::k14, BarcodeType::kDataBar, 5, true, "15");
  ASSERT_NE(composite, nullptr);
  const std::string gtin = "(01)04912345678904";
  const std::string katakana(30000, '\xB1');  // "ｱ" in Shift_JIS: 90,000 bytes as UTF-8
  struct Row {
    AIArtHandle old;
    bool readTags;
    BarcodeKind kind;
    std::string field;
    std::string told;
  };
  const Row rows[] = {
      {composite, true, BarcodeKind::kDataBar, gtin + "&(10)" + std::string(252, 'A'), TooLongFault(255, "2D部")},
      {composite, true, BarcodeKind::kDataBar, gtin + std::string(250, '0') + "&(10)A", TooLongFault(255, "リニア部")},
      {t.code128, false, BarcodeKind::kDataBarExpanded, "(10)" + std::string(252, 'A'), TooLongFault(255)},
      {t.code128, false, BarcodeKind::kQr, katakana, TooLongFault(65536)},
      {t.code128, false, BarcodeKind::kMicroQr, katakana, TooLongFault(65541)},
      {t.code128, false, BarcodeKind::kRmqr, katakana, TooLongFault(65536)},
      // a book number the data file's reading refuses: told by the panel's check of it as typed
      {t.code128, false, BarcodeKind::kBook, "4-7777-712A-3&C2000\\1750E",
       "書籍コード: 11 文字目の「A」は使えません（書籍コードは「ISBN978-4-7777-7123-3」か「9784777771233」（先頭は 978 か 979、"
       "末尾はチェックデジット）、または ISBN の 10 桁「4-7777-7123-7」の形です）"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.told + " " + std::to_string(static_cast<int>(r.kind)));
    StartFillOmissions();
    BeginFillCell(1);
    SetFillField(2);
    AIArtHandle built = r.old;
    EXPECT_EQ(RegenerateBarcodeFromField(r.old, LocatorOf(r.old), r.field, 0, 150, static_cast<std::int16_t>(r.kind),
                                         r.readTags, &built),
              -1);
    EXPECT_EQ(built, nullptr);
    ASSERT_EQ(CurrentFillOmissions().reasons.size(), 1u);
    EXPECT_EQ(CurrentFillOmissions().reasons[0], "フィールド 2: " + r.told) << CurrentFillOmissions().reasons[0];
  }
  FreeStructuredAppendBuffers();
  host.globals().rawData_QR = nullptr;
  host.globals().longOCRText = nullptr;
}

// A template symbol whose number tag is no number whole (edited by hand or by another tool) is not
// regenerated with the number the text starts with, nor with the panel's value in that field's
// place: the copy leaves it out, told with its reason; the template keeps its symbol. A number
// with blanks around it is one whole.
TEST_F(RegenerateTest, ANumberTagThatIsNotWholeLeavesTheSymbolOutWithItsReason) {
  const struct {
    const char* key;
    const char* value;
    bool built;
  } rows[] = {
      {"G", "12x", false}, {"G", "abc", false}, {"D0", "0,1.0cm,0,0,0", false}, {"G", " 20.000000 ", true},
  };
  std::string height, colour;
  ASSERT_EQ(ReadStringTag(t.jan13, "G", &height), kNoErr);
  ASSERT_EQ(ReadStringTag(t.jan13, "D0", &colour), kNoErr);
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " " + r.value);
    ASSERT_EQ(WriteStringTag(t.jan13, "G", height), kNoErr);
    ASSERT_EQ(WriteStringTag(t.jan13, "D0", colour), kNoErr);
    ASSERT_EQ(WriteStringTag(t.jan13, r.key, r.value), kNoErr);
    StartFillOmissions();
    BeginFillCell(1);
    SetFillField(2);
    AIArtHandle built = nullptr;
    const AIErr result = RegenerateBarcodeFromField(t.jan13, LocatorOf(t.jan13), "4901234567894", 0, 100,
                                                    static_cast<std::int16_t>(BarcodeKind::kJan13), true, &built);
    EXPECT_FALSE(LiveBlockNamed(host, "Params_JAN13"));
    if (r.built) {
      EXPECT_EQ(result, kNoErr);
      EXPECT_NE(built, nullptr);
      continue;
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(built, nullptr);
    EXPECT_TRUE(HostSuite<AIArtSuite>()->ValidArt(t.jan13));
    ASSERT_EQ(CurrentFillOmissions().reasons.size(), 1u);
    EXPECT_EQ(CurrentFillOmissions().reasons[0], std::string("フィールド 2: ") + kBrokenTagsText);
  }
}

// A CODE128 symbol assigned as JAN-13 (its tags belong to another kind) gives 'dBtG'; so does a
// symbol whose marker matches but whose tags are gone.
TEST_F(RegenerateTest, TagsOfAnotherKindGiveDbtg) {
  EXPECT_EQ(RegenerateBarcodeFromField(t.code128, LocatorOf(t.code128), "4901234567894", 0, 100,
                                       static_cast<std::int16_t>(BarcodeKind::kJan13), true),
            kBarcodeKindMismatchErr);
  EXPECT_FALSE(LiveBlockNamed(host, "Params_JAN13"));
}

// The CODE39 panel was never opened: the block takes the row's factory values and the symbol is
// still built and read.
TEST_F(RegenerateTest, APanelNeverOpenedRegeneratesWithFactoryValues) {
  ASSERT_EQ(TypeParamsOf(BarcodeType::kCode39), nullptr);
  AIArtHandle built = nullptr;
  ASSERT_EQ(RegenerateBarcodeFromField(t.code128, LocatorOf(t.code128), "QAVI-39", 0, 200,
                                       static_cast<std::int16_t>(BarcodeKind::kCode39), false, &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(ReadGroup(host, built), std::vector<std::string>{"Code39:QAVI-39"});
}

// With no panel ever opened, every kind's block is a block of that kind: its own preset file (where
// its last setting comes from) and, for CODE128 and GS1-128, the panel's GS1 flag. A GS1-128 field
// regenerated without reading tags is GS1-128 (FNC1 first: "]C1"), not CODE128 of the bracketed text.
TEST_F(RegenerateTest, PanelsNeverOpenedGiveBlocksOfTheirOwnKind) {
  for (std::int16_t kind = 0; kind < kBarcodeKindLimit; ++kind) {
    const auto k = ToBarcodeKind(kind);
    if (!k) continue;
    const BarcodeType type = *TypeOfKind(*k);
    const BarcodeFactoryRow& factory = kBarcodeFactory[static_cast<std::size_t>(type)];
    SCOPED_TRACE(factory.presetFile);
    ASSERT_EQ(TypeParamsOf(type), nullptr);
    BarcodeBlock block;
    ASSERT_EQ(CopyCurrentParamsByKind(kind, &block), kNoErr);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block->presetFile, factory.presetFile);
    if (factory.gs1Flag >= 0) {
      EXPECT_EQ(Code128Block(*block).gs1, factory.gs1Flag);
    }
  }
  AIArtHandle built = nullptr;
  ASSERT_EQ(RegenerateBarcodeFromField(t.code128, LocatorOf(t.code128), "(01)04912345678904(10)AB-12", 0, 200,
                                       static_cast<std::int16_t>(BarcodeKind::kGs1_128), false, &built),
            kNoErr);
  ASSERT_NE(built, nullptr);
  BarcodeKind marked = BarcodeKind::kNone;
  ASSERT_EQ(IdentifyBarcodeKind(built, &marked), kNoErr);
  EXPECT_EQ(marked, BarcodeKind::kGs1_128);
  const auto image = testing_support::RenderForReading(host.doc, host.Art(built), 300);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  const ZXing::Result read = ZXing::ReadBarcode(view);
  ASSERT_TRUE(read.isValid());
  EXPECT_EQ(read.symbologyIdentifier(), "]C1");
  EXPECT_EQ(read.text(), "010491234567890410AB-12");
}

}  // namespace barcode_regenerate_test
