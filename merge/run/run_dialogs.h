// The summary dialogs shown before a run of many pages: what will be made, read from the
// controller's run plan, and the last options, written back into the plan and the work record.
// The add-artboard dialog (155) comes before pages on added artboards, the batch dialog (146, with
// the output file names) before pages saved as documents, the print dialog (159, with two-sided
// printing) before printed pages. Each runs modally with the module's modal-dialog flag set and the
// host's main window and the data-merge panel's window disabled.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "plugin/errors.h"

class KumihanCtrlr;
struct KumihanRunPlan;

inline constexpr int kAddArtboardDialogId = 155;  // resources/dialogs/155.json
inline constexpr int kBatchDialogId = 146;        // resources/dialogs/146.json
inline constexpr int kBatchPrintDialogId = 159;   // resources/dialogs/159.json

// The labels the three dialogs share.
inline constexpr int kRunImpositionLabel = 2292;
inline constexpr int kRunFirstRecordLabel = 2285;
inline constexpr int kRunLastRecordLabel = 2286;
inline constexpr int kRunCellsLabel = 2273;
inline constexpr int kRunPageBreakLabel = 2375;
// The other controls, by the dialogs that have them.
inline constexpr int kRunPageCountLabel = 2274;       // 155, 146, 159
inline constexpr int kRunPagesPerDocumentLabel = 2275;  // 155 (the artboard limit), 146
inline constexpr int kRunIgnoreTextWidthBox = 2374;   // 155, 146
inline constexpr int kAddBeyondLimitBox = 2377;       // 155
inline constexpr int kHostArtboardMaxLabel = 2376;    // 155
inline constexpr int kStartArtboardNameEdit = 24059;  // 155
inline constexpr int kDocumentCountLabel = 2350;      // 146
inline constexpr int kNamingTemplateRadio = 24019;
inline constexpr int kNamingFieldRadio = 24020;
inline constexpr int kNamingFieldEdit = 2290;
inline constexpr int kNamingFieldSpin = 2291;
inline constexpr int kOutputPathEdit = 2283;
inline constexpr int kSerialGroup = 2276;
inline constexpr int kSerialBeforeRadio = 2277;  // 2277-2280: serialPosition 0-3
inline constexpr int kSerialPlaceholderRadio = 2280;
inline constexpr int kFieldSerialBeforeRadio = 24041;  // fieldSerialMode 0
inline constexpr int kFieldSerialNoneRadio = 24042;    // fieldSerialMode 1
inline constexpr int kStartNumberLabel = 24040;
inline constexpr int kStartNumberEdit = 2281;
inline constexpr int kStartNumberSpin = 2282;
inline constexpr int kDigitsLabel = 2287;
inline constexpr int kDigitsList = 2288;
inline constexpr int kDuplexBox = 23988;  // 159

inline constexpr const char* kCutAndStackText = "串刺し";
inline constexpr const char* kRecordOrderText = "レコード順";
inline constexpr const char* kNotWithCutAndStackText = "串刺し面付け時は無効";
inline constexpr const char* kPageBreaksText = "あり";
inline constexpr const char* kNoPageBreaksText = "なし";
inline constexpr const char* kDuplexNotice =
    "両面印刷の実行はプリンターの両面印刷設定に依存します。\n両面印刷をしない場合にはこのオプションはオフにしてください。\n［組版QAVI7］";
inline constexpr int kSerialDigitsItems = 10;  // "自動", "2" ... "10"

// The add-artboard dialog's "指定上限を超えて追加する" as the user left it in the last run: offered
// again in the next one; on again whenever a data-merge controller is made.
extern std::int32_t gAddBeyondLimitChoice;

// The texts of the shared labels for a plan (UTF-8), in the order 2292, 2285, 2286, 2273, 2375.
struct RunSummaryTexts {
  std::string imposition, firstRecord, lastRecord, cells, pageBreaks;
};
RunSummaryTexts SummaryTexts(const KumihanRunPlan& plan, std::string_view assignTagKey);
// The number of documents of a run: pages over pages per document, rounded up (0 without pages per
// document).
std::int32_t DocumentFileCount(const KumihanRunPlan& plan);

class RunDialogBase : public ui::Dialog {
 public:
  RunDialogBase(int templateId, KumihanCtrlr& ctrlr, std::string caption);
  // Nothing a handler raises leaves the module: the error alert shows it.
  void RunHandler(const std::function<void()>& handler) override { GuardHostHandler(handler); }
  // OK: directWriteFallback = whether Ctrl is held now; then the dialog ends with OK.
  void OnOK() override;

 protected:
  // The caption and the shared labels.
  void ShowSummary();
  void SetItemText(int id, std::string_view utf8);
  void SetChecked(int id, bool on);
  bool IsChecked(int id);
  KumihanRunPlan& Plan();

  KumihanCtrlr& ctrlr_;
  std::string caption_;
};

class AddArtboardDialogController : public RunDialogBase {
 public:
  AddArtboardDialogController(KumihanCtrlr& ctrlr, std::string caption);
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
};

class BatchDialogController : public RunDialogBase {
 public:
  BatchDialogController(KumihanCtrlr& ctrlr, std::string caption);
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void OnOK() override;
  // The digit-count list: "自動" and "2" to "10".
  virtual void FillDigitsList();
  // The first output file's full path from the plan, shown in 2283.
  virtual void ShowOutputNamePreview(KumihanRunPlan& plan);

 private:
  // Enables, shows and checks the naming controls for the plan's naming choices.
  void UpdateNamingControls();
  void EnableSerialControls(bool on);
  void TakeNamingField();
  void TakeStartNumber();
};

class BatchPrintDialogController : public RunDialogBase {
 public:
  BatchPrintDialogController(KumihanCtrlr& ctrlr, std::string caption);
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
};

// The holders: each runs its dialog modally and writes the choice: 0 OK, 1 Cancel, -1 otherwise.
class AddArtboardDialog {
 public:
  AddArtboardDialog(KumihanCtrlr& ctrlr, std::string_view caption, std::int32_t* choice);
  virtual ~AddArtboardDialog() = default;
};
class BatchDialog {
 public:
  BatchDialog(KumihanCtrlr& ctrlr, std::string_view caption, std::int32_t* choice);
  virtual ~BatchDialog() = default;
};
class BatchPrintDialog {
 public:
  BatchPrintDialog(KumihanCtrlr& ctrlr, std::string_view caption, std::int32_t* choice);
  virtual ~BatchPrintDialog() = default;
};

// Runs dialog modally for the data merge: the modal-dialog flag set, the host's main window and the
// data-merge panel's window disabled meanwhile. 0 OK, 1 Cancel, -1 otherwise.
std::int32_t RunKumihanModalDialog(ui::Dialog& dialog);
