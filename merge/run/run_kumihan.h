// The data-merge run: the one entry every mode panel starts a run through. It checks the document
// and the data file, prepares runs of many pages with their summary dialogs, takes the keys held at
// the start, runs the mode's KumihanCtrlr::Run inside one closed undo step, tells the end, and gives
// the user the template back as it was: after an artboard run the result is kept as a saved copy and
// the template reopened; after a document run the template is reopened (and, after saves through
// the save action, its file put back byte for byte first); a failed run is undone once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_types.h"

class KumihanCtrlr;

// Run kinds (KumihanCtrlr::Run's argument).
inline constexpr std::int16_t kRunOneRecord = 0;
inline constexpr std::int16_t kRunOnePage = 1;
inline constexpr std::int16_t kRunArtboardPages = 2;
inline constexpr std::int16_t kRunDocumentPages = 3;

// The end message of a run that left nothing out (RunDoneMessage, run_report.h, adds what it did).
inline constexpr const char* kRunDoneMessage = "処理を完了しました。\n［組版QAVI7］";
inline constexpr const char* kCloudTemplateMessage =
    "ひな型はクラウドドキュメントです。ひな型をコンピュータ上のファイルとして保存し直してください。\n［組版QAVI7］";
inline constexpr const char* kRunNeedsDataFileMessage = "取り込むテキストファイルを指定してください。\n［組版QAVI7］";
inline constexpr const char* kSeveralArtboardsQuestion =
    "ドキュメント上のアートボードが複数ですのでアートボードの追加はおこなわれません。\n［組版QAVI7］";
inline constexpr const char* kCloseOtherDocumentsMessage = "処理対象のファイル以外は閉じてください。\n［組版QAVI7］";
inline constexpr const char* kCloseOtherDocumentsForPagesMessage =
    "全ページ処理時には、ひな型とするファイル以外は閉じてください。\n［組版QAVI7］";
inline constexpr const char* kTemplateNeverSavedMessage =
    "ドキュメント（ひな型）が一度も保存されていないため、ファイルフォーマットが不明です。実行前に保存してください。\n［組版QAVI7］";
inline constexpr const char* kNoRecordsLeftMessage = "残りのレコードがありません。\n［組版QAVI7］";
inline constexpr const char* kArtboardLimitMessage =
    "Illustrator の最大アートボード数を超えるか、その可能性があります。\n［組版QAVI7］";
inline constexpr const char* kDropResultQuestion =
    "保存をキャンセルすれば処理結果は取り消されます。よろしいですか？\n［組版QAVI7］";

// The host's write options of the template write before a run of many pages.
inline constexpr std::int32_t kTemplateWriteOptions = 0x400200;

// Host 24.2 and later keep documents in the cloud.
bool HostHasCloudDocuments(std::int32_t major, std::int32_t minor);

// Runs kind 0 (one record), 1 (one page), 2 (pages on added artboards) or 3 (pages into documents,
// or printed with print) of the controller's mode. artboardLimit points at the page settings' K
// (artboards per document; null for kinds 0 and 1); keepStartRecord puts currentRecord back after
// the run. Every flag, value, panel, cursor and the context the run changes is put back on every
// path. 0, or the code of the failure or stop ('!eOF', the data ran out, counts as success).
// - A run that completes ends with RunDoneMessage (kinds 1 to 3, and kind 0 when it left something
//   out): what the run could not make and the outputs it overwrote are told there.
// - Kinds 2 and 3 of a template never saved end at once with kTemplateNeverSavedMessage. Edits not
//   saved are written to the template's file only after the run's dialog was answered with OK.
// - A failure is told once with ShowErrorAlert (about the output it concerns, when the run noted
//   one), unless a step told it already, before the run is taken back; a stop is not told again.
// - A failure before the run changed the document (no document, the document check, the cloud and
//   data-file checks, the template's format and write, KumihanCtrlr::PrepareRun, the preparation of
//   kinds 2 and 3) undoes nothing (a stop in KumihanCtrlr::PrepareRun, the serial mode's cancel
//   while it writes its sequence, is told as a stop, "処理を中止しました。"); a later failure of kinds 0 and 1 is undone with one host "undo"
//   when the run left a step of its own; kinds 2 and 3 take the template back from its file.
// - An artboard run that reached the host's artboard limit keeps its pages and offers the copy as
//   after a normal end. Whenever the result of a run of kinds 0 to 2 is dropped or taken back, the
//   current record is the run's first again; after a document run it is the first record of the
//   first document not written.
// - Saves through the save action keep the template's bytes in a copy beside it from before the
//   first save until they are back (template_keep.h).
AIErr RunKumihan(KumihanCtrlr& ctrlr, std::int16_t kind, bool print, std::int16_t* artboardLimit,
                 bool keepStartRecord);

// The preparation of a run of pages on added artboards: the artboard question, the other-documents
// check, the count of records and pages with the format and artboard-limit checks, and the
// add-artboard dialog (none when the document has several artboards: one page is filled and none
// added). With "add beyond the limit" chosen, *artboardLimit becomes the page count. 0, 'Cncl',
// 'uKDf', '!bZr', 'oVMa' or another error, each already shown.
AIErr PrepareArtboardPages(KumihanCtrlr& ctrlr, std::int16_t* artboardLimit);
// The preparation of a run of pages into documents (print: printed instead): the artboard question,
// the other-documents check, the count with the format check, and the batch or print dialog. 0,
// 'Cncl', 'uKDf', '!bZr' or another error, each already shown.
AIErr PrepareDocumentPages(KumihanCtrlr& ctrlr, bool print);

// Drops the run's changes: the current document closed without saving and the template file opened
// again. The host's result.
AIErr RevertTemplateDocument(const std::string& templatePath);
// Puts the template file back after a document run that saved through the save action: the copy of
// its bytes kept before the first save (KeepTemplateCopy) moved over it, then the current document
// closed without saving and the file opened again. When the copy cannot be moved back the document
// stays open and the copy where it is. The host's result, or the file error.
AIErr RestoreTemplateFile(const std::string& templatePath);
// Keeps the result of an artboard run: the host's "saveacopy" until a copy is written or the user
// agrees to drop the result, each write waited for (bounded); a save that fails is told and handled
// as a cancelled one (the question, then the save again or the result dropped; *dropped tells).
// Then the template file opened again. The host's result.
AIErr SaveResultCopy(const std::string& templatePath, bool* dropped = nullptr);
