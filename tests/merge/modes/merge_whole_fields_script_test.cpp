// Every merged copy holds exactly its cell or is named, through the host program as a user runs the
// modes with item lists as shops write them: a JAN-13 written after "(01)" (4901234567894, which a
// completed check digit would turn into the GTIN 49012345678942 of another item) is refused by
// GS1-128, GS1 QR Code, GS1 Data Matrix, the DataBar kinds and ITF-14 alike, as are its 13 digits
// alone in an ITF-14 field, and its record named;
// a DataBar template without a 2-D part keeps a lot's "&"; a blank cell leaves its copy without the
// symbol and names the record with its own words; the Page and OneByOne modes never leave the
// template's own symbol where a record's field did not fill it. Every symbol on a page is read back
// by zxing-cpp and compared with its cell; the pages' symbol groups are counted against what was
// read, so that no symbol of other data hides on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "barcode/art/art_tags.h"
#include "tests/merge/modes/layout_run_env.h"
#include "tests/merge/modes/layout_test_env.h"
#include "tests/support/data_files.h"
#include "tests/support/render_decode.h"

namespace merge_whole_fields_testing {

namespace fs = std::filesystem;

// The templates, one per field in this order, each made through its panel with a valid code.
struct Template {
  const char* name;
  std::string make;  // the panel's steps: menu, data, "作成"
};
const Template kTemplates[] = {
    {"GS1-128", "menu \"GS1-128 (EAN128), 標準料金代理収納用 GS1-128\"\ncontrol 1461 text \"(01)14901234567891\"\n"
                "control 1479 click\n"},
    {"GS1 QR Code", "menu \"QRコード, GS1QRコード\"\nanswer yes\ncontrol 1972 click\n"
                    "control 1974 text \"(01)14901234567891\"\ncontrol 2001 click\n"},
    {"GS1 Data Matrix", "menu \"Data Matrix (ECC 200), GS1 Data Matrix\"\nanswer yes\ncontrol 2255 click\n"
                        "control 2256 text \"(01)14901234567891\"\ncontrol 2232 click\n"},
    {"DataBar Expanded", "menu \"GS1 データバー タイプ３, CC-A/B\"\ncontrol 1887 choose \"拡張型\"\n"
                         "control 1965 text \"(01)14901234567891(10)T\"\ncontrol 1909 click\n"},
    {"DataBar-14", "menu \"GS1 データバー タイプ１, CC-A/B\"\ncontrol 1965 text \"(01)14901234567891\"\n"
                   "control 1909 click\n"},
    {"DataBar Limited", "menu \"GS1 データバー タイプ２, CC-A/B\"\ncontrol 1965 text \"(01)14901234567891\"\n"
                        "control 1909 click\n"},
    {"ITF-14", "menu \"ITF, GS1 ITF-14\"\ncontrol 1528 text \"14901234567891\"\ncontrol 1542 click\n"},
};
constexpr int kTemplateCount = static_cast<int>(std::size(kTemplates));

// What zxing-cpp reads of a drawn copy: the GS1 symbols' element strings without brackets, DataBar
// Expanded's with them, DataBar-14's and ITF-14's digits.
const std::string kGtin = "04901234567894";
const std::string kJanAfterKey = "(01)4901234567894";

// The records, one cell per template, and what each template's copy reads ("" when the cell is
// empty, "-" when the template refuses it). DataBar Limited is not read by zxing-cpp: its copies are
// the refused and empty ones only.
struct Record {
  std::vector<std::string> cells;
  std::vector<std::string> read;
};
const Record kRecords[] = {
    {{"(01)" + kGtin, "(01)" + kGtin, "(01)" + kGtin, "(01)" + kGtin + "(10)A&B", "(01)" + kGtin, "", kGtin},
     {"01" + kGtin, "01" + kGtin, "01" + kGtin, "(01)" + kGtin + "(10)A&B", kGtin, "", kGtin}},
    {{kJanAfterKey, kJanAfterKey, kJanAfterKey, kJanAfterKey, kJanAfterKey, kJanAfterKey, kJanAfterKey},
     {"-", "-", "-", "-", "-", "-", "-"}},
    {{"(00)04901234567890123", "(10)L1(01)4901234567894", "", "(01)" + kGtin + "(10)&X",
      "(01)" + kGtin + "&(10)ABC", "(01)" + kGtin + "(10)A&B", ""},
     {"-", "-", "", "(01)" + kGtin + "(10)&X", "-", "-", ""}},
    // a bare JAN-13 into ITF-14: a GTIN-14 without its check digit, or the JAN-13 without its 0
    {{"(01)" + kGtin, "(01)" + kGtin, "(01)" + kGtin, "(01)" + kGtin + "(10)A&B", "(01)" + kGtin, "", "4901234567894"},
     {"01" + kGtin, "01" + kGtin, "01" + kGtin, "(01)" + kGtin + "(10)A&B", kGtin, "", "-"}},
};

// The records named: refused (any cell "-") and empty (any cell "").
std::vector<int> Named(bool empty) {
  std::vector<int> named;
  for (int r = 0; r < static_cast<int>(std::size(kRecords)); ++r)
    for (const std::string& read : kRecords[r].read)
      if (empty ? read.empty() : read == "-") {
        named.push_back(r + 1);
        break;
      }
  return named;
}

std::string RecordsLine(const std::vector<int>& named, const std::string& text) {
  std::string line = "（" + std::to_string(named.size()) + text;
  for (std::size_t i = 0; i < named.size(); ++i) line += (i ? ", " : "") + std::to_string(named[i]);
  return line + "）";
}
const std::string kRefusedText = " 件のレコードで作成できなかったオブジェクトがあります: レコード ";
const std::string kEmptyText = " 件のレコードでフィールドが空のためバーコードを作成しませんでした: レコード ";

// Every symbol group of a page read (at 600 dpi, or 150 for ITF-14's wide bars), and how many
// groups there are.
struct PageSymbols {
  std::multiset<std::string> read;
  std::size_t groups = 0;
};
PageSymbols ReadPage(const fs::path& file) {
  PageSymbols page;
  const auto doc = layout_test::ReadDocument(file);
  if (!doc) return page;
  for (const host::doc::Art* a : doc->AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    ++page.groups;
    auto decoded = testing_support::RenderAndDecode(*doc, a, 600);
    if (decoded.empty()) decoded = testing_support::RenderAndDecode(*doc, a, 150);
    for (const auto& d : decoded) page.read.insert(d.text);
  }
  return page;
}

class MergeWholeFieldsScript : public layout_test::LayoutRunEnv {
 protected:
  // The templates made on a page and saved as template.svg, then closed.
  static std::string TemplateScript() {
    std::string script = "document new width=1200 height=1400\n";
    for (int i = 0; i < kTemplateCount; ++i)
      script += kTemplates[i].make + "move -250 " + std::to_string(350 - 60 * i) + "\nselect none\n";
    return script + "document save template.svg\ndocument close\n";
  }
  testing_support::DataTable Table() const {
    testing_support::DataTable table;
    for (const Record& r : kRecords) table.push_back(r.cells);
    return table;
  }
};

TEST_F(MergeWholeFieldsScript, LayoutCopiesHoldTheirCellsOrAreNamedFromUtf8AndCp932Files) {
  const std::string utf8 = Data(Table(), "items.txt");
  const std::string cp932 =
      testing_support::WriteBytes(out_, "items.csv", testing_support::SpreadsheetCp932Csv(Table())).string();
  std::string script = TemplateScript() + "document new width=100 height=100\nmenu \"レコード順次取り込み配列\"\n";
  for (const std::string& data : {utf8, cp932}) {
    const std::string name = fs::path(data).extension() == ".txt" ? "utf8" : "cp932";
    script += "document open template.svg\nanswer \"" + data + "\"\ncontrol 2145 click\n";
    for (int i = 0; i < kTemplateCount; ++i)
      script += "select " + std::to_string(i + 1) + "\ncontrol 2153 choose " + std::to_string(i) + "\ncontrol 2157 click\n";
    script += "select all\ncontrol 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"2\"\nanswer ok\n"
              "control 2160 click\njournal " + name + ".txt\ndocument save " + name + ".svg\ndocument close\n";
  }
  const std::string report = Run(script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  std::multiset<std::string> expected;
  for (const Record& r : kRecords)
    for (const std::string& read : r.read)
      if (!read.empty() && read != "-") expected.insert(read);
  std::size_t seen = 0;
  for (const char* name : {"utf8", "cp932"}) {
    SCOPED_TRACE(name);
    const PageSymbols page = ReadPage(out_ / (std::string(name) + ".svg"));
    EXPECT_EQ(page.read, expected);
    EXPECT_EQ(page.groups, expected.size()) << "a symbol group zxing-cpp does not read";
    const std::string journal = layout_test::FileBytes(out_ / (std::string(name) + ".txt"));
    const std::string told = journal.substr(seen);
    seen = journal.size();
    // the refused records' line comes first, each of them then named with its field and reason
    EXPECT_NE(told.find("処理を完了しました。\n" + RecordsLine(Named(false), kRefusedText) + "\n"), std::string::npos)
        << told;
    EXPECT_NE(told.find("\n" + RecordsLine(Named(true), kEmptyText)), std::string::npos) << told;
    EXPECT_NE(told.find("チェックデジットのない 13 桁は、チェックデジットを付ける GTIN とも先頭に 0 を付ける JAN-13 とも読めます"),
              std::string::npos)
        << told;
  }
}

// The Page mode fills the template's objects in place: a symbol its record refuses, or whose cell is
// empty, is removed from the page, never left holding the template's code; the OneByOne mode does the
// same to the selected symbol. The whole page is read.
TEST_F(MergeWholeFieldsScript, PageAndOneByOneLeaveNoSymbolOfOtherData) {
  const std::string data = Data(Table(), "items.txt");
  std::string script = TemplateScript() + "document open template.svg\nmenu \"レコードちらし取り込み\"\nanswer \"" +
                       data + "\"\ncontrol 2167 click\n";
  // Page: every template takes record 2's cell (refused), but DataBar Expanded record 1's (drawn,
  // lot A&B) and GS1 Data Matrix and ITF-14 record 3's (empty).
  for (int i = 0; i < kTemplateCount; ++i) {
    const int record = i == 3 ? 1 : i == 2 || i == 6 ? 3 : 2;
    script += "select " + std::to_string(i + 1) + "\ncontrol 2172 text \"" + std::to_string(record) +
              "\"\ncontrol 2177 choose " + std::to_string(i) + "\ncontrol 2182 click\n";
  }
  script += "select all\nanswer ok\ncontrol 2185 click\njournal page.txt\ndocument save page.svg\ndocument close\n";
  // OneByOne, each on the template as saved: record 2's GS1-128 cell into the GS1-128 symbol, record
  // 3's empty ITF-14 cell into the ITF-14 symbol, record 1's DataBar Expanded cell into its symbol.
  const struct {
    const char* name;
    int record, object, item;
  } applies[] = {{"one-drawn", 1, 4, 3}, {"one-refused", 2, 1, 0}, {"one-empty", 3, 7, 6}};
  // The panel stays open with its data file from one document to the next; each shows the next record.
  script += "document open template.svg\nmenu \"任意取り込み\"\nanswer \"" + data + "\"\ncontrol 2188 click\n";
  for (const auto& a : applies) {
    if (a.record > 1) script += "document open template.svg\ncontrol 2196 click\n";
    script += "select " + std::to_string(a.object) + "\n" + (a.record != 1 ? "answer ok\n" : "") +
              "control 2198 dblclick " + std::to_string(a.item) + "\njournal " + a.name + ".txt\ndocument save " +
              a.name + ".svg\ndocument close\n";
  }
  const std::string report = Run(script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;

  const std::string drawn = "(01)" + kGtin + "(10)A&B";
  const PageSymbols page = ReadPage(out_ / "page.svg");
  EXPECT_EQ(page.read, std::multiset<std::string>{drawn}) << "the whole page: record 1's lot alone";
  EXPECT_EQ(page.groups, 1u);
  const std::string told = layout_test::FileBytes(out_ / "page.txt");
  // each record named once, however many of its objects it left without a symbol
  EXPECT_NE(told.find(RecordsLine({2}, kRefusedText)), std::string::npos) << told;
  EXPECT_NE(told.find(RecordsLine({3}, kEmptyText)), std::string::npos) << told;

  // The template's own symbols that were not selected stay; the one applied to holds its cell or is
  // gone. (The template's DataBar Limited is not read by zxing-cpp.)
  const std::string sample = "0114901234567891";
  std::multiset<std::string> templ = {sample, sample, sample, "(01)14901234567891(10)T", "14901234567891",
                                      "14901234567891"};
  const auto without = [&](const std::string& gone) {
    std::multiset<std::string> s = templ;
    s.erase(s.find(gone));
    return s;
  };
  const struct {
    const char* name;
    std::multiset<std::string> read;
    std::size_t groups;
  } ones[] = {{"one-refused", without(sample), 6},
              {"one-empty", without("14901234567891"), 6},
              {"one-drawn", [&] {
                 auto s = without("(01)14901234567891(10)T");
                 s.insert(drawn);
                 return s;
               }(),
               7}};
  for (const auto& o : ones) {
    SCOPED_TRACE(o.name);
    const PageSymbols p = ReadPage(out_ / (std::string(o.name) + ".svg"));
    EXPECT_EQ(p.read, o.read);
    EXPECT_EQ(p.groups, o.groups);
  }
  EXPECT_NE(layout_test::FileBytes(out_ / "one-refused.txt").find(kRefusedText + "2）"), std::string::npos);
  EXPECT_NE(layout_test::FileBytes(out_ / "one-empty.txt").find(kEmptyText + "3）"), std::string::npos);
}

// One rule for mnemonic text in a cell, in every symbol: it is read as the panels read typed data
// ("<GS>" is the byte GS), and a NUL, whether the cell holds the byte or its name "<NUL>", is held by
// no symbol: the copy is left out and its record named. Code 128, QR Code and Data Matrix from one
// file through the Layout mode; every copy's bytes read by zxing-cpp.
TEST_F(MergeWholeFieldsScript, MnemonicTextIsReadAsThePanelsReadItAndANulIsRefused) {
  const std::string data = testing_support::WriteBytes(
      out_, "tags.txt", std::string("Tel<NUL>\r\n<NUL>\r\nA\0B\r\nTel<GS>1\r\n<;note>AB\r\n", 43)).string();
  std::string script = "document new width=300 height=400\n"
                       "menu \"CODE128\"\ncontrol 1461 text \"QAVI\"\ncontrol 1479 click\nmove -100 150\nselect none\n"
                       "menu \"QRコード, GS1QRコード\"\ncontrol 1974 text \"QAVI\"\ncontrol 2001 click\nmove -100 80\n"
                       "select none\nmenu \"Data Matrix (ECC 200), GS1 Data Matrix\"\ncontrol 2256 text \"QAVI\"\n"
                       "control 2232 click\nmove -100 0\nselect none\ndocument save template.svg\n"
                       "menu \"レコード順次取り込み配列\"\nanswer \"" + data + "\"\ncontrol 2145 click\n";
  for (int i = 1; i <= 3; ++i) script += "select " + std::to_string(i) + "\ncontrol 2153 choose 0\ncontrol 2157 click\n";
  script += "select all\ncontrol 2126 click\ncontrol 2131 text \"3\"\ncontrol 2133 text \"2\"\nanswer ok\n"
            "control 2160 click\njournal journal.txt\ndocument save page.svg\n";
  const std::string report = Run(script);
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  const auto doc = layout_test::ReadDocument(out_ / "page.svg");
  ASSERT_TRUE(doc);
  std::multiset<std::string> read;
  std::size_t groups = 0;
  for (const host::doc::Art* a : doc->AllArt()) {
    bool parent = false;
    for (const auto& t : a->tags) parent = parent || (t.key == kBarcodeTagKey && t.text == kBarcodeTagParent);
    if (!parent) continue;
    ++groups;
    for (const auto& d : testing_support::RenderAndDecode(*doc, a, 600)) read.insert(d.format + " " + d.bytes);
  }
  const std::string gs = "Tel\x1D" "1";
  // (QR Code's panel reads no "<;...>" comment: its copy keeps the text as typed.)
  EXPECT_EQ(read, (std::multiset<std::string>{"Code128 " + gs, "QRCode " + gs, "DataMatrix " + gs, "Code128 AB",
                                              "QRCode <;note>AB", "DataMatrix AB"}));
  EXPECT_EQ(groups, 6u);
  EXPECT_NE(layout_test::FileBytes(out_ / "journal.txt").find(RecordsLine({1, 2, 3}, kRefusedText)), std::string::npos)
      << layout_test::FileBytes(out_ / "journal.txt");
}

}  // namespace merge_whole_fields_testing

namespace merge_whole_fields_testing {

// GS1 rMQR takes a field by the one GS1 reading, as GS1 QR Code does: a JAN-13 after "(01)", a
// wrong check digit, a date that does not exist, two GTINs and a "<NUL>" refused, each named with
// its reason; the one valid field drawn. (zxing-cpp reads no rMQR: the page's symbol groups are
// counted.)
TEST_F(MergeWholeFieldsScript, Gs1RmqrTakesAFieldByTheOneGs1Reading) {
  const std::string data = Data({{kJanAfterKey}, {"(01)" + kGtin + "(10)A"}, {"(01)04901234567895"}, {"(17)261331"},
                                 {"(01)" + kGtin + "(01)04901234567801"}, {"(01)" + kGtin + "(10)A<NUL>"}},
                                "items.txt");
  const std::string report =
      Run("document new width=300 height=300\nmenu \"rMQRコード, GS1 rMQRコード\"\nanswer yes\ncontrol 1972 click\n"
          "control 1974 text \"(01)14901234567891\"\ncontrol 2001 click\nmove -100 100\nselect none\n"
          "document save template.svg\nmenu \"レコード順次取り込み配列\"\nanswer \"" + data +
          "\"\ncontrol 2145 click\nselect 1\ncontrol 2153 choose 0\ncontrol 2157 click\nselect all\n"
          "control 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"3\"\nanswer ok\ncontrol 2160 click\n"
          "journal journal.txt\ndocument save page.svg\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  EXPECT_EQ(ReadPage(out_ / "page.svg").groups, 1u) << "record 2's symbol alone";
  const std::string told = layout_test::FileBytes(out_ / "journal.txt");
  EXPECT_NE(told.find("処理を完了しました。\n" + RecordsLine({1, 3, 4, 5, 6}, kRefusedText)), std::string::npos) << told;
  for (const char* reason : {"レコード 1 フィールド 1: (01): チェックデジットのない 13 桁は、チェックデジットを付ける GTIN とも先頭に 0 を付ける "
                             "JAN-13 とも読めます。14 桁で入力してください）",
                             "レコード 3 フィールド 1: (01): チェックデジットは 4 です",
                             "レコード 4 フィールド 1: (17): 13 月はありません",
                             "レコード 5 フィールド 1: (01): 同じ AI に違う値があります",
                             "レコード 6 フィールド 1: <NUL> はバーコードに入れられません"})
    EXPECT_NE(told.find(reason), std::string::npos) << reason << "\n" << told;
}


// A customer-barcode template filled with addresses: the symbol holds the 20 positions the postal
// rules give it and cuts the rest, so a record whose field runs past them is drawn and named, never
// passed over in silence; one that fits is not named.
TEST_F(MergeWholeFieldsScript, ACustomerBarcodeFieldPastItsPositionsIsNamed) {
  const std::string data =
      Data({{"26300233-30-8-403"}, {"1234567890123456789012"}, {"0123456789012345678K9"}, {"12345678901234567890"}},
           "addresses.txt");
  const std::string report =
      Run("document new width=300 height=300\nmenu \"郵便カスタマ\"\ncontrol 1812 text \"123-4567\"\ncontrol 1821 click\n"
          "move -100 100\nselect none\nmenu \"レコード順次取り込み配列\"\nanswer \"" + data +
          "\"\ncontrol 2145 click\nselect 1\ncontrol 2153 choose 0\ncontrol 2157 click\nselect all\n"
          "control 2126 click\ncontrol 2131 text \"2\"\ncontrol 2133 text \"2\"\nanswer ok\ncontrol 2160 click\n"
          "journal journal.txt\ndocument save page.svg\n");
  ASSERT_NE(report.find("\ndone\n"), std::string::npos) << report;
  EXPECT_EQ(ReadPage(out_ / "page.svg").groups, 4u) << "every record's symbol drawn";
  const std::string told = layout_test::FileBytes(out_ / "journal.txt");
  EXPECT_NE(told.find("処理を完了しました。\n（2 件のレコードでシンボルに入らないデータの後ろを省きました: レコード 2, 3）"),
            std::string::npos)
      << told;
}

}  // namespace merge_whole_fields_testing
