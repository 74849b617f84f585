// How a file that reads whole as both UTF-8 and Shift_JIS is judged: each run of non-ASCII bytes
// by how its two readings look among the ASCII around it, and the file by the votes of its runs;
// and the streamed scan, which gives the same whatever blocks the file comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "merge/data/encoding_votes.h"
#include "plugin/errors.h"
#include "tests/support/data_files.h"

namespace encoding_votes_test {
namespace {

// Each row's bytes as UTF-8 / as Shift_JIS (CP932), the oracle being the two code charts.
TEST(EncodingVotes, EachRunIsJudgedByHowItsReadingsLook) {
  struct Row {
    const char* what;
    std::string run;
    char before, after;
    RunShape shape;
  } rows[] = {
      {"ж / ﾐｶ in a cell of its own", "\xD0\xB6", ',', '\r', RunShape::kLoneLetter},
      {"ն / ﾕｶ, the file's only text", "\xD5\xB6", 0, 0, RunShape::kLoneLetter},
      {"ŵ / ﾅｵ: Latin, but not of Latin-1", "\xC5\xB5", ',', '\n', RunShape::kLoneLetter},
      {"ض / ﾘｶ", "\xD8\xB6", '\t', '\n', RunShape::kLoneLetter},
      {"ϲ / ﾏｲ: a Greek letter no technical file writes alone", "\xCF\xB2", ',', '\r', RunShape::kLoneLetter},
      {"Ω / ﾎｩ alone: a unit", "\xCE\xA9", ',', '\r', RunShape::kLoneTechnical},
      {"α / ﾎｱ after a word and a space: Type α", "\xCE\xB1", ' ', '\n', RunShape::kSpaced},
      {"ɪ / ﾉｪ, an IPA letter alone", "\xC9\xAA", '\t', '\n', RunShape::kLoneTechnical},
      {"Ω / ﾎｩ after its number", "\xCE\xA9", '0', ',', RunShape::kGlued},
      {"μ / ﾎｼ before F", "\xCE\xBC", ',', 'F', RunShape::kGlued},
      {"α / ﾎｱ before a hyphen: α-Tocopherol", "\xCE\xB1", ',', '-', RunShape::kGlued},
      {"Ω / ﾎｩ after a hyphen: Type-Ω", "\xCE\xA9", '-', '\n', RunShape::kGlued},
      {"ɪ / ﾉｪ before a hyphen: an IPA letter is no unit", "\xC9\xAA", ',', '-', RunShape::kLoneTechnical},
      {"½ / ﾂｽ before a hyphen: ½-inch", "\xC2\xBD", ' ', '-', RunShape::kGlued},
      {"Ω / ﾎｩ before mega", "\xCE\xA9", ',', 'm', RunShape::kGlued},
      {"° / ﾂｰ between 25 and C", "\xC2\xB0", '5', 'C', RunShape::kGlued},
      {"© / ﾂｩ between spaces: a sign in text", "\xC2\xA9", ' ', ' ', RunShape::kSpaced},
      {"© / ﾂｩ in a cell of its own: no letter", "\xC2\xA9", ',', '\n', RunShape::kOther},
      {"½ / ﾂｽ before a space: ½ inch", "\xC2\xBD", 0, ' ', RunShape::kSpaced},
      {"£ / ﾂ｣ before its price", "\xC2\xA3", ',', '2', RunShape::kGlued},
      {"² / ﾂｲ after m", "\xC2\xB2", 'm', '\n', RunShape::kGlued},
      {"± / ﾂｱ before 0.5", "\xC2\xB1", ',', '0', RunShape::kGlued},
      {"Ž / ﾅｽ, a capital alone", "\xC5\xBD", ',', '\n', RunShape::kLoneCapital},
      {"Я / ﾐｯ, a capital alone", "\xD0\xAF", '\t', '\r', RunShape::kLoneCapital},
      {"Μαρία / ﾎ, kanji and kana: accented Greek is Greek", "\xCE\x9C\xCE\xB1\xCF\x81\xCE\xAF\xCE\xB1", 0, '\n',
       RunShape::kScriptWord},
      {"Ελλάδα after Feta,", "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1", ',', '\n', RunShape::kScriptWord},
      {"μία / ﾎｼﾎｯﾎｱ: a Greek word of three letters", "\xCE\xBC\xCE\xAF\xCE\xB1", ' ', '\n', RunShape::kScriptWord},
      {"вода / ﾐｲﾐｾﾐｴﾐｰ: a Cyrillic word of four letters", "\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB0", ',', '\n',
       RunShape::kScriptWord},
      {"ŵļ / ﾅｵﾄｼ: Latin letters with no ASCII letter beside them (a name as kana)", "\xC5\xB5\xC4\xBC", ',', '\n',
       RunShape::kOther},
      {"하나 / rare kanji and ｘ", "\xED\x95\x98\xEB\x82\x98", ',', '\n', RunShape::kHangul},
      {"회사 after Company,", "\xED\x9A\x8C\xEC\x82\xAC", ',', '\r', RunShape::kHangul},
      {"жϲ / ﾐｶﾏｲ", "\xD0\xB6\xCF\xB2", ' ', '\n', RunShape::kMixedScripts},
      {"é / ﾃｩ in café", "\xC3\xA9", 'f', '\r', RunShape::kLatinInWord},
      {"ü / ﾃｼ in Müller", "\xC3\xBC", 'M', 'l', RunShape::kLatinInWord},
      {"Łó / ﾅ, a symbol and ｳ in Łódź: Latin-1 and Latin Extended are one script", "\xC5\x81\xC3\xB3", 0, 'd',
       RunShape::kLatinInWord},
      {"ř / ﾅ and a kanji with 'a' in Dvořák", "\xC5\x99", 'o', 'a', RunShape::kLatinInWord},
      {"Жук / ﾐ, a kanji, a Greek letter, ｺ", "\xD0\x96\xD1\x83\xD0\xBA", ',', '\n', RunShape::kScriptWord},
      {"θɪŋ before k / ﾎ, ｸ, ﾉ, ｪ, ﾅ and a kanji: a transcription writes IPA, Greek and Latin together",
       "\xCE\xB8\xC9\xAA\xC5\x8B", '\t', 'k', RunShape::kScriptWord},
      {"U+0085 / ﾂ and a lead byte", "\xC2\x85", ',', '@', RunShape::kNotText},
      {"a combining accent on nothing / ﾌ", "\xCC\x81", ',', ',', RunShape::kNotText},
      {"a combining accent on e", "\xCC\x81", 'e', ',', RunShape::kOther},
      {"é / ﾃｩ alone: a French word, or kana", "\xC3\xA9", ' ', ' ', RunShape::kOther},
      {"жж / ﾐｶﾐｶ: both read as words", "\xD0\xB6\xD0\xB6", ',', ',', RunShape::kOther},
      {"ж / ﾐｶ glued to Latin letters", "\xD0\xB6", 'a', ',', RunShape::kOther},
      // Three-byte characters: the Shift_JIS reading of UTF-8 Japanese puts half-width kana among
      // kanji; that of a short CP932 name of level-2 kanji is all kanji, its UTF-8 reading one
      // character and the ASCII trail of the second kanji.
      {"山田 / 螻ｱ逕ｰ", "\xE5\xB1\xB1\xE7\x94\xB0", ',', '\r', RunShape::kWide},
      {"ああ / 縺ゅ≠: kanji, kana and a sign as Shift_JIS: either", "\xE3\x81\x82\xE3\x81\x82", 0, 0,
       RunShape::kWideEither},
      {"€ / 竄ｬ", "\xE2\x82\xAC", '5', ',', RunShape::kWide},
      {"从q / 莉子: its trail the letter after it", "\xE4\xBB\x8E", ',', 'q', RunShape::kWideGlued},
      {"俎q / 菫子", "\xE4\xBF\x8E", 0, 'q', RunShape::kWideGlued},
      {"佐藤 / 菴占陸", "\xE4\xBD\x90\xE8\x97\xA4", '\n', '\t', RunShape::kWideEither},
      {"ꡎq / 遙子: a Phags-pa letter", "\xEA\xA1\x8E", ',', 'q', RunShape::kWideRare},
      {"ꣁX / 凜々: a Saurashtra letter", "\xEA\xA3\x81", '\n', 'X', RunShape::kWideRare},
      // Signs alone glued to ASCII: as Shift_JIS a rare kanji glued to the letter.
      {"₁₂ after B / 竄≫ｂ: Vitamin B₁₂", "\xE2\x82\x81\xE2\x82\x82", 'B', '\r', RunShape::kGlued},
      {"₁₂ in a cell of its own: either", "\xE2\x82\x81\xE2\x82\x82", ',', '\r', RunShape::kWideEither},
      {"₁ before q: its trail the letter, as 莉子", "\xE2\x82\x81", 'B', 'q', RunShape::kWideGlued},
      {"佐藤 after A: kanji are no signs", "\xE4\xBD\x90\xE8\x97\xA4", 'A', '\t', RunShape::kWideEither},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ShapeOfRun(row.run, static_cast<unsigned char>(row.before), static_cast<unsigned char>(row.after)),
              row.shape)
        << row.what;
}

// Files as their records read: each record whole in UTF-8, in Shift_JIS, or both ways with the
// shapes of its runs.
TEST(EncodingEvidence, StrongEvidenceDecidesAndRecordsThatDisagreeAreTold) {
  using K = EncodingVerdict::Kind;
  struct Record {
    bool utf8, shiftJis;
    std::vector<RunReading> runs = {};
  };
  const RunReading zhe{RunShape::kLoneLetter, 7}, zhuk{RunShape::kScriptWord, 7}, cafe{RunShape::kLatinInWord, 3};
  const RunReading omega{RunShape::kLoneTechnical}, riko{RunShape::kWideGlued}, haruko{RunShape::kWideRare};
  const RunReading sato{RunShape::kWideEither};
  const RunReading yamada{RunShape::kWide}, unit{RunShape::kGlued}, capital{RunShape::kLoneCapital};
  struct Row {
    const char* what;
    std::vector<Record> records;
    K kind;
    std::int64_t at = -1;  // the record told (its index)
  } rows[] = {
      // Lone letters alone ask: ж, ή or ŵ alone was read as Shift_JIS untold.
      {"ﾐｶ / ﾏｲ: lone letters", {{true, true, {zhe}}, {true, true, {zhe}}}, K::kAsk},
      {"ﾕｶ alone", {{true, true, {zhe}}}, K::kAsk},
      {"ﾐｶ and a reading that is Shift_JIS only decide", {{true, true, {zhe}}, {false, true}}, K::kShiftJis},
      {"ﾐｶ and 遙子: a strong vote decides", {{true, true, {zhe}}, {true, true, {haruko}}}, K::kShiftJis},
      {"Жук and и: the lone letter of a script written in words says nothing", {{true, true, {zhuk}}, {true, true, {zhe}}},
       K::kUtf8},
      {"café alone", {{true, true, {cafe}}}, K::kUtf8},
      {"莉子 alone: a weak vote asks", {{true, true, {riko}}}, K::kAsk},
      {"遙子: a rare script as UTF-8", {{true, true, {haruko}}}, K::kShiftJis},
      {"Ω / μF: a glued unit decides (weak votes alone asked)", {{true, true, {omega}}, {true, true, {unit}}}, K::kUtf8},
      {"three votes, one of them strong, decide", {{true, true, {omega}}, {true, true, {omega}}, {true, true, {unit}}},
       K::kUtf8},
      {"Ω / 莉子: weak votes alone ask", {{true, true, {omega}}, {true, true, {riko}}}, K::kAsk},
      {"Ž alone: a capital gives no vote", {{true, true, {capital}}}, K::kAsk},
      {"Ž and ж: neither decides (the small letter once did)", {{true, true, {capital}}, {true, true, {zhe}}}, K::kAsk},
      {"a strong vote and a weak one the other way ask", {{true, true, {zhe}}, {true, true, {riko}}}, K::kAsk},
      {"a strong vote and a weak one the same way decide", {{true, true, {yamada}}, {true, true, {omega}}}, K::kUtf8},
      {"no vote asks", {{true, true}}, K::kAsk},
      {"records in Shift_JIS only decide over fewer weak votes", {{false, true}, {true, true, {sato}}, {false, true}},
       K::kShiftJis},
      {"佐藤 / a CP932 record: as many weak votes the other way are told", {{true, true, {sato}}, {false, true}},
       K::kDisagree, 0},
      {"太郎 / 莉子: a level-2 name's vote is no pasted record (once told)", {{false, true}, {true, true, {riko}}},
       K::kShiftJis},
      {"UTF-8 only decides", {{true, false}, {true, true, {omega}}}, K::kUtf8},
      {"山田 / Müller / 鈴木: the pasted record told", {{false, true}, {true, true, {cafe}}, {false, true}}, K::kDisagree, 1},
      {"UTF-8 records and a lone ж pasted", {{true, false}, {true, true, {zhe}}}, K::kDisagree, 1},
      {"Жук read only as UTF-8, then и alone: a word of its script is written, whichever way it reads",
       {{true, false, {zhuk}}, {true, true, {zhe}}}, K::kUtf8},
      {"UTF-8 records and one in Shift_JIS only", {{true, false}, {false, true}, {true, false}}, K::kDisagree, 1},
      {"as many each way: the later told", {{false, true}, {true, false}}, K::kDisagree, 1},
      {"佐藤 太郎 / a CP932 record / 高橋 美咲: the votes count with their side",
       {{true, true, {yamada}}, {false, true}, {true, false}}, K::kDisagree, 1},
      {"a record in neither", {{true, false}, {false, false}, {false, false}}, K::kNeither, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EncodingEvidence evidence;
    for (std::size_t i = 0; i < row.records.size(); ++i) {
      RecordRuns runs;
      for (const RunReading& r : row.records[i].runs) runs.Add(r);
      evidence.AddRecord(static_cast<std::int64_t>(i), row.records[i].utf8, row.records[i].shiftJis, runs);
    }
    const EncodingVerdict verdict = evidence.Decide();
    EXPECT_EQ(verdict.kind, row.kind);
    EXPECT_EQ(verdict.at, row.at);
  }
}

// Feeds bytes to a scan in blocks, with the ends of their fields and records as the data file's
// reader finds them in a file of those bytes (FieldBreaks), as DetectTextEncoding does.
void Scan(EncodingScan& scan, std::string_view bytes, std::size_t block = 1 << 16,
          FieldSeparator separator = FieldSeparator::kComma) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
  std::rewind(file);
  FieldBreaks breaks(file, separator, 0);
  for (std::size_t at = 0; at < bytes.size(); at += block) {
    const std::string_view part = bytes.substr(at, block);
    EXPECT_EQ(breaks.HandUntil(static_cast<std::int64_t>(at + part.size()), scan), kNoErr);
    scan.Feed(part);
  }
  scan.Finish();
  std::fclose(file);
}

// The scan of a file fed in blocks of any size gives what the whole file gives: runs, records and
// the first non-ASCII byte, across block ends and a stretch of 70 000 non-ASCII bytes (cut where a
// UTF-8 character starts).
TEST(EncodingScan, BlocksOfAnySizeGiveTheSame) {
  std::string ambiguous = std::string(5000, 'a') + "\n";
  for (int i = 0; i < 300; ++i) ambiguous += "Mika,\xD0\xB6\r\nMai,\xCF\xB2\r\n";
  std::string longRun = "x,";
  for (int i = 0; i < 35000; ++i) longRun += "\xD0\xB6";
  const std::string mixed = "caf\xC3\xA9,\x93\x63\x92\x86\n\xD0\xB6\xFF\n\xE4\xBB\x8Eq\n";
  const auto same = [](const EncodingVerdict& a, const EncodingVerdict& b) {
    return a.kind == b.kind && a.at == b.at && a.restUtf8 == b.restUtf8 && a.bothWays == b.bothWays &&
           a.utf8Whole == b.utf8Whole;
  };
  for (const std::string& file : {ambiguous, longRun, mixed}) {
    EncodingScan whole;
    Scan(whole, file, file.size());
    for (const std::size_t block : {1u, 3u, 7u, 4096u}) {
      SCOPED_TRACE(testing::Message() << file.size() << " bytes in blocks of " << block);
      EncodingScan scan;
      Scan(scan, file, block);
      EXPECT_EQ(scan.FirstNonAscii(), whole.FirstNonAscii());
      EXPECT_TRUE(same(scan.Evidence().Decide(), whole.Evidence().Decide()));
      const VoteCounts a = scan.Evidence().Votes(), b = whole.Evidence().Votes();
      EXPECT_EQ(a.utf8Strong, b.utf8Strong);
      EXPECT_EQ(a.utf8Weak, b.utf8Weak);
      EXPECT_EQ(a.shiftJisStrong, b.shiftJisStrong);
      EXPECT_EQ(a.shiftJisWeak, b.shiftJisWeak);
    }
  }
  EncodingScan scan;
  Scan(scan, ambiguous);
  EXPECT_EQ(scan.FirstNonAscii(), 5006);
  EXPECT_EQ(scan.Evidence().Votes().shiftJisWeak, 600);
  EXPECT_EQ(scan.Evidence().Decide().kind, EncodingVerdict::Kind::kAsk) << "lone letters alone ask";
  // The mixed file: café reads both ways, the CP932 record only as Shift_JIS, ж with FF in neither.
  EncodingScan told;
  Scan(told, mixed);
  EXPECT_EQ(told.Evidence().Decide().kind, EncodingVerdict::Kind::kNeither);
  EXPECT_EQ(told.Evidence().Decide().at, 11);
}

// The host's mapping is asked once for a segment's records that start Shift_JIS characters only,
// and record by record only where it loses: the record it cannot map reads whole in UTF-8 alone.
TEST(EncodingScan, RecordsTheHostCannotMapAreFound) {
  std::vector<std::string> asked;
  EncodingScan scan([&](std::string_view bytes) {
    asked.emplace_back(bytes);
    return bytes.find("\xC2\x85") != std::string_view::npos ? std::size_t{1} : std::size_t{0};
  });
  // ж, then U+0085 (no C1 control is mapped here) before an ASCII letter, then ж: both ways,
  // UTF-8 only (a C1 control is no vote then), both ways.
  Scan(scan, "\xD0\xB6\n\xC2\x85" "a\n\xD0\xB6\n");
  EXPECT_EQ(asked, (std::vector<std::string>{"\xD0\xB6\n\xC2\x85" "a\n\xD0\xB6\n", "\xD0\xB6", "\xC2\x85" "a", "\xD0\xB6"}));
  const EncodingVerdict verdict = scan.Evidence().Decide();
  EXPECT_EQ(verdict.kind, EncodingVerdict::Kind::kDisagree) << "ж alone is Shift_JIS, the record between UTF-8 only";
}

// Records and fields are those the reader reads, by the run's separator and the quote rule: a
// quoted cell's line breaks and separators are its text, and a TAB file's commas too (they were
// split at every TAB, comma and line end).
TEST(EncodingScan, RecordsAndFieldsAreTheReaders) {
  using K = EncodingVerdict::Kind;
  // One UTF-8 record (a cell of three lines, each UTF-8 only), then two CP932 ones: the UTF-8 record
  // is the fewer and told (its lines once counted as three records, and the first CP932 one was told).
  const std::string cell = "\"あ\r\nい\r\nう\",1\r\n\x8E\x52\x93\x63,2\r\n\x93\x63\x92\x86,3\r\n";
  EncodingScan lines;
  Scan(lines, cell);
  EXPECT_EQ(lines.Evidence().Decide().kind, K::kDisagree);
  EXPECT_EQ(lines.Evidence().Decide().at, 1) << "the quoted cell";
  EXPECT_FALSE(lines.Evidence().Decide().restUtf8);
  // Müller beside CP932 text: a field of its own with the comma, a part of a TAB file's cell
  // without it; either way told as UTF-8 in a record that reads only as Shift_JIS.
  const std::string pasted = "1\t\x8E\x52\x93\x63,M\xC3\xBCller\r\n";
  for (const auto& [separator, told] : {std::pair{FieldSeparator::kTab, EncodingVerdict::Told::kPart},
                                        std::pair{FieldSeparator::kComma, EncodingVerdict::Told::kField}}) {
    EncodingScan scan;
    Scan(scan, pasted, 1 << 16, separator);
    EXPECT_EQ(scan.Evidence().Decide().kind, K::kDisagree);
    EXPECT_EQ(scan.Evidence().Decide().told, told);
    EXPECT_EQ(scan.Evidence().Decide().at, 8);
  }
  // An unclosed quote is read from it as a plain field, as the reader reads it: the comma after it
  // separates.
  EncodingScan stray;
  Scan(stray, "\"\x8E\x52\x93\x63,M\xC3\xBCller\r\n");
  EXPECT_EQ(stray.Evidence().Decide().told, EncodingVerdict::Told::kField);
}

// A field that reads whole only as Shift_JIS is judged by its whole reading. Western (Windows-1252)
// text whose accented letters all form Shift_JIS characters reads so as kanji or kana glued to Latin
// words (it was read as Shift_JIS untold): told as Western at the field at fault, alone, pasted into
// a CP932 list or beside a UTF-8 name; where the Shift_JIS reading is plausible too (3ｺ: three
// pieces) asked with both readings. Japanese written as Japanese is CP932 whatever ASCII is glued
// to it (a unit in a header, "：" before an address, half-width kana glued to ASCII, romaji with a
// full-width space were told as Western).
TEST(EncodingScan, AFieldThatReadsOnlyAsShiftJisIsJudgedByItsWholeReading) {
  namespace ts = testing_support;
  using K = EncodingVerdict::Kind;
  using T = EncodingVerdict::Told;
  const struct {
    const char* word;
    T told;
  } western[] = {
      // Cr鑪e br璉馥, fa軋de, Gr + a user-defined character + e, ﾖsterreich, 25ｰC, ｽ inch, Straﾟe, Ren馥,
      // 殻oda, MﾜLLER, 100ｵH, Ratio ｾ, 45ｰ, 180 ｰC.
      {"Crème brûlée", T::kWestern}, {"façade", T::kWestern}, {"Größe", T::kWestern}, {"Österreich", T::kWestern},
      {"25°C", T::kWestern}, {"½ inch", T::kWestern}, {"Straße", T::kWestern}, {"Renée", T::kWestern},
      {"Škoda", T::kWestern}, {"MÜLLER", T::kWestern}, {"Inductor 100µH", T::kWestern}, {"Ratio ¾", T::kWestern},
      {"45°", T::kWestern}, {"180 °C", T::kWestern},
      // Tom痴 Bakery, don稚, CAFﾉ, ﾉCOLE, ﾖSTERREICH, ﾁNGEL NﾚﾑEZ, S縊 Paulo, B舐, Coca-Colaｮ drink, TOM担.
      {"Tom’s Bakery", T::kWestern}, {"don’t", T::kWestern}, {"CAFÉ", T::kWestern}, {"ÉCOLE", T::kWestern},
      {"ÖSTERREICH", T::kWestern}, {"ÁNGEL NÚÑEZ", T::kWestern}, {"São Paulo", T::kWestern}, {"Bär", T::kWestern},
      {"Coca-Cola® drink", T::kWestern}, {"TOM’S", T::kWestern},
      // Piso 3ｺ, Size 9ｽ: a counter after a number, or an ordinal or a fraction.
      {"Piso 3º", T::kWesternOrShiftJis}, {"Size 9½", T::kWesternOrShiftJis},
  };
  for (const auto& w : western) {
    const std::string cell = ts::Utf8ToCp1252(w.word);
    const std::int64_t high = static_cast<std::int64_t>(
        std::find_if(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        cell.begin());
    // Alone; pasted into a CP932 list (record 2, field 2); beside a UTF-8 name (field 2, not the name).
    const std::string cp932Head = ts::Utf8ToCp932("山田,Tｼｬﾂ\r\n鈴木,");
    const std::string utf8Head = "1,佐藤,";
    const struct {
      const char* where;
      std::string bytes;
      std::int64_t at;
    } files[] = {
        {"alone", cell + "\r\n", high},
        {"in a CP932 list", cp932Head + cell + "\r\n" + ts::Utf8ToCp932("高橋,USBﾒﾓﾘ\r\n"),
         static_cast<std::int64_t>(cp932Head.size()) + high},
        {"beside a UTF-8 name", utf8Head + cell + "\n2,高橋,x\n", static_cast<std::int64_t>(utf8Head.size()) + high},
    };
    for (const auto& f : files) {
      SCOPED_TRACE(std::string(w.word) + " " + f.where);
      // Whole, and in blocks of three bytes (the letters before the first non-ASCII byte in an earlier one).
      for (const std::size_t block : {std::size_t{1} << 16, std::size_t{3}}) {
        EncodingScan scan;
        Scan(scan, f.bytes, block);
        const EncodingVerdict verdict = scan.Evidence().Decide();
        EXPECT_EQ(verdict.kind, K::kNeither);
        EXPECT_EQ(verdict.told, w.told);
        EXPECT_EQ(verdict.at, f.at);
      }
    }
  }
  // A Windows-1252 cell that reads in neither encoding beside a UTF-8 name: told at the cell, not
  // at the name (the question showed the name).
  EncodingScan neither;
  Scan(neither, "1,佐藤,M\xFCller\n");
  EXPECT_EQ(neither.Evidence().Decide().kind, K::kNeither);
  EXPECT_EQ(neither.Evidence().Decide().at, 10);
  // A kanji inside a Latin word whose bytes are no Western text (0x81): no text either way, told.
  EncodingScan noText;
  Scan(noText, "1,a\xE3\x81z\n");
  EXPECT_EQ(noText.Evidence().Decide().kind, K::kNeither);
  EXPECT_EQ(noText.Evidence().Decide().told, T::kNotText);
  // CP932 as real files hold it: half-width kana after capitals or digits, kanji beside capitals,
  // kana alone, a dash typed in kana between digits, a kanji before or after a product name; and
  // the ASCII people glue to Japanese (these were told as Western).
  const char* const cp932[] = {
      "Tｼｬﾂ", "USBﾒﾓﾘ 32GB", "ｺｶｺｰﾗ500ML", "A型", "Ⅱ型", "ｱｲｳｴｵ", "ﾄｳｷｮｳﾄ 1ｰ2ｰ3", "1ｰ2ｰ3", "iPhone用ケース",
      "iPhone用", "新iPhone", "ﾀﾏｺﾞ 10ｺ", "ｶ)ﾔﾏﾀﾞｼｮｳｼﾞ", "ﾎﾞﾙﾄ M6×20", "抵抗器 10kΩ", "コンデンサ 4.7μF", "角度 90°", "ｰ",
      "幅（mm）", "重量（kg）", "容量（ml）", "サイズ（cm）", "単位：mm", "奥行cm", "内径mm", "URL：https://example.jp",
      "メール：yamada@example.jp", "カラー：white", "【new】Tシャツ", "Taro　Yamada", "Yes／No", "Mon～Fri 9:00～18:00",
      "red、blue、green", "新model", "500mlﾍﾟｯﾄ", "ﾀｵﾙx3", "iPhoneｹｰｽ", "Wi-Fiﾙｰﾀｰ", "ｻｲｽﾞm", "ﾎﾞｰﾙﾍﾟﾝ0.5mmｸﾛ",
      "ｼ"};
  for (const char* text : cp932) {
    SCOPED_TRACE(text);
    EncodingScan scan;
    Scan(scan, "1," + ts::Utf8ToCp932(text) + "\r\n");
    EXPECT_EQ(scan.Evidence().Decide().kind, K::kShiftJis);
  }
}

// Windows-1252 text as Western text has it, every character beyond ASCII in its place; and what
// is none.
TEST(EncodingScan, WesternTextIsTextAsWindows1252) {
  namespace ts = testing_support;
  const struct {
    const char* text;
    bool western;
  } rows[] = {
      {"Tom’s Bakery", true}, {"we’ll", true}, {"O’Brien", true}, {"l’eau", true}, {"TOM’S", true},
      {"iPhone’D", false}, {"A’l", false},  // 奪 after iPhone, 値 after A
      {"CAFÉ", true}, {"Österreich", true}, {"NÚÑEZ", true}, {"São", true}, {"Ærø", true},
      {"MÜller", false}, {"iPhoneàx", false}, {"USBàx", false}, {"ÀÉÈ", false}, {"USBÒÓØ", false},
      {"Škoda", true}, {"ŠC", false},  // 海 as ŠC
      {"25°C", true}, {"180 °C", true}, {"1°2°3", false}, {"Piso 3º", true}, {"Nº 5", true}, {"Size 9½", true},
      {"½ inch", true}, {"¼", false}, {"£2.50", true}, {"2×1.5", true}, {"m²", true}, {"100µF", true},
      {"Acme™ Pen", true}, {"Acme™Pen", false}, {"“Hello” said", true}, {"“Hello", false},
  };
  for (const auto& r : rows) EXPECT_EQ(ReadsAsWesternText(ts::Utf8ToCp1252(r.text)), r.western) << r.text;
  // A byte Windows-1252 leaves undefined is never Western: 新 (90 56) before model.
  for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
    EXPECT_FALSE(ReadsAsWesternText(std::string("Caf") + undefined + "e")) << static_cast<int>(undefined);
  EXPECT_EQ(Cp1252ToUtf8("Tom\x92s \x80\x81"), "Tom’s €\xEF\xBF\xBD");
}

}  // namespace
}  // namespace encoding_votes_test
