// The first fault a data check found, in the user's words: what is wrong and where. A check that
// refuses its data notes the fault in the work record; the panel shows it on its fault line beside
// "?" while "作成" is grey, and the data merge names it with the record and field at the run's end.
// A check clears the note before it reads its data, so that a refusal never shows an earlier
// check's fault; only the first fault of one check is kept (a symbol that checks two fields in a
// row, like DataBar's linear and 2-D data, names the first one refused).
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

void ClearDataFault();
// Notes text unless a fault is noted already; nothing for "" or without a work record. A text
// longer than the note holds is cut at a whole character.
void NoteDataFault(std::string_view text);
// The noted text; "" when none.
std::string_view DataFaultNote();
// A note of data the check took, for the user who typed them (a GTIN completed from what may be a
// JAN-13): the panels show it on their fault line while "作成" is enabled. ClearDataFault clears it;
// a text longer than the note holds is cut at a whole character.
void NoteDataHint(std::string_view text);
std::string_view DataHintNote();
// The hint "チェック文字を 5 から 0 に訂正しました" (both characters of a two-character check) when
// the check-and-correct mode replaced the check characters typed (typed not empty); nothing else.
void NoteCheckCorrection(std::string_view typed, std::string_view right);
// The hint's text: "チェック文字を 5 から 0 に訂正しました".
std::string CheckCorrectionText(std::string_view typed, std::string_view right);
// The check characters the last NoteCheckCorrection named (typed, and right in their place); false
// when the check since ClearDataFault replaced none.
bool NotedCheckCorrection(std::string* typed, std::string* right);
// A data merge's refusal of check characters its template's option would replace: "チェック文字は 0
// です（入力は 5。データファイルのチェック文字は直しません）".
std::string CheckCharacterRefusal(std::string_view typed, std::string_view right);
// "チェックデジットを付けて 49012345678942 にしました。4901234567894 が JAN-13 なら先頭に 0 を付けた
// 14 桁 04901234567894 で入力してください": 13 digits taken as a GTIN-14 without its check digit
// (completed) when they are also a JAN-13 with its own check digit; "" when they are not.
std::string GtinFromJan13Note(std::string_view typed, std::string_view completed);
// A hint that says what of the data the symbol leaves out (the postal customer barcode holds 20
// positions): noted as the hint is, and remembered until ClearDataFault so that a data merge names
// the record. "" notes nothing.
void NoteDataLeftOut(std::string_view text);
bool DataLeftOut();
// A hint that says what of the data the check read away as standing there for the eye alone (the
// "-" after a postal code's first three digits): noted as the hint is, and remembered until
// ClearDataFault so that a data merge names the record. "" notes nothing.
void NoteDataReadAway(std::string_view text);
bool DataReadAway();

// ---- the wording shared by every symbology

// The field of the characters a symbol shows but does not encode, as its label names it.
inline constexpr const char* kExcludedFieldName = "符号化除外文字";

// A bar-width correction that leaves the narrowest bar or space no width.
inline constexpr const char* kCorrectionFault = "暗バー幅の補正値で最も細いバーかスペースの幅がなくなります";
// A dark-module correction that leaves a 2-D symbol's module, or the light module between two dark
// ones, no width.
inline constexpr const char* kModuleCorrectionFault = "暗モジュールの補正値でモジュールかその間のスペースの幅がなくなります";
// The same where it is the gap before an add-on that the correction closes.
inline constexpr const char* kAddOnGapCorrectionFault =
    "暗バー幅の補正値でアドオンとの間隔がなくなります（間隔を広げるか補正値を小さくしてください）";

// "拡大縮小率 30 % では細エレメント幅が 0.0762 mm になるため描けません（0.1 mm 以上）": the element of
// field (its label's name), kept unscaled as elementMm, that scale (a factor) makes narrower than the
// narrowest any panel draws (ElementDrawableAt); "" when it is not.
std::string ScaledElementFault(std::string_view field, double elementMm, double scale);

// The whole character that starts at text[at]: an ASCII byte, or a well-formed UTF-8 sequence; ""
// for a byte that starts none (Shift_JIS data, a Latin-1 byte, a cut sequence).
std::string WholeCharacterAt(std::string_view text, std::size_t at);
// How a character is shown in a fault: "「Ｏ」", "（空白）", a control character by its mnemonic
// "（制御コード <HT>）", a character that shows nothing by name ("（ノーブレークスペース）", "（全角の
// 空白）", "（ゼロ幅スペース）"), a byte that starts no UTF-8 character "（ASCII 以外の文字）".
std::string ShownCharacter(std::string_view character);
// "5 文字目の「Ｏ」は使えません", the position counted in characters from 1; with the hint
// "（全角の数字です: 半角で入力してください）" for a full-width digit, and "（全角の文字です）" for
// another full-width character, and "（先頭と末尾の空白は消してください）" for a space that starts or ends
// the text. field ("データ", "アドオン") goes before it with ": " when not empty.
std::string CharacterFault(std::string_view field, std::string_view text, std::size_t byteAt);
// The byte offset of the first full-width form (U+FF01..U+FF5E: "４", "Ａ") in text; npos for none.
std::size_t FirstFullWidthFormAt(std::string_view text);
// "データは 12 桁か 13 桁です（入力は 11 桁）"; "…のいずれかです" for three counts or more; unit "桁"
// or "文字".
std::string CountFault(std::string_view field, std::initializer_list<std::size_t> counts, std::size_t typed,
                       std::string_view unit = "桁");
// "チェックデジットは 4 です（入力は 5）".
std::string CheckDigitFault(std::string_view right, std::string_view typed);
// "データが長すぎます（249 バイトまで）": data longer than the most bytes a record or symbol holds.
std::string DataTooLongFault(std::size_t most);
// "データがありません" and the like: field + "がありません".
std::string EmptyFault(std::string_view field);
// "データが長すぎます（65535 バイトまで）": a field's text longer than the block holds, refused whole
// (field "符号化除外文字" and the like in place of "データ").
std::string TooLongFault(std::size_t limit, std::string_view field = "データ");
// "データ量が上限を超えています: 1234 / 1000 バイト" — what the data need and what the symbol holds,
// in unit (none when empty).
std::string CapacityFault(std::size_t needed, std::size_t limit, std::string_view unit);
// "チェックデジットの種類「モジュラス11」では、このデータのチェックデジットが決まりません（11 で割った余りが
// 1 になります）。データを変えるか、「モジュラス10」などほかの種類を選んでください": a check kind that
// gives these data no check digit, and a kind that gives them one.
std::string NoCheckDigitFault(std::string_view kind, std::string_view fitting);
// "桁数が奇数のため先頭に 0 を付けて 012345 にしました": digits of an odd count completed to an even one
// (completed: the data as the symbol shows them).
std::string LeadingZeroNote(std::string_view completed);
