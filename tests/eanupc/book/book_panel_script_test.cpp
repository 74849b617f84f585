// The book code panel driven by scripts through the host program: the symbols it makes (and a data
// merge remakes) are read by zxing-cpp row by row, and what its switches and code fields store is
// read from the symbol's tags in the dumped document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/support/data_files.h"
#include "tests/support/dump_symbols.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

using host::render::GrayImage;

constexpr const char* kOpenBookPanel = "document new width=120 height=120\nmenu \"書籍JANコード, 日本図書コード\"\n";
constexpr const char* kCreateAndKeep = "control 1041 click\nexport sym.png\ndump doc.json\n";

std::vector<std::string> DecodeRows(const GrayImage& page) { return testing_support::DecodeEan13Rows(page); }

struct Session {
  std::string out;
  std::map<std::string, std::string> tags;
  std::vector<std::string> rows;
};

// The symbol dumped to out/docN.json and exported to out/symN.png (N the name given).
Session ReadBookSession(const testing_support::TempDir& dir, const std::string& name) {
  Session s;
  const nlohmann::json doc = testing_support::ReadDump((dir.path() / "out" / ("doc" + name + ".json")).string());
  s.tags = testing_support::TagsOf(testing_support::FindTaggedObject(doc, "VKT_pvdla_JTOS__"));
  s.rows = DecodeRows(testing_support::ReadPng((dir.path() / "out" / ("sym" + name + ".png")).string()));
  return s;
}

Session RunBookSession(const testing_support::TempDir& dir, const std::string& steps) {
  const std::string out = testing_support::RunScript(dir, std::string(kOpenBookPanel) + steps + kCreateAndKeep);
  Session s = ReadBookSession(dir, "");
  s.out = out;
  return s;
}

// The code fields set back to the factory values (the 13-digit form, prefix 978, the factory price
// code and rate), each then shown as the panel shows it fresh.
constexpr const char* kFactoryCodes =
    "control 1125 choose 1\ncontrol 1134 text \"978\"\ncontrol 1132 text \"C2000 ¥1750E\"\ncontrol 23818 text \"10\"\n"
    "expect 1125 text \"ISBNコード＜13桁構成＞\"\nexpect 1134 text \"978\"\nexpect 1132 text \"C2000 ¥1750E\"\n"
    "expect 23818 text \"10\"\n";
// The symbol, line and price switches all on, as on a fresh panel.
constexpr const char* kFactorySwitches =
    "control 1135 check on\ncontrol 1139 check on\ncontrol 1130 check on\ncontrol 1131 check on\n"
    "expect 1135 checked\nexpect 1139 checked\nexpect 1130 checked\nexpect 1131 checked\n";

const std::vector<std::string> kBothRows = {"9784777771233", "1922000017507"};

// The ISBN printed on a book, typed whole into the ISBN field (with or without "ISBN"): 978 goes
// to the prefix field, the rest stays, and the upper row reads back as the 13 digits typed.
TEST(BookPanelScript, AnIsbnTypedAsPrintedOnABookIsTakenWhole) {
  for (const char* typed : {"978-4-7777-7123-3", "ISBN978-4-7777-7123-3"}) {
    SCOPED_TRACE(typed);
    testing_support::TempDir dir;
    const Session s = RunBookSession(dir, "control 1134 text \"979\"\ncontrol 1128 text \"" + std::string(typed) +
                                              "\"\nexpect 1134 text \"978\"\nexpect 1128 text \"4-7777-7123-3\"\n"
                                              "expect 24060 text \"\"\n");
    ASSERT_NE(s.out.find("\ndone\n"), std::string::npos) << s.out;
    EXPECT_EQ(s.rows, kBothRows);
  }
}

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
      {"a typed prefix is stored as typed", "control 1134 text \"979\"\n", {{"e", "979"}, {"f", "192"}}},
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
  // One run: each case on a document of its own, from the factory values, which the code fields and
  // switches are set back to (and shown with) before the next case.
  std::string script = kOpenBookPanel;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i);
    if (i > 0) script += "document new width=120 height=120\n" + std::string(kFactoryCodes) + kFactorySwitches;
    script += std::string(cases[i].steps) + "control 1041 click\ndump doc" + n + ".json\n";  // the tags judged alone
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const auto tags = testing_support::TagsOf(testing_support::FindTaggedObject(
        testing_support::ReadDump((dir.path() / "out" / ("doc" + std::to_string(i) + ".json")).string()),
        "VKT_pvdla_JTOS__"));
    for (const auto& [key, value] : c.tags) {
      ASSERT_TRUE(tags.count(key)) << key;
      EXPECT_EQ(tags.at(key), value) << key;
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

// The texts of the symbol's group in a dump (out/doc.json unless named), in the order it lists them.
std::vector<std::string> SymbolTexts(const testing_support::TempDir& dir, const char* dump = "doc.json") {
  const nlohmann::json doc = testing_support::ReadDump((dir.path() / "out" / dump).string());
  std::vector<std::string> texts;
  for (const nlohmann::json* t :
       testing_support::ObjectsOfType(testing_support::FindTaggedObject(doc, "VKT_pvdla_JTOS__"), "text"))
    texts.push_back((*t)["text"]["content"].get<std::string>());
  return texts;
}

bool HasText(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What is typed is what the rows hold and what the ISBN line and the price text say: a price with
// a thousands separator, the 10- and 13-digit forms under the prefixes 978 and 979, and rates of
// 8, 8.5 and 10 %. Each row is read back by zxing-cpp; the texts are compared with what it reads.
TEST(BookPanelScript, RowsIsbnLineAndPriceTextAgree) {
  struct Case {
    const char* steps;
    const char* priceCode;
    const char* prefix;
    bool tenDigitForm;
    double rate;
    const char* rateText;
  };
  const Case cases[] = {
      {"control 1132 text \"C2000 ¥1,750E\"\n", "C2000 ¥1,750E", "978", false, 10, "10"},
      {"control 1132 text \"C2000 ¥1,750\"\n", "C2000 ¥1,750", "978", false, 10, "10"},
      {"control 1132 text \"C2000 ¥17,500E\"\n", "C2000 ¥17,500E", "978", false, 10, "10"},
      {"control 1132 text \"C2000 ¥1750E\"\n", "C2000 ¥1750E", "978", false, 10, "10"},
      {"answer yes\ncontrol 1125 choose 0\n", "C2000 ¥1750E", "978", true, 10, "10"},
      {"control 1134 text \"979\"\n", "C2000 ¥1750E", "979", false, 10, "10"},
      {"control 1134 text \"979\"\nanswer yes\ncontrol 1125 choose 0\n", "C2000 ¥1750E", "979", true, 10, "10"},
      {"control 23818 text \"8\"\n", "C2000 ¥1750E", "978", false, 8, "8"},
      {"control 23818 text \"8.5\"\n", "C2000 ¥1750E", "978", false, 8.5, "8.5"},
      {"control 1132 text \"C2000 ¥17,500E\"\ncontrol 23818 text \"8.5\"\n", "C2000 ¥17,500E", "978", false, 8.5,
       "8.5"},
  };
  // One run: each case on a document of its own, from the factory values, which the fields are set
  // back to (and shown with) before the next case.
  std::string script = kOpenBookPanel;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string n = std::to_string(i);
    if (i > 0) script += "document new width=120 height=120\n" + std::string(kFactoryCodes);
    script += std::string(cases[i].steps) + "control 1041 click\nexport sym" + n + ".png\ndump doc" + n + ".json\n";
  }
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.steps);
    const std::string n = std::to_string(i);
    const Session s = ReadBookSession(dir, n);
    ASSERT_EQ(s.rows.size(), 2u);
    const std::string& upper = s.rows[0];
    const std::string& lower = s.rows[1];
    EXPECT_EQ(upper.substr(0, 3), c.prefix);
    EXPECT_EQ(upper.substr(3, 9), "477777123");
    EXPECT_EQ(lower.substr(0, 7), "1922000");
    // The price the lower row holds is the one typed, separator or not.
    std::string typedDigits;
    for (const char* p = c.priceCode + 5; *p; ++p)
      if (*p >= '0' && *p <= '9') typedDigits += *p;
    const long price = std::stol(lower.substr(7, 5));
    EXPECT_EQ(price, std::stol(typedDigits));
    EXPECT_EQ(s.tags.at("m"), c.priceCode);
    const std::vector<std::string> texts = SymbolTexts(dir, ("doc" + n + ".json").c_str());
    // The ISBN line over the price code as typed: the 10-digit form only under 978.
    const std::string isbn = c.tenDigitForm && std::string(c.prefix) == "978"
                                 ? "ISBN4-77777-123-7"
                                 : "ISBN" + upper.substr(0, 3) + "-4-77777-123-" + upper.substr(12, 1);
    EXPECT_TRUE(HasText(texts, isbn + "\r" + c.priceCode)) << testing::PrintToString(texts);
    const long taxIncluded = static_cast<long>(std::floor(static_cast<double>(price) * (100 + c.rate) / 100 + 1e-9));
    const std::string priceText = "定価：" + WithThousands(taxIncluded) + "円（本体" + WithThousands(price) + "円＋税" +
                                  c.rateText + "%）";
    EXPECT_TRUE(HasText(texts, priceText)) << priceText << " in " << testing::PrintToString(texts);
  }
}

// The data merge fills a book code through the symbology table by the same rule: a record's price
// part with a thousands separator (typed "\\" for the yen sign, as a spreadsheet on a Japanese system
// shows it), written as users' spreadsheets export it, is drawn with that price in the lower row, the
// price text and the ISBN line; a 979 number in a symbol of the 10-digit form prints its 13-digit
// form. The record is applied in "任意取り込み" to the selected symbol that the panel made. (The
// numbers hold their right check digits: a wrong one is refused, never corrected.)
TEST(BookPanelScript, DataMergeReadsThePriceAcrossAThousandsSeparator) {
  const testing_support::DataTable records = {
      {"Book A", "ISBN978-4-7777-7123-3&C2000 \\1,750E", "979-4-7777-7123-2&C3000 \\17,500E"}};
  struct File {
    const char* name;
    std::string bytes;
  };
  const File files[] = {
      {"books.csv", testing_support::SpreadsheetCp932Csv(records)},
      {"books-utf8.csv", testing_support::SpreadsheetUtf8Csv(records)},
      {"books.txt", testing_support::SpreadsheetUtf16Text(records, false)},
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    testing_support::TempDir dir;
    const auto path = testing_support::WriteBytes(dir.path(), f.name, f.bytes);
    // on a page that holds the symbol with the longer price: the copy stays on it
    const std::string report = testing_support::RunScript(
        dir, std::string("document new width=300 height=120\nmenu \"書籍JANコード, 日本図書コード\"\n") +
                 "answer yes\ncontrol 1125 choose 0\ncontrol 1041 click\n"
                 "menu \"任意取り込み\"\nanswer \"" + path.string() + "\"\ncontrol 2188 click\n"
                 "select all\ncontrol 2198 dblclick 1\nexport a.png\ndump a.json\n"
                 "select all\ncontrol 2198 dblclick 2\nexport b.png\ndump doc.json\n");
    ASSERT_NE(report.find("done"), std::string::npos) << report;
    const auto out = dir.path() / "out";
    EXPECT_EQ(DecodeRows(testing_support::ReadPng((out / "a.png").string())),
              (std::vector<std::string>{"9784777771233", "1922000017507"}));
    EXPECT_EQ(DecodeRows(testing_support::ReadPng((out / "b.png").string())),
              (std::vector<std::string>{"9794777771232", "1923000175006"}));
    const std::vector<std::string> firstTexts = SymbolTexts(dir, "a.json");
    EXPECT_TRUE(HasText(firstTexts, "ISBN4-7777-7123-7\rC2000 ¥1,750E")) << testing::PrintToString(firstTexts);
    EXPECT_TRUE(HasText(firstTexts, "定価：1,925円（本体1,750円＋税10%）")) << testing::PrintToString(firstTexts);
    const std::vector<std::string> secondTexts = SymbolTexts(dir);
    EXPECT_TRUE(HasText(secondTexts, "ISBN979-4-7777-7123-2\rC3000 ¥17,500E")) << testing::PrintToString(secondTexts);
    EXPECT_TRUE(HasText(secondTexts, "定価：19,250円（本体17,500円＋税10%）")) << testing::PrintToString(secondTexts);
  }
}

// A classification that is not "C" and four digits, or letters in the ISBN, are refused: the
// check shows "?", "作成" stays disabled and nothing is drawn.
TEST(BookPanelScript, CodesTheSymbolCannotHoldAreRefused) {
  const char* steps[] = {
      "control 1132 text \"CABCD ¥1750E\"\nexpect 1140 text \"?\"\n",
      "control 1128 text \"4-ABC-77777-123\"\nexpect 1129 text \"?\"\nexpect 1136 text \"?\"\n",
      // A comma that is no thousands separator, and full-width price digits.
      "control 1132 text \"C2000 ¥1,75E\"\nexpect 1140 text \"?\"\n",
      "control 1132 text \"C2000 ¥１７５０E\"\nexpect 1140 text \"?\"\n",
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

// The prefix fields take exactly three ASCII digits: what the input method types (full-width
// digits), a blank, a letter, a shorter or longer number shows "?" with "作成" disabled, and with
// "ライブ" on the selected symbol stays as it was (its tags and both rows); nothing is padded, cut or
// read as "0". 979 and 192 make the symbol, read back row by row by zxing-cpp, with the ISBN line
// equal to the upper row.
TEST(BookPanelScript, PrefixFieldsTakeExactlyThreeDigits) {
  struct Refused {
    int field, digits;  // the prefix edit and the row it refuses
    const char* typed;
  };
  const Refused refused[] = {
      {1134, 1136, "９７９"}, {1134, 1136, "979 "}, {1134, 1136, "97a"}, {1134, 1136, "97"},
      {1134, 1136, "9789"},   {1138, 1140, "19"},   {1138, 1140, "192 0"}, {1138, 1140, "１９２"},
  };
  std::string script = std::string(kOpenBookPanel) + "control 1041 click\nexpect 1040 checked\ndump before.json\n";
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    const Refused& r = refused[i];
    const std::string field = std::to_string(r.field), factory = r.field == 1134 ? "978" : "192";
    // The check character is the upper row's: "?" when that row is refused.
    script += "control " + field + " text \"" + r.typed + "\"\nexpect " + field + " text \"" + r.typed +
              (r.field == 1134 ? "\"\nexpect 1129 text \"?" : "") + "\"\nexpect " + std::to_string(r.digits) +
              " text \"?\"\nexpect 1041 disabled\ndump refused" + std::to_string(i) + ".json\ncontrol " + field +
              " text \"" + factory + "\"\nexpect 1041 enabled\n";
  }
  script += "control 1134 text \"979\"\ncontrol 1138 text \"192\"\ncontrol 1041 click\nexport sym.png\ndump doc.json\n";
  testing_support::TempDir dir;
  const std::string report = testing_support::RunScript(dir, script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto out = dir.path() / "out";
  const auto beforeDoc = testing_support::ReadDump((out / "before.json").string());
  const auto before = testing_support::TagsOf(testing_support::FindTaggedObject(beforeDoc, "VKT_pvdla_JTOS__"));
  ASSERT_FALSE(before.empty());
  for (std::size_t i = 0; i < std::size(refused); ++i) {
    SCOPED_TRACE(refused[i].typed);
    const auto doc = testing_support::ReadDump((out / ("refused" + std::to_string(i) + ".json")).string());
    EXPECT_EQ(testing_support::TagsOf(testing_support::FindTaggedObject(doc, "VKT_pvdla_JTOS__")), before)
        << "the selected symbol stays as it was";
  }
  const Session s = ReadBookSession(dir, "");
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0], "9794777771232");
  EXPECT_EQ(s.rows[1], "1922000017507");
  EXPECT_EQ(s.tags.at("e"), "979");
  EXPECT_EQ(s.tags.at("f"), "192");
  const std::vector<std::string> texts = SymbolTexts(dir);
  const std::string& upper = s.rows[0];
  EXPECT_TRUE(HasText(texts, "ISBN" + upper.substr(0, 3) + "-4-77777-123-" + upper.substr(12) + "\rC2000 ¥1750E"))
      << testing::PrintToString(texts);
}

}  // namespace
