/*
 * Checks typed GS1 element strings against the AI table and turns each fault into a Japanese
 * message for the panels. CheckGs1ElementString runs CheckAi, then CheckField. CheckField checks
 * the characters part by part, then the length, then hands the rest to CheckGs1FieldContent. Whole
 * texts are checked by ReadGs1TextWith, and this file only passes its fault on. Gs1FaultText
 * builds the message from Gs1FaultTextAlone and the gs1_check_detail helpers, then adds the
 * fault's hint.
 */
#include "symbologies/gs1/gs1_check.h"

#include <algorithm>

#include "barcode/check_digits.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/merge_data/two_way_readings.h"
#include "barcode/panel/data_fault.h"
#include "barcode/text_utils.h"
#include "plugin/strings.h"
#include "symbologies/gs1/gs1_content.h"
#include "symbologies/gs1/gs1_reading.h"

namespace gs1_check_detail {

// Only the kind and the AI as typed are set; every other field keeps its default.
Gs1Fault FaultOf(Gs1FaultKind kind, std::string_view ai) {
  Gs1Fault f;
  f.kind = kind;
  f.ai = std::string(ai);
  return f;
}

// The AI between a bracket pair (or the AI run); form receives its field's form.
Gs1Fault CheckAi(std::string_view ai, std::optional<Gs1FieldForm>& form) {
  // The form is cleared first, so a caller never sees a form left from an earlier AI when this one
  // fails.
  form.reset();
  if (ai.empty()) return FaultOf(Gs1FaultKind::kEmptyBrackets, ai);
  form = FindGs1Ai(ai);
  if (!form) return FaultOf(Gs1FaultKind::kNotAnAi, ai);
  return {};
}

// The field of an AI of the table: characters first (in the order typed), then the length, then the
// content rules; the fault (into out) is made only when there is one.
bool CheckField(std::string_view ai, const Gs1FieldForm& form, std::string_view field, Gs1Fault& out) {
  // numeric is true only when every part is kNumeric, so length messages count in 桁 rather than
  // 文字; a numeric date part followed by a kCset82 part gives false.
  const auto fault = [&](Gs1FaultKind kind) {
    Gs1Fault f = FaultOf(kind, ai);
    f.numeric = true;
    for (std::size_t i = 0; i < form.PartCount(); ++i) f.numeric = f.numeric && form.parts[i].set == Gs1CharSet::kNumeric;
    return f;
  };
  const auto fail = [&](Gs1Fault f) {
    out = std::move(f);
    return false;
  };
  // An empty field is reported before any character or length check.
  if (field.empty()) return fail(fault(Gs1FaultKind::kEmptyField));
  // part by part; characters past the field's most take the last part's set
  const std::size_t parts = form.PartCount();
  // i runs on across parts, and each part but the last covers at most its max characters. For
  // parts {numeric 6, kCset82 20} and the field "2512ab", part 0 covers all six characters, so 'a'
  // at index 4 fails as kNumeric. The last part covers whatever remains, which may run past
  // MaxLength.
  for (std::size_t part = 0, i = 0; part < parts && i < field.size(); ++part) {
    const Gs1CharSet set = form.parts[part].set;
    const std::size_t end = part + 1 == parts ? field.size() : std::min(field.size(), i + form.parts[part].max);
    for (; i < end; ++i) {
      const char c = field[i];
      if (set == Gs1CharSet::kNumeric ? IsAsciiDigit(c) : InGs1CharSet(c, set)) continue;
      Gs1Fault f = fault(Gs1FaultKind::kCharacter);
      // The whole UTF-8 character at i is kept, so the message shows a multibyte character intact.
      f.character = WholeCharacterAt(field, i);
      f.set = set;
      return fail(std::move(f));
    }
  }
  // The characters have all passed; with an allowed length, the content rules give both the result
  // and any fault.
  if (form.LengthAllowed(field.size())) return CheckGs1FieldContent(ai, field, out);
  Gs1Fault f = fault(Gs1FaultKind::kNone);
  // A field without a variable part lists every allowed length: (7007) gives {6, 12}, shown as "6
  // 桁か 12 桁が必要です".
  if (!form.Variable()) {
    f.kind = Gs1FaultKind::kWrongLength;
    f.lengths = form.FixedLengths();
  } else if (field.size() > form.MaxLength()) {
    f.kind = Gs1FaultKind::kTooLong;
    f.lengths = {form.MaxLength()};
  } else {
    f.kind = Gs1FaultKind::kTooShort;
    f.lengths = {form.MinLength()};
  }
  return fail(std::move(f));
}

// What a bracket held, for a message: whole UTF-8 characters and printable ASCII, any other byte as
// U+FFFD, at most 24 bytes and "…".
std::string ShownAi(std::string_view ai) {
  std::string out;
  for (std::size_t i = 0; i < ai.size();) {
    // The cap is tested before each character is added, so up to 24 bytes plus one last character
    // are kept, and "…" is added only when more characters remain.
    if (out.size() >= 24) return out + "…";
    const std::string c = WholeCharacterAt(ai, i);
    const auto lead = static_cast<unsigned char>(ai[i]);
    // When WholeCharacterAt gives nothing, or the lead byte is a control byte or DEL, that single
    // byte becomes U+FFFD.
    if (c.empty() || lead < 0x20 || lead == 0x7F) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out += c;
      i += c.size();
    }
  }
  return out;
}

// "6 桁", "6 桁か 12 桁", "8、10、12 桁のいずれか", then tail.
std::string LengthText(const Gs1Fault& f, const char* tail) {
  // kTooShort with lengths {13} and tail "以上が必要です" gives "13 桁以上が必要です"; a single length takes the
  // loop path without "のいずれか".
  const std::string unit = f.numeric ? " 桁" : " 文字";
  std::string text;
  if (f.lengths.size() == 2) {
    text = std::to_string(f.lengths[0]) + unit + "か " + std::to_string(f.lengths[1]) + unit;
  } else {
    for (std::size_t i = 0; i < f.lengths.size(); ++i) text += (i ? "、" : "") + std::to_string(f.lengths[i]);
    text += unit + (f.lengths.size() > 2 ? "のいずれか" : "");
  }
  return text + tail;
}

std::string CharacterText(const Gs1Fault& f) {
  const std::string shown = ShownCharacter(f.character);
  // kCset82 leaves the switch and gets the general text, which lists no allowed characters.
  switch (f.set) {
    case Gs1CharSet::kNumeric: return "数字以外の文字" + shown + "があります";
    case Gs1CharSet::kCset39: return "使えない文字" + shown + "があります（英大文字、数字、# - / のみ）";
    case Gs1CharSet::kCset64: return "使えない文字" + shown + "があります（英数字、- _ = のみ）";
    case Gs1CharSet::kMinus: return "使えない文字" + shown + "があります（末尾は - のみ）";
    case Gs1CharSet::kCset82: break;
  }
  return "使えない文字" + shown + "があります";
}

}  // namespace gs1_check_detail

namespace gcd = gs1_check_detail;

namespace {
// The fault without its hint.
std::string Gs1FaultTextAlone(const Gs1Fault& f);
}  // namespace

Gs1Fault CheckGs1ElementStrings(std::string_view text, char delimiter, std::string_view skippable) {
  // A delimiter of 0 means no AI brackets were found, so nothing is read and no fault is given.
  if (delimiter == '\0') return {};
  return ReadGs1TextWith(text, delimiter, skippable).fault;
}

Gs1Fault CheckGs1Ai(std::string_view ai) {
  std::optional<Gs1FieldForm> form;
  return gcd::CheckAi(ai, form);
}

Gs1Fault CheckGs1ElementString(std::string_view ai, std::string_view value) {
  std::optional<Gs1FieldForm> form;
  Gs1Fault f = gcd::CheckAi(ai, form);
  // The field is checked only when CheckAi found the AI, so *form is set there.
  if (!f) gcd::CheckField(ai, *form, value, f);
  return f;
}

bool CheckGs1Field(std::string_view ai, const Gs1FieldForm& form, std::string_view value, Gs1Fault& fault) {
  return gcd::CheckField(ai, form, value, fault);
}

std::string Gs1FaultText(const Gs1Fault& f) {
  std::string text = Gs1FaultTextAlone(f);
  // The hint is added in full-width brackets, and only when there is a fault text to attach it to.
  if (!text.empty() && !f.hint.empty()) text += "（" + f.hint + "）";
  return text;
}

namespace {
std::string Gs1FaultTextAlone(const Gs1Fault& f) {
  // Every message that names the AI shows it bracketed and shortened by ShownAi.
  const std::string ai = "(" + gcd::ShownAi(f.ai) + ")";
  switch (f.kind) {
    case Gs1FaultKind::kNone: return "";
    case Gs1FaultKind::kNoLeadingAi: return "データの先頭に AI がありません";
    case Gs1FaultKind::kEmptyBrackets: return "(): 括弧の中に AI がありません";
    case Gs1FaultKind::kNotAnAi: return ai + ": GS1 の AI ではありません";
    case Gs1FaultKind::kUnclosedBracket: return "(" + gcd::ShownAi(f.ai) + ": 括弧が閉じていません";
    case Gs1FaultKind::kStrayBracket: return ai + ": データの中に対のない括弧があります";
    case Gs1FaultKind::kEmptyField: return ai + ": データがありません";
    case Gs1FaultKind::kCharacter: return ai + ": " + gcd::CharacterText(f);
    case Gs1FaultKind::kWrongLength: return ai + ": " + gcd::LengthText(f, "が必要です");
    case Gs1FaultKind::kTooShort: return ai + ": " + gcd::LengthText(f, "以上が必要です");
    case Gs1FaultKind::kTooLong: return ai + ": " + gcd::LengthText(f, "までです");
    case Gs1FaultKind::kNoAi: return "AI がありません";
    case Gs1FaultKind::kFnc1Place:
      // The AI prefix is shown only when the fault carries an AI.
      return (f.ai.empty() ? std::string() : ai + ": ") + "<FNC 1> は長さの決まっていない値と次の AI の間にだけ置けます";
    case Gs1FaultKind::kMnemonic: return "「" + f.character + "」: GS1 のデータには制御コードや機能コードを使えません";
    case Gs1FaultKind::kReservedDelimiter:
      return "「" + f.character + "」は FNC1 を表す文字なので AI の区切りに使えません";
    case Gs1FaultKind::kReservedExcluded:
      return "「" + f.character + "」は FNC1 を表す文字なので符号化除外文字にできません";
    case Gs1FaultKind::kKeyWithoutCheckDigit:
      // With lengths, the first length is the number of digits typed; (00) without lengths counts
      // 17. The message then asks for one digit more, so (00) gives "17 桁です。18 桁で入力してください".
      if (f.ai == "00" || !f.lengths.empty()) {
        const std::size_t digits = f.lengths.empty() ? 17 : f.lengths.front();
        return ai + ": チェックデジットのない " + std::to_string(digits) + " 桁です。" + std::to_string(digits + 1) +
               " 桁で入力してください";
      }
      return ai + ": " + std::string(kThirteenDigitsTwoWaysText);
    case Gs1FaultKind::kEdgeSpace: return "データの" + f.character + "に空白があります（消してください）";
    case Gs1FaultKind::kComponentFull: return "２Ｄ部のデータが多すぎて " + f.character + " に入りません";
    case Gs1FaultKind::kGtinOnly: return ai + ": リニア部は (01) と GTIN の 14 桁だけです";
    case Gs1FaultKind::kLimitedIndicator: return ai + ": インジケータは 0 か 1 だけです";
    case Gs1FaultKind::kCheckDigit:
    case Gs1FaultKind::kZeroFirst:
    case Gs1FaultKind::kNoSuchMonth:
    case Gs1FaultKind::kNoSuchDay:
    case Gs1FaultKind::kRepeatedAi:
    case Gs1FaultKind::kInvalidPair: return ai + ": " + Gs1ContentFaultText(f);
  }
  // Reached only by a kind value outside the enumerators.
  return "";
}
}  // namespace
