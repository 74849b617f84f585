/*
 * Keeps the outcome of the last data check and builds the Japanese fault and hint sentences the
 * panels show. A fault goes into the work record's gs1Fault, and the first one noted wins. Hints
 * go into a file-local buffer where each note replaces the last. Flags for left-out and read-away
 * data, and the last check-character correction, are kept beside the hint. ClearDataFault resets
 * all of these before a check. The remaining functions are string builders that assemble sentences
 * from field names, counts and characters, counting positions in UTF-8 characters.
 */
#include "barcode/panel/data_fault.h"

#include <charconv>
#include <cstring>

#include "barcode/barcode_limits.h"
#include "barcode/check_digits.h"
#include "barcode/control_mnemonics.h"
#include "barcode/merge_data/two_way_readings.h"
#include "barcode/text_utils.h"
#include "plugin/globals.h"
#include "plugin/strings.h"

namespace {
// The hint of the last check; the module checks on one thread.
char gDataHint[kGs1FaultBytes] = {};
// Set only by a non-empty note and kept until ClearDataFault.
bool gDataLeftOut = false;
bool gDataReadAway = false;
// The check characters the last correction replaced, and what replaced them.
std::string gCorrectedTyped, gCorrectedRight;
}  // namespace

// Without a work record, only the file-local state is cleared.
void ClearDataFault() {
  if (gQaviGlobals) gQaviGlobals->gs1Fault[0] = '\0';
  gDataHint[0] = '\0';
  gDataLeftOut = false;
  gDataReadAway = false;
  gCorrectedTyped.clear();
  gCorrectedRight.clear();
}

// Unlike NoteDataFault, each hint overwrites the previous one.
void NoteDataHint(std::string_view text) { CopyUtf8Bounded(gDataHint, text); }

void NoteDataLeftOut(std::string_view text) {
  // Empty text leaves both the hint and the flag unchanged.
  if (text.empty()) return;
  NoteDataHint(text);
  gDataLeftOut = true;
}

bool DataLeftOut() { return gDataLeftOut; }

void NoteDataReadAway(std::string_view text) {
  if (text.empty()) return;
  NoteDataHint(text);
  gDataReadAway = true;
}

bool DataReadAway() { return gDataReadAway; }

// The view's length is bounded by the buffer size, not only by a terminator.
std::string_view DataHintNote() { return {gDataHint, strnlen(gDataHint, sizeof gDataHint)}; }

std::string CheckCorrectionText(std::string_view typed, std::string_view right) {
  return "チェック文字を " + std::string(typed) + " から " + std::string(right) + " に訂正しました";
}

void NoteCheckCorrection(std::string_view typed, std::string_view right) {
  // An empty typed text notes nothing, so NotedCheckCorrection keeps returning false.
  if (typed.empty()) return;
  NoteDataHint(CheckCorrectionText(typed, right));
  gCorrectedTyped = typed;
  gCorrectedRight = right;
}

bool NotedCheckCorrection(std::string* typed, std::string* right) {
  // An empty gCorrectedTyped means no correction was noted since the last clear.
  if (gCorrectedTyped.empty()) return false;
  *typed = gCorrectedTyped;
  *right = gCorrectedRight;
  return true;
}

std::string CheckCharacterRefusal(std::string_view typed, std::string_view right) {
  return "チェック文字は " + std::string(right) + " です（入力は " + std::string(typed) +
         "。データファイルのチェック文字は直しません）";
}

std::string GtinFromJan13Note(std::string_view typed, std::string_view completed) {
  // Only 13 characters whose 13th equals the mod-10, weight-3 check of the first 12 count as a
  // JAN-13; anything else gives "", and the caller notes nothing. For example, "4901234567894"
  // becomes jan "04901234567894".
  if (typed.size() != 13 || Mod10Weight3CheckDigit(typed.substr(0, 12)) != typed[12]) return {};
  const std::string jan = "0" + std::string(typed);
  return TwoWayNote({TwoWayReading::kGtinOrJan13, std::string(typed), std::string(completed), std::string(completed), jan, jan});
}

void NoteDataFault(std::string_view text) {
  // First fault wins: a note already there, an empty text or a missing work record leaves gs1Fault
  // as it is.
  if (text.empty() || !gQaviGlobals || gQaviGlobals->gs1Fault[0] != '\0') return;
  CopyUtf8Bounded(gQaviGlobals->gs1Fault, text);
}

std::string_view DataFaultNote() {
  if (!gQaviGlobals) return {};
  return {gQaviGlobals->gs1Fault, strnlen(gQaviGlobals->gs1Fault, sizeof gQaviGlobals->gs1Fault)};
}

namespace {

// A number with up to four decimals, without trailing zeros ("30", "0.0762").
std::string FourDecimalsText(double v) {
  char text[64];
  // Fixed notation with 4 decimals. For example, 30 gives "30.0000", trimmed to "30", and 7.5
  // gives "7.5". On a conversion error the string is empty, has no '.', and "" is returned.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 4);
  std::string s(text, ec == std::errc() ? end : text);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

std::string ScaledElementFault(std::string_view field, double elementMm, double scale) {
  // Scale is shown as a percentage and the element at its scaled width. For example, elementMm
  // 0.254 at scale 0.3 gives "30 %" and "0.0762 mm".
  if (ElementDrawableAt(elementMm, scale)) return {};
  return "拡大縮小率 " + FourDecimalsText(scale * 100) + " % では" + std::string(field) + "が " +
         FourDecimalsText(elementMm * scale) + " mm になるため描けません（" + FourDecimalsText(kMinModuleMm) + " mm 以上）";
}

std::string WholeCharacterAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return "";
  // An ASCII byte is returned as is; otherwise Utf8CharacterAt supplies the length, and a length
  // of 0 yields "".
  if (static_cast<unsigned char>(text[at]) < 0x80) return std::string(1, text[at]);
  char32_t cp = 0;
  return std::string(text.substr(at, Utf8CharacterAt(text, at, &cp)));
}

std::string ShownCharacter(std::string_view character) {
  // An empty character is what WholeCharacterAt gives for a byte that starts no UTF-8 character.
  if (character.empty()) return "（ASCII 以外の文字）";
  const auto c = static_cast<unsigned char>(character[0]);
  if (c == ' ') return "（空白）";
  // a control character by its mnemonic, as the panels write it ("<HT>", "<GS>", "<DEL>")
  if (c < 0x20) return "（制御コード " + std::string(kTypedDataMnemonics[c]) + "）";
  // DEL takes entry 32, the one after the 32 control entries.
  if (c == 0x7F) return "（制御コード " + std::string(kTypedDataMnemonics[32]) + "）";
  // characters that show nothing, by name
  static constexpr struct {
    std::string_view utf8, name;
  } kInvisible[] = {
      {"\xC2\xA0", "（ノーブレークスペース）"}, {"\xC2\xAD", "（ソフトハイフン）"},
      {"\xE3\x80\x80", "（全角の空白）"},        {"\xE2\x80\x8B", "（ゼロ幅スペース）"},
      {"\xE2\x80\x8C", "（ゼロ幅非接合子）"},     {"\xE2\x80\x8D", "（ゼロ幅接合子）"},
      {"\xE2\x81\xA0", "（単語結合子）"},         {"\xEF\xBB\xBF", "（BOM）"},
  };
  // Whole sequences are compared, so a character that only shares leading bytes with an entry does
  // not match.
  for (const auto& invisible : kInvisible)
    if (character == invisible.utf8) return std::string(invisible.name);
  // U+2000..U+200A, U+202F, U+205F: spaces of other widths
  if (character.size() == 3 && static_cast<unsigned char>(character[0]) == 0xE2) {
    const auto b1 = static_cast<unsigned char>(character[1]), b2 = static_cast<unsigned char>(character[2]);
    if ((b1 == 0x80 && b2 >= 0x80 && b2 <= 0x8A) || (b1 == 0x80 && b2 == 0xAF) || (b1 == 0x81 && b2 == 0x9F))
      return "（幅の違う空白）";
  }
  // Any other character is shown as itself in corner brackets.
  return "「" + std::string(character) + "」";
}

namespace {

std::string Lead(std::string_view field) { return field.empty() ? std::string() : std::string(field) + ": "; }

// The field as the subject of a sentence: a space after a name that ends in ASCII ("ISBN は").
std::string Subject(std::string_view field) {
  // "ISBN" gives "ISBN ", while a name ending in a multi-byte character such as "データ" gets no
  // space; "" stays "".
  const bool ascii = !field.empty() && static_cast<unsigned char>(field.back()) < 0x80;
  return std::string(field) + (ascii ? " " : "");
}

// Full-width forms U+FF01..U+FF5E (EF BC 81 .. EF BD 9E); the digits are U+FF10..U+FF19.
bool IsFullWidthForm(std::string_view c) {
  if (c.size() != 3 || static_cast<unsigned char>(c[0]) != 0xEF) return false;
  const auto b1 = static_cast<unsigned char>(c[1]), b2 = static_cast<unsigned char>(c[2]);
  // A continuation byte is at most 0xBF, so these two tests cover EF BC 81 through EF BD 9E.
  return (b1 == 0xBC && b2 >= 0x81) || (b1 == 0xBD && b2 <= 0x9E);
}
bool IsFullWidthDigit(std::string_view c) {
  return c.size() == 3 && static_cast<unsigned char>(c[0]) == 0xEF && static_cast<unsigned char>(c[1]) == 0xBC &&
         static_cast<unsigned char>(c[2]) >= 0x90 && static_cast<unsigned char>(c[2]) <= 0x99;
}

}  // namespace

std::size_t FirstFullWidthFormAt(std::string_view text) {
  // Every byte offset is tried. 0xEF can never be a UTF-8 continuation byte, so a match in
  // well-formed text starts a character.
  for (std::size_t i = 0; i + 3 <= text.size(); ++i)
    if (IsFullWidthForm(text.substr(i, 3))) return i;
  return std::string_view::npos;
}

std::string CharacterFault(std::string_view field, std::string_view text, std::size_t byteAt) {
  // the position in whole characters: every byte that is no UTF-8 continuation byte starts one
  std::size_t position = 1;
  // For "AＢC" with byteAt 4 (the "C"), 'A' and the lead byte 0xEF each add one, and the two
  // continuation bytes add nothing: position 3.
  for (std::size_t i = 0; i < byteAt && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++position;
  const std::string c = WholeCharacterAt(text, byteAt);
  std::string out = Lead(field) + std::to_string(position) + " 文字目の" + ShownCharacter(c) + "は使えません";
  // The space hint applies only at the first or last byte. Full-width digits are tested before
  // full-width forms because they are forms too.
  if (c == " " && (byteAt == 0 || byteAt + 1 == text.size())) out += "（先頭と末尾の空白は消してください）";
  else if (IsFullWidthDigit(c)) out += "（全角の数字です: 半角で入力してください）";
  else if (IsFullWidthForm(c)) out += "（全角の文字です: 半角で入力してください）";
  return out;
}

std::string CountFault(std::string_view field, std::initializer_list<std::size_t> counts, std::size_t typed,
                       std::string_view unit) {
  const std::string u = " " + std::string(unit);
  std::string text;
  std::size_t i = 0;
  for (const std::size_t n : counts) {
    // counts {12, 13} with unit "桁" give "12 桁か 13 桁です", {8, 12, 13} give "8、12、13 桁のいずれかです", and
    // a single count gives "12 桁です".
    if (i > 0) text += counts.size() == 2 ? u + "か " : "、";
    text += std::to_string(n);
    ++i;
  }
  text += u + (counts.size() > 2 ? "のいずれかです" : "です");
  // An empty field drops the subject and leaves only the counts and what was typed.
  return (field.empty() ? std::string() : Subject(field) + "は ") + text + "（入力は " + std::to_string(typed) + u + "）";
}

std::string CheckDigitFault(std::string_view right, std::string_view typed) {
  return "チェックデジットは " + std::string(right) + " です（入力は " + std::string(typed) + "）";
}

std::string EmptyFault(std::string_view field) { return Subject(field) + "がありません"; }

std::string DataTooLongFault(std::size_t most) { return TooLongFault(most, "データ"); }

std::string TooLongFault(std::size_t limit, std::string_view field) {
  return Subject(field) + "が長すぎます（" + std::to_string(limit) + " バイトまで）";
}

std::string CapacityFault(std::size_t needed, std::size_t limit, std::string_view unit) {
  // An empty unit leaves the sentence ending at the limit.
  return "データ量が上限を超えています: " + std::to_string(needed) + " / " + std::to_string(limit) +
         (unit.empty() ? std::string() : " " + std::string(unit));
}

std::string NoCheckDigitFault(std::string_view kind, std::string_view fitting) {
  return "チェックデジットの種類「" + std::string(kind) +
         "」では、このデータのチェックデジットが決まりません（11 で割った余りが 1 になります）。データを変えるか、「" +
         std::string(fitting) + "」などほかの種類を選んでください";
}

std::string LeadingZeroNote(std::string_view completed) {
  return "桁数が奇数のため先頭に 0 を付けて " + std::string(completed) + " にしました";
}
