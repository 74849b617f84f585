// `KumihanViewController`: the dialog base of the four data-merge panels. It holds the controls
// the modes share and their handlers: the data-file group (history, location, separator, open),
// record navigation, the field list, the encoding label, the empty-field and text-width boxes, the
// reset and help buttons, and the page-settings half (the grid of cells and the grid of grids)
// of the Layout and serial modes. Each mode names its own control ids (KumihanPanelIds); an id of
// 0 is a control the mode does not have.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "merge/page_grid.h"
#include "plugin/ui/custom_controls.h"
#include "platform/ui/dialog.h"

class KumihanCtrlr;

// The path edit without a data file, and the title of the choice of a new data file.
inline constexpr const char* kDataFilePrompt = "UTF-8 または Shift_JIS コードのテキストファイルを開いてください。［組版QAVI7］";
inline constexpr const char* kEncodingLabel = "文字コード: ";
// After kEncodingLabel, for a data file saved again since its encoding was decided and not decided
// again yet (a question withheld or cancelled): the next run decides it.
inline constexpr const char* kEncodingChangedLabel = "ファイルが変更されました（取り込み時に判別します）";
// What the automatic separator item adds for the separator in force.
inline constexpr const char* kSeparatorInForceTab = "（タブ）";
inline constexpr const char* kSeparatorInForceComma = "（コンマ）";
inline constexpr const char* kGuidesInfoMessage =
    "ひな型ドキュメントを「ガイドを表示」オプション付きで保存しておけば、次回開いたときに「ページ設定」欄の各設定値が復元されます。\n［組版QAVI7］";

// The record buttons' bitmaps: first, previous, next, last; and while disabled.
inline constexpr std::array<std::int32_t, 4> kRecordButtonBitmaps = {144, 143, 142, 141};
inline constexpr std::array<std::int32_t, 4> kRecordButtonDisabledBitmaps = {168, 167, 166, 165};
// The order buttons' bitmaps, orders 0-3 (both levels).
inline constexpr std::array<std::int32_t, 4> kOrderButtonBitmaps = {137, 138, 139, 140};

// The shared controls of one mode's dialog.
struct KumihanPanelIds {
  int history = 0;
  int location = 0;
  int path = 0;
  int separator = 0;
  int encoding = 0;
  int open = 0;
  int record = 0;
  // The record edit's label, as a refusal names it: its text, or the label control's (without its
  // colon) where the label changes.
  const char* recordName = "";
  int recordLabel = 0;
  int recordSpin = 0;
  std::array<int, 4> recordButtons{};  // first, previous, next, last
  int fields = 0;
  int emptyField = 0;
  int autoTextWidth = 0;
  int reset = 0;
  int help = 24036;
  // The page-settings half (Layout and serial modes): the artboards-per-document edit, its spinner
  // and the "!" beside the guides differ between the two dialogs.
  bool pageSettings = false;
  int artboards = 0;
  int artboardsSpin = 0;
  int guidesInfo = 0;
};

// The page-settings controls; both dialogs use these ids.
namespace page_ids {
inline constexpr int kUnitWidth = 2122, kUnitWidthSpin = 2123, kUnitHeight = 2124, kUnitHeightSpin = 2125;
inline constexpr int kUnitFromSelection = 2126;
inline constexpr int kGapX = 2127, kGapXSpin = 2128, kGapY = 2129, kGapYSpin = 2130;
inline constexpr int kColumns = 2131, kColumnsSpin = 2132, kRows = 2133, kRowsSpin = 2134;
inline constexpr int kFirstOrder = 2135;  // 2135-2138
inline constexpr int kGuides = 2139;
inline constexpr int kTotalX = 2140, kTotalXSpin = 2141, kTotalY = 2142, kTotalYSpin = 2143;
inline constexpr int kFixedAtUnitSize = 23893;
inline constexpr int kLevel = 23953;
inline constexpr int kArrayUnitX = 23955, kArrayUnitY = 23956;
inline constexpr int kArrayGapX = 23957, kArrayGapXSpin = 23958, kArrayGapY = 23959, kArrayGapYSpin = 23960;
inline constexpr int kArrayColumns = 23961, kArrayColumnsSpin = 23962, kArrayRows = 23963, kArrayRowsSpin = 23964;
inline constexpr int kFirstArrayOrder = 23965;  // 23965-23968
inline constexpr int kArrayGuides = 23969;
inline constexpr int kArraysX = 23970, kArraysXSpin = 23971, kArraysY = 23972, kArraysYSpin = 23973;
inline constexpr int kFixedAtArraySize = 23979;
inline constexpr int kArrayOfArrays = 23980;
inline constexpr int kCutAndStack = 24044;
}  // namespace page_ids

class KumihanViewController : public ui::Dialog {
 public:
  KumihanViewController(int templateId, KumihanCtrlr* ctrlr, const KumihanPanelIds& ids);
  ~KumihanViewController() override;

  // Return gives the keyboard focus to the host's main window; Escape does nothing; everything
  // else goes to the dialog.
  bool PreTranslateMessage(ui::Message& message) override;
  // The base part of every mode's initialisation: the host's main window as Return's target, the
  // empty-field and text-width settings cleared, the encoding label without an encoding, the
  // prompt in the path edit with the location button disabled, the bitmap buttons attached.
  bool OnInitDialog() override;
  void OnCommand(int id, ui::Notification code) override;
  std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;

  // ---- the virtual operations, in the order the modes rely on

  // A tooltip owned by the dialog with text as control's tip, active.
  virtual ui::WindowRef CreateToolTip(ui::WindowRef control, std::u16string_view text);
  virtual void SetOrderButtonImages();
  virtual void SetRecordButtonImages();
  // Checks the order button of that order (0-3) and unchecks the other three of its level.
  virtual void CheckOrderButton(std::int16_t order);
  virtual void CheckArrayOrderButton(std::int16_t order);
  // Opens the newest history file again (nothing without a history list).
  virtual void ReopenLastDataFile();
  // Shows the controller's page settings; the guides redrawn with the flag.
  virtual void ShowPageSettings(bool redrawGuides);
  virtual void SetCtrlr(KumihanCtrlr* ctrlr);
  // Disables the record edit, its spinner and the four record buttons.
  virtual void DisableRecordButtons();
  virtual void ShowFieldList(std::span<const std::string> lines);
  // Fills the history list (entries at most 300 UTF-16 characters), item 0 selected; record 1 shown
  // with the flag. Nothing without entries.
  virtual void ShowHistoryList(std::span<const std::string> entries, bool goToRecord1);
  // The path in the path edit; the location button enabled for a path that is not empty.
  virtual void ShowDataFilePath(std::string_view path);
  virtual void SetDataFilePathText(std::u16string_view text);
  // Shows record n (clamped by the controller) and enables the record controls by where it is.
  virtual void GoToRecord(std::int32_t n);
  // After a run: record n shown again, the list, encoding and separator as the run read the file
  // (a file saved again since it was shown was decided again by the run), unless the run told that
  // the file could not be opened (told since toldMark, an ErrorsToldMark): it is not told twice.
  // Nothing is asked: a file the run did not decide (the user cancelled its question) is shown as
  // changed, its encoding in force as it was.
  void ShowRecordAfterRun(std::uint64_t toldMark, std::int32_t n);
  // When the data file changed since it was decided (a document opened, a selection): the shown
  // record again as the file is now, decided again where it decides without a question, else shown
  // as changed until a run or a click decides it. Nothing is asked.
  void ShowChangedDataFile();
  // The panel without a data file: no fields, no record buttons, no history entry chosen, the
  // prompt in place of a path, the encoding's label alone.
  void ShowWithoutDataFile();
  // "文字コード: " and, unless labelOnly, the data file's encoding: "UTF-8" (with " (BOM付き)" after a
  // mark), "UTF-16", "Shift_JIS" or "?", or kEncodingChangedLabel for a file changed since it was
  // decided (its separator then not named); the separator in force as ShowSeparatorInForce shows it.
  virtual void ShowEncoding(bool labelOnly);
  // While the separator list's first item, the automatic choice, is chosen and a data file is in
  // use (not labelOnly), that item names the separator the file was found to use:
  // "自動判別（タブ）" or "自動判別（コンマ）"; otherwise it reads as it was made.
  void ShowSeparatorInForce(bool labelOnly);
  // Moves and stretches the controls by a change of the panel's size. Nothing here.
  virtual void ResizeControls(std::int32_t dx, std::int32_t dy);
  virtual void FillCombos();

  // ---- the page-settings half

  // UpdateGuides without asking; '!nNo' turns the guides off in the record and in both boxes.
  void RedrawGuides();
  void ShowLevelControls(bool firstLevel, bool arrayOfArrays);
  void UpdateLevelSelector(bool firstLevel, bool arrayOfArrays);
  void SetUnitGapEditable(bool editable);
  void SetArrayGapEditable(bool editable);

  KumihanCtrlr* Ctrlr() const { return ctrlr_; }
  const KumihanPanelIds& Ids() const { return ids_; }
  ui::WindowRef MainWindow() const { return mainWindow_; }

 protected:
  // The handlers every mode routes to; true when id was one of the shared controls.
  bool OnSharedCommand(int id, ui::Notification code);
  bool OnPageSettingsCommand(int id, ui::Notification code);
  bool OnSpin(int spinId, std::intptr_t delta);

 private:
  void OnHistoryChanged();
  void OnLocation();
  void OnOpen();
  void OnRecordEdited();
  void OnLengthEdited(int editId);
  void OnCountEdited(int editId);
  // Takes an edited value by the page-grid rule unless a run could not use the result (then the
  // record stays and the message tells the ranges); the values shown again, the guides redrawn.
  void TakeGridEdit(PageSettings* settings, GridAxis axis, GridField field, double value);
  void OnArtboardsEdited();
  void OnGuidesClicked(int boxId);
  void ShowGridAfterEdit(GridAxis axis, GridField field);
  void ShowLength(int id, double points);
  PageSettings* Settings() const;

  KumihanCtrlr* ctrlr_;
  KumihanPanelIds ids_;
  ui::WindowRef mainWindow_ = nullptr;
  ui::WindowRef tooltip_ = nullptr;
  // The encoding label shows kEncodingChangedLabel: the field list is empty because the data file
  // is not decided again yet, and the next GoToRecord reads it.
  bool showsChangedFile_ = false;
  // The record (or line-view page) the panel shows last: a typed number that is no number shows it
  // again, whichever mode's number it is.
  std::int32_t shownRecord_ = 1;
  std::array<VKTBitmapButton, 4> recordButtons_;
  std::array<VKTBitmapButton, 4> orderButtons_;
  std::array<VKTBitmapButton, 4> arrayOrderButtons_;
};
