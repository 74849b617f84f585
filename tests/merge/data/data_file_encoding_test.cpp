// The encoding of a data file: byte-order mark, the UTF-8 pass, the Shift_JIS pass with Shift held
// and the user's answer; Shift_JIS fields read as glibc's CP932 with the yen and tilde fix-ups.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "merge/data/data_file.h"
#include "plugin/errors.h"
#include "plugin/strings.h"
#include "platform/win/os.h"
#include "tests/merge/data/data_file_env.h"

namespace data_file_test {
namespace {

using host::Answer;

// The question as the user reads it, the first field holding a non-ASCII byte shown both ways.
std::string QuestionShown(const std::string& utf8, const std::string& shiftJis) {
  return "yes-no: 選択ファイルを UTF-8 エンコーディングと見なしますか。\n"
         "「いいえ」なら Shift_JIS エンコーディングとして読み込みます。\n"
         "UTF-8 では「" + utf8 + "」、Shift_JIS では「" + shiftJis + "」と読めます。\n"
         "［組版QAVI7］";
}

// The question that tells a record, saying what it is: in neither encoding (rest null), only as
// Shift_JIS and so as no text ("no text"), as Western text ("Western": its Shift_JIS reading kanji
// or kana glued to Latin words; "Western or Shift_JIS": that reading plausible too, asked), looking
// like text only in the other encoding than the rest (which reads only in rest), a field of it so
// (field above 0), or in a file with the UTF-8 mark ("mark"). Those in neither and those only as
// Shift_JIS say what to do; cp1252: the field's Windows-1252 reading, shown where it is Western text.
// part: a part of the field so, the rest of it reading only in rest.
std::string ToldShown(int record, const char* rest, const std::string& utf8, const std::string& shiftJis,
                      int field = 0, bool part = false, const std::string& cp1252 = "") {
  const std::string at = "（フィールド " + std::to_string(field > 0 ? field : 1) + "）";
  const std::string own = rest && std::string(rest) == "UTF-8" ? "Shift_JIS" : "UTF-8";
  const std::string kind = rest ? rest : "";
  const bool euc = kind == "EUC-JP";
  const bool western = !cp1252.empty();
  const bool noText = euc || kind == "no text" || kind == "Western" || kind == "Western or Shift_JIS";
  std::string what = at + "には、UTF-8 としても Shift_JIS としても読めない文字があります。" +
                     (western ? "Windows-1252 など欧文のエンコーディングで書かれているようです。" : "") + "\n";
  if (euc) {
    what = at + "は UTF-8 としては読めず、Shift_JIS として読むと半角の「､」「･」がかなに混じります。EUC-JP で書かれているようです。\n";
  } else if (kind == "Western") {
    what = at + "は UTF-8 としては読めず、Shift_JIS として読むと漢字やカナが英字の語に混じります。"
                "Windows-1252 など欧文のエンコーディングで書かれているようです。\n";
  } else if (kind == "Western or Shift_JIS") {
    what = at + "は UTF-8 としては読めず、Shift_JIS（日本語）としても Windows-1252（欧文）としても読めます。\n";
  } else if (noText) {
    what = at + "は UTF-8 としては読めず、Shift_JIS として読むと文字になりません（漢字やカナが英字の語に混じります）。\n";
  } else if (rest && std::string(rest) == "mark") {
    what = at + "は Shift_JIS としてしか読めません。ファイルは UTF-8 の印（BOM）で始まります。\n";
  } else if (rest && part) {
    what = " のフィールド " + std::to_string(field) + "には " + own + " として読むと自然な文字になる部分がありますが、ほかの部分は " +
           rest + " としてしか読めません。\n";
  } else if (rest && field > 0) {
    what = " のフィールド " + std::to_string(field) + "は " + own + " として読むと自然な文字になりますが、同じレコードのほかのフィールドは " +
           rest + " としてしか読めません。\n";
  } else if (rest) {
    what = at + "は " + own + " として読むと自然な文字になりますが、ほかのレコードは " + rest + " としてしか読めません。\n";
  }
  const char* advice = western               ? "欧文のファイルは UTF-8 で保存し直してから、もう一度開いてください。\n"
                       : !rest || noText ? "ファイルを UTF-8 か Shift_JIS（CP932）で保存し直してから、もう一度開いてください。\n"
                                         : "";
  return "yes-no-cancel: 選択ファイルのレコード " + std::to_string(record) + what + "UTF-8 では「" + utf8 +
         "」、Shift_JIS では「" + shiftJis + (western ? "」、Windows-1252 では「" + cp1252 : std::string()) +
         "」と読めます。\n" + advice +
         "「はい」ならファイル全体を UTF-8、「いいえ」なら Shift_JIS エンコーディングとして読み込みます。"
         "「キャンセル」なら読み込みません。\n［組版QAVI7］";
}

struct EncodingCase {
  const char* name;
  std::string bytes;
  bool shift = false;
  const char* answer = nullptr;  // "yes" / "no" / "cancel" when a question is expected
  const char* shownUtf8 = "";    // the field the question shows, both ways
  const char* shownShiftJis = "";
  const char* shownCp1252 = "";  // a told field's Windows-1252 reading, shown where it is Western text
  int told = 0;                  // the record a told question names (0: the question of a file that reads both ways)
  const char* rest = nullptr;    // a told question's other records' encoding (null: a record in neither; "mark")
  int field = 0;                 // a told field, in a record whose other fields read only in rest
  std::int32_t encoding;
  std::int32_t bom = 0;
  AIErr result;
};

const EncodingCase kEncodingCases[] = {
    // Until now a file with the mark was never read further: a record that reads only as Shift_JIS
    // (pasted from a CP932 file) was printed as other text untold.
    {.name = "a byte-order mark is UTF-8, a record in Shift_JIS only is told", .bytes = "\xEF\xBB\xBF" "a\x82\xA0",
     .answer = "yes", .shownUtf8 = "a\xEF\xBF\xBD\xEF\xBF\xBD", .shownShiftJis = "aあ", .told = 1, .rest = "mark",
     .encoding = 1, .bom = 1, .result = kNoErr},
    {.name = "a marked UTF-8 file's second record in CP932: told, read as Shift_JIS",
     .bytes = "\xEF\xBB\xBF" "山田\n\x97\xE9\x96\xD8\n", .answer = "no", .shownUtf8 = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
     .shownShiftJis = "鈴木", .told = 2, .rest = "mark", .encoding = 256, .bom = 1, .result = kNoErr},
    {.name = "a marked UTF-8 file of UTF-8 records", .bytes = "\xEF\xBB\xBF" "山田\n", .encoding = 1, .bom = 1,
     .result = kNoErr},
    // A field pasted in the other encoding into a record that reads whole one way (until now read
    // as that way: Mﾃｼller, 螻ｱ逕ｰ).
    {.name = "CP932 山田 beside a UTF-8 Müller", .bytes = "\x8E\x52\x93\x63,M\xC3\xBCller\r\n", .answer = "no",
     .shownUtf8 = "Müller", .shownShiftJis = "Mﾃｼller", .told = 1, .rest = "Shift_JIS", .field = 2, .encoding = 256,
     .result = kNoErr},
    {.name = "the field named counts a quoted comma and a quote inside a field as text",
     .bytes = "\"\x8E\x52\x93\x63, A\",5\" pipe,M\xC3\xBCller\r\n", .answer = "no", .shownUtf8 = "Müller",
     .shownShiftJis = "Mﾃｼller", .told = 1, .rest = "Shift_JIS", .field = 3, .encoding = 256, .result = kNoErr},
    {.name = "UTF-8 山田 beside a CP932 ヤマダ", .bytes = "1\t山田\t\x83\x84\x83\x7D\x83\x5F\n", .answer = "yes",
     .shownUtf8 = "山田", .shownShiftJis = "螻ｱ逕ｰ", .told = 1, .rest = "Shift_JIS", .field = 2, .encoding = 1,
     .result = kNoErr},
    {.name = "a byte-order mark with Shift held", .bytes = "\xEF\xBB\xBF" "a", .shift = true, .encoding = 1,
     .bom = 1, .result = kNoErr},
    {.name = "EF BB BF later in the file is a character", .bytes = "a\xEF\xBB\xBF", .encoding = 1,
     .result = kDataEndOfFileErr},
    {.name = "pure ASCII is UTF-8", .bytes = "a\tb\r\n", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "pure ASCII with Shift held is Shift_JIS", .bytes = "a\tb\r\n", .shift = true, .encoding = 256,
     .result = kDataEndOfFileErr},
    {.name = "an empty file", .bytes = "", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "first non-ASCII bytes 82 A0", .bytes = "abc\x82\xA0", .encoding = 256, .result = kNoErr},
    // A UTF-8 character cut by the end of the file reads as Shift_JIS only, a kanji glued to a
    // letter (a縺) as in 新model or mini鞄, and as no Western text (0x81): the one reading there is.
    {.name = "a sequence cut by the end of the file", .bytes = "a\xE3\x81", .encoding = 256, .result = kNoErr},
    // Read as Shift_JIS, a kanji inside a Latin word with an undefined byte of Windows-1252: no
    // text either way, told.
    {.name = "a kanji inside a word that is no Western text", .bytes = "a\xE3\x81z\r\n", .answer = "no",
     .shownUtf8 = "a\xEF\xBF\xBDz", .shownShiftJis = "a縺z", .told = 1, .rest = "no text",
     .encoding = 256, .result = kNoErr},
    {.name = "UTF-8 kana", .bytes = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", .encoding = 1,
     .result = kDataEndOfFileErr},
    // Valid both ways, one run of three-byte characters that reads as kanji and kana in Shift_JIS
    // too: until now it decided UTF-8 alone.
    {.name = "ああ / 縺ゅ≠ alone: asked, Yes", .bytes = "\xE3\x81\x82\xE3\x81\x82", .answer = "yes",
     .shownUtf8 = "ああ", .shownShiftJis = "縺ゅ≠", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "the same with Shift held, answered No", .bytes = "\xE3\x81\x82\xE3\x81\x82", .shift = true,
     .answer = "no", .shownUtf8 = "ああ", .shownShiftJis = "縺ゅ≠", .encoding = 256, .result = kDataEndOfFileErr},
    {.name = "ending after a lead byte: no question", .bytes = "\xE3\x81\x82", .shift = true, .encoding = 1,
     .result = kDataEndOfFileErr},
    // Until now a short CP932 name of level-2 kanji was UTF-8 for its three-byte character.
    {.name = "莉子 / 从q alone: asked", .bytes = "\xE4\xBB\x8Eq\r\n", .answer = "no", .shownUtf8 = "从q",
     .shownShiftJis = "莉子", .encoding = 256, .result = kDataEndOfFileErr},
    {.name = "遙子 / ꡎq: a Phags-pa letter is no text of these files", .bytes = "Sato\r\n\xEA\xA1\x8Eq\r\n",
     .encoding = 256, .result = kDataEndOfFileErr},
    // Until now μF (ﾎｼF) was a weak vote too, and the file asked.
    {.name = "Ω / ﾎｩ alone and μF / ﾎｼF: a unit glued to its letter decides", .bytes = "R,10,\xCE\xA9\r\nC,4.7,\xCE\xBC" "F\r\n",
     .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "Ω / ﾎｩ alone in its cell: a weak vote asks", .bytes = "R,10,\xCE\xA9\r\n", .answer = "yes",
     .shownUtf8 = "Ω", .shownShiftJis = "ﾎｩ", .encoding = 1, .result = kDataEndOfFileErr},
    // Until now a file of half-width kana that paired as UTF-8 was UTF-8, and Shift held asked
    // nothing when its last character was a half-width kana.
    // A lone small letter alone: its file was read as Shift_JIS untold, a UTF-8 ж, ή or ŵ as ﾐｶ, ﾎｮ,
    // ﾅｵ. Either may be meant: asked, and read as answered.
    {.name = "ﾐｶ in a cell of its own reads as ж: asked", .bytes = "\xD0\xB6\r\n", .answer = "no", .shownUtf8 = "ж",
     .shownShiftJis = "ﾐｶ", .encoding = 256, .result = kDataEndOfFileErr},
    {.name = "UTF-8 ж alone, no line end: asked, Yes", .bytes = "ж", .answer = "yes", .shownUtf8 = "ж",
     .shownShiftJis = "ﾐｶ", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "UTF-8 ή alone: asked", .bytes = "ή\r\n", .answer = "yes", .shownUtf8 = "ή", .shownShiftJis = "ﾎｮ",
     .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "UTF-8 ŵ alone (CP932 ﾅｵ): asked", .bytes = "ŵ", .answer = "yes", .shownUtf8 = "ŵ", .shownShiftJis = "ﾅｵ",
     .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "UTF-8 Ωέ alone: asked", .bytes = "Ωέ\r\n", .answer = "yes", .shownUtf8 = "Ωέ", .shownShiftJis = "ﾎｩﾎｭ",
     .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "UTF-8 пб alone: asked", .bytes = "пб", .answer = "yes", .shownUtf8 = "пб", .shownShiftJis = "ﾐｿﾐｱ",
     .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "ж and ή in records of their own: asked", .bytes = "ж\nή\n", .answer = "no", .shownUtf8 = "ж",
     .shownShiftJis = "ﾐｶ", .encoding = 256, .result = kDataEndOfFileErr},
    // Plain product words with a Greek letter or a subscript in ASCII text: once asked.
    {.name = "α-Tocopherol", .bytes = "P1,α-Tocopherol\r\n", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "Vitamin B₁₂", .bytes = "Vitamin B₁₂\r\n", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "₁₂ in a cell of its own: asked", .bytes = "x,₁₂\r\n", .answer = "yes", .shownUtf8 = "₁₂",
     .shownShiftJis = "竄≫ｂ", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "the same with Shift held: asked", .bytes = "1,\xD0\xB6\r\n", .shift = true, .answer = "no",
     .shownUtf8 = "ж", .shownShiftJis = "ﾐｶ", .encoding = 256, .result = kDataEndOfFileErr},
    {.name = "café: UTF-8", .bytes = "caf\xC3\xA9\r\n", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "é alone: either, asked", .bytes = "x,\xC3\xA9,y\r\n", .answer = "yes", .shownUtf8 = "é",
     .shownShiftJis = "ﾃｩ", .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "café and ﾐｶ: votes both ways, asked", .bytes = "caf\xC3\xA9\r\n\xD0\xB6\r\n", .answer = "no",
     .shownUtf8 = "café", .shownShiftJis = "cafﾃｩ", .encoding = 256, .result = kDataEndOfFileErr},
    {.name = "UTF-8 whose Shift_JIS reading the host cannot map (85 40)", .bytes = "\xC3\xA9\xC2\x85@",
     .encoding = 1, .result = kDataEndOfFileErr},
    {.name = "the whole file decides: ﾐｶ after 100 kB of ASCII, then a record that is UTF-8 only",
     .bytes = std::string(100000, 'a') + "\n\xD0\xB6\n\xE3\x81\x82\n", .answer = "yes", .shownUtf8 = "ж",
     .shownShiftJis = "ﾐｶ", .told = 2, .rest = "UTF-8", .encoding = 1, .result = kDataEndOfFileErr},
    // The whole file decides, never its first bytes alone (until now the first pair that read
    // as UTF-8 made the guess UTF-8 until a byte that did not).
    {.name = "half-width kana that pair as UTF-8, then one that does not",
     .bytes = "\xD0\xB6\r\n\xCF\xB2\r\n\xC0\xB1\r\n", .encoding = 256, .result = kNoErr},
    // Records that read whole in neither encoding, or in another than the rest, are told (until now
    // the reading that lost fewer characters was taken).
    {.name = "UTF-8 then bytes that neither reads", .bytes = "\xE3\x81\x82\x82\xA0", .answer = "no",
     .shownUtf8 = "あ\xEF\xBF\xBD\xEF\xBF\xBD", .shownShiftJis = "縺ｂ\xEF\xBF\xBD", .told = 1, .encoding = 256,
     .result = kNoErr},
    {.name = "FD is no Shift_JIS byte: told", .bytes = "x\n\xE3\x81\x82\xFD\xBF\xBF\xBF\xBF\xBF", .shift = true,
     .answer = "yes", .shownUtf8 = "あ\xEF\xBF\xBD",
     .shownShiftJis = "縺\xEF\xBF\xBD\xEF\xBF\xBDｿｿｿｿｿ", .told = 2, .encoding = 1, .result = kNoErr},
    // The field shown is the run's: the line, in a .txt file without a TAB.
    {.name = "Windows-1252: told, stopped", .bytes = "M\xFCller,caf\xE9\r\nJos\xE9 Garc\xED" "a\r\n", .answer = "cancel",
     .shownUtf8 = "M\xEF\xBF\xBDller,caf\xEF\xBF\xBD", .shownShiftJis = "M\xEF\xBF\xBDler,caf\xEF\xBF\xBD",
     .shownCp1252 = "Müller,café", .told = 1, .encoding = 1, .result = kStopErr},
    // Windows-1252 text whose accented letters all form Shift_JIS characters reads only as Shift_JIS,
    // and so as kanji inside Latin words: told as Western text, its Windows-1252 reading shown,
    // naming the field at fault (it was read as Shift_JIS untold, and a UTF-8 name beside it was
    // shown).
    {.name = "Windows-1252 Crème brûlée: told as Western text", .bytes = "Cr\xE8me br\xFBl\xE9" "e\r\n", .answer = "cancel",
     .shownUtf8 = "Cr\xEF\xBF\xBDme br\xEF\xBF\xBDl\xEF\xBF\xBD" "e", .shownShiftJis = "Cr鑪e br璉馥", .shownCp1252 = "Crème brûlée", .told = 1,
     .rest = "Western", .encoding = 1, .result = kStopErr},
    // The whole file is judged before anything is read: a Western word in the last of 20,000 records
    // of a CP932 or a UTF-8 list is told, naming its record.
    {.name = "Crème brûlée after 20,000 CP932 records", .bytes = [] {
       std::string bytes;
       for (int i = 0; i < 20000; ++i) bytes += "\x8E\x52\x93\x63," + std::to_string(i) + "\r\n";
       return bytes + "Cr\xE8me br\xFBl\xE9" "e,0\r\n";
     }(), .answer = "cancel", .shownUtf8 = "Cr\xEF\xBF\xBDme br\xEF\xBF\xBDl\xEF\xBF\xBD" "e",
     .shownShiftJis = "Cr鑪e br璉馥", .shownCp1252 = "Crème brûlée", .told = 20001, .rest = "Western", .encoding = 1, .result = kStopErr},
    {.name = "Größe after 20,000 UTF-8 records", .bytes = [] {
       std::string bytes;
       for (int i = 0; i < 20000; ++i) bytes += "山田," + std::to_string(i) + "\n";
       return bytes + "1,Gr\xF6\xDF" "e\n";
     }(), .answer = "yes", .shownUtf8 = "Gr\xEF\xBF\xBD\xEF\xBF\xBD" "e", .shownShiftJis = "Gr\xEE\x94\x86" "e",
     .shownCp1252 = "Größe", .told = 20001, .rest = "Western", .field = 2, .encoding = 1, .result = kNoErr},
    {.name = "a CP932 list with a Windows-1252 façade pasted", .bytes = "\x8E\x52\x93\x63,T\xBC\xAC\xC2\r\n\x97\xE9\x96\xD8,fa\xE7" "ade\r\n",
     .answer = "no", .shownUtf8 = "fa\xEF\xBF\xBD" "ade", .shownShiftJis = "fa軋de", .shownCp1252 = "façade", .told = 2, .rest = "Western", .field = 2,
     .encoding = 256, .result = kNoErr},
    {.name = "a UTF-8 name beside a Windows-1252 cell: the cell shown", .bytes = "山田,Gr\xF6\xDF" "e\n", .answer = "yes",
     .shownUtf8 = "Gr\xEF\xBF\xBD\xEF\xBF\xBD" "e", .shownShiftJis = "Gr\xEE\x94\x86" "e", .shownCp1252 = "Größe", .told = 1, .rest = "Western",
     .field = 2, .encoding = 1, .result = kNoErr},
    // Western text whose Shift_JIS reading swallows a letter (Tom痴: Tom’s) is told; where that
    // reading is plausible too (3ｺ, three pieces, or 3º) both are shown and the user chooses.
    {.name = "Tom’s Bakery in Windows-1252: told", .bytes = "1,Tom\x92s Bakery\r\n", .answer = "cancel",
     .shownUtf8 = "Tom\xEF\xBF\xBDs Bakery", .shownShiftJis = "Tom痴 Bakery", .shownCp1252 = "Tom’s Bakery", .told = 1,
     .rest = "Western", .field = 2, .encoding = 1, .result = kStopErr},
    {.name = "Piso 3º: asked, both readings shown, answered Shift_JIS", .bytes = "Piso 3\xBA\r\n", .answer = "no",
     .shownUtf8 = "Piso 3\xEF\xBF\xBD", .shownShiftJis = "Piso 3ｺ", .shownCp1252 = "Piso 3º", .told = 1,
     .rest = "Western or Shift_JIS", .encoding = 256, .result = kNoErr},
    // CP932 Japanese is CP932 whatever ASCII is glued to it (told as Western until now).
    {.name = "幅（mm）,重量（kg） in CP932", .bytes = "\x95\x9D\x81\x69mm\x81\x6A,\x8F\x64\x97\xCA\x81\x69kg\x81\x6A\r\n",
     .encoding = 256, .result = kNoErr},
    // A UTF-8 apostrophe between letters reads as Shift_JIS as kanji glued into the word (Kid窶冱):
    // UTF-8 without a question (it was asked).
    {.name = "Kid’s Cap, O’Brien in UTF-8", .bytes = "Kid\xE2\x80\x99s Cap\r\nO\xE2\x80\x99" "Brien\r\n", .encoding = 1,
     .result = kDataEndOfFileErr},
    // EUC-JP kana read whole as Shift_JIS as half-width ､ and ･ among kana and kanji, and were so
    // read untold (ヤマダタロウ as ･茹ﾞ･ﾀ･ｿ･愠ｦ); CP932 half-width words with a ･ between them are
    // no such text.
    {.name = "EUC-JP names and kana: told at the kana",
     .bytes = "\xBB\xB3\xC5\xC4\xC2\xC0\xCF\xBA,\xA5\xE4\xA5\xDE\xA5\xC0\xA5\xBF\xA5\xED\xA5\xA6\r\n", .answer = "cancel",
     .shownUtf8 = "\xEF\xBF\xBD\xEF\xBF\xBD\xDE\xA5\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", .shownShiftJis = "･茹ﾞ･ﾀ･ｿ･愠ｦ", .told = 1, .rest = "EUC-JP", .field = 2, .encoding = 1,
     .result = kStopErr},
    {.name = "EUC-JP hiragana: told", .bytes = "1,x\r\n2,\xA4\xA2\xA4\xA4\xA4\xA6\xA4\xA8\xA4\xAA\r\n", .answer = "no",
     .shownUtf8 = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", .shownShiftJis = "､｢､､､ｦ､ｨ､ｪ", .told = 2, .rest = "EUC-JP", .field = 2, .encoding = 256,
     .result = kNoErr},
    {.name = "CP932 half-width words with a ･ between them",
     .bytes = "\xBC\xDE\xAE\xDD\xA5\xBD\xD0\xBD,\xD4\xCF\xC0\xDE \xC0\xDB\xB3\r\n", .encoding = 256, .result = kNoErr},
    {.name = "UTF-8 kana and one Latin-1 byte", .bytes = "\xE3\x81\x82\r\n\xE3\x81\x84\r\nCaf\xE9\r\n",
     .answer = "yes", .shownUtf8 = "Caf\xEF\xBF\xBD", .shownShiftJis = "Caf\xEF\xBF\xBD", .shownCp1252 = "Café", .told = 3,
     .encoding = 1, .result = kNoErr},
    {.name = "a UTF-8 file's one Shift_JIS record", .bytes = "佐藤\t1\n\x93\x63\x92\x86\x89\xD4\x8E\x71\t2\n",
     .answer = "no", .shownUtf8 = "佐藤", .shownShiftJis = "菴占陸", .told = 1, .rest = "Shift_JIS", .encoding = 256,
     .result = kNoErr},
    {.name = "CP932 山田 / Müller in UTF-8 / 鈴木", .bytes = "\x8E\x52\x93\x63\r\nM\xC3\xBCller\r\n\x97\xE9\x96\xD8\r\n",
     .answer = "no", .shownUtf8 = "Müller", .shownShiftJis = "Mﾃｼller", .told = 2, .rest = "Shift_JIS",
     .encoding = 256, .result = kNoErr},
    {.name = "UTF-16 without its mark", .bytes = std::string("a\0\t\0b\0\r\0\n\0", 10), .encoding = 1, .bom = 2,
     .result = kNoErr},
    // Kanji only, no ASCII but the line ends: told by them (山田 LE 71 5C 30 75, BE 5C 71 75 30), a
    // lone LF or CR unit as well as CR LF.
    {.name = "UTF-16LE kanji without a mark", .bytes = std::string("\x71\x5C\x30\x75\r\0\n\0", 8), .encoding = 1,
     .bom = 2, .result = kNoErr},
    {.name = "UTF-16BE kanji without a mark", .bytes = std::string("\x5C\x71\x75\x30\0\r\0\n", 8), .encoding = 1,
     .bom = 3, .result = kNoErr},
    {.name = "UTF-16LE with LF units", .bytes = std::string("\x71\x5C\x30\x75\n\0\x71\x5C", 8), .encoding = 1,
     .bom = 2, .result = kNoErr},
    {.name = "UTF-16BE with CR units", .bytes = std::string("\x5C\x71\x75\x30\0\r\x5C\x71", 8), .encoding = 1,
     .bom = 3, .result = kNoErr},
    {.name = "a line end as units at an odd offset is no UTF-16", .bytes = std::string("abc\r\0\n\0", 7),
     .encoding = 1, .result = kDataEndOfFileErr},
    // A NUL beside non-ASCII bytes is no text in either encoding: a UTF-16 file that is not told as
    // one (here by a lone surrogate) was read as Shift_JIS untold (DC 00 as ﾜ and a NUL).
    {.name = "a lone surrogate is no UTF-16, and its NULs no Shift_JIS: told",
     .bytes = std::string("\x00\xDC\x00\xDC\x00\xDC\r\0\n\0", 10), .answer = "cancel",
     .shownUtf8 = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
     .shownShiftJis = "\xEF\xBF\xBDﾜ\xEF\xBF\xBDﾜ\xEF\xBF\xBDﾜ", .told = 1, .encoding = 1, .result = kStopErr},
    {.name = "a NUL beside CP932 kanji: told, read as answered",
     .bytes = std::string("1,\x8E\x52\x93\x63\0\r\n2,\x97\xE9\x96\xD8\r\n", 17), .answer = "no",
     .shownUtf8 = "\xEF\xBF\xBDR\xEF\xBF\xBD" "c\xEF\xBF\xBD", .shownShiftJis = "山田\xEF\xBF\xBD", .told = 1, .field = 2, .encoding = 256, .result = kNoErr},
    {.name = "a NUL in an ASCII record of a CP932 file is the record's, not the file's",
     .bytes = std::string("1,a\0\r\n2,\x97\xE9\x96\xD8\r\n", 15), .encoding = 256, .result = kNoErr},
    {.name = "a NUL among bytes is no UTF-16", .bytes = std::string("ab\0c\td\r\n", 8), .encoding = 1,
     .result = kDataEndOfFileErr},
};

class EncodingTest : public DataFileTest {};

TEST_F(EncodingTest, DetectTextEncoding) {
  int n = 0;
  for (const EncodingCase& c : kEncodingCases) {
    SCOPED_TRACE(c.name);
    app().user.Clear();
    app().keysDown.clear();
    if (c.shift) app().keysDown.insert(static_cast<int>(os::Key::kShift));
    if (c.answer) {
      const Answer::Kind kind = std::strcmp(c.answer, "yes") == 0 ? Answer::Kind::kYes
                                : std::strcmp(c.answer, "no") == 0 ? Answer::Kind::kNo
                                                                   : Answer::Kind::kCancel;
      app().user.Queue({kind, ""});
    }
    std::int32_t encoding = -1, bom = -1;
    const std::string path = Write(std::to_string(n++) + ".txt", c.bytes);
    EXPECT_EQ(DetectTextEncoding(path, 0, &encoding, &bom), c.result);
    EXPECT_EQ(encoding, c.encoding);
    EXPECT_EQ(bom, c.bom);
    if (c.answer) {
      ASSERT_EQ(app().user.Shown().size(), 1u);
      EXPECT_EQ(app().user.Shown()[0], c.told ? ToldShown(c.told, c.rest, c.shownUtf8, c.shownShiftJis, c.field, false,
                                                          c.shownCp1252)
                                              : QuestionShown(c.shownUtf8, c.shownShiftJis));
    } else {
      EXPECT_TRUE(app().user.Shown().empty()) << "no question";
    }
    EXPECT_TRUE(app().user.Failures().empty());
  }
  app().keysDown.clear();
}

// The user's answer is kept with the work record: the same file decided again (a history entry, a
// panel refreshed) is not asked again, unless Shift is held or the field shown has changed.
TEST_F(EncodingTest, TheAnswerIsKeptForTheFileAndItsField) {
  const std::string path = Write("kept.txt", "x,\xC3\xA9\r\n");
  const auto detect = [&](const char* answer) {
    if (answer) app().user.Queue({std::strcmp(answer, "yes") == 0 ? Answer::Kind::kYes : Answer::Kind::kNo, ""});
    std::int32_t encoding = -1, bom = -1;
    EXPECT_EQ(DetectTextEncoding(path, 0, &encoding, &bom), kDataEndOfFileErr);
    EXPECT_EQ(app().user.Pending(), 0u);
    return encoding;
  };
  EXPECT_EQ(detect("no"), 256);
  EXPECT_EQ(detect(nullptr), 256) << "kept";
  app().keysDown.insert(static_cast<int>(os::Key::kShift));
  EXPECT_EQ(detect("yes"), 1) << "asked again with Shift held";
  app().keysDown.clear();
  EXPECT_EQ(detect(nullptr), 1) << "the new answer kept";
  Write("kept.txt", "x,\xC3\xA8\r\n");
  EXPECT_EQ(detect("no"), 256) << "another field: asked";
  EXPECT_EQ(app().user.Shown().size(), 3u);
  EXPECT_TRUE(app().user.Failures().empty());
}

// A told record and field are numbered, and the field shown, as the run reads the file: by the
// separator chosen, or found in the file, and the quote rule (they were numbered by the separator
// found, whatever the choice, and shown cut at any TAB or comma).
TEST_F(EncodingTest, AToldFieldIsTheRunsField) {
  struct Row {
    const char* what;
    std::string bytes;
    std::int16_t choice;
    int record, field;
    const char* shownUtf8;
    const char* shownShiftJis;
    bool part = false;  // Müller shares its field with the CP932 text
  } rows[] = {
      // CP932 山田<TAB>A<TAB>B,Müller
      {"the comma chosen", "\x8E\x52\x93\x63\tA\tB,M\xC3\xBCller\r\n", 2, 1, 2, "Müller", "Mﾃｼller"},
      {"the TAB found", "\x8E\x52\x93\x63\tA\tB,M\xC3\xBCller\r\n", 0, 1, 3, "B,Müller", "B,Mﾃｼller"},
      {"the TAB chosen", "\x8E\x52\x93\x63\tA\tB,M\xC3\xBCller\r\n", 1, 1, 3, "B,Müller", "B,Mﾃｼller"},
      {"the lines of the line view", "\x8E\x52\x93\x63\tA\tB,M\xC3\xBCller\r\n", kLinesChoice, 1, 1,
       "\xEF\xBF\xBDR\xEF\xBF\xBD" "c\tA\tB,Müller", "山田\tA\tB,Mﾃｼller", true},
      // 山田,Müller in one cell of a TAB file: a part of the field.
      {"a part of a cell", "1\t\x8E\x52\x93\x63,M\xC3\xBCller\r\n", 0, 1, 2,
       "\xEF\xBF\xBDR\xEF\xBF\xBD" "c,Müller", "山田,Mﾃｼller", true},
      // A quoted cell of two lines holds the comma and the line end: record 2 is the CP932 one.
      {"a quoted cell", "\"a,\r\nb\",1\r\n\x8E\x52\x93\x63,M\xC3\xBCller\r\n", 0, 2, 2, "Müller", "Mﾃｼller"},
  };
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    app().user.Clear();
    app().user.Queue({Answer::Kind::kNo, ""});
    std::int32_t encoding = -1, bom = -1;
    EXPECT_EQ(DetectTextEncoding(Write("told" + std::to_string(n++) + ".txt", row.bytes), row.choice, &encoding, &bom),
              kNoErr);
    EXPECT_EQ(encoding, 256);
    ASSERT_EQ(app().user.Shown().size(), 1u);
    EXPECT_EQ(app().user.Shown()[0],
              ToldShown(row.record, "Shift_JIS", row.shownUtf8, row.shownShiftJis, row.field, row.part));
  }
}

// The file as it was read when its encoding was decided is the file the decision holds for: a save
// that lands right after that read (before or while the file is noted) leaves the file to be
// decided again before its records are read, never taken as decided.
TEST_F(EncodingTest, AFileSavedAsItsEncodingIsDecidedIsDecidedAgain) {
  const std::string path = Write("saved.txt", "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86");  // UTF-8 kana
  // Saved when the read that decides (the file's first stream; the separator's and the fields'
  // readers walk it on streams of their own) reaches the end.
  struct SavedAtTheEnd : DataFileIo {
    std::string path;
    bool saved = false;
    std::FILE* first = nullptr;
    std::size_t Read(std::FILE* stream, void* bytes, std::size_t size, bool* failed) override {
      if (!first) first = stream;
      const std::size_t read = DataFileIo::Read(stream, bytes, size, failed);
      if (read == 0 && !saved && stream == first) {
        saved = true;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "abc\x82\xA0";  // Shift_JIS
      }
      return read;
    }
  } io;
  io.path = path;
  SetDataFileIo(&io);
  std::int32_t encoding = -1, bom = -1;
  EXPECT_TRUE(EncodingDecided(DetectTextEncoding(path, 0, &encoding, &bom)));
  SetDataFileIo(nullptr);
  ASSERT_TRUE(io.saved);
  EXPECT_EQ(encoding, 1) << "the bytes read";
  std::strcpy(g().dataFilePath, path.c_str());
  g().dataFileEncoding = encoding;
  g().dataFileBom = bom;
  EXPECT_EQ(RedecideChangedDataFile(0), kNoErr);
  EXPECT_EQ(g().dataFileEncoding, 256) << "the file as saved";
  EXPECT_TRUE(app().user.Shown().empty());
}

// ISO-2022-JP text is ASCII bytes to both readings, its kanji letters and signs (山田 is ESC $ B ;3ED
// ESC ( B): it was read as ASCII, untold, and printed as ";3ED". It is told, naming its record and
// field, and nothing is read; a refresh no click asked for reads nothing and tells nothing.
TEST_F(EncodingTest, AnIso2022JpFileIsToldAndNotRead) {
  const std::string yamada = "\x1B$B;3ED\x1B(B";
  // ESC $ and its B on either side of the end of the first 64 KB block read (after the first three
  // bytes), in record 2; the file's separator is the TAB of a .txt file.
  const std::string padded = std::string(65534, 'a') + "\n1," + yamada + "\n";
  const struct {
    const char* what;
    std::string bytes;
    int record, field;
    bool withheld = false;
  } rows[] = {
      {"kanji", "No,Name\n1," + yamada + "\n", 2, 2},
      {"an escape across a block's end", padded, 2, 1},
      {"half-width kana (ESC ( I)", "\x1B(I6E\x1B(B,1\n", 1, 1},
      {"after the UTF-8 mark", "\xEF\xBB\xBF" "1\t" + yamada + "\n", 1, 2},
      {"a refresh no click asked for", "1," + yamada + "\n", 1, 2, true},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    app().user.Clear();
    if (!row.withheld) app().user.Queue({Answer::Kind::kOk, ""});
    std::int32_t encoding = -1, bom = -1;
    const std::string path = Write("jis" + std::to_string(n++) + ".txt", row.bytes);
    {
      std::optional<EncodingQuestionsWithheld> withheld;
      if (row.withheld) withheld.emplace();
      EXPECT_EQ(DetectTextEncoding(path, 0, &encoding, &bom), kStopErr);
    }
    EXPECT_FALSE(DataFileChangedSinceDecided());
    if (row.withheld) {
      EXPECT_TRUE(app().user.Shown().empty());
      continue;
    }
    ASSERT_EQ(app().user.Shown().size(), 1u);
    EXPECT_EQ(app().user.Shown()[0], "error: 選択ファイルのレコード " + std::to_string(row.record) + "（フィールド " +
                                         std::to_string(row.field) +
                                         "）は ISO-2022-JP（JIS コード）で書かれています。このエンコーディングのファイルは読み込めません。\n"
                                         "ファイルを UTF-8 か Shift_JIS（CP932）で保存し直してから、もう一度開いてください。\n"
                                         "［組版QAVI7］");
  }
  EXPECT_TRUE(app().user.Failures().empty());
}

TEST_F(EncodingTest, AFileThatCannotBeOpened) {
  std::int32_t encoding = -1, bom = -1;
  EXPECT_EQ(DetectTextEncoding((folder() / "missing.txt").string(), 0, &encoding, &bom), kDataOpenErr);
  EXPECT_EQ(encoding, 1);
  EXPECT_EQ(bom, 0);
}

// glibc's CP932 reading of bytes, then the module's two fix-ups, cut at a character boundary to
// room bytes: what ReadField must give for a Shift_JIS field.
std::string Cp932WithFixUps(std::string_view cp932, std::size_t room) {
  std::string utf8 = ReplaceAll(ReplaceAll(testing_support::Cp932ToUtf8(cp932), "\\", "\xC2\xA5"), "\xE2\x80\xBE", "~");
  return std::string(Utf8Prefix(utf8, room));
}

TEST_F(EncodingTest, ShiftJisFieldsReadAsCp932WithTheFixUps) {
  const std::string longField = "\\" + std::string(239, 'x') + "漢字漢字漢字漢字漢字";  // 280 bytes in CP932
  const testing_support::DataTable table = {
      {"かな", "漢字", "ｶﾀｶﾅ", "C:\\data\\a.png", "a~b", longField, "\\" + std::string(120, '~')}};
  const std::string bytes = testing_support::SpreadsheetCp932Csv(table);
  UseFormat(2, 256);
  OpenFile file(Write("sjis.csv", bytes));
  const std::vector<std::string> cells = table[0];
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(cells[i]);
    // Each whole, the long field too (it was cut to 250 bytes).
    const std::string cp932 = testing_support::Utf8ToCp932(cells[i]);
    std::string text;
    std::int32_t field = static_cast<std::int32_t>(i + 1);
    ASSERT_EQ(ReadField(file.stream, &field, &text, false), kNoErr);
    EXPECT_EQ(text, Cp932WithFixUps(cp932, cp932.size() * 3));
  }
  // The yen sign and 120 tildes, whole.
  std::string text;
  std::int32_t field = 7;
  ASSERT_EQ(ReadField(file.stream, &field, &text, false), kNoErr);
  EXPECT_EQ(text, "\xC2\xA5" + std::string(120, '~'));
}

// A spreadsheet's "Unicode text" export: a UTF-16 file, little- or big-endian by its mark, is read
// as the UTF-8 it holds, with the UTF-8 mark in front (so every reader skips it as it skips a UTF-8
// mark); a surrogate without its partner and a byte left over read as U+FFFD. Opening it is
// refused when its bytes cannot be read.
// An answer is kept for its file as it was asked: two files asked in turn are asked once each, and
// a file whose bytes changed since is asked again (until now one answer was kept, for one file).
TEST_F(EncodingTest, EachFilesAnswerIsKeptForTheFileAsItWas) {
  const std::string riko = "\xE4\xBB\x8Eq\r\n";  // 莉子 / 从q: asked
  const std::string a = Write("a.csv", riko), b = Write("b.csv", "x," + riko);
  const auto decide = [&](const std::string& path, const char* answer) {
    app().user.Clear();
    if (answer) app().user.Queue({std::strcmp(answer, "yes") == 0 ? Answer::Kind::kYes : Answer::Kind::kNo, ""});
    std::int32_t encoding = 0, bom = 0;
    EXPECT_EQ(DetectTextEncoding(path, 0, &encoding, &bom), kDataEndOfFileErr);
    EXPECT_EQ(app().user.Shown().size(), answer ? 1u : 0u) << path;
    return encoding;
  };
  EXPECT_EQ(decide(a, "no"), 256);
  EXPECT_EQ(decide(b, "yes"), 1);
  EXPECT_EQ(decide(a, nullptr), 256);
  EXPECT_EQ(decide(b, nullptr), 1);
  Write("a.csv", riko + riko);
  EXPECT_EQ(decide(a, "yes"), 1) << "changed since it was asked";
  EXPECT_EQ(decide(b, nullptr), 1);
}

TEST_F(EncodingTest, Utf16FilesAreReadAsTheUtf8TheyHold) {
  const std::string r = "\xFF";
  struct Row {
    const char* name;
    std::string bytes;
    std::string utf8;
    std::int32_t bom;
  } rows[] = {
      {"le.txt", std::string("\xFF\xFE" "a\0\t\0\x42\x30\r\0\n\0\x3D\xD8\x00\xDE" "b\0", 18),
       "\xEF\xBB\xBF" "a\t\xE3\x81\x82\r\n\xF0\x9F\x98\x80" "b", 2},
      // A unit that is no character is a byte no UTF-8 holds, for the readers to tell.
      {"be.txt", std::string("\xFE\xFF\0a\xD8\x3D\0b\xDE\x00\0", 11), "\xEF\xBB\xBF" "a" + r + "b" + r + r, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = Write(row.name, row.bytes);
    std::int32_t encoding = 0, bom = 0;
    EXPECT_EQ(DetectTextEncoding(path, 0, &encoding, &bom), kNoErr);
    EXPECT_EQ(encoding, 1);
    EXPECT_EQ(bom, row.bom);
    OpenFile file(path);
    ASSERT_NE(file.stream, nullptr);
    std::string read(64, '\0');
    read.resize(std::fread(read.data(), 1, read.size(), file.stream));
    EXPECT_EQ(read, row.utf8);
  }
  struct FailingIo : DataFileIo {
    std::size_t Read(std::FILE*, void*, std::size_t, bool* failed) override {
      *failed = true;
      return 0;
    }
  } io;
  SetDataFileIo(&io);
  EXPECT_EQ(OpenFileUtf8Path(Write("le2.txt", rows[0].bytes), "rb"), nullptr);
  SetDataFileIo(nullptr);
}

}  // namespace
}  // namespace data_file_test
