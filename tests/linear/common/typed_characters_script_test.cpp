// Every character typed is encoded once, as itself, or refused: the slips hands make (a letter O
// for a zero, a stray letter in a pasted number, NW-7's start/stop letters inside the data, a
// decimal point in a book price) through the panels, each refused with "?" or "作成" disabled while
// the selected symbol stays as it was with ライブ on; the grouped forms beside them made and read
// back by zxing-cpp with their printed digits equal to the encoded ones; Code 128's printed line
// equal to what its bars read, FNC4's characters included, also after saving and reopening; and the
// overline through QR Code's "UTF-8 または Shift_JIS" read back as typed. One `qavi run` per table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/dump_symbols.h"
#include "tests/support/run_script.h"
#include "tests/support/symbol_crops.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kDpi = 600;

// A new document, and the panel's menu when another panel is shown (choosing the shown panel's
// menu again would hide it); the panel keeps what was typed into it. A new symbol's top left corner
// goes 40 % across and 15 % down the view (the page and half an inch around it): 150 mm across leave
// 92 mm to the right of it for the widest symbol here (JAN-13 with a five-digit add-on) and its light
// margin, and keep the pages exported at 600 dpi small to write and read. Code 128's symbols here
// (45 mm at most) take a page of 110 x 120 mm: 68 mm to the right of the corner, and 9 mm above it
// for the light read around the symbol.
std::string NewDocumentWithPanel(std::string& shown, const std::string& menu, const char* size = "width=150 height=150") {
  std::string steps = std::string("document new ") + size + "\n";
  if (menu != shown) steps += "menu \"" + menu + "\"\n";
  shown = menu;
  return steps;
}

struct Ids {
  int data, check, create;
};
constexpr Ids kEan{1020, 1022, 1179};
constexpr Ids kNw7{1305, 0, 1329};
constexpr Ids kBook{1132, 1140, 1041};
constexpr Ids kCode128{1461, 1463, 1479};
constexpr const char* kJan13 = "JAN13 (EAN13), アドオン";

struct Refusal {
  const char* menu;
  Ids ids;
  const char* steps;  // after the menu
  const char* good;   // made first, then selected
  const char* bad;    // typed with ライブ on
  const char* checkShown;
};

const Refusal kRefusals[] = {
    {kJan13, kEan, "", "4901234567894", "49O1234567894", "?"},
    {kJan13, kEan, "", "4901234567894", "978-4-O7777-123-3", "?"},
    {"UPC A, アドオン", kEan, "", "036000291452", "O36000291452", "?"},
    {kJan13, kEan, "control 1025 text \"12\"\n", "4901234567894", "4901234567894", "?"},  // add-on "1A2" below
    {"コーダバー (NW-7)", kNw7, "", "1234", "1234E5678", nullptr},
    {"コーダバー (NW-7)", kNw7, "", "1234", "12N4", nullptr},
    {"コーダバー (NW-7)", kNw7, "", "1234", "1T2", nullptr},
    {"コーダバー (NW-7)", kNw7, "", "1234", "12*4", nullptr},
    {"コーダバー (NW-7)", kNw7, "", "1234", "12e4", nullptr},
    {"書籍JANコード, 日本図書コード", kBook, "", "C0036 ¥1000E", "C0036 ¥1O00E", "?"},
    {"書籍JANコード, 日本図書コード", kBook, "", "C0036 ¥980E", "C0036 ¥98O", "?"},
    {"書籍JANコード, 日本図書コード", kBook, "", "C2000 ¥1,750E", "C2000 ¥1.750E", "?"},
    {"GS1-128 (EAN128), 標準料金代理収納用 GS1-128", kCode128, "answer yes\ncontrol 2291 check on\n",
     "(91)912345-0123456789012345678901250821-0-999999-3",
     "(91)912345-0123456789012345678901250821-0-999999A-", "??"},
};

TEST(TypedCharactersScript, ACharacterTheSymbolCannotHoldIsRefusedAndTheSymbolKept) {
  std::string script, shown;
  for (std::size_t i = 0; i < std::size(kRefusals); ++i) {
    const Refusal& r = kRefusals[i];
    const std::string n = std::to_string(i), data = std::to_string(r.ids.data), create = std::to_string(r.ids.create);
    script += NewDocumentWithPanel(shown, r.menu) + r.steps;
    if (r.ids.data == kEan.data) script += "control 1025 text \"\"\n";
    script += "control " + data + " text \"" + r.good + "\"\ncontrol " + create + " click\ndump \"made" + n + ".json\"\n";
    // The add-on row types the slip into the add-on field.
    script += i == 3 ? std::string("control 1025 text \"1A2\"\n") : "control " + data + " text \"" + r.bad + "\"\n";
    if (r.checkShown) script += "expect " + std::to_string(r.ids.check) + " text \"" + r.checkShown + "\"\n";
    script += "expect " + create + " disabled\ndump \"kept" + n + ".json\"\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  for (std::size_t i = 0; i < std::size(kRefusals); ++i) {
    SCOPED_TRACE(kRefusals[i].bad);
    const std::string n = std::to_string(i);
    const auto made = testing_support::ReadDumpedPage((out / ("made" + n + ".json")).string());
    const auto kept = testing_support::ReadDumpedPage((out / ("kept" + n + ".json")).string());
    ASSERT_EQ(made.symbols.size(), 1u);
    ASSERT_EQ(kept.symbols.size(), 1u);
    EXPECT_EQ(kept.symbols[0].tags, made.symbols[0].tags) << "regenerated from refused data";
  }
}

// The digits of a symbol's text objects, in dump order.
std::string PrintedDigits(const std::string& dump, const std::string& marker) {
  const auto doc = testing_support::ReadDump(dump);
  std::string digits;
  for (const nlohmann::json* text : testing_support::ObjectsOfType(testing_support::FindTaggedObject(doc, marker), "text"))
    for (char c : (*text)["text"]["content"].get<std::string>())
      if (c >= '0' && c <= '9') digits += c;
  return digits;
}

// Spaces and "-" group the digits of the data and the add-on: made, read back as the digits, and
// printed as the digits encoded.
TEST(TypedCharactersScript, GroupedDigitsAreMadeAndPrintedAsEncoded) {
  struct Made {
    const char* data;
    const char* addOn;
    const char* read;  // zxing-cpp, the add-on after a space
  };
  const Made rows[] = {
      {"49-0123-4567-894", "", "4901234567894"},
      {"4901234 567894", "", "4901234567894"},
      {"4901234567894", "12 345", "4901234567894 12345"},
  };
  std::string script, shown;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::string n = std::to_string(i);
    script += NewDocumentWithPanel(shown, kJan13);
    script += std::string("control 1020 text \"") + rows[i].data + "\"\ncontrol 1025 text \"" + rows[i].addOn + "\"\n";
    script += "control 1179 click\ndump \"g" + n + ".json\"\nexport \"g" + n + ".png\" dpi=600\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].data);
    const std::string n = std::to_string(i);
    const auto page = testing_support::ReadDumpedPage((out / ("g" + n + ".json")).string());
    ASSERT_EQ(page.symbols.size(), 1u);
    const auto png = testing_support::ReadPng((out / ("g" + n + ".png")).string());
    const auto read =
        testing_support::DecodeWithAddOn(testing_support::CropPage(png, page.artboard, page.symbols[0].bounds, kDpi, 24));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, rows[i].read);
    // The dump lists the digit texts in the order the layout made them: compared as a multiset.
    std::string encoded, printed = PrintedDigits((out / ("g" + n + ".json")).string(), page.symbols[0].marker);
    for (char c : read[0].text)
      if (c != ' ') encoded += c;
    std::sort(encoded.begin(), encoded.end());
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, encoded);
  }
}

// Code 128's printed line is what its bars read: the character an FNC4 makes (°, ã, ±²³...), in
// the modes 最適, A and B, and after the document is saved and opened again.
TEST(TypedCharactersScript, Code128PrintsTheCharacterEachFnc4Makes) {
  struct Row {
    int mode;  // 23998 best, 23999 A, 24000 B
    const char* typed;
    const char* read;
  };
  const Row rows[] = {
      {23998, "Lot<FNC 4>0815", "Lot°815"},
      {23998, "ab<FNC 4>cd", "abãd"},
      {23998, "<FNC 4><FNC 4>12345678", "±²³´µ¶·¸"},
      {23999, "Lot<FNC 4>0815", "Lot°815"},
      {23999, "<FNC 4><FNC 4>12345678", "±²³´µ¶·¸"},
      {24000, "Lot<FNC 4>0815", "Lot°815"},
      {24000, "ab<FNC 4>cd", "abãd"},
  };
  std::string script, shown;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::string n = std::to_string(i);
    script += NewDocumentWithPanel(shown, "CODE128", "width=110 height=120") + "control " + std::to_string(rows[i].mode) + " click\n";
    script += std::string("control 1461 text \"") + rows[i].typed + "\"\nexpect 1479 enabled\ncontrol 1479 click\n";
    script += "dump \"c" + n + ".json\"\nexport \"c" + n + ".png\" dpi=600\n";
    script += "document save \"c" + n + ".svg\"\ndocument close\ndocument open \"c" + n + ".svg\"\n";
    script += "dump \"r" + n + ".json\"\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const auto textOf = [](const std::string& dump, const std::string& marker) {
    const auto doc = testing_support::ReadDump(dump);
    std::string text;
    for (const nlohmann::json* t : testing_support::ObjectsOfType(testing_support::FindTaggedObject(doc, marker), "text"))
      text += (*t)["text"]["content"].get<std::string>();
    return text;
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(std::string(rows[i].typed) + " mode " + std::to_string(rows[i].mode));
    const std::string n = std::to_string(i);
    const auto page = testing_support::ReadDumpedPage((out / ("c" + n + ".json")).string());
    ASSERT_EQ(page.symbols.size(), 1u);
    const auto png = testing_support::ReadPng((out / ("c" + n + ".png")).string());
    const auto read = testing_support::Decode(testing_support::CropPage(png, page.artboard, page.symbols[0].bounds, kDpi));
    ASSERT_EQ(read.size(), 1u);
    // Code 128 carries no ECI: zxing-cpp guesses a character set for the bytes an FNC4 makes, so
    // its bytes are read as the Latin-1 characters they stand for.
    std::string bars;
    for (unsigned char b : read[0].bytes) {
      if (b < 0x80) {
        bars += static_cast<char>(b);
      } else {
        bars += static_cast<char>(0xC0 | (b >> 6));
        bars += static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    EXPECT_EQ(bars, rows[i].read);
    const std::string marker = page.symbols[0].marker;
    EXPECT_EQ(textOf((out / ("c" + n + ".json")).string(), marker), bars);
    EXPECT_EQ(textOf((out / ("r" + n + ".json")).string(), marker), bars) << "after reopening";
  }
}

// "‾" is 0x7E in Shift_JIS, which code page 932 and readers read as "~": "UTF-8 または Shift_JIS"
// takes UTF-8 for it, and it reads back as typed.
TEST(TypedCharactersScript, QrOverlineReadsBackAsTyped) {
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(
      dir, "document new width=200 height=150\nmenu \"QRコード, GS1QRコード\"\n"
           "control 1970 choose \"UTF-8 または Shift_JIS\"\ncontrol 1974 text \"‾ a‾b\"\n"
           "control 2001 click\ndump \"q.json\"\nexport \"q.png\" dpi=300\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto read = testing_support::ReadDumpedSymbol((dir.path() / "out").string(), "q.json", "q.png", 300);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "‾ a‾b");
}

}  // namespace
