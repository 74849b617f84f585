// Serial assignments on template objects: the serial tags ("VKT_pvdla_Assign_S" with the role tag,
// "VKT_pvdla_Assign_Delta" with the step as typed), the start data each selected object brings to
// the sequence (a barcode's data, a text's story, an image's linked file) and what the serial panel
// shows of the selection.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/merge_data/serial_start_data.h"
#include "barcode/symbology_table.h"
#include "merge/assign/assign_values.h"
#include "merge/modes/serial_sequence.h"
#include "platform/art_types.h"

// The image file a placed or raster image links to is gone.
inline constexpr AIErr kLinkedFileMissingErr = FourCC("LiNF");

inline constexpr const char* kSerialRoleTag = "<SN>";
inline constexpr const char* kPageNumberRoleTag = "<N1>";
inline constexpr const char* kPageNumberLRRoleTag = "<N2>";
inline constexpr std::size_t kSerialPathMaxBytes = 299;

inline constexpr const char* kCheckDigitWarning =
    "選択バーコードの作成時データにはユーザ指定のチェックデジットを含んでいます。チェックデジット部の加算は無効ですのでご注意ください。";
inline constexpr const char* kClearSerialQuestion = "選択されているオブジェクトへの割り当てをすべて解除しますが、よろしいですか？";
inline constexpr const char* kSeveralSourcesText = "＜複数選択されています。＞";
// "セット" in the serial role refuses a step that would number nothing, and a start without a digit
// its copies can count in; nothing is set.
inline constexpr const char* kZeroStepMessage =
    "ステップデータが 0 です（数字がないか、すべて 0）。このままでは全部のコピーが同じデータになるため、連番を設定しませんでした。\n"
    "ステップデータに 1 以上の数を入れてください。同じデータを並べるときは「複製」モードを使います。\n［組版QAVI7］";
inline constexpr const char* kNoSerialDigitMessage =
    "選択オブジェクトの開始データには、連番で数える数字（半角の 0〜9）がありません。このままでは全部のコピーが同じデータになるため、連番を設定しませんでした。\n［組版QAVI7］";
inline constexpr const char* kZeroStepPartMessage =
    "ステップデータの、開始データで連番を数える部分が 0 です。このままでは全部のコピーが同じデータになるため、連番を設定しませんでした。\n"
    "「&」の前は主データ、後ろはアドオン・価格・2 次元部のステップです。番号のある部分に 1 以上の数を入れてください。\n［組版QAVI7］";
inline constexpr const char* kBelowZeroStepMessage =
    "マイナスのステップデータで数えると、2 件目が 0 より小さくなります（連番は 0 より下を数えません）。連番を設定しませんでした。\n［組版QAVI7］";
inline constexpr const char* kPageNumberNotChosenMessage =
    "ページごとに数える数字の番号が入っていません。ノンブルを設定しませんでした。\n［組版QAVI7］";
inline constexpr const char* kFullWidthDigitMessage =
    "選択オブジェクトの開始データの数字が全角です。連番が数えるのは半角の数字（0〜9）だけで、全角の数字は数えません。"
    "開始データを半角数字にしてから「セット」してください。連番を設定しませんでした。\n［組版QAVI7］";

// What a selected object brings to the sequence.
enum class SerialSourceKind : std::int16_t { kNone = 0, kBarcode = 1, kText = 2, kImage = 3 };

// Why a source can be taken neither whole nor at all: its start (a text's story, an image's path)
// or its step is longer than a serial value holds, or a symbol's data tag is missing or longer than
// its field (its block would carry the barcode panel's data, no start of this symbol's).
// A symbol's start data may also read as two items (kTwoReadings, SerialSource::twoReadings).
enum class SerialSourceFault : std::uint8_t { kNone, kStartTooLong, kStepTooLong, kSymbolDataUnread, kTwoReadings };

// A serial run refused a selected source; the mode told the user which one and why.
inline constexpr AIErr kSerialSourceRefusedErr = FourCC("sRfd");

struct SerialSource {
  SerialSourceKind kind = SerialSourceKind::kNone;
  std::string value;  // the start data (UTF-8; a text's control characters raw)
  // A barcode's first sequence value (without the typed check characters the sequence advances
  // without) and its symbology's reading (SerialSequenceOfBarcode), its number the only run of each
  // part; for other sources value starts the sequence.
  std::optional<SerialSequenceStart> barcodeSequence;
  // A barcode's symbology and its block as its tags filled it: the run a step counts and each copy's
  // data are read with them.
  const SymbologyOps* row = nullptr;
  std::shared_ptr<const ParamsHeader> block;
  std::string step;   // "VKT_pvdla_Assign_Delta", or empty
  std::string choice;  // the run the user chose (kAssignTagRun), or empty
  std::optional<std::string> tagValue;  // "VKT_pvdla_Assign_S" as found (asked for with column < 0)
  SerialSourceFault fault = SerialSourceFault::kNone;
  std::string twoReadings;  // kTwoReadings: the refusal naming both readings
  std::string_view symbology;  // a barcode's panel name
};

// What a run counts of a source numbered by step whose start holds several runs of number digits:
// its kind and its start with the counted run marked ("テキスト「Box ［1］ of 10」"); nothing where the
// start holds one run, or the step counts none.
std::optional<std::string> SerialCountedText(const SerialSource& source, std::string_view step);

// Why the source cannot be numbered, naming it (its kind and the start of its data) and the limit
// it goes beyond, in the words of a run (run: nothing made) or of "セット" (nothing set); nothing
// for a source without a fault. "セット" replaces the step, so there a step too long is no reason.
std::optional<std::string> SerialSourceRefusal(const SerialSource& source, bool run);

// The form a source's steps are read against: a symbol's start as its symbology reads it, a text's
// or an image's start with every digit a digit of its number.
SerialStepForm SerialFormOf(const SerialSource& source);

// The sequence column of a source numbered by step: its first value, the step read against its start
// with the choice kept with it (ReadSerialStep) and its number kept to the run the step counts
// (KeepOneSerialRun: the only run it may count, the one the step in the start's form names or the
// one the user chose; none where the step cannot tell).
SerialColumn SerialColumnOf(const SerialSource& source, std::string_view step);

// What the first two copies of a source numbered by step get (a symbol's data with its check
// characters as each copy's symbol takes them, a text's story, an image's file), for the panel to
// show before any copy: "No.0099 → No.0100". A copy that cannot be made is shown in words.
std::string SerialPreviewText(const SerialSource& source, std::string_view step);

// Reads what object brings: its kind, its start data and step, each whole (one longer than a serial
// value holds, or a symbol's data that cannot be read, is noted in source->fault, never cut or
// taken from elsewhere). A barcode's check-digit warning is remembered (SerialCheckDigitWarning). With a serial tag and column >= 0 the tag is rewritten with
// the column: its role tag, column + 1 and its option text (a role tag longer than 63 characters, or
// none, leaves the tag as it is: the run takes it as an invalid assignment); with column < 0 the
// tag's value goes to source->tagValue. 0, kLinkedFileMissingErr for an image whose file is gone,
// or the host's error.
AIErr ReadSerialSource(AIArtHandle object, std::int32_t column, SerialSource* source);

// Rewrites object's serial tag with the column, as ReadSerialSource does with column >= 0. 0 (also
// without a serial tag, or with one left as it is) or the host's error.
AIErr NumberSerialTag(AIArtHandle object, std::int32_t column);

// Whether the last barcode read carried a check digit of the user's.
bool SerialCheckDigitWarning();

// The serial tag value of a role code (0 serial value, 2 and 3 page numbers): the role tag, then
// the text-width option of object when withTextWidth. 0 or the host's error.
AIErr SerialTagValue(std::int16_t role, AIArtHandle object, bool withTextWidth, std::string* value);

// Why a serial assignment with step would number nothing, or not as typed, for the selected sources
// read (value and, for a symbol, its sequence start): the step cannot be read (a fraction, a number
// too large to read exactly, no number nor the start's form, in the start's form digits in two runs
// or where nothing is counted, a number where the start holds several runs it may count and none
// was chosen, GS1 data without a serial number: SerialStepFaultText), the step's number is 0 or it has no digit (kZeroStepMessage), a source has no
// digit its reading counts (kNoSerialDigitMessage; kFullWidthDigitMessage when its digits are
// full-width ones), a symbol of two parts whose step is 0 in every part that holds a number
// (kZeroStepPartMessage: "1&0" for a book's price), a step with a minus sign that takes the second
// copy below 0 (kBelowZeroStepMessage); a step longer than kSerialStepMaxBytes, or a source whose
// start cannot be taken whole (SerialSourceRefusal). Nothing when every source is numbered.
std::optional<std::string> SerialAssignmentRefusal(std::span<const SerialSource> sources, std::string_view step);

// Sets the selection's serial assignment: roles 2 and 3 tag the text frames that are no part of a
// symbol (WritePageNumberTags); role 0 with a step writes the serial tags (WriteSerialTags) unless
// SerialAssignmentRefusal names a reason, which is shown instead; a step typed as a number for one
// source whose start holds several runs it may count asks which one first (AskSerialRun; a cancel
// sets nothing, an answer that names no run is told how to point with the step); an empty step
// does nothing. A host error is shown; then the check-digit warning when the last barcode read set
// it.
void AssignSerialRole(std::int16_t role, const std::string& step);

// Page numbers (role 2 or 3) under tagKey on the objects: each loses its assignment tags, and a text
// frame that is no part of a symbol takes the role tag (with the text-width option when textWidth);
// a text of several runs of digits asks first which one counts from page to page, and the choice is
// kept with it (kAssignTagRun). A question cancelled or not answered with a run's number sets
// nothing. 0 or the first host error.
AIErr WritePageNumberTags(std::span<const AIArtHandle> objects, std::int16_t role, const char* tagKey, bool textWidth);

// For each selected object (ItemArtList::ReadSelectedFillable): its assignment tags removed, then
// "<SN>" (with the text-width option for area and path text while serialAutoTextWidth is on), the
// step and the choice of run (when not empty); a group only when it is a symbol group, a text frame
// only when it is no part of a symbol. 0 or the first host error.
AIErr WriteSerialTags(std::span<const AIArtHandle> objects, const std::string& step, const std::string& choice = {});

// Removes "VKT_pvdla_Assign_S", "VKT_pvdla_Assign_Delta" and the choice of run from the selected
// objects that have a serial tag, after asking once when more than one object is selected (anything but Yes stops).
// 0, 'STOP' or the host's error.
AIErr ClearSerialTags();

// What the serial panel shows of the selection.
struct SerialSelectionView {
  std::string value;
  std::string step;
  std::string assignmentText;
  bool oneSource = false;
  std::optional<AssignmentInfo> assignment;  // null: no assignment (role index 0 is shown)
};

// The selection's serial data for the panel: the sources (barcode groups' members passed over), the
// caption of their assignment when they agree, "?" when they do not, "..." without any; one source
// shows its start data and step (the step template when it has none), several the text
// kSeveralSourcesText. 0, or the error that ended the reading (the view then holds nothing).
AIErr ReadSerialSelectionView(SerialSelectionView* view);
