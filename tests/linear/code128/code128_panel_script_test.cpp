// The CODE128 and GS1-128 panels driven by scripts through the host program: typed data, code
// sets, mnemonics and GS1 element strings make symbols that zxing-cpp reads with the right bytes,
// the GS1 panel completes the check digit in its data field, the utility-payment switch asks
// before it resets the panel, and refused data disables "作成".
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::RunScript;
using testing_support::TempDir;

// A page of 140 x 80 mm: a new symbol's top left corner goes 40 % across and 15 % down the view (the
// page and half an inch around it), 3 mm below the page's top edge, which leaves 86 mm to the right of
// it for the widest symbol here (GS1-128's factory data, 75 mm) and its light margin, and keeps the
// exported pages a sixth of A4 (the utility-payment symbol is exported at 1200 dpi).
constexpr const char* kSmallPage = "document new width=140 height=80\n";
constexpr const char* kOpenCode128 = "document new width=140 height=80\nmenu \"CODE128\"\n";
constexpr const char* kOpenGs1_128 =
    "document new width=140 height=80\nmenu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\n";

struct Read {
  std::string identifier;  // "]C0", "]C1"; "(nothing read)" when no symbol was read
  std::string bytes;
};

Read ReadSymbol(const std::string& png) {
  const auto image = testing_support::ReadPng(png);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code128);
  hints.setTryHarder(true);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  const ZXing::Result r = ZXing::ReadBarcode(view, hints);
  if (!r.isValid()) return {"(nothing read)", {}};
  const ZXing::ByteArray& b = r.bytes();
  return {r.symbologyIdentifier(), std::string(b.begin(), b.end())};
}

TEST(Code128PanelScript, TypedDataIsReadBack) {
  struct Case {
    const char* name;
    const char* open;
    const char* steps;
    const char* identifier;
    const char* bytes;
    const char* marker;  // the kind the symbol's "a" tag gives
  };
  const Case cases[] = {
      {"CODE128 factory data", kOpenCode128, "", "]C0", "0104912345678904", "0"},
      {"CODE128 typed", kOpenCode128, "control 1461 text \"Code-128 abc\"\n", "]C0", "Code-128 abc", "0"},
      {"CODE128 set C chosen", kOpenCode128, "control 24001 click\ncontrol 1461 text \"123456\"\n", "]C0", "123456",
       "0"},
      {"CODE128 control mnemonic", kOpenCode128, "control 1461 text \"A<HT>B\"\n", "]C0", "A\tB", "0"},
      {"GS1-128 with AIs in brackets", kOpenGs1_128, "control 1461 text \"(01)04901234567894(10)ABC12\"\n", "]C1",
       "0104901234567894" "10ABC12", "1"},
      {"GS1-128 factory data", kOpenGs1_128, "", "]C1", "0104901234567894170607213005\x1D" "10XYZ", "1"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string out =
        RunScript(dir, std::string(c.open) + c.steps + "control 1479 click\nexport sym.png\ndump doc.json\n");
    ASSERT_NE(out.find("done"), std::string::npos) << c.name << "\n" << out;
    const Read r = ReadSymbol((dir.path() / "out" / "sym.png").string());
    EXPECT_EQ(r.identifier, c.identifier) << c.name;
    EXPECT_EQ(r.bytes, c.bytes) << c.name;
    const auto doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
    const auto tags = testing_support::TagsOf(testing_support::FindTaggedObject(doc, "VKT_pvdla_CODE128_2__"));
    EXPECT_EQ(tags.at("a"), c.marker) << c.name;
  }
}

// The GS1-128 panel completes the check digit in the data field; data the chosen code set cannot
// start with disables "作成" and shows "??" and "?".
TEST(Code128PanelScript, CheckDigitCompletedAndRefusedData) {
  TempDir dir;
  std::string out = RunScript(dir, std::string(kOpenGs1_128) +
                                       "control 1461 text \"(01)0490123456789\"\n"
                                       "expect 1461 text \"(01)04901234567894\"\nexpect 1479 enabled\n");
  EXPECT_NE(out.find("done"), std::string::npos) << out;
  out = RunScript(dir, std::string(kOpenCode128) +
                           "control 24001 click\ncontrol 1461 text \"ABC\"\n"
                           "expect 1463 text \"??\"\nexpect 1474 text \"?\"\nexpect 1479 disabled\n");
  EXPECT_NE(out.find("done"), std::string::npos) << out;
}

// Latin-1 characters typed as FNC4 and their character: the character after an FNC4 (every one up
// to the closing pair after an FNC4 pair) goes out in set A or B, so that readers apply the FNC4 to
// it, also before digits that would otherwise start a run of digit pairs; the modes best, A and B
// alike. An FNC4 with no character after it refuses the data.
TEST(Code128PanelScript, Fnc4ChangesTheCharacterAfterItInEveryMode) {
  struct Case {
    const char* data;
    const char* bytes;
  };
  const Case cases[] = {
      {"1234<FNC 4>5678", "1234\xB5" "678"},  // 5 + 128: µ
      {"Lot<FNC 4>0815", "Lot\xB0" "815"},    // 0 + 128: °
      {"AB<FNC 4>1234", "AB\xB1" "234"},      // 1 + 128: ±
      {"1234<FNC 4><FNC 4>5678", "1234\xB5\xB6\xB7\xB8"},
  };
  const struct {
    const char* name;
    int button;
  } modes[] = {{"最適", 23998}, {"A", 23999}, {"B", 24000}};
  // One run: each symbol on a page of its own, the panel shown throughout. The factory example comes
  // first, while the panel still holds its factory mode; every later row chooses its mode.
  // The factory example: FNC4 in set A, a SHIFT, "a" in set B.
  std::string script = std::string(kOpenCode128) + "control 1461 text \"<FNC 4>a\"\ncontrol 1479 click\nexport factory.png\n";
  for (const char* refused : {"AB<FNC 4>", "<FNC 4>"}) {
    script += std::string(kSmallPage) + "control 1461 text \"" + refused +
              "\"\nexpect 1463 text \"??\"\nexpect 1474 text \"?\"\nexpect 1479 disabled\n";
  }
  // Written by hand, an FNC4 before a code-set switch or at the end is refused; before a SHIFT it
  // changes the character after the SHIFT.
  for (const char* refused : {"<CODE A><FNC 4><CODE B>a", "<CODE B>AB<FNC 4>"}) {
    script += std::string(kSmallPage) + "control 24002 click\ncontrol 1461 text \"" + refused +
              "\"\nexpect 1463 text \"??\"\nexpect 1479 disabled\n";
  }
  script += std::string(kSmallPage) +
            "control 24002 click\ncontrol 1461 text \"<CODE A><FNC 4><SHIFT>a\"\ncontrol 1479 click\nexport shift.png\n";
  for (std::size_t m = 0; m < std::size(modes); ++m) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      script += std::string(kSmallPage) + "control " + std::to_string(modes[m].button) + " click\ncontrol 1461 text \"" +
                cases[i].data + "\"\ncontrol 1479 click\nexport sym" + std::to_string(m) + "_" + std::to_string(i) + ".png\n";
    }
  }
  TempDir dir;
  const std::string out = RunScript(dir, script);
  ASSERT_NE(out.find("\ndone\n"), std::string::npos) << out;
  const auto png = [&](const std::string& name) { return (dir.path() / "out" / name).string(); };
  for (std::size_t m = 0; m < std::size(modes); ++m) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(testing::Message() << modes[m].name << ": " << cases[i].data);
      EXPECT_EQ(ReadSymbol(png("sym" + std::to_string(m) + "_" + std::to_string(i) + ".png")).bytes, cases[i].bytes);
    }
  }
  EXPECT_EQ(ReadSymbol(png("factory.png")).bytes, "\xE1");
  EXPECT_EQ(ReadSymbol(png("shift.png")).bytes, "\xE1");
}

// The mnemonic lists insert where the caret was and show their caption again; the function-code
// list is enabled only while the codes are edited by hand.
TEST(Code128PanelScript, MnemonicListsAndCodeSets) {
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenCode128) +
                                             "expect 1467 disabled\ncontrol 24002 click\nexpect 1467 enabled\n"
                                             "control 1461 text \"<CODE B>AB\"\n"
                                             "control 1467 choose \"<FNC 3>\"\n"
                                             "expect 1461 text \"<CODE B>AB<FNC 3>\"\n"
                                             "expect 1467 text \"入力用機能コード\"\n"
                                             "control 1386 choose \"<HT> ( <TAB> )\"\n"
                                             "expect 1461 text \"<CODE B>AB<FNC 3><HT>\"\n"
                                             "control 23998 click\nexpect 1467 disabled\n");
  EXPECT_NE(out.find("done"), std::string::npos) << out;
}

// The utility-payment switch asks first: "no" leaves box and settings, "yes" loads the initial
// settings of the payment form.
TEST(Code128PanelScript, UtilityPaymentAsksAndResets) {
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenGs1_128) +
                                             "expect 1524 disabled\n"
                                             "control 1483 text \"0.3\"\n"
                                             "answer no\ncontrol 2291 click\n"
                                             "expect 2291 unchecked\nexpect 1483 text \"0.3\"\n"
                                             "answer yes\ncontrol 2291 check on\n"
                                             "expect 2291 checked\nexpect 1483 text \"0.169\"\nexpect 1524 enabled\n"
                                             "expect 1461 text \"(91)912345-0123456789012345678901250821-0-999999-3\"\n"
                                             "control 1479 click\nexport sym.png dpi=1200\n");
  ASSERT_NE(out.find("done"), std::string::npos) << out;
  const Read r = ReadSymbol((dir.path() / "out" / "sym.png").string());
  EXPECT_EQ(r.identifier, "]C1");
  EXPECT_EQ(r.bytes, "91912345012345678901234567890125082109999993");
}

}  // namespace

namespace {

// With "ライブ" on a data change regenerates the selected symbol; values typed with nothing selected
// give way to the selected symbol's own (data, code set, module width) when it is selected again.
TEST(Code128PanelScript, LiveRegenerationAndSelectionReadBack) {
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenCode128) + R"(expect 1478 checked
control 24000 click
control 1461 text "AB12"
control 1479 click
expect 1479 text "再生"
control 1461 text "XY-9"
export sym.png
select none
expect 1479 text "作成"
control 1461 text "555"
control 24001 click
control 1483 text "0.3"
select all
expect 1461 text "XY-9"
expect 24000 checked
expect 24001 unchecked
expect 1483 text "0.254"
expect 1479 text "再生"
)");
  ASSERT_NE(out.find("done"), std::string::npos) << out;
  const Read r = ReadSymbol((dir.path() / "out" / "sym.png").string());
  EXPECT_EQ(r.bytes, "XY-9");
}

}  // namespace

namespace {

// The bars of the one symbol a dump draws (stroked open vertical two-point paths, each as wide as its
// stroke), from the left edge of the first to the right edge of the last, in mm; and the symbol's
// width with its margins (its group's bounds).
struct DrawnWidths {
  double barsMm = 0;
  double symbolMm = 0;
};
DrawnWidths MeasureDump(const std::string& path) {
  const nlohmann::json doc = testing_support::ReadDump(path);
  double left = 1e300, right = -1e300;
  testing_support::FindDumpedObject(doc, [&](const nlohmann::json& a) {
    if (a.value("type", "") == "path" && !a.value("closed", true) && a.contains("segments") &&
        a["segments"].size() == 2 && a["style"].value("stroke", false)) {
      const auto& s = a["segments"];
      const double x0 = s[0][0], x1 = s[1][0], w = a["style"].value("width", 0.0);
      if (x0 == x1) {
        left = std::min(left, x0 - w / 2);
        right = std::max(right, x0 + w / 2);
      }
    }
    return false;
  });
  constexpr double kMmPerPoint = 25.4 / 72;
  const auto page = testing_support::ReadDumpedPage(path);
  DrawnWidths d;
  d.barsMm = (right - left) * kMmPerPoint;
  if (page.symbols.size() == 1) d.symbolMm = (page.symbols[0].bounds.right - page.symbols[0].bounds.left) * kMmPerPoint;
  return d;
}

// "幅指定..." reads the width typed as every length field reads one: a length label converted ("4cm"
// is 40 mm, "1.5in" 38.1 mm), full-width digits as digits; a decimal comma is refused naming the
// unit, and the symbol keeps its width. The selected symbol is regenerated at each width taken: its
// bars, measured from the dump, scale with it.
TEST(Code128PanelScript, TheWidthDialogReadsTheWidthAsEveryLengthField) {
  TempDir dir;
  const auto width = [](const std::string& typed, const std::string& file) {
    return "control 24043 click\ncontrol 1703 text \"" + typed + "\"\nanswer ok\ndump " + file + "\n";
  };
  const std::string report = RunScript(
      dir, "document new width=300 height=80\nmenu \"CODE128\"\ncontrol 1461 text \"ABC\"\ncontrol 1479 click\n"
           "dump at100.json\n" +
               width("40", "w40.json") + width("4cm", "w4cm.json") + width("１２０", "w120.json") +
               width("1.5in", "w1in.json") +
               "control 24043 click\ncontrol 1703 text \"40,5\"\nanswer ok\nanswer ok\nanswer cancel\ndump comma.json\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  EXPECT_NE(report.find("「幅」は mm で入力してください（入力は 40,5）。"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const DrawnWidths at100 = MeasureDump((out / "at100.json").string());
  ASSERT_GT(at100.barsMm, 0);
  struct Row {
    const char* file;
    double mm;
  };
  for (const Row& r : {Row{"w40.json", 40}, Row{"w4cm.json", 40}, Row{"w120.json", 120}, Row{"w1in.json", 38.1},
                       Row{"comma.json", 38.1}}) {
    SCOPED_TRACE(r.file);
    const DrawnWidths d = MeasureDump((out / r.file).string());
    EXPECT_NEAR(d.symbolMm, r.mm, 0.001);
    // Margins and bars scale alike: the bars are the same share of the width as at 100 %.
    EXPECT_NEAR(d.barsMm, at100.barsMm * r.mm / at100.symbolMm, 0.001);
  }
}

}  // namespace
