// Whether every merged copy stays the symbol its template drew and lands in its cell and on its page,
// through the host program as a user meets it: a QR Code template of a fixed version never turns a
// longer record into a linked set it never was (refused with the count), a set template draws sets
// up to its own count (read back as one by zxing-cpp); copies that grow with their data (Code 128, a
// QR Code of the automatic version and its printed line) are drawn as the template defines them and
// named with how far they reach past their cell or their page, in the Layout mode and the Page
// mode; a grid that puts cells wholly off the page is refused before anything is made, one that
// fits runs with no word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/doc/geometry.h"
#include "host/doc/model.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPtPerMm = 72 / 25.4;

// The end message of a run as the journal holds it, from "処理を完了しました。" to its footer.
std::string EndMessage(const std::string& journal) {
  const std::size_t at = journal.rfind("alert.message 処理を完了しました。");
  if (at == std::string::npos) return {};
  const std::size_t end = journal.find("［組版QAVI7］", at);
  return journal.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

bool IsSymbol(const host::doc::Art& a) {
  return std::any_of(a.tags.begin(), a.tags.end(),
                     [](const auto& t) { return t.key == kBarcodeTagKey && t.text == kBarcodeTagParent; });
}

// What each QR Code symbol group of the document reads as: a linked set's parts (all of one set, each
// position once) joined in their order, as a reader that merges structured append reads them.
std::multiset<std::string> SymbolsReadAsOne(const host::doc::Document& doc) {
  std::multiset<std::string> texts;
  for (const host::doc::Art* a : doc.AllArt()) {
    if (!IsSymbol(*a)) continue;
    std::vector<testing_support::Decoded> parts =
        testing_support::DecodeQrSet(testing_support::RenderForReading(doc, a, 600));
    if (parts.size() == 1 && parts[0].sequenceSize < 2) {
      texts.insert(parts[0].text);
      continue;
    }
    std::sort(parts.begin(), parts.end(), [](const auto& x, const auto& y) { return x.sequenceIndex < y.sequenceIndex; });
    std::string joined;
    bool whole = !parts.empty() && static_cast<int>(parts.size()) == parts[0].sequenceSize;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      whole = whole && parts[i].sequenceIndex == static_cast<int>(i) && parts[i].sequenceId == parts[0].sequenceId;
      joined += parts[i].text;
    }
    texts.insert(whole ? joined : "<a set not read whole: " + std::to_string(parts.size()) + " parts>");
  }
  return texts;
}

// What an exported page (image, the artboard at dpi) scans where each symbol group of the saved page
// is printed: the image within the group's bounds and a light margin, each read on its own.
std::set<std::string> ScannedOnTheExport(const host::doc::Document& doc, const host::render::GrayImage& image,
                                         double dpi) {
  constexpr double kLightZonePt = 10;
  const AIRealRect page = doc.content().artboards.at(0).rect;
  const double scale = dpi / 72;
  std::set<std::string> texts;
  for (const host::doc::Art* a : doc.AllArt()) {
    const auto b = IsSymbol(*a) ? host::doc::Bounds(*a) : std::nullopt;
    if (!b) continue;
    const int x0 = std::clamp(static_cast<int>((b->left - kLightZonePt - page.left) * scale), 0, image.width);
    const int x1 = std::clamp(static_cast<int>((b->right + kLightZonePt - page.left) * scale), 0, image.width);
    const int y0 = std::clamp(static_cast<int>((page.top - b->top - kLightZonePt) * scale), 0, image.height);
    const int y1 = std::clamp(static_cast<int>((page.top - b->bottom + kLightZonePt) * scale), 0, image.height);
    if (x1 <= x0 || y1 <= y0) continue;
    host::render::GrayImage part;
    part.width = x1 - x0;
    part.height = y1 - y0;
    for (int y = y0; y < y1; ++y)
      part.pixels.insert(part.pixels.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width + x0,
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width + x1);
    for (const auto& d : testing_support::Decode(part)) texts.insert(d.text);
  }
  return texts;
}

// The line of the end message that names records with the text, "" when there is none.
std::string LineWith(const std::string& message, const std::string& text) {
  const std::size_t at = message.find(text);
  if (at == std::string::npos) return {};
  const std::size_t start = message.rfind('\n', at);
  const std::size_t end = message.find('\n', at);
  return message.substr(start == std::string::npos ? 0 : start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

class CopyLandingScript : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = dir_.path() / "out";
    fs::create_directories(out_);
  }
  std::string Run(const std::string& script) {
    const std::string report = testing_support::RunScript(dir_, script, (dir_.path() / "home").string());
    EXPECT_NE(report.find("\ndone\n"), std::string::npos) << report;
    return report;
  }
  std::string Data(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r + "\r\n";
    return testing_support::WriteBytes(out_, "records.txt", bytes).string();
  }
  // The template (every object of the saved document) moved so that its top-left corner stands
  // leftMm from the artboard's left edge and topMm below its top, saved again.
  void PlaceTemplate(const std::string& file, double leftMm, double topMm) {
    const auto doc = layout_test::ReadDocument(out_ / file);
    ASSERT_TRUE(doc);
    AIRealRect all{1e9, -1e9, -1e9, 1e9};
    for (const auto& layer : doc->content().layers)
      for (const auto& a : layer->group->children)
        if (auto b = host::doc::Bounds(*a)) {
          all = {std::min(all.left, b->left), std::max(all.top, b->top), std::max(all.right, b->right),
                 std::min(all.bottom, b->bottom)};
        }
    const AIRealRect page = doc->content().artboards.at(0).rect;
    const double dx = (page.left + leftMm * kPtPerMm - all.left) / kPtPerMm;
    const double dy = (page.top - topMm * kPtPerMm - all.top) / kPtPerMm;
    Run("document open " + file + "\nselect all\nmove " + std::to_string(dx) + " " + std::to_string(dy) +
        "\ndocument save " + file + "\n");
  }
  // The saved template opened in the Layout mode with the data file, every object given field 1,
  // cells of the selection's size (then the lines typed), columns x rows of them.
  std::string Layout(const std::string& file, const std::string& data, int columns, int rows,
                     const std::string& cells = "") const {
    return "document open " + file + "\nmenu \"レコード順次取り込み配列\"\nanswer \"" + data +
           "\"\ncontrol 2145 click\nselect all\ncontrol 2153 choose 0\ncontrol 2157 click\ncontrol 2126 click\n" + cells +
           "control 2131 text \"" + std::to_string(columns) + "\"\ncontrol 2133 text \"" + std::to_string(rows) + "\"\n";
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  fs::path out_;
};

// QR Code templates made through the panel, each filled one page, 2 x 2 cells: a template of version 1
// that was one symbol draws the records that fit one symbol and refuses the others with the count of
// the set they would make; one that was a set of two draws sets up to two (read as one) and refuses
// more; one of the automatic version draws every record, the copy that outgrows its cell (its
// symbol and its printed line) named with how far.
TEST_F(CopyLandingScript, AQrTemplateDrawsNoLinkedSetItNeverWas) {
  const std::string r17 = "ABCDEFGHIJKLMNOPQ";
  const std::string r25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const std::string r62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOP";
  const std::string url90 =
      "https://example.com/products/item?id=1234567890&lang=ja&ref=campaign-2026-spring&utm=print";
  ASSERT_EQ(url90.size(), 90u);
  const struct Row {
    const char* name;
    const char* version;  // the panel's choice
    std::string templateData;
    std::vector<std::string> records;
    std::multiset<std::string> drawn;
    std::vector<std::string> refusals;  // the end message's lines of the records refused
    std::string outsideCell;            // the start of the line naming copies past their cell
  } rows[] = {
      {"one symbol of version 1", "1", "ABC", {"XYZ", r17, r25, r62}, {"XYZ", r17},
       {"（2 件のレコードで作成できなかったオブジェクトがあります: レコード 3, 4）",
        "（レコード 3 フィールド 1: ひな型のシンボルは 1 個ですが、このデータは連結シンボル 2 個になります）",
        "（レコード 4 フィールド 1: ひな型のシンボルは 1 個ですが、このデータは連結シンボル 4 個になります）"},
       // the printed line of 17 characters is wider than the template's of 3
       "（1 件のレコードでバーコードや文字がセルからはみ出しています: レコード 2（右に "},
      {"a set of two of version 1", "1", r25, {"XYZ", "ZYXWVUTSRQPONMLKJIHGFEDCB", r62},
       {"XYZ", "ZYXWVUTSRQPONMLKJIHGFEDCB"},
       {"（1 件のレコードで作成できなかったオブジェクトがあります: レコード 3）",
        "（レコード 3 フィールド 1: ひな型のシンボルは連結 2 個ですが、このデータは連結シンボル 4 個になります）"},
       ""},
      {"the automatic version", "自動判別（推奨: 最小）", "ABC", {"XYZ", url90}, {"XYZ", url90}, {},
       "（1 件のレコードでバーコードや文字がセルからはみ出しています: レコード 2（"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string data = Data(row.records);
    const std::string version = std::string("control 1969 choose \"") + row.version + "\"\n";
    Run("document new\nmenu \"QRコード, GS1QRコード\"\n" + version + "control 1974 text \"" + row.templateData +
        "\"\ncontrol 2001 click\ndocument save template.svg\n");
    PlaceTemplate("template.svg", 20, 20);
    Run(Layout("template.svg", data, 2, 2) + "answer ok\ncontrol 2160 click\njournal journal.txt\ndocument save page.svg\n");
    const std::string message = EndMessage(layout_test::FileBytes(out_ / "journal.txt"));
    ASSERT_NE(message, "");
    for (const std::string& line : row.refusals) EXPECT_NE(message.find(line), std::string::npos) << line << "\n" << message;
    if (row.refusals.empty()) {
      EXPECT_EQ(message.find("作成できなかった"), std::string::npos) << message;
    }
    if (row.outsideCell.empty()) {
      EXPECT_EQ(message.find("はみ出して"), std::string::npos) << message;
    } else {
      EXPECT_TRUE(LineWith(message, "セルからはみ出して").starts_with(row.outsideCell)) << message;
    }
    const auto page = layout_test::ReadDocument(out_ / "page.svg");
    ASSERT_TRUE(page);
    EXPECT_EQ(SymbolsReadAsOne(*page), row.drawn);
  }
}

// Templates of a fixed size that makes no set, rMQR R7x43 and PDF417 of 3 columns and 6 rows, made
// through their panels: a record that outgrows the size is refused with its count, as a Data Matrix
// or Micro QR template of a fixed size refuses it, and the record that fits is drawn (zxing-cpp reads
// the PDF417 symbol; it reads no rMQR, whose symbol groups are counted).
TEST_F(CopyLandingScript, AFixedSizeTemplateRefusesARecordThatOutgrowsItWithItsCount) {
  const std::string r62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOP";
  const std::string data = Data({"XYZ", r62});
  const struct Row {
    const char* name;
    std::string made;
    std::multiset<std::string> read;
  } rows[] = {
      {"rMQR R7x43", "menu \"rMQRコード, GS1 rMQRコード\"\ncontrol 1969 choose \"R7x43\"\ncontrol 1974 text \"ABC\"\n"
                     "control 2001 click\n", {}},
      {"PDF417 3 x 6", "menu \"PDF417, コンパクトPDF417\"\ncontrol 2292 check off\ncontrol 2253 text \"6\"\n"
                       "control 23949 text \"ABC\"\ncontrol 23924 click\n", {"XYZ"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Run("document new\n" + row.made + "document save template.svg\n");
    PlaceTemplate("template.svg", 20, 20);
    Run(Layout("template.svg", data, 1, 2) + "answer ok\ncontrol 2160 click\njournal journal.txt\ndocument save page.svg\n");
    const std::string message = EndMessage(layout_test::FileBytes(out_ / "journal.txt"));
    EXPECT_NE(message.find("（1 件のレコードで作成できなかったオブジェクトがあります: レコード 2）"), std::string::npos) << message;
    EXPECT_NE(message.find("（レコード 2 フィールド 1: データ量が上限を超えています: "), std::string::npos) << message;
    EXPECT_EQ(message.find("はみ出して"), std::string::npos) << message;
    const auto page = layout_test::ReadDocument(out_ / "page.svg");
    ASSERT_TRUE(page);
    const auto all = page->AllArt();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const host::doc::Art* a) { return IsSymbol(*a); }), 1);
    EXPECT_EQ(layout_test::DecodedSymbols(*page), row.read);
  }
}

// A Code 128 template made with ABC123 (2 across, 278 pt apart, the first cell 40 mm from the left
// edge of an A4 page) filled with records of 6, 28 and 47 characters: the long ones are drawn whole
// and named with how far they reach, the one in the right column past the page, the one in the left
// past its cell; the exported page, read whole, scans every copy not named.
TEST_F(CopyLandingScript, GrowingCode128CopiesAreNamedAndThePageScansTheOthers) {
  const std::vector<std::string> records = {"XYZ789", "Johnson & Johnson 1234567890",
                                            "https://example.com/products/item?id=1234567890"};
  ASSERT_EQ(records[1].size(), 28u);
  ASSERT_EQ(records[2].size(), 47u);
  const std::string data = Data(records);
  Run("document new\nmenu \"CODE128\"\ncontrol 1461 text \"ABC123\"\ncontrol 1479 click\ndocument save template.svg\n");
  PlaceTemplate("template.svg", 40, 20);
  Run(Layout("template.svg", data, 2, 2, "control 2122 text \"278 pt\"\n") +
      "answer ok\ncontrol 2160 click\njournal journal.txt\ndocument save page.svg\nexport page.png dpi=300\n");
  const std::string message = EndMessage(layout_test::FileBytes(out_ / "journal.txt"));
  EXPECT_TRUE(LineWith(message, "セルからはみ出して")
                  .starts_with("（1 件のレコードでバーコードや文字がセルからはみ出しています: レコード 3（右に "))
      << message;
  EXPECT_TRUE(LineWith(message, "ページ（アートボード）からはみ出して")
                  .starts_with("（1 件のレコードでバーコードや文字がページ（アートボード）からはみ出しています: レコード 2（右に "))
      << message;
  EXPECT_EQ(message.find("作成できなかった"), std::string::npos) << message;
  // Each copy is drawn as the template defines it: every symbol reads its whole record.
  const auto page = layout_test::ReadDocument(out_ / "page.svg");
  ASSERT_TRUE(page);
  EXPECT_EQ(layout_test::DecodedSymbols(*page), std::multiset<std::string>(records.begin(), records.end()));
  // The exported page read at each copy's place: the copy no line names scans, the one cut by the
  // page's edge not.
  const std::set<std::string> scanned =
      ScannedOnTheExport(*page, testing_support::ReadPng((out_ / "page.png").string()), 300);
  EXPECT_TRUE(scanned.contains(records[0])) << "the record not named";
  EXPECT_FALSE(scanned.contains(records[1])) << "the record past the page";
}

// A JAN-13 Layout of 297 pt cells on A4, the template 10 mm from the page's left edge: with 3 across
// the third column lies wholly past the page and every button that places the grid refuses before
// anything is made, naming it; with 2 across (the second cell partly past the page, its copy on it)
// the run ends with no word.
TEST_F(CopyLandingScript, AGridWithCellsOffThePageIsRefusedAndOneThatFitsRunsWithNoWord) {
  std::vector<std::string> codes;
  for (const char* twelve : {"490123456789", "490987654321", "490000000000", "491234567890"})
    codes.push_back(layout_test::Ean13(twelve));
  const std::string data = Data(codes);
  Run("document new\nmenu \"JAN13 (EAN13), アドオン\"\ncontrol 1020 text \"491234567890\"\ncontrol 1179 click\n"
      "document save template.svg\n");
  PlaceTemplate("template.svg", 10, 20);
  const std::string before = layout_test::FileBytes(out_ / "template.svg");
  Run(Layout("template.svg", data, 3, 2, "control 2122 text \"297 pt\"\n") + "dump before.json\n" +
      "control 2160 click\nanswer ok\ncontrol 2163 click\nanswer ok\ncontrol 2161 click\nanswer ok\n"
      "control 2167 click\nanswer ok\ndump after.json\njournal refused.txt\n" +
      "control 2131 text \"2\"\nanswer ok\ncontrol 2160 click\njournal fits.txt\ndocument save page.svg\n");
  const std::vector<std::string> refused = layout_test::JournalAlerts(layout_test::FileBytes(out_ / "refused.txt"));
  ASSERT_FALSE(refused.empty());
  EXPECT_EQ(std::count_if(refused.begin(), refused.end(),
                          [](const std::string& a) {
                            return a.starts_with("alert.message ページに入りきらないセルがあります: ヨコ 3 列目（右に ");
                          }),
            4);
  EXPECT_EQ(std::count_if(refused.begin(), refused.end(),
                          [](const std::string& a) { return a.find("処理を完了しました") != std::string::npos; }),
            0);
  // Nothing was made or written: the document and the template's file are as they were.
  EXPECT_EQ(layout_test::FirstDifference(layout_test::FileBytes(out_ / "before.json"),
                                         layout_test::FileBytes(out_ / "after.json")),
            "");
  EXPECT_EQ(layout_test::FileBytes(out_ / "template.svg"), before);
  const std::string fits = layout_test::FileBytes(out_ / "fits.txt");
  EXPECT_NE(fits.find("alert.message 処理を完了しました。\n［組版QAVI7］"), std::string::npos) << EndMessage(fits);
  const auto page = layout_test::ReadDocument(out_ / "page.svg");
  ASSERT_TRUE(page);
  EXPECT_EQ(layout_test::SymbolsReadOnThePage(*page), std::multiset<std::string>(codes.begin(), codes.end()));
}

// The Page mode fills a Code 128 symbol near the page's right edge in place: its record of 28
// characters grows past the page and is named with how far; a record that fits is not.
TEST_F(CopyLandingScript, APageModeSymbolThatGrowsPastThePageIsNamed) {
  const std::string data = Data({"XYZ789", "Johnson & Johnson 1234567890"});
  Run("document new\nmenu \"CODE128\"\ncontrol 1461 text \"ABC123\"\ncontrol 1479 click\ndocument save template.svg\n");
  PlaceTemplate("template.svg", 160, 20);
  for (int record : {1, 2}) {
    SCOPED_TRACE(record);
    Run("document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" + data +
        "\"\ncontrol 2167 click\nselect all\ncontrol 2172 text \"" + std::to_string(record) +
        "\"\ncontrol 2177 choose 0\ncontrol 2182 click\ncontrol 2185 click\nanswer ok\njournal journal.txt\n"
        "document save page.svg\n");
    const std::string message = EndMessage(layout_test::FileBytes(out_ / "journal.txt"));
    ASSERT_NE(message, "");
    if (record == 1) {
      EXPECT_EQ(message.find("はみ出して"), std::string::npos) << message;
    } else {
      EXPECT_TRUE(LineWith(message, "はみ出して")
                      .starts_with("（1 件のレコードでバーコードや文字がページ（アートボード）からはみ出しています: レコード 2（右に "))
          << message;
    }
    const auto page = layout_test::ReadDocument(out_ / "page.svg");
    ASSERT_TRUE(page);
    EXPECT_EQ(layout_test::DecodedSymbols(*page),
              (std::multiset<std::string>{record == 1 ? "XYZ789" : "Johnson & Johnson 1234567890"}));
  }
}

// The OneByOne mode fills a selected Code 128 symbol near the page's right edge in place with a
// record of 28 characters, and a serial run of a Code 128 template "No.8" lays three copies 3
// across in cells of its size: the copy that grows past the page, and the copy "No.10" that grows
// past its cell, are named with how far. Plain duplicates of a grid with a column off the page are
// refused before any is made.
TEST_F(CopyLandingScript, OneByOneAndSerialCopiesThatGrowAreNamed) {
  const std::string data = Data({"Johnson & Johnson 1234567890"});
  Run("document new\nmenu \"CODE128\"\ncontrol 1461 text \"ABC123\"\ncontrol 1479 click\ndocument save template.svg\n");
  PlaceTemplate("template.svg", 160, 20);
  Run("document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + data +
      "\"\ncontrol 2188 click\nselect all\ncontrol 2198 dblclick 0\nanswer ok\njournal item.txt\ndocument save item.svg\n");
  const std::string item = EndMessage(layout_test::FileBytes(out_ / "item.txt"));
  EXPECT_TRUE(LineWith(item, "はみ出して")
                  .starts_with("（1 件のレコードでバーコードや文字がページ（アートボード）からはみ出しています: レコード 1（右に "))
      << item;
  const auto applied = layout_test::ReadDocument(out_ / "item.svg");
  ASSERT_TRUE(applied);
  EXPECT_EQ(layout_test::DecodedSymbols(*applied), (std::multiset<std::string>{"Johnson & Johnson 1234567890"}));

  Run("document new\nmenu \"CODE128\"\ncontrol 1461 text \"No.8\"\ncontrol 1479 click\ndocument save serial.svg\n");
  PlaceTemplate("serial.svg", 20, 20);
  Run("document open serial.svg\nmenu \"連番／複製オブジェクト配列\"\nselect all\ncontrol 2086 choose 0\n"
      "control 2085 text \"1\"\ncontrol 2089 click\nselect all\ncontrol 2093 text \"3\"\ncontrol 2126 click\n"
      "control 2131 text \"3\"\ncontrol 2133 text \"1\"\nanswer ok\ncontrol 2095 click\njournal serial.txt\n"
      "document save serial-page.svg\n");
  const std::string serial = EndMessage(layout_test::FileBytes(out_ / "serial.txt"));
  EXPECT_TRUE(LineWith(serial, "はみ出して")
                  .starts_with("（1 件のレコードでバーコードや文字がセルからはみ出しています: レコード 3（右に "))
      << serial;
  const auto copies = layout_test::ReadDocument(out_ / "serial-page.svg");
  ASSERT_TRUE(copies);
  EXPECT_EQ(layout_test::DecodedSymbols(*copies), (std::multiset<std::string>{"No.8", "No.9", "No.10"}));

  // The same template duplicated ("複製") 3 across in cells of 297 pt: the third column lies past the
  // page, and nothing is made.
  Run("document open serial.svg\nmenu \"連番／複製オブジェクト配列\"\ncontrol 23890 click\nselect all\n"
      "control 2126 click\ncontrol 2122 text \"297 pt\"\ncontrol 2131 text \"3\"\ncontrol 2133 text \"1\"\n"
      "control 2095 click\nanswer ok\njournal duplicates.txt\ndocument save duplicates.svg\n");
  const std::vector<std::string> told = layout_test::JournalAlerts(layout_test::FileBytes(out_ / "duplicates.txt"));
  ASSERT_FALSE(told.empty());
  EXPECT_TRUE(told.back().starts_with("alert.message ページに入りきらないセルがあります: ヨコ 3 列目（右に ")) << told.back();
  const auto duplicates = layout_test::ReadDocument(out_ / "duplicates.svg");
  ASSERT_TRUE(duplicates);
  EXPECT_EQ(layout_test::DecodedSymbols(*duplicates), (std::multiset<std::string>{"No.8"}));
}

}  // namespace
