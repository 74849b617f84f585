// The Micro QR panel as a user meets it, through `qavi run`: a symbol made with "作成" that
// zxing-cpp reads, live regeneration and the values coming back on selection, a saved and reopened
// document (a Shift_JIS kanji symbol too), the version, level and mask lists, the quiet zone and
// placement rules, the up-downs, list separators and control-code insertion, a typed line break,
// data that cannot be drawn, tags edited in the saved file and a hostile preset planted in the
// user's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DumpedPage;
using testing_support::ReadDumpedPage;

constexpr const char* kOpenMicroQrPanel = "document new width=120 height=80\nmenu \"マイクロQRコード\"\n";

std::vector<testing_support::Decoded> ReadMicroQrSymbol(const fs::path& out, const char* dump, const char* png) {
  const DumpedPage page = ReadDumpedPage((out / dump).string());
  if (page.symbols.size() != 1) return {};
  const auto image = testing_support::ReadPng((out / png).string());
  return testing_support::Decode(testing_support::CropPage(image, page.artboard, page.symbols[0].bounds, 600));
}

std::string ReadMicroQrFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MicroQrPanelScript, MadeLiveSavedAndReopenedSymbolsRead) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenMicroQrPanel) + R"S(control 2011 text "12345"
expect 2015 text " 5 / 5 （型番: M1 ）"
expect 2026 enabled
expect 2003 hidden
expect 2023 hidden
control 2026 click
dump "made.json"
export "made.png" dpi=600
control 2011 text "LIVE 42"
dump "live.json"
select none
control 2011 text "OTHER"
select all
expect 2011 text "LIVE 42"
document save "saved.svg"
document close
document open "saved.svg"
select all
expect 2011 text "LIVE 42"
control 2026 click
dump "reopened.json"
export "reopened.png" dpi=600
control 2009 choose "漢字（Shift_JIS）"
control 2011 text "漢字"
document save "kanji.svg"
document close
document open "kanji.svg"
select all
expect 2011 text "漢字"
expect 2009 text "漢字（Shift_JIS）"
control 2026 click
dump "kanji.json"
export "kanji.png" dpi=600
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  const auto made = ReadMicroQrSymbol(out, "made.json", "made.png");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].format, "MicroQRCode");
  EXPECT_EQ(made[0].text, "12345");
  const DumpedPage page = ReadDumpedPage((out / "made.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  EXPECT_EQ(page.symbols[0].tags.at("VKT_pvdla_MicroQR__"), "QAVI4");
  const DumpedPage live = ReadDumpedPage((out / "live.json").string());
  const DumpedPage reopened = ReadDumpedPage((out / "reopened.json").string());
  ASSERT_EQ(live.symbols.size(), 1u);
  ASSERT_EQ(reopened.symbols.size(), 1u);
  EXPECT_EQ(live.symbols[0].tags.at("H"), "LIVE 42");
  EXPECT_EQ(live.symbols[0].bounds.left, page.symbols[0].bounds.left) << "regenerated in place";
  EXPECT_EQ(reopened.symbols[0].bounds.left, page.symbols[0].bounds.left);
  EXPECT_EQ(reopened.symbols[0].bounds.top, page.symbols[0].bounds.top);
  const auto read = ReadMicroQrSymbol(out, "reopened.json", "reopened.png");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "LIVE 42");
  const auto kanji = ReadMicroQrSymbol(out, "kanji.json", "kanji.png");
  ASSERT_EQ(kanji.size(), 1u);
  EXPECT_EQ(kanji[0].text, "漢字");
}

TEST(MicroQrPanelScript, ListsQuietZonePlacementAndLineBreaks) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenMicroQrPanel) + R"S(control 2007 choose "M1(0-9)"
expect 2005 disabled
control 2007 choose "M4"
expect 2005 enabled
control 2005 choose "Q (25%) - M4"
control 2011 text "QAVI"
expect 2015 text " 4 / 13 （型番: M4 ）"
control 2007 choose "M2(0-9, 大文字A-Z, スペース, $%*+-./:)"
expect 2005 text "M (15%) - M2, M3, M4"
control 2026 click
dump "m2.json"
export "m2.png" dpi=600
control 2037 choose "2"
control 2011 text "QAV"
expect 2037 text "自動判別（推奨）"
control 2029 text "1"
expect 2029 text "2"
control 2029 text "2.5"
expect 2029 text "2"
expect 24060 text "この欄は整数で入力してください（入力は 2.5）"
control 2029 text "3"
expect 2029 text "3"
control 2029 text "20000"
expect 2029 text "10000"
expect 2015 text "?"
expect 2026 disabled
control 2029 text "2"
expect 2026 enabled
control 2327 text "3"
control 2325 choose "下左"
expect 2327 text "0 mm"
expect 2329 text "0 mm"
control 2011 text "A\r\nB"
expect 2011 text "A<CR><LF>B"
control 2009 choose "英数字（0-9, 大文字A-Z, スペース$%*+-./:）"
control 2011 text "lower"
expect 2015 text "?"
expect 2026 disabled
control 2009 choose "Shift_JIS"
control 2011 text "A\\B"
expect 2015 text "? Shift_JIS にない文字: \\"
expect 2026 disabled
control 2009 choose "8ビットバイト（JIS X 0201）"
control 2011 text "ｱ漢"
expect 2026 disabled
control 2009 choose "数字（0-9）"
control 2007 choose "自動判別(推奨: 最小)"
control 2005 choose "L (7%) - M2, M3, M4"
control 2011 text "123456789012345678901234567890123456"
expect 2015 text "? 36 / 35 （型番: M4 ）"
expect 2026 disabled
control 2011 text "12345678901234567890123456789012345"
expect 2026 enabled
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path out = dir.path() / "out";
  const DumpedPage m2 = ReadDumpedPage((out / "m2.json").string());
  ASSERT_EQ(m2.symbols.size(), 1u);
  EXPECT_EQ(m2.symbols[0].tags.at("B"), "1") << "the block holds M";
  EXPECT_EQ(m2.symbols[0].tags.at("C"), "1");
  const auto read = ReadMicroQrSymbol(out, "m2.json", "m2.png");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "QAVI");
}

// The up-downs of module size, quiet zone and offsets, text that cannot be read as a length, the
// separators of the version, mode and mask lists, the encoding named beside "UTF-8 または Shift_JIS"
// and a control code inserted at the remembered selection of the data edit.
TEST(MicroQrPanelScript, UpDownsSeparatorsAndInsertions) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, std::string(kOpenMicroQrPanel) + R"S(control 2011 text "12345"
control 2018 text "1 mm"
control 2019 spin 10
expect 2018 text "1.1 mm"
control 2018 text "abc"
expect 2018 text "1.1 mm"
control 2018 text "0"
expect 2018 text "1.1 mm"
expect 24060 text "モジュールサイズは 0.1 mm 以上です（それより小さいモジュールは描けません）"
expect 2026 enabled
control 2019 spin 50
expect 2018 text "1.6 mm"
expect 2026 enabled
control 2029 text "4"
control 2030 spin 3
expect 2029 text "7"
control 2030 spin -20
expect 2029 text "2"
control 2328 spin 2
expect 2327 text "2 mm"
control 2330 spin -1
expect 2329 text "-1 mm"
control 2327 text "abc"
expect 2327 text "2 mm"
control 2327 text "6000 mm"
expect 2327 text "5779.5583 mm"
control 2007 choose "-"
expect 2007 text "M1(0-9)"
control 2009 choose "-"
expect 2009 text "数字（0-9）"
control 2037 choose "-"
expect 2037 text "0"
control 2007 choose 0
control 2009 choose "UTF-8 または Shift_JIS"
control 2011 text "漢字"
expect 2009 text "UTF-8 または Shift_JIS  (Shift_JIS)"
control 2011 text "①"
expect 2009 text "UTF-8 または Shift_JIS  (UTF-8)"
control 2011 text "ab"
control 2011 select 1 1
control 2013 choose "<GS> ( <IS3> )"
expect 2011 text "a<GS>b"
expect 2013 text "入力用制御コード"
)S",
                                                        (dir.path() / "home").string());
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
}

// A saved symbol whose tags were edited in the file, opened and selected: clamped, or reported
// when its data are too long to be taken; a module size that is no number refuses the symbol's
// tags, so "作成" (not "再生") is offered and no other size reaches that symbol.
TEST(MicroQrPanelScript, EditedTagsInTheSavedFileAreClampedOrReported) {
  testing_support::TempDir dir;
  std::string report = testing_support::RunScript(dir, std::string(kOpenMicroQrPanel) + R"S(control 2011 text "12345"
control 2026 click
document save "saved.svg"
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path saved = dir.path() / "out" / "saved.svg";
  std::string svg = ReadMicroQrFile(saved);
  // A tag stands in the saved model as [key, "string", value].
  const auto edit = [&](const std::string& key, const std::string& from, const std::string& to) {
    const std::regex tag("\"" + key + "\",\\s*\"string\",\\s*\"" + from + "\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, tag)) << key;
    const std::size_t at = static_cast<std::size_t>(m.position(0)) + static_cast<std::size_t>(m.length(0)) - 1 - from.size();
    svg.replace(at, from.size(), to);
  };
  const std::string made = svg;
  edit("n", "1.000000", "nan");
  std::ofstream(dir.path() / "out" / "nan.svg", std::ios::binary) << svg;
  svg = made;
  edit("C", "-2", "9");
  edit("M", "-2", "7");
  std::ofstream(dir.path() / "out" / "clamped.svg", std::ios::binary) << svg;
  edit("H", "12345", std::string(70000, '1'));
  std::ofstream(dir.path() / "out" / "long.svg", std::ios::binary) << svg;

  testing_support::TempDir second;
  fs::create_directories(second.path() / "out");
  for (const char* name : {"clamped.svg", "long.svg", "nan.svg"})
    fs::copy_file(dir.path() / "out" / name, second.path() / "out" / name);
  report = testing_support::RunScript(second, std::string(kOpenMicroQrPanel) + R"S(document open "clamped.svg"
select all
expect 2007 text "自動判別(推奨: 最小)"
expect 2037 text "自動判別（推奨）"
control 2026 click
dump "clamped.json"
document close
document open "long.svg"
select all
expect 2011 text "12345"
document close
document open "nan.svg"
select all
expect 2026 text "作成"
)S");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const DumpedPage page = ReadDumpedPage((second.path() / "out" / "clamped.json").string());
  ASSERT_EQ(page.symbols.size(), 1u);
  EXPECT_EQ(page.symbols[0].tags.at("C"), "-2");
  EXPECT_EQ(page.symbols[0].tags.at("M"), "-2");
  EXPECT_EQ(page.symbols[0].tags.at("n"), "1.000000");
}

// Presets planted in the user's folder, chosen from the flyout: one with a line break inside its data
// applies with the data ending at the line break; one with a mask of 7, which the panel does not
// offer, is refused by name and the panel keeps its mask and data.
TEST(MicroQrPanelScript, AHostilePresetFromTheFlyoutIsBoundedOrRefused) {
  testing_support::TempDir dir;
  const std::string home = (dir.path() / "home").string();
  std::string report = testing_support::RunScript(dir, std::string(kOpenMicroQrPanel), home);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const fs::path file = dir.path() / "home" / "QAVI7 User Settings" / "QAVI5_PST_MicroQR.txt";
  std::string bytes = ReadMicroQrFile(file);
  const std::size_t last = bytes.find("$\tLast Setting\r\n~\t1\r\n");
  ASSERT_NE(last, std::string::npos) << bytes;
  // Planted in the form of an earlier file (one TAB before the name, no end line), whose texts
  // stand unescaped: a line break in them ends the value.
  std::string record = bytes.substr(last);
  ASSERT_TRUE(record.ends_with("\r\n$\r\n")) << record;
  record.resize(record.size() - 3);
  const auto planted = [&](const std::string& name, const std::string& key, const std::string& value) {
    std::string out = record;
    out.replace(0, std::string("$\tLast Setting\r\n~\t1").size(), "$\t" + name);
    const std::size_t at = out.find("\r\n" + key + "\t") + 3 + key.size();
    return out.replace(at, out.find("\r\n", at) - at, value);
  };
  std::ofstream(file, std::ios::binary | std::ios::app) << planted("Hostile", "M", "7") << planted("Bounded", "H", "AB\r\nCD");

  report = testing_support::RunScript(dir, std::string(kOpenMicroQrPanel) + R"S(control 2011 text "KEEP"
answer ok
flyout 7
expect 2011 text "KEEP"
expect 2037 text "自動判別（推奨）"
flyout 8
expect 2011 text "AB"
expect 2015 text " 2 / 6 （型番: M2 ）"
journal told.txt
)S", home);
  EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
  std::ifstream journal(dir.path() / "out" / "told.txt", std::ios::binary);
  const std::string told{std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()};
  EXPECT_NE(told.find("プリセット「Hostile」にはパネルで使えない数値があるため、適用できません。"), std::string::npos)
      << told;
}

}  // namespace
