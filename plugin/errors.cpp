/*
 * Maps module result codes to the text of an alert and shows it through the host's error alert,
 * keeping a small ring of the codes already told. AlertMessage looks a code up in
 * ErrorMessageTable. ErrorAlertText and ErrorAlertTextAbout join that message with the code's
 * text, and ShowAlertText shows the result and records the code with NoteErrorTold. A caller takes
 * ErrorsToldMark before a longer operation and later asks ErrorToldSince, so that each failure is
 * reported once. ShowCaughtErrorAlert turns the exception being handled into a code and sends it
 * down the same path.
 */
#include "plugin/errors.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "plugin/ai_error.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

// The module's error messages, in lookup order; the first row with a code wins.
const std::array<ErrorMessage, 58> ErrorMessageTable{{
    {-108, "十分なメモリがないので実行できません。"},
    {271, "十分なメモリがないので実行できません。"},
    {FourCC("SEGM"), "パスにアンカーポイントが多すぎて実行できません。"},
    {kTooManyObjectsErr, "ドキュメントにオブジェクトが多すぎて実行できません。"},
    {FourCC("NESS"), "レイヤーがロックされているか不可視になっているので実行できません。"},
    {FourCC("!sel"), "パスを選択してください。"},
    {FourCC("!sEl"), "文字オブジェクトを選択してください。"},
    {FourCC("ART?"), "未知のアートワークがあるため実行できません。"},
    {FourCC("!cTx"), "文字セレクションを閉じてください。"},
    {FourCC("!dat"), "入力データが正しくありません。"},
    {FourCC("!vld"), "無効なオブジェクトが選択されています。"},
    {FourCC("!nNo"), "必要なオブジェクトが選択されていません。"},
    {FourCC("@tXa"), "文字オブジェクトが含まれています。"},
    {FourCC("@cPp"), "複合パスが含まれています。"},
    {FourCC("@pLa"), "配置データが含まれています。"},
    {FourCC("noAT"), "対象となるオブジェクトはありません。"},
    {FourCC("!eOF"), "ファイルの終りに達しています。"},
    {FourCC("!oPn"), "ファイルが存在しないかオープンできません。"},
    {FourCC("!oVf"), "計算途中でオーバーフローが発生しました．設定または選択オブジェクトの全体サイズを変更してみてください。"},
    {FourCC("!CQD"), "このマシンはColor QuickDrawをサポートしていません。"},
    {FourCC("fLck"), "ファイルがロックされています。"},
    {FourCC("vLck"), "ボリュームがロックされています。"},
    {FourCC("wPrt"), "プロテクトノッチが書き込み禁止になっています。"},
    {FourCC("dFul"), "ディスクがいっぱいになりました。"},
    {FourCC("fBsy"), "ファイルが使用中です。"},
    {FourCC("fDel"), "ファイルを削除できません。"},
    {FourCC("fOpn"), "ファイルをオープンできません。"},
    {FourCC("fCrt"), "ファイルを作成できません。"},
    {FourCC("fWrt"), "ファイルに書き込みができません。"},
    {FourCC("fCls"), "ファイルをクローズできません。"},
    {FourCC("fRed"), "ファイルを読み込めません。"},
    {FourCC("!Lay"), "このフィルタは異なるレイヤーにあるオブジェクトの連携をサポートしていませんので、実行結果は不完全かもしれません。"},
    {FourCC("!fNt"), "指定のフォントが見つかりませんでした。"},
    {FourCC("dStT"), "割り当てタグが壊れている可能性があります。"},
    {FourCC("!GsL"), "この場合はグループ内のオブジェクトの一部だけを対象にすることはできません。"},
    {FourCC("oToP"), "調整するパス上文字のパスは切り開いておいてください。"},
    {FourCC("AiSe"), "Illustratorファイルの保存を中止しました。"},
    {FourCC("uKDf"), "ドキュメントのフォーマットが不明です。一度保存してください。"},
    {FourCC("dBtG"), "バーコード種の指定が割り当て時と異なっているものがあります。"},
    {FourCC("!rSc"), "コードのすべてまたは一部だけ復元できませんでした。このバーコードの作成時のコードの中に制御コードや特殊コード用キャラクタが含まれていたか、作成時のコードが長すぎたためです。"},
    {FourCC("DOC?"), "ドキュメントがありません。"},
    {FourCC("tLgP"), "ファイルパスが長過ぎます。"},
    {FourCC("!EnC"), "QRコードにエンコードできませんでした。"},
    {FourCC("sheX"), "あらかじめ拡張しておかなければならないオブジェクトが含まれています。"},
    {FourCC("LiNF"), "置換前の配置画像にリンク情報がありません。"},
    {FourCC("!imP"), "インポート元に適合するプリセットファイルが見つかりませんでした。必要ならヘルプをお読みください。"},
    {FourCC("!exP"), "エクスポート先に適合するプリセットファイルが見つかりませんでした。必要ならヘルプをお読みください。"},
    {FourCC("spSt"), "同一ファイル間ではインポート／エクスポートはできません。"},
    {FourCC("aItD"), "Illustrator Template (ait) フォーマットのドキュメントを現在のコマンドで直接操作することはできません。"},
    {FourCC("ivdF"), "いったんドキュメントを元に戻し（アンドゥ）別名で保存をおこない、Illustratorフォーマットなら「PDF互換ファイルを作成」オプションをチェックしてから再試行してください。"},
    {FourCC("UnSf"), "未対応のファイルです。"},
    {FourCC("!tgt"), "対象フォルダまたはファイルではありません。"},
    {FourCC("tLFs"), "ファイルサイズが大き過ぎます。"},
    {FourCC("!fIO"), "ファイルIOエラーです。"},
    {FourCC("Cncl"), "処理を中止しました。"},
    {FourCC("doPp"), "Illustratorの「変形」パネルのメニューで「新規オブジェクトをピクセルグリッドに整合」オプションを外してから実行してください。\n［バーコードQAVI7］"},
    {FourCC("xxxx"), "不明のエラーです。"},
    {0, nullptr},
}};
// The end row with code 0 is the row AlertMessage's scan stops on; without it the scan would run
// past the array.
static_assert(ErrorMessageTable.size() == 57 + 1);

namespace {
constexpr const char* kOtherErrorMessage = "その他のエラーです。";

// The codes told last, each with its number in the order of telling (one user-interface thread).
struct ToldErrors {
  // Capacity of the ring: the code told as number n sits in codes[n % 32], so the 33rd code told
  // overwrites the first.
  static constexpr std::size_t kKept = 32;
  std::uint64_t count = 0;
  std::array<AIErr, kKept> codes{};
};
// A function-local static is made on its first call, so the record exists before any alert
// whatever the order of static initialisation.
ToldErrors& Told() {
  static ToldErrors told;
  return told;
}

// The table's message of a code ("その他のエラーです。" without one), cut to its bound.
std::string AlertMessage(AIErr code) {
  std::string_view message;
  // A linear scan from the first row up to the end row, where the first matching row wins. A row
  // whose message is null or empty counts as having no message, so the fallback text is used.
  for (const ErrorMessage* row = ErrorMessageTable.data(); row->code != 0; ++row) {
    if (row->code == code) {
      message = row->message ? row->message : "";
      break;
    }
  }
  if (message.empty()) message = kOtherErrorMessage;
  return std::string(Utf8Prefix(message, kErrorMessageMaxBytes));
}

void ShowAlertText(AIErr code, const std::string& text) {
  // Empty text comes from codes 0 and 'STOP': nothing is shown, and the code is not noted as told.
  if (text.empty()) return;
  const std::u16string message = ToHostText(text);
  // When the host's user suite is unavailable, no alert appears, yet the code is still noted as
  // told below.
  if (const auto* user = HostSuite<AIUserSuite>()) user->ErrorAlert(message.c_str());
  NoteErrorTold(code);
}

}  // namespace

std::uint64_t ErrorsToldMark() { return Told().count; }

void NoteErrorTold(AIErr code) {
  ToldErrors& t = Told();
  t.codes[t.count % ToldErrors::kKept] = code;
  ++t.count;
}

bool ErrorToldSince(std::uint64_t mark, AIErr code) {
  const ToldErrors& t = Told();
  // Only the last 32 codes survive, so the scan starts at the later of mark and count - 32.
  // Example: count 40 and mark 5 give from = max(5, 8) = 8, which checks slots 8 to 31 and then 0
  // to 7. With count 10 the scan starts at mark. A mark at or past count checks nothing.
  const std::uint64_t from = t.count > ToldErrors::kKept ? std::max(mark, t.count - ToldErrors::kKept) : mark;
  for (std::uint64_t i = from; i < t.count; ++i)
    if (t.codes[i % ToldErrors::kKept] == code) return true;
  return false;
}

std::string ErrorCodeText(AIErr code) {
  const auto u = static_cast<std::uint32_t>(code);
  const std::uint32_t high = u >> 16;
  // Example: -108 is 0xFFFFFF94, whose high half is 0xFFFF, so it shows as "-108". 271 has a high
  // half of 0 and shows as "271". Any other code prints as four bytes.
  if (high == 0 || high == 0xFFFF) return std::to_string(code);
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>((u >> shift) & 0xFF);
    // A raw byte outside printable ASCII would make the alert text invalid UTF-8 (or end it early).
    s += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  return s;
}

std::string ErrorAlertText(AIErr code) {
  if (code == kNoErr || code == kStopErr) return {};
  return AlertMessage(code) + '\n' + ErrorCodeText(code);
}

std::string ErrorAlertTextAbout(AIErr code, std::string_view subject) {
  if (code == kNoErr || code == kStopErr) return {};
  return AlertMessage(code) + '\n' + std::string(subject) + '\n' + ErrorCodeText(code);
}

void ShowErrorAlert(AIErr code) { ShowAlertText(code, ErrorAlertText(code)); }

void ShowErrorAlertAbout(AIErr code, std::string_view subject) { ShowAlertText(code, ErrorAlertTextAbout(code, subject)); }

void ShowCaughtErrorAlert() noexcept {
  AIErr code = kCantHappenErr;
  try {
    // Rethrows the exception being handled; outside a catch handler this calls std::terminate. An
    // exception that is neither a host error nor bad_alloc keeps kCantHappenErr.
    throw;
  } catch (const ai::Error& e) {
    code = e.code();
  } catch (const std::bad_alloc&) {
    code = kOutOfMemoryErr;
  } catch (...) {
  }
  // ShowErrorAlert may raise when the text cannot be built. Swallowing that here keeps the
  // noexcept promise, which would otherwise end the program.
  try {
    ShowErrorAlert(code);
  } catch (...) {  // the alert text could not be built: nothing more to tell
  }
}
