// The key/value lines of preset records: finding a key, writing and reading every value type,
// numbers in any locale, and the name line.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "plugin/globals.h"
#include "plugin/presets/preset_file_format.h"
#include "tests/plugin/presets/preset_test_env.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PresetFindValue, LinesAndRecordBoundaries) {
  struct Row {
    const char* record;
    const char* key;
    int found;
    const char* value;
  };
  const Row rows[] = {
      {.record = "$\tName\r\nK\tfirst\r\nK\tsecond\r\n", .key = "K", .found = 1, .value = "first"},  // duplicate key
      {.record = "$\tName\r\nA\t1\nB\t2\rC\t3", .key = "C", .found = 1, .value = "3"},  // LF, CR, end of text
      {.record = "$\tName\r\nKK\t7\r\n", .key = "K", .found = 0, .value = ""},   // keys compare whole
      {.record = "$\tName\r\nk\t7\r\n", .key = "K", .found = 0, .value = ""},    // case-sensitive
      {.record = "$\tName\r\n", .key = "", .found = 0, .value = ""},             // the name line never matches
      {.record = "$\tName\r\nA\t1\r\n$\tNext\r\nB\t2\r\n", .key = "B", .found = 0, .value = ""},  // next record
      // A line an editor trimmed of its empty value's TAB: its key, empty; the next line stands.
      {.record = "$\tName\r\nE\r\nB\t2\r\n", .key = "E", .found = 1, .value = ""},
      {.record = "$\tName\r\nE\r\nB\t2\r\n", .key = "B", .found = 1, .value = "2"},
      {.record = "$\tName\r\nE\r\nB\t2\r\n", .key = "E\r\nB", .found = 0, .value = ""},
      {.record = "$\tName\r\nE\t\r\n", .key = "E", .found = 1, .value = ""},
  };
  for (const Row& r : rows) {
    std::string value = "untouched";
    EXPECT_EQ(FindPresetValue(r.record, r.key, &value), r.found) << r.record;
    if (r.found) {
      EXPECT_EQ(value, r.value) << r.record;
    }
  }
}

// Every byte of a text comes back from its record: the bytes that delimit lines, values and
// records, and the escape itself, in any position; records of earlier files read as they stand.
TEST(PresetTextValue, EveryByteComesBackAndEarlierRecordsReadAsBefore) {
  const std::string texts[] = {"a$\tb",    "a$\t$\tb", "$\t",        "$$",          "\t",   "x\ry",
                               "x\ny",     "x\r\ny",   "\\d\\",     "C:\\t\\n", "$",     "\\",
                               "ends in $", std::string(1000, '$'), std::string("nul\0in", 6)};
  for (const std::string& typed : texts) {
    std::string record;
    StartPresetRecord(record, "R");
    AppendPresetText(record.append("K\t"), typed);
    record.append("\r\nL\tafter\r\n");
    FinishPresetRecord(record);
    // One record, whole, with no byte of the text left to delimit anything.
    EXPECT_EQ(record.find(kPresetRecordStart, 1), std::string::npos) << record;
    EXPECT_TRUE(IsWholePresetRecord(record)) << record;
    std::string value;
    ASSERT_EQ(FindPresetValue(record, "K", &value), 1) << record;
    EXPECT_EQ(value, typed);
    ASSERT_EQ(FindPresetValue(record, "L", &value), 1) << record;
    EXPECT_EQ(value, "after");
  }
  // A record of an earlier file keeps its bytes: no escape is undone in it.
  std::string value;
  ASSERT_EQ(FindPresetValue("$\tOld\r\nK\tC:\\dir\\new $5\r\n", "K", &value), 1);
  EXPECT_EQ(value, "C:\\dir\\new $5");
}

// A record is whole only where the writer ends it; a cut at any byte of a written record, or a
// malformed escape, is not.
TEST(PresetWholeRecord, CutsAndMalformedRecordsAreNotWhole) {
  std::string record;
  StartPresetRecord(record, "Lot");
  WritePresetValue(record, "F", PresetValueType::kText, "LOT-2024-000123-XYZ");
  WritePresetValue(record, "X", PresetValueType::kText, "$\t");
  FinishPresetRecord(record);
  ASSERT_TRUE(IsWholePresetRecord(record));
  for (std::size_t cut = 0; cut < record.size(); ++cut)
    EXPECT_FALSE(IsWholePresetRecord(record.substr(0, cut))) << cut;
  const char* malformed[] = {
      "$\t\tR\r\nK\ta\\qb\r\n$\r\n",  // no such escape
      "$\t\tR\r\nK\ta\\\r\n$\r\n",    // an escape at the end of the value
      "$\t\tR\r\n\tv\r\n$\r\n",          // a line without its key
      "$\t\tR\r\nK\ta\tb\r\n$\r\n",     // a raw TAB in the value
      "$\t\tR\r\nK\ta\r\n$\r\nK\tb\r\n",  // lines after the end line
      "$\t\tR\nK\ta\n$\n$",             // bytes after the end line
      "$\tR\r\n~\t1\r\nK\ta\r\n",      // written in the earlier form, cut before its end line
      "$\tR\n~\t1\nK\ta\n$",             // the same, its end line cut
  };
  for (const char* m : malformed) EXPECT_FALSE(IsWholePresetRecord(m)) << m;
  // A record of an earlier file is whole when it ends at a line's end.
  EXPECT_TRUE(IsWholePresetRecord("$\tOld\r\nK\tv\r\n"));
  EXPECT_FALSE(IsWholePresetRecord("$\tOld\r\nK\tv"));
}

// The line ends an editor, a text-mode transfer or a repository leaves (LF, CR) end a record's
// lines as CR LF does: a whole record of either form stays whole with them, and reads the same.
TEST(PresetWholeRecord, LineEndsOfLfOrCrKeepARecordWhole) {
  for (const char* data : {"PRICE $5", "a$\tb"}) {  // the earlier form, and one that needs escapes
    std::string record;
    StartPresetRecord(record, "Lot");
    WritePresetValue(record, "F", PresetValueType::kText, data);
    WritePresetValue(record, "G", PresetValueType::kText, "after");
    FinishPresetRecord(record);
    for (const char* end : {"\n", "\r"}) {
      const std::string converted = preset_test::WithLineEnds(record, end);
      SCOPED_TRACE(converted);
      EXPECT_TRUE(IsWholePresetRecord(converted));
      EXPECT_EQ(PresetRecordLength(converted + "$", true), converted.size()) << "a cut next record is a piece apart";
      std::string value;
      ASSERT_EQ(FindPresetValue(converted, "F", &value), 1);
      EXPECT_EQ(value, data);
      for (std::size_t cut = 0; cut < converted.size(); ++cut)
        EXPECT_FALSE(IsWholePresetRecord(converted.substr(0, cut))) << cut;
    }
  }
}

// An editor that trims the blanks at the ends of lines leaves an empty value's "key" TAB as "key": a
// record of either form stays whole so and reads as written, its empty values empty; a cut is still
// told.
TEST(PresetWholeRecord, LinesTrimmedOfTheirTabKeepARecordWhole) {
  for (const char* data : {"PRICE $5", "a$\tb"}) {  // the earlier form, and one that needs escapes
    std::string record;
    StartPresetRecord(record, "Lot");
    WritePresetValue(record, "E", PresetValueType::kText, "");
    WritePresetValue(record, "F", PresetValueType::kText, data);
    WritePresetValue(record, "G", PresetValueType::kText, "");
    FinishPresetRecord(record);
    std::string trimmed = record;
    for (std::size_t at; (at = trimmed.find("\t\r\n")) != std::string::npos;) trimmed.erase(at, 1);
    ASSERT_NE(trimmed, record);
    SCOPED_TRACE(trimmed);
    EXPECT_TRUE(IsWholePresetRecord(trimmed));
    for (const char* key : {"E", "F", "G"}) {
      std::string written, read = "untouched";
      ASSERT_EQ(FindPresetValue(record, key, &written), 1);
      ASSERT_EQ(FindPresetValue(trimmed, key, &read), 1) << key;
      EXPECT_EQ(read, written) << key;
    }
    for (std::size_t cut = 0; cut < trimmed.size(); ++cut) EXPECT_FALSE(IsWholePresetRecord(trimmed.substr(0, cut))) << cut;
  }
}

// A record is written as earlier versions write it (one TAB before the name, every text as it
// stands), so that they read its texts unchanged, unless a text holds a byte that form cannot keep
// (CR, LF, NUL, a TAB right after "$") or the form would make the record longer than a record may
// be: only then are its texts escaped.
TEST(PresetRecordForm, EarlierFormUnlessATextNeedsEscapes) {
  struct Row {
    std::string text;
    bool escaped;
    bool tooLong = false;
  };
  const Row rows[] = {
      {.text = "PRICE $5", .escaped = false},
      {.text = "C:\\dir\\new$file", .escaped = false},
      {.text = "A$$B", .escaped = false},
      {.text = "\\d\\t", .escaped = false},
      {.text = "tab\tinside", .escaped = false},
      {.text = "\t$", .escaped = false},
      {.text = "ends in $", .escaped = false},
      {.text = "a$\tb", .escaped = true},
      {.text = "x\ry", .escaped = true},
      {.text = "x\ny", .escaped = true},
      {.text = std::string("nul\0in", 6), .escaped = true},
      // One byte over the limit in the earlier form (3 bytes short of it escaped): too long, never
      // written escaped to pass the limit.
      {.text = std::string(kPresetRecordMaxBytes - 18, 'w'), .escaped = false, .tooLong = true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text.substr(0, 20));
    std::string record;
    StartPresetRecord(record, "R $");
    if (r.text.find('\0') == std::string::npos) WritePresetValue(record, "K", PresetValueType::kText, r.text.c_str());
    const bool pascal = r.text.size() < 256;
    if (pascal) {
      std::string p(1, static_cast<char>(r.text.size()));
      p += r.text;
      p.resize(256);
      WritePresetValue(record, "P", PresetValueType::kPascal, p.data());
    }
    FinishPresetRecord(record);
    EXPECT_EQ(IsEscapedPresetRecord(record), r.escaped);
    if (r.tooLong) {
      EXPECT_EQ(record.size(), kPresetRecordMaxBytes + 1);
      EXPECT_FALSE(PresetRecordWithinLimits(record, kPresetRecordMaxBytes));
      continue;
    }
    EXPECT_LE(record.size(), kPresetRecordMaxBytes);
    if (!r.escaped) {
      // The texts stand in the record's bytes as typed, between the mark line and the end line.
      EXPECT_TRUE(record.starts_with("$\tR $\r\n~\t1\r\n")) << record;
      EXPECT_NE(record.find("\r\nK\t" + r.text + "\r\nP\t" + r.text + "\r\n"), std::string::npos) << record;
      EXPECT_TRUE(record.ends_with("\r\n$\r\n")) << record;
    }
    EXPECT_TRUE(IsWholePresetRecord(record));
    EXPECT_EQ(PresetRecordName(record), "R $");
    std::string value;
    if (r.text.find('\0') == std::string::npos) {
      ASSERT_EQ(FindPresetValue(record, "K", &value), 1);
      EXPECT_EQ(value, r.text);
    }
    if (pascal) {
      ASSERT_EQ(FindPresetValue(record, "P", &value), 1);
      EXPECT_EQ(value, r.text);
    }
  }
}

TEST(PresetName, TabAndLineBreaksAreReplacedAndLongNamesCutAtACharacter) {
  std::string text = "old";
  StartPresetRecord(text, "a\tb\rc\nd");
  EXPECT_EQ(text, "$\t\ta b c d\r\n");
  // 85 three-byte characters are 255 bytes; one more must not be split.
  std::string longName;
  for (int i = 0; i < 86; ++i) longName += "\xE3\x81\x82";  // あ
  StartPresetRecord(text, longName);
  EXPECT_EQ(text, "$\t\t" + longName.substr(0, 255) + "\r\n");
}

// Locales whose decimal separator is a comma: the system's, or one compiled for the test.
bool UseCommaDecimalLocale(const std::filesystem::path& scratch) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
    if (std::setlocale(LC_ALL, name)) return true;
  const std::string cmd = "localedef -i de_DE -f UTF-8 '" + (scratch / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  setenv("LOCPATH", scratch.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

class PresetValueRoundTrip : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      if (!UseCommaDecimalLocale(scratch_.path())) GTEST_SKIP() << "no comma-decimal locale can be made";
      ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
  testing_support::TempDir scratch_;
};

TEST_P(PresetValueRoundTrip, EveryWrittenTypeReadsBackAsWritten) {
  const std::int32_t along = -2147483647 - 1, aint = 2147483647, flagOn = 5, flagOff = 0, fixed = 98304;  // 1.5
  const std::int16_t ashort = -32768;
  const float afloat = 0.25f;
  const double adouble = -1234.5;
  unsigned char pascal[256] = {5, 'h', 'e', 'l', 'l', 'o'};
  PresetColor cmyk{.kind = 1, .values = {0.1, 0.2, 0.3, 0.4}};
  PresetColor spot{.kind = 3, .tint = 0.5};
  std::string text;
  StartPresetRecord(text, "R");
  WritePresetValue(text, "l", PresetValueType::kLong, &along);
  WritePresetValue(text, "i", PresetValueType::kInt, &aint);
  WritePresetValue(text, "s", PresetValueType::kShort, &ashort);
  WritePresetValue(text, "t", PresetValueType::kText, "a text");
  WritePresetValue(text, "p", PresetValueType::kPascal, pascal);
  WritePresetValue(text, "f1", PresetValueType::kFlag, &flagOn);
  WritePresetValue(text, "f0", PresetValueType::kFlag, &flagOff);
  WritePresetValue(text, "r", PresetValueType::kFloat, &afloat);
  WritePresetValue(text, "d", PresetValueType::kDouble, &adouble);
  WritePresetValue(text, "x", PresetValueType::kFixed, &fixed);
  WritePresetValue(text, "c1", PresetValueType::kColor, &cmyk);
  WritePresetValue(text, "c3", PresetValueType::kColor, &spot);
  // The lines as the format fixes them, whatever the locale.
  EXPECT_EQ(text,
            "$\t\tR\r\nl\t-2147483648\r\ni\t2147483647\r\ns\t-32768\r\nt\ta text\r\np\thello\r\nf1\t1\r\nf0\t0\r\n"
            "r\t0.250000\r\nd\t-1234.500000\r\nx\t1.500000\r\n"
            "c1\t1,0.100000,0.200000,0.300000,0.400000\r\nc3\t3,0.500000\r\n");

  std::int32_t l = 0, i = 0, f1 = 0, f0 = 1, x = 0;
  std::int16_t s = 0;
  float r = 0;
  double d = 0;
  char t[16] = {};
  unsigned char p[256] = {};
  PresetColor c1, c3{.reference = &l};
  EXPECT_EQ(ReadPresetValue(text, "l", PresetValueType::kLong, &l), 1);
  EXPECT_EQ(ReadPresetValue(text, "i", PresetValueType::kInt, &i), 1);
  EXPECT_EQ(ReadPresetValue(text, "s", PresetValueType::kShort, &s), 1);
  EXPECT_EQ(ReadPresetValue(text, "t", PresetValueType::kText, t, sizeof t), 1);
  EXPECT_EQ(ReadPresetValue(text, "p", PresetValueType::kPascal, p), 1);
  EXPECT_EQ(ReadPresetValue(text, "f1", PresetValueType::kFlag, &f1), 1);
  EXPECT_EQ(ReadPresetValue(text, "f0", PresetValueType::kFlag, &f0), 1);
  EXPECT_EQ(ReadPresetValue(text, "r", PresetValueType::kFloat, &r), 1);
  EXPECT_EQ(ReadPresetValue(text, "d", PresetValueType::kDouble, &d), 1);
  EXPECT_EQ(ReadPresetValue(text, "x", PresetValueType::kFixed, &x), 1);
  EXPECT_EQ(ReadPresetValue(text, "c1", PresetValueType::kColor, &c1), 1);
  EXPECT_EQ(ReadPresetValue(text, "c3", PresetValueType::kColor, &c3), 1);
  EXPECT_EQ(l, along);
  EXPECT_EQ(i, aint);
  EXPECT_EQ(s, ashort);
  EXPECT_STREQ(t, "a text");
  EXPECT_EQ(std::memcmp(p, pascal, 6), 0);
  EXPECT_EQ(f1, 1);
  EXPECT_EQ(f0, 0);
  EXPECT_EQ(r, afloat);
  EXPECT_EQ(d, adouble);
  EXPECT_EQ(x, fixed);
  EXPECT_EQ(c1.kind, 1);
  EXPECT_DOUBLE_EQ(c1.values[3], 0.4);
  EXPECT_EQ(c3.kind, 3);
  EXPECT_EQ(c3.tint, 0.5);
  EXPECT_EQ(c3.reference, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Locales, PresetValueRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CommaDecimal" : "C"; });

TEST(PresetReadValue, OutsideValuesAreRefused) {
  const std::string record =
      "$\tR\r\nbig\t99999\r\nsmall\t-99999999999999999999\r\nword\tabc\r\nnan\tnan\r\nlead\t  +12x\r\n"
      "long\t" + std::string(256, '7') + "\r\nempty\t\r\nzero\t0\r\nzeros\t00\r\n";
  std::int16_t s = 3;
  std::int32_t i = 3;
  double d = 3;
  // Out of the type's range: the field keeps its value, never the nearest end of the range.
  EXPECT_EQ(ReadPresetValue(record, "big", PresetValueType::kShort, &s), 1);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(ReadPresetValue(record, "small", PresetValueType::kLong, &i), 1);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(ReadPresetValue(record, "word", PresetValueType::kInt, &i), 1);
  EXPECT_EQ(i, 3) << "a value that is no number leaves the field";
  EXPECT_EQ(ReadPresetValue(record, "nan", PresetValueType::kDouble, &d), 1);
  EXPECT_EQ(d, 3) << "a real that is not finite leaves the field";
  EXPECT_EQ(ReadPresetValue(record, "lead", PresetValueType::kInt, &i), 1);
  EXPECT_EQ(i, 3) << "a number with anything after it is not read as the number it starts with";
  EXPECT_EQ(ReadPresetValue(record, "long", PresetValueType::kInt, &i), 0) << "over 255 bytes";
  EXPECT_EQ(i, 3);
  EXPECT_EQ(ReadPresetValue(record, "missing", PresetValueType::kInt, &i), 0);
  std::int32_t flag = 7;
  const struct {
    const char* key;
    std::int32_t flag;
  } flags[] = {{"empty", 1}, {"zero", 0}, {"zeros", 1}};  // only exactly "0" is off
  for (auto f : flags) {
    EXPECT_EQ(ReadPresetValue(record, f.key, PresetValueType::kFlag, &flag), 1);
    EXPECT_EQ(flag, f.flag) << f.key;
  }
  char small[4] = "!\x7F";
  const std::size_t faults = PresetValueFaults();
  EXPECT_EQ(ReadPresetValue("$\tR\r\nt\t\xE3\x81\x82\xE3\x81\x82\r\n", "t", PresetValueType::kText, small, sizeof small), 1);
  EXPECT_STREQ(small, "!\x7F") << "a text longer than its field is never cut to fit";
  EXPECT_GT(PresetValueFaults(), faults) << "the store refuses such a record whole";
}

// A number is taken whole or the value is broken (a fault noted, so the store refuses the record
// and tells): anything after it but blanks, or a value past its type's range, is no number any
// version wrote. Leading blanks, a "+" and trailing blanks stay as older files may hold them.
TEST(PresetReadValue, NumbersAreTakenWholeOrNoted) {
  constexpr double kKept = -777;  // what each field held before the reading
  const struct {
    const char* value;
    PresetValueType type;
    std::optional<double> read;  // nullopt: refused, the field kept and a fault noted
  } rows[] = {
      {"5cm", PresetValueType::kDouble, std::nullopt},
      {"5cm", PresetValueType::kLong, std::nullopt},
      {"12x", PresetValueType::kShort, std::nullopt},
      {"1.5.2", PresetValueType::kDouble, std::nullopt},
      {"1.5.2", PresetValueType::kFloat, std::nullopt},
      {"1.5x", PresetValueType::kFixed, std::nullopt},
      {"12 3", PresetValueType::kInt, std::nullopt},
      {"0x10", PresetValueType::kInt, std::nullopt},
      {"1e3", PresetValueType::kInt, std::nullopt},
      {"-", PresetValueType::kInt, std::nullopt},
      {"32768", PresetValueType::kShort, std::nullopt},
      {"-32769", PresetValueType::kShort, std::nullopt},
      {"2147483648", PresetValueType::kLong, std::nullopt},
      {"-2147483649", PresetValueType::kInt, std::nullopt},
      {"1e39", PresetValueType::kFloat, std::nullopt},
      {"40000", PresetValueType::kFixed, std::nullopt},  // past 16.16
      {"32767", PresetValueType::kShort, 32767},
      {"-32768", PresetValueType::kShort, -32768},
      {"  +12", PresetValueType::kInt, 12},
      {"12 \t", PresetValueType::kLong, 12},
      {"\t-0.500000 ", PresetValueType::kDouble, -0.5},
      {"+2.5", PresetValueType::kDouble, 2.5},
      {"1e3", PresetValueType::kDouble, 1000},
      {"-1.5", PresetValueType::kFixed, -1.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.value) + " as type " + std::to_string(static_cast<int>(row.type)));
    const std::string record = std::string("$\tR\r\nk\t") + row.value + "\r\n";
    std::int16_t s = static_cast<std::int16_t>(kKept);
    std::int32_t i = static_cast<std::int32_t>(kKept), fixed = static_cast<std::int32_t>(kKept * 65536);
    float f = static_cast<float>(kKept);
    double d = kKept;
    void* out = row.type == PresetValueType::kShort    ? static_cast<void*>(&s)
                : row.type == PresetValueType::kFloat  ? static_cast<void*>(&f)
                : row.type == PresetValueType::kDouble ? static_cast<void*>(&d)
                : row.type == PresetValueType::kFixed  ? static_cast<void*>(&fixed)
                                                       : static_cast<void*>(&i);
    const std::size_t faults = PresetValueFaults();
    EXPECT_EQ(ReadPresetValue(record, "k", row.type, out), 1);
    const double read = row.type == PresetValueType::kShort    ? s
                        : row.type == PresetValueType::kFloat  ? f
                        : row.type == PresetValueType::kDouble ? d
                        : row.type == PresetValueType::kFixed  ? fixed / 65536.0
                                                               : i;
    EXPECT_EQ(read, row.read.value_or(kKept));
    EXPECT_EQ(PresetValueFaults() > faults, !row.read.has_value());
  }
}

// A colour line is its kind and values whole: "%hd" then up to four "%lf", each nothing but its
// number; fewer values than the kind needs, more than four, or any value not whole is broken.
TEST(PresetReadValue, ColourLinesAreTakenWholeOrNoted) {
  const struct {
    const char* value;
    std::int32_t kind;  // -1: refused, the colour kept
    double first;
  } rows[] = {
      {"0,0.400000,0.000000,0.000000,0.000000", 0, 0.4},
      {"3,0.250000 ", 3, 0.25},
      {"2", 2, 0},
      {" +5,0.1,0.2,0.3", 5, 0.1},
      {"0,0.4x,0,0,0", -1, 0},
      {"0,0.4,0,0,0cm", -1, 0},
      {"1x,0.1,0.2,0.3,0.4", -1, 0},
      {"0,0.4,0,0,0,0", -1, 0},   // a fifth value
      {"0,0.4,,0,0", -1, 0},      // an empty value
      {"2,", -1, 0},
      {"99999,0.4,0,0,0", -1, 0},  // no 16-bit kind
      {"1,0.1,0.2", -1, 0},       // CMYK needs four values
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    PresetColor c{.kind = 9, .values = {7, 7, 7, 7}};
    const std::size_t faults = PresetValueFaults();
    EXPECT_EQ(ReadPresetValue(std::string("$\tR\r\nc\t") + row.value + "\r\n", "c", PresetValueType::kColor, &c), 1);
    EXPECT_EQ(PresetValueFaults() > faults, row.kind < 0);
    EXPECT_EQ(c.kind, row.kind < 0 ? 9 : row.kind);
    if (row.kind == 0 || row.kind == 5) {
      EXPECT_EQ(c.values[0], row.first);
    } else if (row.kind == 3) {
      EXPECT_EQ(c.tint, row.first);
    } else if (row.kind < 0) {
      EXPECT_EQ(c.values[0], 7);
    }
  }
}

TEST(PresetReadValue, AColourEmptiesTheMissingSwatchName) {
  auto g = std::make_unique<QaviGlobals>();
  std::strcpy(g->missingSwatchName, "Gold");
  gQaviGlobals = g.get();
  PresetColor c;
  EXPECT_EQ(ReadPresetValue("$\tR\r\nc\t3,0.500000\r\n", "c", PresetValueType::kColor, &c), 1);
  gQaviGlobals = nullptr;
  EXPECT_STREQ(g->missingSwatchName, "");
  EXPECT_EQ(c.kind, 3);
  EXPECT_EQ(c.tint, 0.5);
}

TEST(PresetRecordLimits, RecordAndValueSizes) {
  const std::string value255 = "$\tR\r\nK\t" + std::string(255, 'x') + "\r\n";
  const std::string value256 = "$\tR\r\nK\t" + std::string(256, 'x') + "\r\n";
  EXPECT_TRUE(PresetRecordWithinLimits(value255));
  EXPECT_FALSE(PresetRecordWithinLimits(value256));
  std::string record = "$\tR\r\n";
  while (record.size() < kPresetRecordMaxBytes) record += "K\t1\r\n";
  record.resize(kPresetRecordMaxBytes);
  EXPECT_TRUE(PresetRecordWithinLimits(record));
  EXPECT_FALSE(PresetRecordWithinLimits(record + "\n"));
}

}  // namespace
