// Output file names without a host: the serial number put into digits and placeholders, the name
// rules of MakeOutputFileName, names from a record's field and from the template's file name with
// placeholders, the duplicate-name list, and properties over seeded random names and fields.
#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "merge/data/record_tokenizer.h"
#include "merge/run/output_names.h"
#include "merge/run/run_report.h"
#include "plugin/strings.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::DataTable;

TEST(ReplaceDigitsWithNumber, FillsTheDigitsFromTheEnd) {
  struct Row {
    const char* name;
    std::int64_t n;
    const char* expected;
  };
  for (const Row& row : {
           Row{.name = "A1B2", .n = 7, .expected = "A0B7"},
           Row{.name = "A1B2", .n = 123, .expected = "1A2B3"},  // the digit left over goes in front
           Row{.name = "sheet", .n = 7, .expected = "7sheet"},
           Row{.name = "v99-x", .n = 5, .expected = "v05-x"},
           Row{.name = "", .n = 42, .expected = "42"},
           Row{.name = "a1", .n = -3, .expected = "a0"},  // a negative number counts as 0
       }) {
    std::string name = row.name;
    ReplaceDigitsWithNumber(&name, row.n);
    EXPECT_EQ(name, row.expected) << row.name << " " << row.n;
  }
}

TEST(ReplaceNumberPlaceholder, LongAndShortFormsAndNone) {
  struct Row {
    const char* name;
    std::int64_t n;
    std::int32_t width;
    const char* expected;
  };
  for (const Row& row : {
           Row{.name = "sheet[NNN]", .n = 7, .width = 1, .expected = "sheet007"},
           Row{.name = "sheet[N-]", .n = 7, .width = 2, .expected = "sheet07"},
           Row{.name = "sheet", .n = 7, .width = 2, .expected = "7sheet"},
           Row{.name = "a[nn]b[NNN]", .n = 3, .width = 1, .expected = "a03b[NNN]"},  // the first only, either case
           Row{.name = "[x][N]", .n = 12, .width = 1, .expected = "[x]12"},  // a longer number is kept whole
           Row{.name = "[NN-]", .n = 5, .width = 3, .expected = "5[NN-]"},  // the short form has one N
           Row{.name = "a[NN", .n = 5, .width = 1, .expected = "5a[NN"},
       }) {
    std::string name = row.name;
    ReplaceNumberPlaceholder(&name, row.n, row.width);
    EXPECT_EQ(name, row.expected) << row.name;
  }
}

KumihanRunPlan LabelPlan(const std::string& templateName, std::int32_t pageCount) {
  KumihanRunPlan plan;
  plan.templatePath = "/work/out/" + templateName;
  plan.namingPath = plan.templatePath;
  plan.pageCount = pageCount;
  plan.pagesPerDocument = 1;
  plan.startNumber = 1;
  return plan;
}

TEST(MakeOutputFileName, SerialPositionsWidthsAndTrimming) {
  struct Row {
    const char* what;
    const char* templateName;
    std::int32_t pageCount;
    std::int16_t serialPosition;
    std::int16_t serialDigits;
    std::int64_t n;
    const char* expected;
  };
  for (const Row& row : {
           Row{"serial_base", "label.svg", 12, 0, 1, 1, "01_label.svg"},
           Row{"serial_base, last", "label.svg", 12, 0, 1, 12, "12_label.svg"},
           Row{"serialDigits 4", "label.svg", 12, 0, 4, 1, "0001_label.svg"},
           Row{"base_serial", "label.svg", 12, 1, 1, 1, "label_01.svg"},
           Row{"base_serial W 1", "label.svg", 3, 1, 1, 3, "label_3.svg"},
           Row{"placeholder", "sheet[NNN].svg", 12, 3, 1, 7, "sheet007.svg"},
           Row{"short placeholder W 2", "sheet[N-].svg", 12, 3, 1, 7, "sheet07.svg"},
           Row{"no placeholder", "sheet.svg", 12, 3, 1, 7, "7sheet.svg"},
           Row{"digits", "A1B2.svg", 12, 2, 1, 123, "1A2B3.svg"},
           // The serial number can rebuild the template's own name: the template is never written over.
           Row{"digits equal to the template", "A1B2.svg", 12, 2, 1, 12, "A1B2_1.svg"},
           Row{"no extension", "label", 12, 0, 1, 5, "05_label"},
           Row{"dots and spaces trimmed", " .label. .svg", 12, 1, 1, 2, "label. _02.svg"},
       }) {
    KumihanRunPlan plan = LabelPlan(row.templateName, row.pageCount);
    plan.serialPosition = row.serialPosition;
    plan.serialDigits = row.serialDigits;
    ASSERT_EQ(MakeOutputFileName(&plan, row.n, nullptr), kNoErr) << row.what;
    EXPECT_EQ(plan.outputPath, std::string("/work/out/") + row.expected) << row.what;
  }
  // The width grows with the start number and keeps a wider serialDigits.
  KumihanRunPlan plan = LabelPlan("label.svg", 5);
  plan.startNumber = 1000;
  plan.serialDigits = 2;
  ASSERT_EQ(MakeOutputFileName(&plan, 1000, nullptr), kNoErr);
  EXPECT_EQ(plan.outputPath, "/work/out/1000_label.svg");
  EXPECT_EQ(plan.serialDigits, 4);
  plan.namingPath.clear();
  EXPECT_EQ(MakeOutputFileName(&plan, 1, nullptr), kBadParameterErr);
}

TEST(MakeOutputFileName, FieldNamesFailedNamesAndLongNames) {
  KumihanRunPlan plan = LabelPlan("label.svg", 12);
  plan.namingSource = 1;
  plan.namingPath = "/work/out/abc.svg";
  ASSERT_EQ(MakeOutputFileName(&plan, 3, nullptr), kNoErr);
  EXPECT_EQ(plan.outputPath, "/work/out/03_abc.svg");  // field names take the serial in front
  plan.fieldSerialMode = 1;
  ASSERT_EQ(MakeOutputFileName(&plan, 3, nullptr), kNoErr);
  EXPECT_EQ(plan.outputPath, "/work/out/abc.svg");
  plan.namingPath = "/work/out/. . ..svg";
  ASSERT_EQ(MakeOutputFileName(&plan, 3, nullptr), kNoErr);
  EXPECT_EQ(plan.outputPath, "/work/out/_.svg");
  // Checked as the name will be written: control characters become "-", and a device name is
  // found after the dots and spaces at the ends are gone, and with an extension too.
  for (const auto& [field, expected] : std::vector<std::pair<std::string, std::string>>{
           {"con ", "_con_"}, {" nul.txt", "_nul.txt_"}, {"Com1 .log", "_Com1 .log_"}, {"a\tb\x01\x7F", "a-b--"},
           {"lpt\xC2\xB2", "_lpt\xC2\xB2_"}, {"icon", "icon"}, {"con_1", "con_1"}, {"COM10", "COM10"}}) {
    plan.namingPath = "/work/out/" + field + ".svg";
    ASSERT_EQ(MakeOutputFileName(&plan, 3, nullptr), kNoErr);
    EXPECT_EQ(plan.outputPath, "/work/out/" + expected + ".svg") << field;
  }
  // A field name equal to the template's base.
  plan.namingPath = "/work/out/LABEL.svg";
  ASSERT_EQ(MakeOutputFileName(&plan, 3, nullptr), kNoErr);
  EXPECT_EQ(plan.outputPath, "/work/out/LABEL_1.svg");
  // A name that could not be made: "________" with the document's serial number, whatever the options.
  NameAfterFailure(&plan);
  ASSERT_EQ(MakeOutputFileName(&plan, 3, nullptr), kNoErr);
  EXPECT_EQ(plan.outputPath, "/work/out/03_________.svg");

  // A kanji base is cut at a whole character, leaving room for the serial number.
  KumihanRunPlan kanji = LabelPlan("", 12);
  std::string base;
  for (int i = 0; i < 90; ++i) base += "漢";  // 270 bytes
  kanji.namingPath = "/work/out/" + base + ".svg";
  ASSERT_EQ(MakeOutputFileName(&kanji, 7, nullptr), kNoErr);
  const std::string name = SplitOutputPath(kanji.outputPath).base;
  EXPECT_TRUE(name.starts_with("07_漢"));
  EXPECT_LE(name.size(), 251u);
  EXPECT_TRUE(IsWellFormedUtf8(name));
  // A number far wider than the base's digits leaves the number whole and cuts the base.
  KumihanRunPlan wide = LabelPlan(std::string(240, 'x') + "1.svg", 12);
  wide.serialPosition = 2;
  ASSERT_EQ(MakeOutputFileName(&wide, 123456789012345, nullptr), kNoErr);
  const std::string wideName = SplitOutputPath(wide.outputPath).base + ".svg";
  EXPECT_LE(wideName.size(), kOutputFileNameMaxBytes);
  EXPECT_TRUE(wideName.starts_with("123456789012345x")) << wideName;
}

TEST(MakeOutputFileName, RepeatedFieldNamesGetTheFirstFreeSuffix) {
  KumihanRunPlan plan = LabelPlan("label.svg", 8);
  plan.namingSource = 1;
  plan.fieldSerialMode = 1;
  DuplicateNameList list(8);
  std::vector<std::string> names;
  // Before: each repeat got "0"s appended and all digits rewritten, so item12 and item13 repeated
  // both became item002.
  for (const char* field : {"item12", "item13", "item12", "item13", "item12", "item12_2", "label", "DUP", "dup", "Dup"}) {
    plan.namingPath = std::string("/work/out/") + field + ".svg";
    ASSERT_EQ(MakeOutputFileName(&plan, 1, &list), kNoErr);
    names.push_back(SplitOutputPath(plan.outputPath).base);
  }
  // Names that differ only in case are one file where case is not told apart.
  EXPECT_EQ(names, (std::vector<std::string>{"item12", "item13", "item12_2", "item13_2", "item12_3", "item12_2_2",
                                             "label_1", "DUP", "dup_2", "Dup_3"}));
}

// Reading a field converts its text through the host's encoding service: these run in a host.
class NamingFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    host_->globals().separatorInUse = 1;
    host_->globals().dataFileEncoding = 1;
    host_->globals().fallbackEncoding = 256;
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
  std::unique_ptr<testing_support::TemplateHost> host_;
};

TEST_F(NamingFieldTest, NameFromFieldReservedNamesCharactersEmptyFieldsAndFallback) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const DataTable rows = {{"1", "a/b:c"}, {"1", "con"}, {"1", "LPT1"}, {"1", ""}, {"1", "x\\y|z?"}, {"only"}, {"1", "COM"}};
  const auto path = testing_support::WriteBytes(dir.path(), "names.tsv", testing_support::Utf8Tsv(rows));
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  KumihanRunPlan plan = LabelPlan("label.svg", 7);
  plan.namingSource = 1;
  plan.fieldSerialMode = 1;
  plan.namingField = 2;
  struct Row {
    const char* expected;
    std::int32_t usable;
  };
  const std::vector<Row> expected = {{"a-b-c", 1}, {"_con_", 1}, {"_LPT1_", 1}, {"________", 0},
                                     {"x-y-z-", 1} /* a UTF-8 file's backslash is one */, {"", 1},      {"COM", 1}};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) {
      // The stream is left at the record: move on by reading a line.
      for (int c = std::fgetc(stream); c != '\n' && c != EOF; c = std::fgetc(stream)) {
      }
    }
    if (r == 5) {
      // Without the fallback a missing field is empty; with it the last field names the file.
      ASSERT_EQ(NameFromField(stream, &plan, true), kNoErr);
      EXPECT_EQ(plan.namingPath, "/work/out/only.svg");
      EXPECT_EQ(plan.namingField, 1);
      plan.namingField = 2;
      continue;
    }
    ASSERT_EQ(NameFromField(stream, &plan, false), kNoErr) << r;
    EXPECT_EQ(plan.namingPath, std::string("/work/out/") + expected[r].expected + ".svg") << r;
    EXPECT_EQ(plan.fieldNameUsable, expected[r].usable) << r;
  }
  std::fclose(stream);
  // With a serial number a reserved name is no file name of its own: it stays.
  stream = std::fopen(path.c_str(), "rb");
  for (int c = std::fgetc(stream); c != '\n'; c = std::fgetc(stream)) {
  }
  plan.fieldSerialMode = 0;
  ASSERT_EQ(NameFromField(stream, &plan, false), kNoErr);
  EXPECT_EQ(plan.namingPath, "/work/out/con.svg");
  std::fclose(stream);
}

TEST_F(NamingFieldTest, TemplateBasedNamePlaceholdersFilledCutAndKeptForLaterDocuments) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  std::string longKanji;
  for (int i = 0; i < 100; ++i) longKanji += "会";
  const DataTable rows = {{"1", "山田", "x", "y", "東京/本店"}, {"2", longKanji, "", "", "大阪"}, {"3", "", "", "", ""}};
  const auto path = testing_support::WriteBytes(dir.path(), "members.tsv", testing_support::Utf8Tsv(rows));
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  KumihanRunPlan plan = LabelPlan("会員_[=2]_[=5].svg", 3);
  ASSERT_EQ(BuildTemplateBasedName(true, &plan, stream), kNoErr);
  EXPECT_EQ(plan.namingPath, "/work/out/会員_山田_東京-本店.svg");
  for (int c = std::fgetc(stream); c != '\n'; c = std::fgetc(stream)) {
  }
  // A later document uses the kept tokens, even after the template path changed.
  plan.templatePath = "/work/out/other.svg";
  ASSERT_EQ(BuildTemplateBasedName(false, &plan, stream), kNoErr);
  const OutputPathParts parts = SplitOutputPath(plan.namingPath);
  EXPECT_EQ(parts.extension, ".svg");
  EXPECT_LE(parts.base.size(), kTemplateBasedNameMaxBytes);
  EXPECT_GE(parts.base.size(), kTemplateBasedNameMaxBytes - 2);
  EXPECT_TRUE(IsWellFormedUtf8(parts.base));
  EXPECT_TRUE(parts.base.starts_with("会員_会会"));
  std::fclose(stream);

  // A name of placeholders only, every field empty.
  stream = std::fopen(path.c_str(), "rb");
  for (int line = 0; line < 2; ++line)
    for (int c = std::fgetc(stream); c != '\n'; c = std::fgetc(stream)) {
    }
  KumihanRunPlan empty = LabelPlan("[=2][=5].svg", 3);
  ASSERT_EQ(BuildTemplateBasedName(true, &empty, stream), kNoErr);
  EXPECT_EQ(empty.namingPath, "/work/out/________.svg");
  std::fclose(stream);
}

TEST_F(NamingFieldTest, PreviewOutputNameFromTheFirstRecordOfTheRun) {
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  const DataTable rows = {{"1", "first"}, {"2", "second"}, {"3"}};
  const auto path = testing_support::WriteBytes(dir.path(), "p.csv", testing_support::SpreadsheetUtf8Csv(rows));
  QaviGlobals& g = host_->globals();
  std::strcpy(g.dataFilePath, path.c_str());
  g.separatorInUse = 2;
  g.dataFileBom = 1;
  KumihanRunPlan plan = LabelPlan("label.svg", 3);
  plan.namingSource = 1;
  plan.namingField = 2;
  plan.firstRecord = 2;
  ASSERT_EQ(PreviewOutputName(&plan, false), kNoErr);
  EXPECT_EQ(plan.namingPath, "/work/out/second.svg");
  EXPECT_EQ(plan.outputPath, "/work/out/1_second.svg");
  // The fallback takes a short record's last field, and the path only is made.
  plan.firstRecord = 3;
  plan.outputPath.clear();
  ASSERT_EQ(PreviewOutputName(&plan, true), kNoErr);
  EXPECT_EQ(plan.namingPath, "/work/out/3.svg");
  EXPECT_EQ(plan.namingField, 1);
  EXPECT_TRUE(plan.outputPath.empty());
  // Template names.
  plan.namingSource = 0;
  plan.templatePath = "/work/out/[=1]-list.svg";
  plan.firstRecord = 1;
  ASSERT_EQ(PreviewOutputName(&plan, false), kNoErr);
  EXPECT_EQ(plan.outputPath, "/work/out/1_1-list.svg");
  plan.firstRecord = 9;
  EXPECT_EQ(PreviewOutputName(&plan, false), kDataEndOfFileErr);
  std::strcpy(g.dataFilePath, (dir.path() / "gone.csv").c_str());
  EXPECT_EQ(PreviewOutputName(&plan, false), kDataOpenErr);
}

// Whether Windows takes name as a file name: no control character or reserved character, no dot
// or space at its end, not a device (the part before the first dot, trailing spaces dropped, is
// CON, PRN, AUX, NUL, or COM or LPT and a digit or a superscript 1-3, in any case), at most 255
// bytes. Written from the system's naming rules, independently of the code under test.
std::string WindowsRefuses(const std::string& name) {
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return "a control character";
    if (std::strchr("\\/:*?\"<>|", static_cast<char>(c))) return "a reserved character";
  }
  if (name.empty() || name.back() == '.' || name.back() == ' ') return "its end";
  if (name.size() > 255) return "its length";
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::set<std::string> devices = [] {
    std::set<std::string> d = {"CON", "PRN", "AUX", "NUL"};
    for (const char* head : {"COM", "LPT"}) {
      for (char digit = '0'; digit <= '9'; ++digit) d.insert(std::string(head) + digit);
      for (const char* sup : {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"}) d.insert(std::string(head) + sup);
    }
    return d;
  }();
  if (devices.count(stem)) return "a device name";
  return {};
}

// The name as the target file systems compare names: its case folded by ICU's simple folding.
std::string FoldedCase(const std::string& name) {
  std::string folded;
  icu::UnicodeString::fromUTF8(name).foldCase().toUTF8String(folded);
  return folded;
}

// Names over seeded random template names and field texts read from a data file (a spreadsheet's
// CSV, where a quoted cell may hold a TAB), with control characters, trailing spaces and dots next
// to device names, and repeats that differ only in case (ASCII, full-width, accented Latin, Greek
// and Cyrillic letters) or equal the template's name but for case: every produced file name is one
// Windows takes, none is the template, and within a run no two documents share one, case aside.
// Without the duplicate-name preference the repeats overwrite earlier documents, and the run's end
// message counts each of them.
TEST_F(NamingFieldTest, SeededRandomNamesAndFieldsGiveDistinctValidNames) {
  const unsigned seed = 20261213;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Each piece with its case partner (the same text where it has no case).
  const std::vector<std::pair<std::string, std::string>> pieces = {
      {"a", "A"}, {"Z", "z"}, {"7", "7"}, {"0", "0"}, {"/", "/"}, {"\\", "\\"}, {":", ":"}, {"*", "*"}, {"?", "?"},
      {"\"", "\""}, {"<", "<"}, {">", ">"}, {"|", "|"}, {".", "."}, {" ", " "}, {"_", "_"}, {"[N]", "[n]"},
      {"[NN]", "[nN]"}, {"[N-]", "[n-]"}, {"会", "会"}, {"員", "員"}, {"-", "-"}, {"con", "CON"}, {"Nul", "nUL"},
      {"aux", "AUX"}, {"prn", "Prn"}, {"COM1", "com1"}, {"lpt9", "LPT9"}, {"com\xC2\xB9", "COM\xC2\xB9"}, {"12", "12"},
      {"\t", "\t"}, {"\x01", "\x01"}, {"\x1F", "\x1F"}, {"\x7F", "\x7F"}, {"DUP", "dup"}, {"nul.txt", "NUL.TXT"},
      {"con ", "CON "}, {" .", " ."}, {". ", ". "}, {"ＡＢＣ", "ａｂｃ"}, {"Ｚ", "ｚ"}, {"Äpfel", "äPFEL"},
      {"Éte", "éTE"}, {"ΣΟΦΙΑ", "σοφια"}, {"Ωμέγα", "ωΜΈΓΑ"}, {"ДОМ", "дом"}, {"ｻﾄｳ", "ｻﾄｳ"}};
  // Two texts of the same random pieces, each piece in one case in the first and in the other in
  // the second.
  auto randomPair = [&](std::size_t maxPieces) {
    std::pair<std::string, std::string> texts;
    const std::size_t count = random() % (maxPieces + 1);
    for (std::size_t i = 0; i < count; ++i) {
      const auto& piece = pieces[random() % pieces.size()];
      const bool swap = random() % 2 != 0;
      texts.first += swap ? piece.second : piece.first;
      texts.second += swap ? piece.first : piece.second;
    }
    return texts;
  };
  testing_support::TempDir dir{testing_support::TempDir::kMemory};
  QaviGlobals& g = host_->globals();
  g.separatorInUse = 2;
  for (int run = 0; run < 200; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    auto [templateBase, templateOther] = randomPair(6);
    ReplaceReservedNameCharacters(&templateBase);
    if (templateBase.find_first_not_of(". ") == std::string::npos) templateBase = "t" + templateBase;
    KumihanRunPlan plan = LabelPlan(templateBase + ".svg", 40);
    plan.namingSource = static_cast<std::int16_t>(random() % 2);
    plan.fieldSerialMode = static_cast<std::int16_t>(random() % 2);
    plan.serialPosition = static_cast<std::int16_t>(random() % 4);
    plan.startNumber = static_cast<std::int32_t>(random() % 3);
    plan.namingField = 2;
    DuplicateNameList list(40);
    // Field names without serial numbers repeat: with the preference the run keeps the list.
    const bool repeats = plan.namingSource == 1 && plan.fieldSerialMode == 1;
    const bool withList = repeats && random() % 3 != 0;
    // Field values repeat: a small pool, each value also with its letters' case changed, and the
    // template's name with its case changed.
    std::vector<std::string> pool;
    for (int i = 0; i < 4; ++i) {
      auto [value, other] = randomPair(4);
      pool.push_back(value);
      pool.push_back(other);
    }
    pool.push_back(templateOther);
    DataTable records;
    for (int doc = 0; doc < 40; ++doc) records.push_back({std::to_string(doc), pool[random() % pool.size()]});
    const auto path = testing_support::WriteBytes(dir.path(), "names.csv", testing_support::SpreadsheetUtf8Csv(records));
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(std::fseek(stream, 3, SEEK_SET), 0);
    std::set<std::string> seen;
    int overwritten = 0;
    StartRunReport();
    for (std::int64_t doc = 0; doc < 40; ++doc) {
      plan.namingFailed = 0;
      if (plan.namingSource == 1) {
        ASSERT_EQ(NameFromField(stream, &plan, false), kNoErr);
      } else {
        plan.namingPath = plan.templatePath;
      }
      for (int c = std::fgetc(stream); c != '\n' && c != EOF; c = std::fgetc(stream)) {
      }
      if (random() % 10 == 0) NameAfterFailure(&plan);
      ASSERT_EQ(MakeOutputFileName(&plan, doc + plan.startNumber, withList ? &list : nullptr), kNoErr);
      ASSERT_TRUE(plan.outputPath.starts_with("/work/out/")) << plan.outputPath;
      const std::string name = plan.outputPath.substr(10);
      EXPECT_EQ(WindowsRefuses(name), "") << name;
      EXPECT_NE(FoldedCase(name), FoldedCase(templateBase + ".svg")) << name << " is the template";
      EXPECT_TRUE(IsWellFormedUtf8(name)) << name;
      NoteOutputWritten(plan.outputPath);
      const bool repeated = !seen.insert(FoldedCase(name)).second;
      if (withList || !repeats) {
        EXPECT_FALSE(repeated) << "repeats " << name;
      }
      overwritten += repeated ? 1 : 0;
    }
    EXPECT_EQ(OverwrittenOutputs(), overwritten) << "the overwrites the end message counts";
    std::fclose(stream);
  }
}

}  // namespace
