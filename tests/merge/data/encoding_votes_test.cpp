// How a file that reads whole as both UTF-8 and Shift_JIS is judged: each run of non-ASCII bytes
// by how its two readings look among the ASCII around it, and the file by the votes of its runs;
// and the streamed scan, which gives the same whatever blocks the file comes in.
#include <gtest/gtest.h>

#include <string>

#include "merge/data/encoding_votes.h"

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
      {"жϲ / ﾐｶﾏｲ", "\xD0\xB6\xCF\xB2", ' ', '\n', RunShape::kMixedScripts},
      {"é / ﾃｩ in café", "\xC3\xA9", 'f', '\r', RunShape::kLatinInWord},
      {"ü / ﾃｼ in Müller", "\xC3\xBC", 'M', 'l', RunShape::kLatinInWord},
      {"Łó / ﾅ, a symbol and ｳ in Łódź: Latin-1 and Latin Extended are one script", "\xC5\x81\xC3\xB3", 0, 'd',
       RunShape::kLatinInWord},
      {"ř / ﾅ and a kanji with 'a' in Dvořák", "\xC5\x99", 'o', 'a', RunShape::kLatinInWord},
      {"Жук / ﾐ, a kanji, a Greek letter, ｺ", "\xD0\x96\xD1\x83\xD0\xBA", ',', '\n', RunShape::kScriptWord},
      {"あ / a kanji and a half", "\xE3\x81\x82", 0, 0, RunShape::kWide},
      {"U+0085 / ﾂ and a lead byte", "\xC2\x85", ',', '@', RunShape::kNotText},
      {"a combining accent on nothing / ﾌ", "\xCC\x81", ',', ',', RunShape::kNotText},
      {"a combining accent on e", "\xCC\x81", 'e', ',', RunShape::kOther},
      {"é / ﾃｩ alone: a French word, or kana", "\xC3\xA9", ' ', ' ', RunShape::kOther},
      {"Ω / ﾎｩ before mega: either", "\xCE\xA9", ',', 'm', RunShape::kOther},
      {"жж / ﾐｶﾐｶ: both read as words", "\xD0\xB6\xD0\xB6", ',', ',', RunShape::kOther},
      {"© / ﾂｩ: no letter", "\xC2\xA9", ' ', ' ', RunShape::kOther},
      {"ж / ﾐｶ glued to Latin letters", "\xD0\xB6", 'a', ',', RunShape::kOther},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ShapeOfRun(row.run, static_cast<unsigned char>(row.before), static_cast<unsigned char>(row.after)),
              row.shape)
        << row.what;
}

TEST(EncodingVotes, VotesOneWayDecideAndAWideCharacterIsUtf8) {
  using V = EncodingVotes::Verdict;
  struct Row {
    std::int64_t utf8, shiftJis;
    bool wide;
    V verdict;
  } rows[] = {
      {0, 0, false, V::kAsk},       {3, 0, false, V::kUtf8}, {0, 2, false, V::kShiftJis},
      {5, 1, false, V::kAsk},       {0, 9, true, V::kUtf8},
  };
  for (const Row& row : rows) {
    EncodingVotes votes;
    votes.utf8 = row.utf8;
    votes.shiftJis = row.shiftJis;
    votes.wide = row.wide;
    EXPECT_EQ(votes.Decide(), row.verdict) << row.utf8 << " " << row.shiftJis << " " << row.wide;
  }
}

// The scan of a file fed in blocks of any size gives what the whole file gives: runs, losses and
// the first non-ASCII byte, across block ends and a stretch of 70 000 non-ASCII bytes (cut where a
// UTF-8 character starts).
TEST(EncodingScan, BlocksOfAnySizeGiveTheSame) {
  std::string ambiguous = std::string(5000, 'a') + "\n";
  for (int i = 0; i < 300; ++i) ambiguous += "Mika,\xD0\xB6\r\nMai,\xCF\xB2\r\n";
  std::string longRun = "x,";
  for (int i = 0; i < 35000; ++i) longRun += "\xD0\xB6";
  const std::string mixed = "caf\xC3\xA9,\x93\x63\x92\x86\n\xD0\xB6\xFF\n";
  for (const std::string& file : {ambiguous, longRun, mixed}) {
    EncodingScan whole;
    whole.Feed(file);
    whole.Finish();
    for (const std::size_t block : {1u, 3u, 7u, 4096u}) {
      SCOPED_TRACE(testing::Message() << file.size() << " bytes in blocks of " << block);
      EncodingScan scan;
      for (std::size_t at = 0; at < file.size(); at += block) scan.Feed(std::string_view(file).substr(at, block));
      scan.Finish();
      EXPECT_EQ(scan.FirstNonAscii(), whole.FirstNonAscii());
      EXPECT_EQ(scan.WellFormedUtf8(), whole.WellFormedUtf8());
      EXPECT_EQ(scan.Utf8Losses(), whole.Utf8Losses());
      EXPECT_EQ(scan.ShiftJisStrays(), whole.ShiftJisStrays());
      if (!whole.WellFormedUtf8() || whole.ShiftJisStrays() > 0) continue;  // the votes count for nothing
      EXPECT_EQ(scan.Votes().utf8, whole.Votes().utf8);
      EXPECT_EQ(scan.Votes().shiftJis, whole.Votes().shiftJis);
    }
  }
  EncodingScan scan;
  scan.Feed(ambiguous);
  scan.Finish();
  EXPECT_EQ(scan.FirstNonAscii(), 5006);
  EXPECT_TRUE(scan.WellFormedUtf8());
  EXPECT_EQ(scan.ShiftJisStrays(), 0u);
  EXPECT_EQ(scan.Votes().shiftJis, 600);
  EXPECT_EQ(scan.Votes().Decide(), EncodingVotes::Verdict::kShiftJis);
}

}  // namespace
}  // namespace encoding_votes_test
