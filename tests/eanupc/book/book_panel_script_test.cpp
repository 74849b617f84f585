// The book code panel driven by scripts through the host program: the symbols it makes are read
// by zxing-cpp row by row, and what its switches and code fields store is read from the symbol's
// tags in the dumped document.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

using host::render::GrayImage;

constexpr const char* kOpenBookPanel = "document new\nmenu \"書籍JANコード, 日本図書コード\"\n";
constexpr const char* kCreateAndKeep = "control 1041 click\nexport sym.png\ndump doc.json\n";

// Each band of image rows that crosses at least 60 dark-light edges (the 30 bars of one EAN-13
// row; a line of digits crosses fewer), cut out with a white margin, read on its own.
std::vector<std::string> DecodeRows(const GrayImage& page) {
  std::vector<bool> barRow(static_cast<std::size_t>(page.height));
  for (int y = 0; y < page.height; ++y) {
    int edges = 0;
    for (int x = 1; x < page.width; ++x) edges += (page.At(x, y) < 128) != (page.At(x - 1, y) < 128);
    barRow[static_cast<std::size_t>(y)] = edges >= 60;
  }
  std::vector<std::string> texts;
  for (int y = 0; y < page.height;) {
    if (!barRow[static_cast<std::size_t>(y)]) {
      ++y;
      continue;
    }
    int end = y;
    while (end < page.height && barRow[static_cast<std::size_t>(end)]) ++end;
    constexpr int kMargin = 40;
    GrayImage band;
    band.width = page.width;
    band.height = end - y + 2 * kMargin;
    band.pixels.assign(static_cast<std::size_t>(band.width) * band.height, 255);
    for (int r = y; r < end; ++r)
      std::copy_n(page.pixels.begin() + static_cast<std::ptrdiff_t>(r) * page.width, page.width,
                  band.pixels.begin() + static_cast<std::ptrdiff_t>(r - y + kMargin) * band.width);
    for (const auto& d : testing_support::Decode(band))
      if (d.format == "EAN-13") texts.push_back(d.text);
    y = end;
  }
  return texts;
}

struct Session {
  std::string out;
  std::map<std::string, std::string> tags;
  std::vector<std::string> rows;
};

Session RunBookSession(const testing_support::TempDir& dir, const std::string& steps) {
  Session s;
  s.out = testing_support::RunScript(dir, std::string(kOpenBookPanel) + steps + kCreateAndKeep);
  const nlohmann::json doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
  s.tags = testing_support::TagsOf(testing_support::FindTaggedObject(doc, "VKT_pvdla_JTOS__"));
  s.rows = DecodeRows(testing_support::ReadPng((dir.path() / "out" / "sym.png").string()));
  return s;
}

const std::vector<std::string> kBothRows = {"9784777771233", "1922000017507"};

TEST(BookPanelScript, DefaultSymbolReadsInBothRows) {
  testing_support::TempDir dir;
  const Session s = RunBookSession(dir, "");
  ASSERT_NE(s.out.find("done"), std::string::npos) << s.out;
  EXPECT_EQ(s.rows, kBothRows);
  EXPECT_EQ(s.tags.at("c"), "4-77777-123");
  EXPECT_EQ(s.tags.at("g"), "1") << "a fresh panel uses the 13-digit form";
}

TEST(BookPanelScript, SymbolWithEveryTextHiddenReadsInBothRows) {
  testing_support::TempDir dir;
  // The ISBN line and the price text off, the digits under the bars in white (K 0 %).
  const Session s = RunBookSession(dir,
                        "control 1130 check off\ncontrol 23802 check off\n"
                        "control 24026 choose 1\ncontrol 24032 text \"0\"\n");
  ASSERT_NE(s.out.find("done"), std::string::npos) << s.out;
  EXPECT_EQ(s.rows, kBothRows);
  EXPECT_EQ(s.tags.at("A"), "0");
  EXPECT_EQ(s.tags.at("n"), "0");
}

TEST(BookPanelScript, CodeFieldsAndSwitches) {
  struct Case {
    const char* name;
    const char* steps;
    std::map<std::string, std::string> tags;  // expected values of some tags
  };
  const Case cases[] = {
      {"No to the 10-digit question keeps the 13-digit form and the codes",
       "answer no\ncontrol 1125 choose 0\n",
       {{"g", "1"}, {"c", "4-77777-123"}, {"m", "C2000 ¥1750E"}}},
      {"Yes to it takes the 10-digit form", "answer yes\ncontrol 1125 choose 0\n", {{"g", "0"}}},
      {"a typed prefix \"97\" is stored as \"097\"", "control 1134 text \"97\"\n", {{"e", "097"}, {"f", "192"}}},
      {"upper symbol off: lower off, ISBN line on",
       "control 1130 check off\ncontrol 1135 check off\n",
       {{"i", "0"}, {"B", "0"}, {"A", "1"}}},
      {"lower symbol on turns the upper on", "control 1135 check off\ncontrol 1139 check on\n",
       {{"i", "1"}, {"B", "1"}}},
      {"price code in the line turns the line on", "control 1130 check off\ncontrol 1131 check on\n",
       {{"A", "1"}, {"h", "1"}}},
      {"a price code typed with a backslash keeps the yen sign", "control 1132 text \"C3000 \\\\980E\"\n",
       {{"m", "C3000 ¥980E"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const Session s = RunBookSession(dir, c.steps);
    ASSERT_NE(s.out.find("done"), std::string::npos) << s.out;
    for (const auto& [key, value] : c.tags) {
      ASSERT_TRUE(s.tags.count(key)) << key;
      EXPECT_EQ(s.tags.at(key), value) << key;
    }
  }
}

// Digits with the comma the price text puts into 4- to 6-digit prices.
std::string WithThousands(long value) {
  const std::string digits = std::to_string(value);
  if (digits.size() < 4 || digits.size() > 6) return digits;
  const std::size_t head = digits.size() - 3;
  return digits.substr(0, head) + "," + digits.substr(head);
}

// A price code without the yen sign is drawn, and the printed price is the one the lower row holds
// as a reader decodes it; the ISBN line is the upper row's.
TEST(BookPanelScript, PrintedPriceAndIsbnAreWhatTheSymbolHolds) {
  testing_support::TempDir dir;
  const Session s = RunBookSession(dir, "control 1132 text \"C2000 1750\"\n");
  ASSERT_NE(s.out.find("done"), std::string::npos) << s.out;
  ASSERT_EQ(s.rows.size(), 2u) << s.out;
  const std::string& upper = s.rows[0];
  const std::string& lower = s.rows[1];
  EXPECT_EQ(lower.substr(0, 3), "192");
  const long price = std::stol(lower.substr(7, 5));
  EXPECT_EQ(price, 1750);
  const nlohmann::json doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
  std::vector<std::string> texts;
  for (const nlohmann::json* t :
       testing_support::ObjectsOfType(testing_support::FindTaggedObject(doc, "VKT_pvdla_JTOS__"), "text"))
    texts.push_back((*t)["text"]["content"].get<std::string>());
  const std::string priceText = "定価：" + WithThousands(price * 110 / 100) + "円（本体" + WithThousands(price) + "円＋税10%）";
  EXPECT_NE(std::find(texts.begin(), texts.end(), priceText), texts.end()) << priceText;
  // The ISBN line: "ISBN" and the upper row's digits after its prefix, as typed with hyphens.
  std::string isbnLine = "ISBN" + upper.substr(0, 3) + "-" + upper.substr(3, 1) + "-" + upper.substr(4, 5) + "-" +
                         upper.substr(9, 3) + "-" + upper.substr(12, 1);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(isbnLine); }))
      << isbnLine;
}

// A classification that is not "C" and four digits, or letters in the ISBN, are refused: the
// check shows "?", "作成" stays disabled and nothing is drawn.
TEST(BookPanelScript, CodesTheSymbolCannotHoldAreRefused) {
  const char* steps[] = {
      "control 1132 text \"CABCD ¥1750E\"\nexpect 1140 text \"?\"\n",
      "control 1128 text \"4-ABC-77777-123\"\nexpect 1129 text \"?\"\nexpect 1136 text \"?\"\n",
  };
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    testing_support::TempDir dir;
    const std::string out = testing_support::RunScript(
        dir, std::string(kOpenBookPanel) + step + "expect 1041 disabled\ndump doc.json\n");
    EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
    const nlohmann::json doc = testing_support::ReadDump((dir.path() / "out" / "doc.json").string());
    EXPECT_EQ(testing_support::FindTaggedObject(doc, "VKT_pvdla_JTOS__"), nullptr) << "nothing drawn";
  }
}

}  // namespace
