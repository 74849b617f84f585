// What a data-merge run tells at its end besides that it ended: the records whose copies lack an
// object (a symbol refused the record's data, an image file was not found), the output documents a
// later document of the same run overwrote, and the output that a failed write, copy or print was
// about. Every run kind of every mode starts one report and ends with the same message.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* kRunDoneText = "処理を完了しました。";
inline constexpr const char* kRunMessageFooter = "\n［組版QAVI7］";
// The report's lines: "（", the count, the text, the records or the first name, "）".
inline constexpr const char* kLeftOutText = " 件のレコードで作成できなかったオブジェクトがあります: レコード ";
inline constexpr const char* kEmptySymbolText = " 件のレコードでフィールドが空のためバーコードを作成しませんでした: レコード ";
// Records a run completed as a panel does (merge_field_rule.h, kCompletions): data typed without
// their check digit, an odd Interleaved 2 of 5 number.
inline constexpr const char* kCheckDigitAddedText = " 件のレコードでチェックデジットを付けました: レコード ";
inline constexpr const char* kPartLeftOutText = " 件のレコードでシンボルに入らないデータの後ろを省きました: レコード ";
// Records whose symbol was read without the spaces at the ends of its digit or GS1 data, or the "-"
// of its postal code (FillOmissions::charactersReadAway).
inline constexpr const char* kReadAwayText = " 件のレコードでデータの前後の空白か郵便番号の「-」を省いて読みました: レコード ";
inline constexpr const char* kLeadingZeroAddedText = " 件のレコードで奇数桁の先頭に 0 を付けました: レコード ";
inline constexpr const char* kOverwrittenText = " 件の出力ドキュメントが同じ実行の後のドキュメントで上書きされました: 最初は「";
inline constexpr const char* kRecordsLeftText = " 件のレコードが残っています: レコード ";
// A left-out record's line: "（レコード 3 フィールド 2: データ: 1 文字目の「４」は使えません…）".
inline constexpr const char* kLeftOutRecordText = "レコード ";
inline constexpr const char* kRecordsLeftFromText = " から";
inline constexpr const char* kEmptyRecordText = " 件の空のレコード（空行）を何も入れずに配置しました: レコード ";
inline constexpr const char* kOverflowText = " 件のレコードで文字が枠に入りきりません: レコード ";
// Copies that reach past their cell or their page: "（n 件のレコードでバーコードや文字がセルから
// はみ出しています: レコード 3（右に 57.2 pt）, 5（右に 4 pt、下に 2 pt）…）", the lengths in the ruler unit.
inline constexpr const char* kOutsideCellText = " 件のレコードでバーコードや文字がセルからはみ出しています: レコード ";
inline constexpr const char* kOutsidePageText =
    " 件のレコードでバーコードや文字がページ（アートボード）からはみ出しています: レコード ";
inline constexpr const char* kUnclosedQuoteText = " 件のレコードで閉じられていない引用符 \" を文字として読みました: レコード ";
inline constexpr const char* kDataFileChangedText = "データファイルが実行の前と変わっています: 現在のレコード数は ";
inline constexpr const char* kDataFileChangedEnd = " 件です";
inline constexpr const char* kEarlierReplacedText = " 件の実行前からあった出力ドキュメントを置き換えました: 最初は「";
inline constexpr const char* kLeftoverKeptText = " 件の書き込みの残りと見られるファイルを削除できませんでした: 最初は「";
// Asked once a run, before the first output that would replace a file the run did not write.
inline constexpr const char* kReplaceEarlierQuestionHead = "出力ドキュメントと同じ名前のファイルがすでにあります:「";
inline constexpr const char* kReplaceEarlierQuestionTail =
    "」\nこの実行の前からあるファイルを置き換えますか？（この実行の以降の同名のファイルも置き換えます。"
    "「いいえ」で処理を中止します）\n［組版QAVI7］";
// Asked before each output that would replace a document an earlier run wrote, naming the records
// it holds that this run does not place again: head, the file's name, middle, the records, tail.
inline constexpr const char* kReplaceRecordsQuestionMiddle =
    "」\nこのファイルは以前の実行で書き込んだ出力ドキュメントで、この実行では配置しないレコード ";
inline constexpr const char* kReplaceRecordsQuestionTail =
    " があります。\n「はい」で置き換えると、これらのレコードはどの出力ドキュメントにも残りません。置き換えますか？"
    "（「いいえ」で処理を中止します）\n［組版QAVI7］";
// The next run of a document run that ended early: "（次の実行はレコード 5 から続け、出力ドキュメント
// には「3_t.ai」から名前を付けます）", or after a stack cut short "（次の実行の出力ドキュメントには
// 「1_t.ai」から名前を付けます）".
inline constexpr const char* kNextRunRecordText = "次の実行はレコード ";
inline constexpr const char* kNextRunNamesText = " から続け、出力ドキュメントには「";
inline constexpr const char* kNextRunStackNamesText = "次の実行の出力ドキュメントには「";
inline constexpr const char* kNextRunNamesEnd = "」から名前を付けます";
inline constexpr const char* kStackRestartText =
    "串刺し面付けの途中で終わったため、次の実行は面付けの最初のレコード ";
inline constexpr const char* kStackRestartEnd = " から全ページを作り直します";

// Starts the report of a run: nothing left out, nothing overwritten, no failed output.
void StartRunReport();

// An output document of the run was written at path. A path written before in this run (the same
// file, as SameFilePath tells it) counts as an earlier document overwritten.
void NoteOutputWritten(const std::string& path);
// The output (a file path, or a printed document's name) that the failure ending the run concerns.
void NoteFailedOutput(std::string_view output);
const std::string& FailedOutput();

// Whether the run wrote an output document at path itself (as SameFilePath tells it).
bool WrittenByThisRun(const std::string& path);
// Whether the user already agreed in this run that files it did not write may be replaced; the
// agreement, once given, holds for the rest of the run.
bool EarlierOutputsMayBeReplaced();
void AllowEarlierOutputsReplaced();
// An output written over a file that was there before the run.
void NoteEarlierOutputReplaced(const std::string& path);
std::int64_t EarlierOutputsReplaced();

// A cut-and-stack run kept outputs (documents written, pages printed) and ended before its stack
// did: those outputs hold records from all over the stack, so the next run starts the stack again
// from its first record, first.
void NoteStackRestart(std::int64_t first);
// "（串刺し面付けの途中で終わったため、次の実行は面付けの最初のレコード n から全ページを作り直します）"
// with a line break before it; empty when no restart was noted.
std::string StackRestartLine();

// A document run ended early: the next run goes on at record and names its first document name.
void NoteNextRun(std::int64_t record, std::string_view name);
// The line of the next run (kNextRunRecordText ...) with a line break before it; empty when none was
// noted. After a stack cut short (NoteStackRestart) it tells only the name.
std::string NextRunLine();

// The run placed its pages and left count records of its data for a later run, from record first
// (the record the next run starts with).
void NoteRecordsLeft(std::int64_t first, std::int64_t count);

// A file standing under a name the run would have made a file under (before its move into place),
// which the leftover cleaning did not remove: the run took another name. Each file counts once.
void NoteLeftoverKept(const std::string& path);

// The documents a later one of the run overwrote, and the first of their file names.
std::int64_t OverwrittenOutputs();

// The data file holds another number of records now (records) than when the run counted them:
// it changed under the run.
void NoteDataFileChanged(std::int64_t records);

// What a serial run or a page number counted in a start of several runs of digits (kCountedRunText
// and the object with the run marked), told at the run's end, the first kCountedRunsTold of them.
inline constexpr const char* kCountedRunText = "連番で数えた数字: ";
inline constexpr const char* kCountedPageNumberText = "ノンブルで数えた数字: ";
inline constexpr std::size_t kCountedRunsTold = 10;
void NoteCountedRun(std::string line);

// The lines the end message adds after kRunDoneText, each in parentheses on a line of its own:
// "（n 件のレコードで作成できなかったオブジェクトがあります: レコード 3, 7, 12 …）" (the first ten
// record numbers, "…" when there are more) and, for each of them whose object had a field, a line
// "（レコード 3 フィールド 2: reason）", "（n 件のレコードでフィールドが空のためバーコードを作成
// しませんでした: レコード 5）" (the first ten, the same way), "（n 件の空のレコード（空行）を何も入れずに
// 配置しました: レコード 4）", "（n 件のレコードで文字が枠に入りきりません: レコード 6）" (text running
// past a frame no text-width fitting ran for), the copies that reach past their cell or their page
// (kOutsideCellText, kOutsidePageText: each record with how far, the first ten), "（n 件のレコードで閉じられていない引用符 " を文字として
// 読みました: レコード 3）" (the same way), "（n 件の出力ドキュメントが同じ実行の後のドキュメントで
// 上書きされました: 最初は「name」）", "（n 件の実行前からあった出力ドキュメントを置き換えました:
// 最初は「name」）", "（n 件の書き込みの残りと見られるファイルを削除できませんでした: 最初は「path」）",
// "（n 件のレコードが残っています: レコード m から）" and
// "（データファイルが実行の前と変わっています: 現在のレコード数は n 件です）", then a line for each run
// counted (NoteCountedRun). Empty when there is nothing to tell.
// completions: with the lines of the records the run completed (kCheckDigitAddedText, ...).
std::string RunReportLines(bool completions = true);
// The end message of a run that completed: kRunDoneText, RunReportLines() and the footer.
std::string RunDoneMessage();
