// The Code 39 panel driven by scripts through the host program: typed data, the check options,
// Full ASCII mnemonics and the element widths make symbols that zxing-cpp reads with the right
// text, and the panel shows the check character and refuses what cannot be encoded.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/data_files.h"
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
// it for the widest symbol here (about 50 mm) and its light margin, and keeps the exported pages a
// sixth of A4.
constexpr const char* kOpenPanel = "document new width=140 height=80\nmenu \"CODE39 標準, フルASCII\"\n";

// The one Code 39 symbol of a PNG; Full ASCII pairs decoded when asked.
std::string ReadSymbol(const std::string& png, bool fullAscii) {
  const auto image = testing_support::ReadPng(png);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::Code39);
  hints.setMaxNumberOfSymbols(1);
  hints.setTryCode39ExtendedMode(fullAscii);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  const ZXing::Result r = ZXing::ReadBarcode(view, hints);
  return r.isValid() ? r.text() : "(nothing read)";
}

TEST(Code39PanelScript, TypedDataIsReadBack) {
  struct Case {
    const char* name;
    const char* steps;
    bool fullAscii;
    const char* read;   // what zxing-cpp reads (check character included)
    const char* check;  // the check character the panel shows
  };
  const Case cases[] = {
      {"factory data", "", false, "0123-CODE39", ""},
      {"typed", "control 1380 text \"ABC-123\"\n", false, "ABC-123", ""},
      // "CODE39" sums to 12+24+13+14+3+9 = 75, 75 mod 43 = 32: "W".
      {"check appended", "control 1380 text \"CODE39\"\ncontrol 1392 click\n", false, "CODE39W", "W"},
      {"wrong check corrected", "control 1380 text \"CODE39X\"\ncontrol 1391 click\n", false, "CODE39W", "W"},
      {"full ASCII with a mnemonic", "control 1378 check on\ncontrol 1380 text \"ab<HT>c\"\n", true, "ab\tc", ""},
      {"wide elements", "control 1409 text \"0.5\"\ncontrol 1412 text \"3\"\ncontrol 1380 text \"WIDE\"\n", false,
       "WIDE", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string out = RunScript(dir, std::string(kOpenPanel) + c.steps + "expect 1382 text \"" + c.check +
                                               "\"\ncontrol 1406 click\nexport sym.png\ndump doc.json\n");
    ASSERT_NE(out.find("done"), std::string::npos) << c.name << "\n" << out;
    EXPECT_EQ(ReadSymbol((dir.path() / "out" / "sym.png").string(), c.fullAscii), c.read) << c.name;
    const auto doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
    const auto tags = testing_support::TagsOf(testing_support::FindTaggedObject(doc, "VKT_pvdla_CODE39__"));
    EXPECT_EQ(tags.at("f"), c.fullAscii ? "1" : "0") << c.name;
  }
}

// Data that cannot be encoded: the check shows "?", the width "?", and Create is disabled.
TEST(Code39PanelScript, RefusedDataDisablesCreate) {
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenPanel) +
                                             "control 1380 text \"ab<HT>\"\ncontrol 1392 click\n"
                                             "expect 1382 text \"?\"\nexpect 1401 text \"?\"\nexpect 1406 disabled\n"
                                             "expect 1385 disabled\ncontrol 1378 check on\nexpect 1385 enabled\n"
                                             "expect 1406 enabled\nexpect 1394 enabled\n");
  EXPECT_NE(out.find("done"), std::string::npos) << out;
}

// The control-code list inserts its mnemonic where the data edit's caret was (at the end of what
// was typed) and shows its caption again; the element widths
// clamp and the narrow width sets the gap.
TEST(Code39PanelScript, ControlCodesAndElementWidths) {
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenPanel) +
                                             "control 1378 check on\ncontrol 1380 text \"AB\"\n"
                                             "control 1385 choose \"<HT> ( <TAB> )\"\n"
                                             "expect 1380 text \"AB<HT>\"\nexpect 1385 text \"入力用制御コード\"\n"
                                             "control 1409 text \"0.05\"\nexpect 1409 text \"0.1\"\n"
                                             "expect 1418 text \"0.1\"\ncontrol 1412 text \"3.5\"\n"
                                             "expect 1412 text \"3\"\n");
  EXPECT_NE(out.find("done"), std::string::npos) << out;
}

// A control code inserted into the data edit, then "作成" at once: the click takes the focus first,
// so the edit being left is read and the symbol holds the code (it once held the data without it).
TEST(Code39PanelScript, AControlCodeInsertedThenCreateReachesTheSymbol) {
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenPanel) +
                                             "control 1378 check on\ncontrol 1380 text \"AB\"\n"
                                             "control 1385 choose \"<HT> ( <TAB> )\"\ncontrol 1406 click\n"
                                             "dump doc.json\n");
  ASSERT_NE(out.find("\ndone\n"), std::string::npos) << out;
  const auto doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
  const auto tags = testing_support::TagsOf(testing_support::FindTaggedObject(doc, "VKT_pvdla_CODE39__"));
  EXPECT_EQ(tags.at("a"), "AB<HT>");
}

// With "ライブ" on a data change regenerates the selected symbol in its place; values typed with
// nothing selected give way to the selected symbol's own when it is selected again.
TEST(Code39PanelScript, LiveRegenerationAndSelectionReadBack) {
  TempDir dir;
  const std::string out = RunScript(dir, std::string(kOpenPanel) + R"(expect 1405 checked
control 1380 text "LIVE-1"
control 1392 click
control 1406 click
dump "made.json"
control 1380 text "LIVE-2"
dump "live.json"
export "live.png" dpi=300
select none
expect 1406 text "作成"
control 1380 text "OTHER"
control 1390 click
control 1409 text "0.3"
select all
expect 1380 text "LIVE-2"
expect 1392 checked
expect 1409 text "0.254"
expect 1406 text "再生"
)");
  ASSERT_NE(out.find("\ndone\n"), std::string::npos) << out;
  const auto dumped = dir.path() / "out";
  const testing_support::DumpedPage made = testing_support::ReadDumpedPage((dumped / "made.json").string());
  const testing_support::DumpedPage live = testing_support::ReadDumpedPage((dumped / "live.json").string());
  ASSERT_EQ(made.symbols.size(), 1u);
  ASSERT_EQ(live.symbols.size(), 1u);
  EXPECT_EQ(made.symbols[0].tags.at("a"), "LIVE-1");
  EXPECT_EQ(live.symbols[0].tags.at("a"), "LIVE-2");
  EXPECT_EQ(live.symbols[0].tags.at("c"), "2");
  EXPECT_EQ(live.symbols[0].bounds.left, made.symbols[0].bounds.left) << "regenerated in place";
  const auto png = testing_support::ReadPng((dumped / "live.png").string());
  const auto read = testing_support::Decode(testing_support::CropPage(png, live.artboard, live.symbols[0].bounds, 300));
  ASSERT_EQ(read.size(), 1u);
  // "LIVE-2": 21+18+31+14+36+2 = 122, 122 mod 43 = 36: "-".
  EXPECT_EQ(read[0].text, "LIVE-2-");
}

// A saved symbol whose bar height tag was edited by hand is clicked again: a tag that is a number
// whole comes into the panel ("再生" then regenerates it with it); one with anything after its
// number, or no number at all, refuses the symbol's tags whole, so neither the number it starts
// with nor the panel's own value can reach that symbol through "再生" or a live edit: the panel
// keeps its values and offers "作成", and the symbol keeps its tag and its data.
TEST(Code39PanelScript, ASymbolWhoseNumberTagIsNotWholeIsNotTakenIntoThePanel) {
  const struct {
    const char* tag;
    const char* shown;   // the bar height field after the click
    const char* button;  // the create button's text after it
  } rows[] = {
      {"12x", "15", "作成"},
      {"abc", "15", "作成"},
      {"1.2.3", "15", "作成"},
      {"13.000000 ", "13", "再生"},
  };
  TempDir dir;
  std::string report = RunScript(dir, std::string(kOpenPanel) +
                                          "control 1380 text \"ABC\"\ncontrol 1415 text \"12\"\ncontrol 1406 click\n"
                                          "document save \"made.svg\"\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const std::string saved = testing_support::ReadBytes(dir.path() / "out" / "made.svg");
  const std::string tag = "[\"J\",\"string\",\"12.000000\"]";
  ASSERT_NE(saved.find(tag), std::string::npos);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tag);
    std::string edited = saved;
    edited.replace(edited.find(tag), tag.size(), std::string("[\"J\",\"string\",\"") + row.tag + "\"]");
    testing_support::WriteBytes(dir.path() / "out", "edited.svg", edited);
    report = RunScript(dir, std::string(kOpenPanel) + "control 1415 text \"15\"\ndocument open \"edited.svg\"\n"
                                                       "select all\nexpect 1415 text \"" + row.shown +
                                "\"\nexpect 1406 text \"" + row.button +
                                "\"\ncontrol 1380 text \"XYZ\"\ndump \"clicked.json\"\n");
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
    // The live edit of the data regenerates a symbol the panel took, with its own bar height; one
    // whose tags were refused keeps the tag as edited and its data.
    const bool taken = std::string(row.button) == "再生";
    const auto doc = testing_support::ReadDump((dir.path() / "out" / "clicked.json").string());
    const auto tags = testing_support::TagsOf(testing_support::FindTaggedObject(doc, "VKT_pvdla_CODE39__"));
    EXPECT_EQ(tags.count("J") ? tags.at("J") : "(none)", taken ? "13.000000" : row.tag);
    EXPECT_EQ(tags.count("a") ? tags.at("a") : "(none)", taken ? "XYZ" : "ABC");
  }
}

}  // namespace
