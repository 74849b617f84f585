// The text of data files as every reader gives it: the rule field by field, and over fixtures as
// spreadsheets and other programs write them, the panel's field list against the text a filled copy
// prints, and the field, record and line readers against the host's rule for UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "merge/assign/template_scan.h"
#include "merge/data/data_file.h"
#include "merge/data/data_text.h"
#include "merge/fill/record_copy.h"
#include "merge/modes/item_readers.h"
#include "merge/modes/record_field_lines.h"
#include "plugin/strings.h"
#include "platform/suites/art.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/tag.h"
#include "tests/support/data_files.h"
#include "tests/support/merge_templates.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace data_text_test {

using testing_support::DataTable;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

class DataTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<testing_support::TemplateHost>();
    QaviGlobals& g = host_->globals();
    std::strcpy(g.assignTagKey, "VKT_pvdla_Assign_L");
    g.fallbackEncoding = 256;
    g.oneByOneListLines = 32;
  }
  void TearDown() override {
    const auto problems = host_->Finish();
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
  // The data file in the work record, its encoding and separator detected as opening it does; a
  // question about its encoding, if one comes, answered (a file that reads whole in neither
  // encoding is asked about).
  void Open(const std::string& name, const std::string& bytes,
            std::optional<host::Answer::Kind> answer = std::nullopt) {
    QaviGlobals& g = host_->globals();
    const auto path = testing_support::WriteBytes(dir_.path(), name, bytes);
    std::snprintf(g.dataFilePath, sizeof g.dataFilePath, "%s", path.c_str());
    g.separatorChoice = 0;
    if (answer) host_->app.user.Queue({*answer, ""});
    DetectTextEncoding(g.dataFilePath, 0, &g.dataFileEncoding, &g.dataFileBom);
    if (answer) host_->app.user.Clear();
    DetectSeparator(g.dataFilePath, 0, &g.separatorInUse);
  }
  // The field list of record n without the "k: " of each line.
  std::vector<std::string> PanelFields(std::int32_t n) {
    host_->globals().currentRecord = n;
    bool clamp = false;
    std::vector<std::string> lines;
    EXPECT_EQ(ReadRecordFieldLines(&lines, &clamp), kNoErr);
    for (std::string& line : lines) line = line.substr(line.find(": ") + 2);
    return lines;
  }
  // The texts that frames assigned to fields 1 to count take from record n, by field.
  std::vector<std::string> FilledFields(std::int32_t n, std::size_t count) {
    std::vector<AIArtHandle> frames;
    for (std::size_t k = 1; k <= count; ++k)
      frames.push_back(testing_support::AddAssignedPointText({40, 800.0 - 30 * static_cast<double>(k)}, "#",
                                                             "VKT_pvdla_Assign_L", std::to_string(k).c_str()));
    const std::vector<AIArtHandle> objects = testing_support::AllTemplateObjects();
    std::vector<ArtInfo> entries(objects.size());
    EXPECT_EQ(ReadTemplateAssignments(objects, entries, false), kNoErr);
    RecordFields fields = RecordFieldsOf(entries);
    QaviGlobals& g = host_->globals();
    std::FILE* stream = OpenFileUtf8Path(g.dataFilePath, "rb");
    EXPECT_NE(stream, nullptr);
    std::int64_t at = g.dataFileBom ? 3 : 0;
    std::fseek(stream, at, SEEK_SET);
    if (n >= 2) {
      EXPECT_EQ(SeekRecord(stream, n, &at), kNoErr);
    }
    PageContext page;
    page.pageCount = 1;
    page.pageNumber = 1;
    bool end = false, pageBreak = false;
    EXPECT_EQ(PlaceRecordCopy(stream, objects, entries, &fields, nullptr, &page, CopyCell{0, 400, 0}, false, &end,
                              &pageBreak),
              kNoErr);
    std::fclose(stream);
    // The copies keep their originals' assignment tags.
    std::vector<std::string> texts(count);
    for (AIArtHandle a : testing_support::AllTemplateObjects()) {
      std::string value;
      if (std::find(frames.begin(), frames.end(), a) != frames.end() ||
          HostSuite<AITagSuite>()->GetTag(a, "VKT_pvdla_Assign_L", kTagString, &value) != kNoErr)
        continue;
      texts[std::stoul(value) - 1] = testing_support::StoryText(a);
    }
    for (AIArtHandle a : frames) HostSuite<AIArtSuite>()->DisposeArt(a);
    for (AIArtHandle a : testing_support::AllTemplateObjects()) HostSuite<AIArtSuite>()->DisposeArt(a);
    return texts;
  }

  testing_support::TempDir dir_{testing_support::TempDir::kMemory};
  std::unique_ptr<testing_support::TemplateHost> host_;
};

// The rule field by field, in a UTF-8 and in a Shift_JIS file: each field is read by its file's
// encoding alone, whatever its own bytes would pass for.
TEST_F(DataTextTest, EachFieldIsReadByItsFilesEncoding) {
  struct Row {
    const char* what;
    std::string bytes;
    std::int32_t file;
    std::string expected;
    bool cut = false;
  } rows[] = {
      // Until now a field that read as UTF-8 stayed UTF-8 in a Shift_JIS file: half-width kana such
      // as ﾐｶ (DD B6) printed as "϶".
      {"half-width kana that pair as UTF-8, in a Shift_JIS file", "\xD0\xB6\xCF\xB2", 256, "ﾐｶﾏｲ"},
      {"UTF-8 bytes in a Shift_JIS file read as Shift_JIS", "\xE5\x90\x8D\xE5\x89\x8D", 256, "蜷榊燕"},
      {"Shift_JIS bytes in a UTF-8 file", "\x93\x63\x92\x86", 1, kReplacement + "c" + kReplacement + kReplacement},
      {"Latin-1 in a UTF-8 file", "Fran\xE7ois", 1, "Fran" + kReplacement + "ois"},
      {"a surrogate pair gives its character", "\xED\xA0\xBD\xED\xB8\x80", 1, "\xF0\x9F\x98\x80"},
      {"ASCII in a UTF-8 file stays", "AB\\CD~", 1, "AB\\CD~"},
      {"ASCII in a Shift_JIS file: the yen sign", "AB\\CD~", 256, "AB\xC2\xA5" "CD~"},
      {"Shift_JIS with an unmapped pair", "\x82\xA0\x85\x40" "bad", 256, "あ" + kReplacement + "bad"},
      {"a lead byte at the end", "\x82\xA0\x82", 256, "あ" + kReplacement},
      {"a lead byte cut off", "\x82\xA0\x82", 256, "あ", true},
      {"a UTF-8 sequence cut off", "名\xE5\x89", 1, "名", true},
      {"UTF-8 with FF in a UTF-8 file", "名前\xFF", 1, "名前" + kReplacement},
      {"Latin-1 in a Shift_JIS file", "Caf\xE9", 256, "Caf" + kReplacement},
      // Line breaks kept in a quoted cell: one LF each; other control characters are no text.
      {"line breaks of a cell", "a\r\nb\rc\nd", 1, "a\nb\nc\nd"},
      {"line breaks of a Shift_JIS cell", "\x82\xA0\r\n\x82\xA2", 256, "あ\nい"},
      {"a NUL", std::string("a\0b", 3), 1, "a" + kReplacement + "b"},
      {"a NUL in a Shift_JIS file", std::string("a\0b", 3), 256, "a" + kReplacement + "b"},
      {"ESC, VT, FF, US and DEL; TAB stays", "\x1B\x0B\x0C\x1F\t\x7F", 1,
       kReplacement + kReplacement + kReplacement + kReplacement + "\t" + kReplacement},
  };
  for (const Row& row : rows) {
    DataTextRule rule;
    rule.fileEncoding = row.file;
    rule.cut = row.cut;
    const std::string text = DataTextToUtf8(row.bytes, rule);
    EXPECT_EQ(text, row.expected) << row.what;
    EXPECT_TRUE(IsWellFormedUtf8(text)) << row.what;
  }
}

// Fixtures as users' tools write them: the field list of the panel and the frames a filled copy
// holds show the same text, every convertible character kept and what cannot be decoded as U+FFFD.
TEST_F(DataTextTest, ThePanelShowsWhatTheCopyPrints) {
  const DataTable quoted = {{"漢字", "ｶﾀｶﾅ", "say \"hi\"", "4901234567894"}, {"二行目", "", "x", "1"}};
  // A file without a mark whose record reads whole in neither encoding is asked about: answered with
  // the encoding it was written in.
  using K = host::Answer::Kind;
  struct Fixture {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;  // the fields of record 1
    std::optional<K> answer = std::nullopt;
  } fixtures[] = {
      {"cp932-8540.txt", "\x82\xA0\x85\x40" "bad\tok\r\n", {"あ" + kReplacement + "bad", "ok"}, K::kNo},
      {"cp932-ff.txt", "\x8A\xBF\xFF\x8E\x9A\tok\r\n", {"漢" + kReplacement + "字", "ok"}, K::kNo},
      {"cp932-lead-at-end.txt", "\x82\xA0\x82\tnext\r\n", {"あ" + kReplacement, "next"}, K::kNo},
      {"utf8-mark-ff.txt", "\xEF\xBB\xBF名前\xFF\t値\n", {"名前" + kReplacement, "値"}},
      {"utf8-latin1.txt", "名前\tCaf\xE9 au lait\n", {"名前", "Caf" + kReplacement + " au lait"}, K::kYes},
      {"utf16le.txt", testing_support::SpreadsheetUtf16Text(quoted, false),
       {"漢字", "ｶﾀｶﾅ", "say \"hi\"", "4901234567894"}},
      {"utf16be.txt", testing_support::SpreadsheetUtf16Text(quoted, true),
       {"漢字", "ｶﾀｶﾅ", "say \"hi\"", "4901234567894"}},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    Open(f.name, f.bytes, f.answer);
    const std::vector<std::string> shown = PanelFields(1);
    EXPECT_EQ(shown, f.expected);
    EXPECT_EQ(FilledFields(1, shown.size()), shown);
  }
}

// Every ill-formed fixture read by the field, record and line readers gives text the host takes,
// and the record holding the sequence reads as expected.
TEST_F(DataTextTest, EveryReaderGivesWellFormedTextOfIllFormedFiles) {
  for (const testing_support::IllFormedDataFile& f : testing_support::IllFormedUtf8DataFiles()) {
    SCOPED_TRACE(f.name);
    // Such a record reads whole in neither encoding, or only as Shift_JIS: told, and answered UTF-8.
    Open(f.name + ".txt", f.bytes, host::Answer::Kind::kYes);
    for (std::int32_t n = 1; n <= 3; ++n) {
      const std::vector<std::string> expected = f.expected[static_cast<std::size_t>(n - 1)];
      EXPECT_EQ(PanelFields(n), expected) << "record " << n;
      std::FILE* stream = OpenFileUtf8Path(host_->globals().dataFilePath, "rb");
      ASSERT_NE(stream, nullptr);
      std::int64_t at = host_->globals().dataFileBom ? 3 : 0;
      std::fseek(stream, at, SEEK_SET);
      if (n >= 2) {
        ASSERT_EQ(SeekRecord(stream, n, &at), kNoErr);
      }
      std::string text = "";
      std::int32_t field = 1;
      ASSERT_EQ(ReadField(stream, &field, &text, false), kNoErr);
      std::fclose(stream);
      EXPECT_EQ(text, expected[0]) << "record " << n;
    }
    EXPECT_EQ(FilledFields(f.record, 2), f.expected[static_cast<std::size_t>(f.record - 1)]);
    std::vector<std::string> lines;
    bool clamp = false;
    host_->globals().oneByOneNumber = 1;
    ASSERT_EQ(ReadLinePage(&lines, &clamp), kNoErr);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) EXPECT_TRUE(IsWellFormedUtf8(line)) << line;
  }
}

// A line break as the panel and the copies give it back: one LF (a frame's story holds CR LF).
std::string OneLineFeed(std::string text) {
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
  return text;
}

// Random sheets written as a spreadsheet writes them (CSV in CP932, UTF-8 with and without the mark;
// "Unicode text", tab-separated UTF-16 with the mark) read back cell for cell through the panel's
// field list and through the text frames of a filled copy. Cells are drawn from half-width kana
// pairs (several of them valid UTF-8 pairs), kanji (some with a 0x5C trail byte in Shift_JIS),
// Latin-1 letters (not in CP932), commas, tabs, line breaks, quotes and empty cells; a header row of
// kanji, as sheets have, comes first.
TEST_F(DataTextTest, RandomSheetsReadBackCellForCell) {
  const std::vector<std::string> pieces = {"ﾐｶ", "ﾏｲ", "ﾕｷ", "ﾀｱ", "ｹﾝ", "ﾃﾞ", "山", "田", "ソ", "表", "能", "髙",
                                           ",",  "\t", "\n", "\"", " ",  "a",  "Z",  "1",  "27\"", "－"};
  const std::vector<std::string> latin1 = {"é", "ç", "Å", "ü"};
  std::mt19937 random(20250611);  // fixed: a failure replays
  for (int round = 0; round < 10; ++round) {
    for (const bool withLatin1 : {false, true}) {
      const std::size_t columns = 1 + random() % 4, rows = 1 + random() % 4;
      DataTable sheet(1, std::vector<std::string>(columns, "見出し"));
      for (std::size_t r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < columns; ++c) {
          std::string cell;
          for (std::size_t n = random() % 6; n > 0; --n) {
            const bool letter = withLatin1 && random() % 5 == 0;
            cell += letter ? latin1[random() % latin1.size()] : pieces[random() % pieces.size()];
          }
          row.push_back(cell);
        }
        sheet.push_back(row);
      }
      struct Written {
        const char* name;
        std::string bytes;
      };
      std::vector<Written> files;
      if (withLatin1) {
        files = {{"utf8-mark.csv", testing_support::SpreadsheetUtf8Csv(sheet)},
                 {"utf8.csv", testing_support::SpreadsheetUtf8Csv(sheet).substr(3)},
                 {"unicode.txt", testing_support::SpreadsheetUtf16Text(sheet, false)}};
      } else {
        files = {{"cp932.csv", testing_support::SpreadsheetCp932Csv(sheet)}};
      }
      for (const Written& w : files) {
        SCOPED_TRACE(testing::Message() << "round " << round << " " << w.name << " " << testing::PrintToString(sheet));
        // A CP932 sheet whose drawn pieces glue half-width kana to a small letter (ﾏｲa) is Japanese
        // written as Japanese: read without a question (it was told it was no text).
        host_->app.user.Clear();
        Open(w.name, w.bytes);
        if (!withLatin1) {
          EXPECT_TRUE(host_->app.user.Shown().empty()) << "no question";
        }
        for (std::size_t r = 0; r < sheet.size(); ++r) {
          const auto n = static_cast<std::int32_t>(r + 1);
          std::vector<std::string> expected;
          for (const std::string& cell : sheet[r]) expected.push_back(cell);
          EXPECT_EQ(PanelFields(n), expected) << "record " << n;
          std::vector<std::string> filled = FilledFields(n, columns);
          for (std::string& text : filled) text = OneLineFeed(text);
          EXPECT_EQ(filled, expected) << "record " << n;
        }
      }
    }
  }
}

// Every character of JIS X 0208 (rows 1 to 8: signs, full-width letters and digits, kana, Greek,
// Cyrillic, box drawing; rows 16 to 47 and 48 to 84: both kanji levels) that CP932 holds and gives
// back unchanged, as UTF-8, with its two CP932 bytes.
struct JisCharacter {
  std::string utf8;
  unsigned char lead, trail;
};
const std::vector<JisCharacter>& JisX0208() {
  static const std::vector<JisCharacter> characters = [] {
    std::vector<JisCharacter> all;
    for (int row = 1; row <= 84; ++row) {
      if (row > 8 && row < 16) continue;
      for (int cell = 1; cell <= 94; ++cell) {
        // The row and cell as Shift_JIS bytes.
        const int lead = (row + 0x21) / 2 + (row <= 62 ? 0x70 : 0xB0);
        const int trail = row % 2 == 1 ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
        const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
        try {
          const std::string utf8 = testing_support::Cp932ToUtf8(bytes);
          if (testing_support::Utf8ToCp932(utf8) == bytes)
            all.push_back({utf8, static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)});
        } catch (const std::runtime_error&) {
          // an empty cell of the row
        }
      }
    }
    return all;
  }();
  return characters;
}

// Sheets written without a mark whose bytes read whole both ways, or nearly, each under an ASCII
// header; every sheet reads back cell for cell through the panel and a filled copy, or the user is
// asked (and answers with the encoding it was written in): none is read silently as other text.
// - CP932 CSVs of half-width kana pairs (most of them two-byte UTF-8 characters too: ﾐｶ ж, ﾅｵ ŵ,
//   ﾃｩ é) and ASCII. A kana pair is kept apart from an ASCII letter by a space or a delimiter: glued
//   to a Latin word (ﾅｵa, cafﾃｩ) its bytes are an accented Latin word in UTF-8, which the rule takes
//   as meant.
// - UTF-8 CSVs of Latin words with accents (two half-width kana each as CP932: é ﾃｩ).
// - CP932 CSVs of cells of one to three characters of the whole JIS X 0208 repertoire beside ASCII:
//   in half the sheets every cell is a level-2 kanji whose second byte is 80–BF and a character
//   whose second byte is ASCII, so that the cell is a three-byte UTF-8 character too (莉子 is 从q).
// - UTF-8 CSVs of Greek, Cyrillic, IPA and Latin letters standing alone and in words. A Cyrillic
//   letter stands alone only in a sheet that also holds a Cyrillic word: alone, its bytes are those
//   of a half-width name (ж is ﾐｶ), which these users' files hold and which stays Shift_JIS.
// - UTF-8 CSVs of generated words of every script these files hold, each as itself: Greek with its
//   accents, Cyrillic, Hangul, Latin words with Latin Extended letters, and signs and units beside
//   numbers, alone in a sheet or in lists.
TEST_F(DataTextTest, RandomSheetsOfTwoReadingsReadBackOrAsk) {
  const std::vector<std::string> kana = {"ﾐｶ", "ﾏｲ", "ﾕｶ", "ﾅｵ", "ﾘｶ", "ﾃｨ", "ﾃｩ", "ﾄｵ", "ﾊｲ", "ﾕｷ", "ﾃﾞ", "ｹﾝ", "ｱ"};
  const std::vector<std::string> latin = {"café", "Zoë", "Müller", "Ångström", "naïve", "Dvořák", "Łódź",
                                          "à",    "é",   "Straße", "Émile",    "ñ"};
  const std::vector<std::string> plain = {"Mika", "Nao", "27\"", "1", "-", ",", "\n", "\"", " ", ""};
  const std::vector<std::string> lone = {"α", "β", "γ", "Ω", "μ", "π", "θ", "λ", "ɪ", "ʊ", "ə", "ʃ", "ɛ", "ɔ",
                                         "æ", "ð", "é", "ü", "ø", "ñ"};
  const std::vector<std::string> words = {"Αθήνα", "λόγος", "μέτρο", "ʃɪp", "θɪŋk", "ðɪs", "kæt", "café",
                                          "Müller", "Dvořák", "Łódź", "Zoë", "naïve"};
  const std::vector<std::string> cyrillicWords = {"Жук", "дом", "сад", "жаба", "Москва"};
  const std::vector<std::string> cyrillicLetters = {"ж", "д", "и", "в", "к", "о", "я"};
  const std::vector<JisCharacter>& jis = JisX0208();
  std::vector<const JisCharacter*> levelTwoHigh, asciiTrail;  // the two halves of a cell that is UTF-8 too
  for (const JisCharacter& c : jis) {
    if (c.lead >= 0xE0 && c.lead <= 0xEA && c.trail >= 0x80 && c.trail <= 0xBF) levelTwoHigh.push_back(&c);
    if (c.lead >= 0x81 && c.lead <= 0x9F && c.trail >= 0x40 && c.trail <= 0x7E) asciiTrail.push_back(&c);
  }
  ASSERT_GT(jis.size(), 6800u);
  enum class Kind { kKana, kLatin, kJis, kLetters, kScripts };
  // A generated word of a script (UTF-8), from its letters.
  const auto append = [](std::string* to, char32_t c) {
    if (c < 0x800) {
      to->push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else {
      to->push_back(static_cast<char>(0xE0 | (c >> 12)));
      to->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    to->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  };
  const std::u32string greekSmall = U"αβγδεζηθικλμνξοπρστυφχψωάέήίόύώ", greekCapital = U"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏ";
  const std::u32string cyrillicSmall = U"абвгдежзийклмнопрстуфхцчшщыьэюяё";
  const std::u32string cyrillicCapital = U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯЁ";
  const std::u32string extended = U"ąćęłńśźżčďěňřšťůžőűğışĀāĒēĪīŌōŪū";
  const std::vector<std::string> signs = {"Ω", "μF", "°C", "£", "½", "m²", "±", "kΩ", "µm", "€", "©", "×"};
  const auto scriptWord = [&](std::mt19937& random) {
    std::string word;
    const std::size_t letters = 2 + random() % 6;
    switch (random() % 5) {
      case 0:  // Greek
      case 1:  // Cyrillic
      {
        const bool greek = word.empty() && random() % 2 == 0;
        const std::u32string& capital = greek ? greekCapital : cyrillicCapital;
        const std::u32string& small = greek ? greekSmall : cyrillicSmall;
        append(&word, capital[random() % capital.size()]);
        for (std::size_t n = 1; n < letters; ++n) append(&word, small[random() % small.size()]);
        return word;
      }
      case 2:  // Hangul syllables
        for (std::size_t n = 1 + random() % 3; n > 0; --n) append(&word, 0xAC00 + random() % 11172);
        return word;
      case 3:  // a Latin word with Latin Extended letters
        word = std::string(1, static_cast<char>('A' + random() % 26));
        for (std::size_t n = 1; n < letters; ++n) {
          if (random() % 3 == 0) append(&word, extended[random() % extended.size()]);
          else word.push_back(static_cast<char>('a' + random() % 26));
        }
        return word;
      default:  // a sign or unit beside its number
        word = std::to_string(random() % 1000);
        const std::string& sign = signs[random() % signs.size()];
        return sign == "£" || sign == "±" || sign == "€" ? sign + word : word + sign;
    }
  };
  std::mt19937 random(20261214);  // fixed: a failure replays
  int asked = 0, sheets = 0, bothWays = 0;
  // Sixty rounds; under the sanitizers the first fifteen.
  const int rounds = static_cast<int>(testing_support::TableSize(60, 15));
  for (int round = 0; round < rounds; ++round) {
    for (const Kind kind : {Kind::kKana, Kind::kLatin, Kind::kJis, Kind::kLetters, Kind::kScripts}) {
      const bool cp932 = kind == Kind::kKana || kind == Kind::kJis;
      const bool colliding = kind == Kind::kJis && round % 2 == 0;
      const bool cyrillic = kind == Kind::kLetters && random() % 2 == 0;
      // Every other sheet of scripts holds one word alone.
      const bool alone = kind == Kind::kScripts && round % 2 == 0;
      const std::size_t columns = alone ? 1 : 1 + random() % 3, rows = alone ? 1 : 1 + random() % 4;
      DataTable sheet(1, std::vector<std::string>(columns, "Head"));
      for (std::size_t r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (std::size_t c = 0; c < columns; ++c) {
          std::string cell;
          if (kind == Kind::kJis) {
            // One to three characters (two that read as UTF-8 too in a colliding sheet), an ASCII
            // word before or after some.
            if (colliding) {
              cell = levelTwoHigh[random() % levelTwoHigh.size()]->utf8 + asciiTrail[random() % asciiTrail.size()]->utf8;
            } else {
              for (std::size_t count = 1 + random() % 3; count > 0; --count) cell += jis[random() % jis.size()].utf8;
            }
            if (random() % 3 == 0) cell = plain[random() % 2] + (random() % 2 ? " " : "") + cell;
            if (random() % 3 == 0) cell += (random() % 2 ? " " : "") + plain[random() % 4];
            row.push_back(cell);
            continue;
          }
          if (kind == Kind::kScripts) {
            // A word alone, or words and ASCII apart from each other.
            for (std::size_t n = alone ? 1 : 1 + random() % 3; n > 0; --n) {
              if (!cell.empty()) cell += " ";
              cell += !alone && random() % 4 == 0 ? plain[random() % 2] : scriptWord(random);
            }
            row.push_back(cell);
            continue;
          }
          bool lastKana = false;
          for (std::size_t n = random() % 5; n > 0; --n) {
            const bool word = random() % 3 != 0;
            std::string piece;
            if (kind == Kind::kLetters) {
              // Letters and words apart from each other and from ASCII letters.
              const std::size_t pick = random() % 3;
              piece = pick == 0   ? lone[random() % lone.size()]
                      : pick == 1 ? words[random() % words.size()]
                      : cyrillic  ? (random() % 2 ? cyrillicWords[random() % cyrillicWords.size()]
                                                  : cyrillicLetters[random() % cyrillicLetters.size()])
                                  : plain[random() % plain.size()];
              if (!cell.empty() && cell.back() != ' ' && cell.back() != '\n') cell += " ";
              cell += piece;
              continue;
            }
            const std::vector<std::string>& pieces = kind == Kind::kKana ? kana : latin;
            piece = word ? pieces[random() % pieces.size()] : plain[random() % plain.size()];
            const bool letter = !piece.empty() && std::isalpha(static_cast<unsigned char>(piece[0]));
            const bool lastLetter = !cell.empty() && std::isalpha(static_cast<unsigned char>(cell.back()));
            if (cp932 && ((word && lastLetter) || (!word && letter && lastKana))) cell += " ";
            cell += piece;
            lastKana = word;
          }
          row.push_back(cell);
        }
        sheet.push_back(row);
      }
      // A sheet whose Cyrillic letters stand alone holds a Cyrillic word.
      if (cyrillic) sheet.push_back({cyrillicWords[random() % cyrillicWords.size()]});
      const std::string bytes = cp932 ? testing_support::SpreadsheetCp932Csv(sheet)
                                      : testing_support::SpreadsheetUtf8Csv(sheet).substr(3);
      SCOPED_TRACE(testing::Message() << "round " << round << (cp932 ? " CP932 " : " UTF-8 ")
                                      << testing::PrintToString(sheet));
      // The sheets whose bytes read whole both ways, where only their look can decide.
      if (cp932 && IsWellFormedUtf8(bytes)) ++bothWays;
      auto& user = host_->app.user;
      user.Clear();
      user.Queue({cp932 ? host::Answer::Kind::kNo : host::Answer::Kind::kYes, ""});
      Open(cp932 ? "kana.csv" : "latin.csv", bytes);
      const bool wasAsked = user.Pending() == 0;
      if (kind == Kind::kKana || kind == Kind::kLatin) {
        asked += wasAsked;
        ++sheets;
      }
      user.Clear();
      // ASCII reads the same either way.
      const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (!ascii) {
        EXPECT_EQ(host_->globals().dataFileEncoding, cp932 ? 256 : 1);
      }
      for (std::size_t r = 0; r < sheet.size(); ++r) {
        const auto n = static_cast<std::int32_t>(r + 1);
        EXPECT_EQ(PanelFields(n), sheet[r]) << "record " << n;
        std::vector<std::string> filled = FilledFields(n, sheet[r].size());
        for (std::string& text : filled) text = OneLineFeed(text);
        EXPECT_EQ(filled, sheet[r]) << "record " << n;
      }
    }
  }
  // Most kana and Latin sheets are decided by their look; some ask. Some CP932 sheets read as
  // UTF-8 too, so that the look is what the property judges.
  EXPECT_LT(asked, sheets / 2) << asked << " of " << sheets << " asked";
  EXPECT_GT(bothWays, rounds / 6);
}

// What a symbol takes of a field: the same decoding and fix-ups as a text's, every control
// character and line break as the file holds it, and nothing where a byte could not be decoded (a
// text frame shows U+FFFD there) or a NUL stands (no symbol's data holds one).
TEST_F(DataTextTest, SymbolsTakeTheFieldAsTheFileHoldsItOrNothing) {
  const std::optional<std::string> refused;
  struct Row {
    const char* what;
    std::string bytes;
    std::int32_t file;
    std::optional<std::string> symbol;
    bool cut = false;
  } rows[] = {
      {"a structured message", "[)>\x1E" "06\x1DP123\x1E\x04", 1, "[)>\x1E" "06\x1DP123\x1E\x04"},
      {"the same in a Shift_JIS file", "[)>\x1E" "06\x1DP123\x1E\x04", 256, "[)>\x1E" "06\x1DP123\x1E\x04"},
      {"line breaks of a cell stay as the file holds them", "a\r\nb\rc\nd", 1, "a\r\nb\rc\nd"},
      {"ESC, VT, FF, US, TAB and DEL", "\x1B\x0B\x0C\x1F\t\x7F", 1, "\x1B\x0B\x0C\x1F\t\x7F"},
      {"a Shift_JIS field, the yen sign as for texts", "\x82\xA0\\\x1D", 256, "あ\xC2\xA5\x1D"},
      {"U+FFFD written in the file is a character", "\xEF\xBF\xBD ok", 1, "\xEF\xBF\xBD ok"},
      {"a surrogate pair gives its character", "\xED\xA0\xBD\xED\xB8\x80", 1, "\xF0\x9F\x98\x80"},
      {"a byte UTF-8 cannot decode", "X\xFFY", 1, refused},
      {"Latin-1 in a UTF-8 file", "Fran\xE7ois", 1, refused},
      {"Shift_JIS with an unmapped pair", "\x82\xA0\x85\x40", 256, refused},
      {"a lead byte at the end", "\x82\xA0\x82", 256, refused},
      {"a lead byte cut off with the field", "\x82\xA0\x82", 256, "あ", true},
      {"a NUL", std::string("a\0b", 3), 1, refused},
  };
  for (const Row& row : rows) {
    DataTextRule rule;
    rule.fileEncoding = row.file;
    rule.cut = row.cut;
    EXPECT_EQ(DataTextForSymbol(row.bytes, rule), row.symbol) << row.what;
  }
}

}  // namespace data_text_test
