// docs/panels.md: every panel, merge mode and dialog of the module, what opens it, its dialog file
// and the controls a job uses with their labels, written from each panel's own id constants,
// resources/dialogs/ and the menu table.
//
// A control of a dialog file has no label of its own: the user reads the static text to its left on
// its row, or the one right above it. The page names each control by its id (what a script's
// `control` and `expect` lines take) beside that label. The ids come from the constants the panels
// bind, so a row cannot name a control the panel does not use for it; a row whose control the
// dialog file or the opened panel hides, an up-down, a picture button without the words its help
// page uses, or a common row (ライブ, 作成, "?", the fault line) on another control fails. The test
// writes the page anew and compares it with docs/panels.md, so that a dialog file added, a control
// renumbered, moved or relabelled, or a menu text changed cannot leave the page behind: run the test
// with QAVI_WRITE_PANEL_TABLE=1 to write the new page over the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/panel/barcode_view.h"
#include "barcode/panel/bc_prefs_dialog.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/panel/panel_names.h"
#include "barcode/panel/width_dialog.h"
#include "cli/control_actions.h"
#include "cli/script.h"
#include "host/ui/toolkit.h"
#include "merge/fit/text_adjust_view.h"
#include "merge/kh_prefs_dialog.h"
#include "merge/modes/layout_view.h"
#include "merge/modes/one_by_one_view.h"
#include "merge/modes/page_view.h"
#include "merge/modes/serial_view.h"
#include "merge/panel/mode_classes.h"
#include "merge/run/run_dialogs.h"
#include "platform/ui/window.h"
#include "plugin/help/about_dialog.h"
#include "plugin/help/help_ctrlr.h"
#include "plugin/presets/import_preset_dialog.h"
#include "plugin/presets/preset_dialog.h"
#include "symbologies/databar/databar_view.h"
#include "symbologies/eanupc/book/book_view.h"
#include "symbologies/eanupc/ean_upc/ean_upc_view.h"
#include "symbologies/eanupc/magazine/magazine_view.h"
#include "symbologies/linear/code11/code11_view.h"
#include "symbologies/linear/code128/code128_view.h"
#include "symbologies/linear/code39/code39_view.h"
#include "symbologies/linear/code93/code93_view.h"
#include "symbologies/linear/itf/itf_view.h"
#include "symbologies/linear/nw7/nw7_view.h"
#include "symbologies/linear/postal/post_view.h"
#include "symbologies/linear/two_of_five/tof_view.h"
#include "symbologies/matrix/datamatrix/datamatrix_view.h"
#include "symbologies/matrix/micro_qr/micro_qr_view.h"
#include "symbologies/matrix/pdf417/pdf417_view.h"
#include "symbologies/matrix/qr/qr_view.h"
#include "symbologies/matrix/rmqr/rmqr_view.h"
#include "tests/merge/run/run_env.h"
#include "tests/support/table_size.h"

namespace panel_table_testing {

namespace fs = std::filesystem;

fs::path SourceTop() { return fs::path(QAVI_RESOURCE_DIR).parent_path(); }
fs::path DialogFolder() { return fs::path(QAVI_RESOURCE_DIR) / "dialogs"; }

struct Control {
  int id = 0;
  std::string kind;
  std::set<std::string> style;
  int x = 0, y = 0, w = 0, h = 0;
  std::string text;
};

struct DialogFile {
  int id = 0;
  std::string caption;
  std::vector<Control> controls;
};

DialogFile ReadDialog(int id) {
  std::ifstream in(DialogFolder() / (std::to_string(id) + ".json"));
  const auto json = nlohmann::json::parse(in);
  DialogFile d;
  d.id = id;
  d.caption = json.value("caption", "");
  for (const auto& c : json.at("controls")) {
    Control k;
    k.id = c.at("id").get<int>();
    k.kind = c.at("kind").get<std::string>();
    k.text = c.value("text", "");
    for (const auto& s : c.value("style", nlohmann::json::array())) k.style.insert(s.get<std::string>());
    const auto& r = c.at("rect");
    k.x = r[0].get<int>(), k.y = r[1].get<int>(), k.w = r[2].get<int>(), k.h = r[3].get<int>();
    d.controls.push_back(std::move(k));
  }
  return d;
}

const Control* Find(const DialogFile& d, int id) {
  for (const Control& c : d.controls)
    if (c.id == id) return &c;
  return nullptr;
}

// A static that labels: its text holds more than punctuation ("-" between two fields, "×" between
// width and height label nothing).
bool IsLabel(const Control& c) {
  if (c.kind != "static" || c.text.empty()) return false;
  return c.text.find_first_not_of("-×x* ") != std::string::npos;
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::erase(text, '\r');
  return text;
}

// What the user reads as the control's label: a button's or box's own text; else the static to its
// left on its row (the nearest), else the static right above it (the nearest that overlaps it
// across); empty when there is none. A static that shows a value (empty in the file) reads only the
// label left of it: the line under "?" labels nothing.
std::string Label(const DialogFile& d, const Control& c) {
  if (!c.text.empty() && c.kind != "static" && c.kind != "edit") return OneLine(c.text);
  if (c.kind == "static" && !c.text.empty()) return "";
  const Control* best = nullptr;
  for (const Control& s : d.controls) {
    if (!IsLabel(s)) continue;
    const bool sameRow = s.y < c.y + c.h && c.y < s.y + s.h;
    if (sameRow && s.x + s.w <= c.x + 2 && (!best || s.x + s.w > best->x + best->w)) best = &s;
  }
  if (best) return OneLine(best->text);
  if (c.kind == "static") return "";
  for (const Control& s : d.controls) {
    if (!IsLabel(s)) continue;
    const bool above = s.y + s.h <= c.y + 2 && c.y - (s.y + s.h) <= 6;
    const bool across = s.x < c.x + c.w && c.x < s.x + s.w;
    if (above && across && (!best || s.y > best->y)) best = &s;
  }
  return best ? OneLine(best->text) : "";
}

// The controls that share a control's place in its dialog: only one of them is shown at a time. A
// control the panel never shows (`hidden`) is no alternate.
std::string Alternates(const DialogFile& d, const Control& c, const std::set<int>& hidden) {
  std::string ids;
  for (const Control& o : d.controls)
    if (o.id != c.id && !hidden.count(o.id) && o.id != -1 && o.x == c.x && o.y == c.y && o.kind == c.kind)
      ids += (ids.empty() ? "" : ", ") + std::to_string(o.id);
  return ids;
}

// Whether the user sees a row's control: shown (the page's rows are what a job uses), shown in the
// place of another by version, mode or kind (an alternate), or never (a holder the panel reads).
enum class Seen { kShown, kAlternate, kHidden };

struct MainControl {
  int id;
  const char* role;
  Seen seen = Seen::kShown;
  // An owner-drawn button, which has no text: the words its help page names it by, and that page.
  const char* words = nullptr;
  const char* helpPage = nullptr;
};

struct DialogEntry {
  int dialog;
  const char* opens;  // what opens it, for a dialog that no menu item of a panel opens
  std::vector<MainControl> controls;
};

// The barcode panels' common rows: ライブ, 作成, "?" and the fault line under it stand in every panel.
constexpr const char* kLiveRole = "live";
constexpr const char* kMakeRole = "作成 (再生 while a symbol of the panel is selected)";
constexpr const char* kWhyRole = "?: the panel's help page (with Alt: the selected symbol's panel)";
constexpr const char* kFaultLineRole = "fault line: why 作成 is unavailable, or what was corrected or noted";
constexpr const char* kScaleRole = "scale (%)";
constexpr const char* kTotalHeightRole = "total height, right of the width after \"×\" (as the size basis list measures both)";

// The id a role of every barcode panel has (the base binds it).
int FixedId(ViewRole role) {
  for (const ViewBinding& b : kFixedViewBindings)
    if (b.role == role) return b.id;
  return 0;
}

// The rows every barcode panel ends with.
std::vector<MainControl> Barcode(std::vector<MainControl> rows, int live, int make) {
  rows.push_back({live, kLiveRole});
  rows.push_back({make, kMakeRole});
  rows.push_back({FixedId(ViewRole::kHelp), kWhyRole});
  rows.push_back({FixedId(ViewRole::kFaultLine), kFaultLineRole});
  return rows;
}

// The page settings of the Layout and serial panels.
std::vector<MainControl> PageSettingRows() {
  using namespace page_ids;
  return {{kUnitWidth, "cell width"},
          {kUnitHeight, "cell height"},
          {kUnitFromSelection, "the selection's size as the cell"},
          {kGapX, "gap across"},
          {kGapY, "gap down"},
          {kColumns, "cells across"},
          {kRows, "cells down"}};
}

template <typename... Lists>
std::vector<MainControl> Joined(std::vector<MainControl> first, Lists... rest) {
  (first.insert(first.end(), rest.begin(), rest.end()), ...);
  return first;
}

// clang-format off
const std::vector<DialogEntry>& Entries() {
  static const std::vector<DialogEntry> entries = [] {
    const KumihanPanelIds layout = LayoutPanelIds(), page = PagePanelIds(), oneByOne = OneByOnePanelIds();
    std::vector<DialogEntry> e;
    {
      using namespace eanupc_ids;
      e.push_back({kTemplate, "", Barcode({{kData, "data (12 digits, or 13 with the check digit; 7/8, 11/12, 6 to 8 by type)"},
                                           {kCheckDigit, "check digit computed"}, {kAddOn, "add-on data"},
                                           {kScale, kScaleRole},
                                           {kTotalHeight, kTotalHeightRole}},
                                          kLive, kCreate)});
    }
    {
      using namespace book_ids;
      e.push_back({127, "", Barcode({{kIsbnForm, "code kind"}, {kIsbnData, "ISBN (9 or 10 digits)"},
                                     {kPriceCode, "classification and price code"},
                                     {kScale, kScaleRole}, {kBarHeight, "bar height"}},
                                    kLive, kCreate)});
    }
    {
      using namespace magz_ids;
      e.push_back({128, "", Barcode({{kData, "JAN code (13 digits), or the seven fields below"},
                                     {kCheckDigit, "check digit computed"}, {kAddOn, "add-on code"},
                                     {kFields.back(), "price"}, {kScale, kScaleRole},
                                     {kHeight, kTotalHeightRole}},
                                    kLive, kCreate)});
    }
    {
      using namespace nw7_ids;
      e.push_back({129, "", Barcode({{kData, "data"}, {kCheckChar, "check character computed"},
                                     {kCheckNone, "check character: none"}, {kCheckCorrect, "check character: check and correct"},
                                     {kCheckAppend, "check character: append"}, {kCheckKind, "check character kind"},
                                     {kScale, kScaleRole}, {kSize, kTotalHeightRole}},
                                    kLive, kCreate)});
    }
    {
      using namespace code39_ids;
      e.push_back({130, "", Barcode({{kFullAscii, "full ASCII"}, {kData, "data"}, {kCheckChar, "check character computed"},
                                     {kCheckNone, "check character: none"}, {kCheckCorrect, "check character: check and correct"},
                                     {kCheckAppend, "check character: append"}, {kCheckKind, "check character kind"},
                                     {kScale, kScaleRole}, {kSize, kTotalHeightRole}},
                                    kLive, kCreate)});
    }
    {
      using namespace code128_ids;
      e.push_back({kTemplate, "", Barcode({{kData, "data"}, {kCheckValue, "check character computed"},
                                           {kPayment, "payment form (GS1-128 panel)"},
                                           {kScale, kScaleRole}, {kSize, kTotalHeightRole},
                                           {kBarHeight, "bar height (GS1-128 and CODE128)"}},
                                          kLive, kCreate)});
    }
    {
      using namespace itf_ids;
      e.push_back({kTemplate, "", Barcode({{kGs1Standard, "GS1 ITF-14"}, {kData, "data"}, {kCheckDigit, "check digit computed"},
                                           {kScale, kScaleRole}, {kSymbolHeight, kTotalHeightRole}},
                                          kLive, kCreate)});
    }
    {
      using namespace tof_ids;
      e.push_back({kTemplate, "", Barcode({{kData, "data"}, {kCheckDigit, "check digit computed"},
                                           {kOptionNone, "check digit: none"}, {kOptionCheck, "check digit: check and correct"},
                                           {kOptionAppend, "check digit: append"}, {kKind, "check digit kind"},
                                           {kScale, kScaleRole}, {kSymbolHeight, kTotalHeightRole}},
                                          kLive, kCreate)});
    }
    {
      using namespace code11_ids;
      e.push_back({kTemplate, "", Barcode({{kData, "data"}, {kCheckChars, "check characters computed"},
                                           {kOptionNone, "check characters: none"},
                                           {kOptionCheck, "check characters: check and correct"},
                                           {kOptionAppend, "check characters: append"}, {kKind, "check character kind"},
                                           {kScale, kScaleRole}, {kSize, kTotalHeightRole}},
                                          kLive, kCreate)});
    }
    {
      using namespace code93_ids;
      e.push_back({kTemplate, "", Barcode({{kData, "data"}, {kCheckText, "check characters computed"},
                                           {kScale, kScaleRole}, {kSize, kTotalHeightRole}},
                                          kLive, kCreate)});
    }
    for (const PostViewIds& ids : {kPostViewIds, kPostNetViewIds}) {
      const bool post = ids.templateId == kPostViewIds.templateId;
      e.push_back({ids.templateId, "",
                   Barcode({{ids.data, post ? "data (postal code and address number)" : "data (ZIP code)"},
                            {ids.checkText, post ? "check character computed" : "check digit computed"},
                            {ids.scale, kScaleRole},
                            {ids.longBar, post ? "long bar height" : "full bar height"},
                            {ids.timingBar, post ? "timing bar height" : "half bar height"}},
                           ids.live, ids.create)});
    }
    {
      using namespace rss_ids;
      e.push_back({kTemplate, "", Barcode({{kVersion, "version"}, {kLinearData, "linear part data"},
                                           {kHiddenData, "hidden: never shown", Seen::kHidden},
                                           {kCheckDigitFlag, "hidden: never shown (whether (01) holds its check digit is read from the data)",
                                            Seen::kHidden},
                                           {kCompositeData, "2-D part data"}, {kScale, kScaleRole},
                                           {kSize, kTotalHeightRole}},
                                          kLive, kCreate)});
    }
    {
      using namespace qr_ids;
      e.push_back({kTemplate, "", Barcode({{kVersion, "version"}, {kLevel, "error correction level"},
                                           {kGs1, "GS1 QR Code (asks first)"}, {kData, "data"},
                                           {kUsage, "usage: data count / capacity"}, {kModuleSize, "module size"}},
                                          kLive, kCreate)});
    }
    {
      using namespace micro_qr_ids;
      e.push_back({kTemplate, "", Barcode({{kData, "data"}, {kUsage, "usage: data count / capacity"},
                                           {kModuleSize, "module size"}},
                                          kLive, kCreate)});
    }
    {
      using namespace rmqr_ids;
      e.push_back({kTemplate, "", Barcode({{kGs1, "GS1 rMQR (asks first)"}, {kData, "data"},
                                           {kUsage, "usage: data count / capacity"}, {kModuleSize, "module size"}},
                                          kLive, kCreate)});
    }
    {
      using namespace datamatrix_ids;
      e.push_back({kTemplate, "", Barcode({{kGs1, "GS1 Data Matrix (asks first)"}, {kData, "data"},
                                           {kUsage, "usage: data used"}, {kModuleSize, "module size"}},
                                          kLive, kCreate)});
    }
    {
      using namespace pdf417_ids;
      e.push_back({kTemplate, "", Barcode({{kData, "data"}, {kUsage, "usage: data used"},
                                           {kModuleWidth, "module width"}, {kModuleHeight, "module height"}},
                                          kLive, kCreate)});
    }
    {
      using namespace serial_ids;
      e.push_back({kSerialDialogId, "",
                   Joined(std::vector<MainControl>{{kModeSerial, "serial mode"}, {kModeDuplicate, "duplicate mode"},
                                                   {kCount, "copy count"}, {kStart, "start data"},
                                                   {kStep, "step: a number, or the start's form"},
                                                   {kStepTemplate, "step in the template's form"}, {kRole, "role"},
                                                   {kSet, "セット: assign to the selection"}, {kReset, "リセット"},
                                                   {kAssignment, "assignment shown"}},
                          PageSettingRows(),
                          std::vector<MainControl>{{kOnePage, "run: one page"}, {kArtboardPages, "run: onto added artboards"},
                                                   {kDocumentPages, "run: into new documents"}, {kPrintPages, "run: print"}})});
    }
    {
      using namespace layout_ids;
      e.push_back({157, "",
                   Joined(std::vector<MainControl>{{layout.history, "data file history"}, {layout.open, "open the data file"},
                                                   {layout.separator, "separator: automatic, tab or comma"},
                                                   {layout.record, "start record"}, {kKeepStartRecord, "keep the start record"},
                                                   {kStopRecordEnabled, "stop at a record"}, {kStopRecord, "stop record, right of 停止レコード番号を指定:"},
                                                   {layout.fields, "field list"}, {kRoles, "role"},
                                                   {kSet, "セット: assign the field to the selection"},
                                                   {layout.reset, "リセット"}, {kCaption, "assignment shown"}},
                          PageSettingRows(),
                          std::vector<MainControl>{{kRunRecord, "run: one record"}, {kRunPage, "run: one page"},
                                                   {kRunArtboards, "run: onto added artboards"},
                                                   {kRunDocuments, "run: into new documents"}, {kRunPrint, "run: print"}})});
    }
    {
      using namespace page_mode_ids;
      e.push_back({150, "", {{page.history, "data file history"}, {page.open, "open the data file"},
                             {page.separator, "separator: automatic, tab or comma"}, {page.record, "record"},
                             {page.fields, "field list"}, {kSet, "セット: assign the field to the selection"},
                             {page.reset, "リセット"}, {kRenumber, "renumber the records"}, {kImport, "run: every page"}}});
    }
    {
      using namespace one_by_one_ids;
      e.push_back({151, "", {{oneByOne.history, "data file history"}, {oneByOne.open, "open the data file"},
                             {oneByOne.separator, "separator: automatic, tab, comma or line end"},
                             {oneByOne.record, "page number"},
                             {kList, "field list: a double click puts the field at the text cursor"},
                             {kLines, "lines shown"}}});
    }
    e.push_back({kTextAdjustDialogId, "menu 文字幅自動調整",
                 {{kTextAdjustMinEdit, "tracking minimum"}, {kTextAdjustMaxEdit, "tracking maximum"},
                  {kTextAdjustRatioEdit, "horizontal scale start"}, {kTextAdjustShrinkOnly, "shrink only"},
                  {kTextAdjustFitSelected, "fit the selected texts"}}});
    const char* const kRunButtons = " / 作成... of the Layout and serial panels";
    static const std::string documents = std::string("button ドキュメントファイルを追加して全ページ取込...") + kRunButtons;
    static const std::string artboards = std::string("button アートボードを追加して指定（全）ページ取込...") + kRunButtons;
    static const std::string print = std::string("button 全ページ取込印刷...") + kRunButtons;
    e.push_back({kBatchDialogId, documents.c_str(),
                 {{kRunFirstRecordLabel, "start record"}, {kRunLastRecordLabel, "last record"},
                  {kRunPageCountLabel, "pages in all"}, {kDocumentCountLabel, "documents in all"},
                  {kStartNumberEdit, "file start number"}, {kDigitsList, "digits"},
                  {ui::kIdOk, "OK: run"}, {ui::kIdCancel, "キャンセル"}}});
    e.push_back({kAddArtboardDialogId, artboards.c_str(),
                 {{kRunFirstRecordLabel, "start record"}, {kRunLastRecordLabel, "last record"},
                  {kRunPageCountLabel, "pages (artboards) in all"}, {kAddBeyondLimitBox, "add past the limit"},
                  {kStartArtboardNameEdit, "first artboard name"}, {ui::kIdOk, "OK: run"}, {ui::kIdCancel, "キャンセル"}}});
    e.push_back({kBatchPrintDialogId, print.c_str(),
                 {{kRunFirstRecordLabel, "start record"}, {kRunLastRecordLabel, "last record"},
                  {kRunPageCountLabel, "pages in all"}, {kDuplexBox, "two-sided"},
                  {ui::kIdOk, "OK: run"}, {ui::kIdCancel, "キャンセル"}}});
    e.push_back({kPresetDialogTemplate, "panel flyout プリセットを編集...",
                 {{kPresetList, "presets: a double click applies one, Alt and a click updates it"},
                  {kPresetDragList, "presets while rows are moved by dragging", Seen::kAlternate},
                  {kPresetDragCheck, "move rows by dragging"},
                  {kPresetExportButton, "export the selected presets to a preset file", Seen::kShown,
                   "選択プリセットをエクスポート", "barcode_presetmenu.html"},
                  {kPresetImportButton, "import presets from a preset file", Seen::kShown, "外部プリセットからインポート",
                   "barcode_presetmenu.html"},
                  {kPresetAddButton, "add the panel's settings as a new preset", Seen::kShown, "新規プリセットを追加",
                   "barcode_presetmenu.html"},
                  {kPresetDeleteButton, "delete the selected presets (asks first)", Seen::kShown, "選択プリセットを削除",
                   "barcode_presetmenu.html"},
                  {kPresetCloseButton, "閉じる"}}});
    e.push_back({kImportDialogTemplate, "button 外部プリセットからインポート of the preset dialog",
                 {{kImportList, "presets to import"}, {ui::kIdOk, "OK: import"}, {ui::kIdCancel, "キャンセル"}}});
    e.push_back({kWidthDialogId, "button 幅指定... of a barcode panel",
                 {{kWidthEditId, "width (mm)"}, {ui::kIdOk, "OK"}, {ui::kIdCancel, "キャンセル"}}});
    e.push_back({kBCPrefsDialogId, "menu バーコードQAVI7 > 環境設定...",
                 {{kBCPrefsAnchorList, "origin of a made symbol"}, {kBCPrefsReset, "back to the factory values"},
                  {ui::kIdOk, "OK"}, {ui::kIdCancel, "キャンセル"}}});
    e.push_back({kKHPrefsDialogId, "menu 組版QAVI7 > 環境設定...",
                 {{kKHPrefsTrailingLineBreaks, "ignore line ends at the end of a data file"},
                  {kKHPrefsJisX0213, "JIS X0213 for Shift_JIS files"}, {ui::kIdOk, "OK"}, {ui::kIdCancel, "キャンセル"}}});
    e.push_back({kHelpDialogId, "menu バーコードQAVI7 / 組版QAVI7 > ヘルプ",
                 {{kHelpIndexButton, "index"}, {kHelpBackButton, "back"}, {kHelpForwardButton, "forward"}}});
    e.push_back({kAboutDialogId, "panel flyout このプラグインについて...",
                 {{kAboutVersionLine, "version"}, {ui::kIdOk, "OK"}}});
    return e;
  }();
  return entries;
}
// clang-format on

// The menu items that open a dialog as a panel: the barcode panels and the merge modes.
std::map<int, std::vector<std::string>> MenuItemsByDialog() {
  std::map<int, std::vector<std::string>> items;
  for (std::size_t type = 0; type < kBarcodeFactory.size(); ++type)
    items[kBarcodeFactory[type].dialogId].emplace_back(kPanelNames[type]);
  for (std::size_t mode = 0; mode < kKumihanFactory.size(); ++mode)
    items[kKumihanFactory[mode].dialogId].emplace_back(kPanelNames[kBarcodeFactory.size() + mode]);
  return items;
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What is wrong with a row, as the dialog file and the help pages have it: no such control, an
// up-down (a script types into its field), a control the dialog file hides named as shown, an
// owner-drawn button without the words its help page names it by, or a common row (ライブ, 作成,
// "?", the fault line) on a control that is not it. Empty when the row is right.
std::vector<std::string> RowFaults(const DialogEntry& e) {
  std::vector<std::string> faults;
  const DialogFile d = ReadDialog(e.dialog);
  for (const MainControl& m : e.controls) {
    const std::string where = std::to_string(e.dialog) + ".json: " + std::to_string(m.id) + " (" + m.role + ")";
    const Control* c = Find(d, m.id);
    if (!c) {
      faults.push_back(where + ": no such control");
      continue;
    }
    if (c->kind == "spin") faults.push_back(where + ": an up-down; a script types into its field");
    const bool hiddenByFile = c->style.count("hidden") > 0;
    if (hiddenByFile && m.seen == Seen::kShown)
      faults.push_back(where + ": hidden in the dialog file; name the control the user sees, or mark the row hidden");
    if ((m.seen == Seen::kHidden) != std::string_view(m.role).starts_with("hidden"))
      faults.push_back(where + ": a hidden row says so first, and only a hidden row");
    if (c->kind == "ownerbutton") {
      if (!m.words || !m.helpPage) {
        faults.push_back(where + ": an owner-drawn button has no text; give the words its help page names it by");
      } else if (FileText(fs::path(QAVI_RESOURCE_DIR) / "help" / m.helpPage).find(m.words) == std::string::npos) {
        faults.push_back(where + ": " + m.helpPage + " does not name it \"" + m.words + "\"");
      }
    }
    const auto expect = [&](const char* role, const char* kind, const char* text) {
      if (std::string_view(m.role) != role) return;
      if (c->kind != kind || (text && c->text != text))
        faults.push_back(where + ": is a " + c->kind + " \"" + OneLine(c->text) + "\", not the " + kind +
                         (text ? std::string(" \"") + text + "\"" : std::string()));
    };
    expect(kLiveRole, "checkbox", "ライブ");
    expect(kMakeRole, "button", "作成");
    expect(kWhyRole, "button", "?");
    expect(kFaultLineRole, "static", nullptr);
  }
  return faults;
}

// Writes the page; the faults of its rows are added to `faults`.
std::string PanelTable(std::vector<std::string>* faults) {
  const auto menus = MenuItemsByDialog();
  std::ostringstream p;
  p << "# Panels, merge modes and dialogs\n\n"
       "Every panel and merge mode, the menu item that opens it, its dialog file in `resources/dialogs/`\n"
       "and the controls a job uses; then the dialogs that a panel or menu opens. A script names a control\n"
       "by its id (`control 1020 text \"...\"`, `expect 24060 text \"...\"`: see [scripts](scripts.md)). A\n"
       "control has no label of its own: the label here is what the user reads beside it, the text to its\n"
       "left on its row or right above it (a button's or box's own text; for a picture button, the words\n"
       "its help page names it by). Controls that share one place are alternates: the panel shows one of\n"
       "them at a time (by version, mode or kind), and the table names the others beside it. A control the\n"
       "panel never shows is marked hidden. The dialog file lists every control.\n\n"
       "This page is written by `tests/cli/panel_table_docs_test.cpp` from each panel's own id constants,\n"
       "the dialog files and the menu table, and the test fails when it differs from them: run it with\n"
       "`QAVI_WRITE_PANEL_TABLE=1` to write it again.\n\n";
  p << "| opened by | dialog file |\n|---|---|\n";
  for (const DialogEntry& e : Entries()) {
    std::string opens;
    if (auto it = menus.find(e.dialog); it != menus.end()) {
      for (const std::string& m : it->second) opens += (opens.empty() ? "menu " : ", ") + ("\"" + m + "\"");
    } else {
      opens = e.opens;
    }
    p << "| " << opens << " | [`" << e.dialog << ".json`](#" << e.dialog << ") |\n";
  }
  for (const DialogEntry& e : Entries()) {
    const DialogFile d = ReadDialog(e.dialog);
    const std::vector<std::string> rowFaults = RowFaults(e);
    faults->insert(faults->end(), rowFaults.begin(), rowFaults.end());
    p << "\n## " << e.dialog << "\n\n";
    if (auto it = menus.find(e.dialog); it != menus.end()) {
      p << "Panel of";
      for (std::size_t i = 0; i < it->second.size(); ++i) p << (i ? ", " : " ") << "\"" << it->second[i] << "\"";
      p << ".";
    } else {
      p << "Opened by " << e.opens << (d.caption.empty() ? "." : "; its title: \"" + OneLine(d.caption) + "\".");
    }
    std::set<int> hidden;
    for (const MainControl& m : e.controls)
      if (m.seen == Seen::kHidden) hidden.insert(m.id);
    p << " `resources/dialogs/" << e.dialog << ".json`.\n\n| id | kind | label | what it is |\n|---|---|---|---|\n";
    for (const MainControl& m : e.controls) {
      const Control* c = Find(d, m.id);
      if (!c) continue;
      std::string what = m.role;
      if (const std::string alt = Alternates(d, *c, hidden); !alt.empty() && !hidden.count(c->id))
        what += "; in the place of " + alt;
      if (c->style.count("readonly")) what += " (read only)";
      p << "| " << c->id << " | " << c->kind << " | " << (m.words ? m.words : Label(d, *c)) << " | " << what << " |\n";
    }
  }
  return p.str();
}

TEST(PanelTable, EveryDialogFileIsOnThePageWithItsMainControlsAndTheirLabels) {
  // Every dialog file of the module stands on the page once.
  std::set<int> listed;
  for (const DialogEntry& e : Entries()) EXPECT_TRUE(listed.insert(e.dialog).second) << e.dialog << " listed twice";
  for (const auto& f : fs::directory_iterator(DialogFolder())) {
    if (f.path().extension() != ".json") continue;
    EXPECT_TRUE(listed.count(std::stoi(f.path().stem().string()))) << f.path().filename() << " is not on the page";
  }
  // Every panel and mode's dialog is among them.
  for (const auto& [dialog, items] : MenuItemsByDialog())
    EXPECT_TRUE(listed.count(dialog)) << dialog << " (" << items.front() << ") is not on the page";

  std::vector<std::string> faults;
  const std::string page = PanelTable(&faults);
  for (const std::string& f : faults) ADD_FAILURE() << f;

  const fs::path file = SourceTop() / "docs" / "panels.md";
  if (const char* write = std::getenv("QAVI_WRITE_PANEL_TABLE"); write && *write == '1') {
    std::ofstream(file, std::ios::binary) << page;
  }
  EXPECT_EQ(FileText(file), page) << "docs/panels.md differs from the dialog files and the menu table: run "
                                     "this test with QAVI_WRITE_PANEL_TABLE=1 to write it again";
}

// The rows a user would follow into a dead end fail: the serial panel's hidden holder named as its
// step, the correction's up-down named as Data Matrix's ライブ, a picture button named by nothing.
TEST(PanelTable, ARowNamingAHiddenControlAnUpDownOrAnotherControlFails) {
  struct Case {
    DialogEntry entry;
    const char* fault;
  };
  const Case cases[] = {
      {{kSerialDialogId, "", {{serial_ids::kStepHolder, "step"}}}, "hidden in the dialog file"},
      {{kSerialDialogId, "", {{serial_ids::kStepHolder, "hidden: the step's holder", Seen::kHidden}}}, nullptr},
      {{kSerialDialogId, "", {{serial_ids::kStep, "step"}}}, nullptr},
      {{datamatrix_ids::kTemplate, "", {{datamatrix_ids::kCorrectionSpin, kLiveRole}}}, "an up-down"},
      {{datamatrix_ids::kTemplate, "", {{datamatrix_ids::kCorrectionSpin, kLiveRole}}}, "not the checkbox \"ライブ\""},
      {{datamatrix_ids::kTemplate, "", {{datamatrix_ids::kCreate, kLiveRole}}}, "not the checkbox \"ライブ\""},
      {{datamatrix_ids::kTemplate, "", {{datamatrix_ids::kLive, kLiveRole}}}, nullptr},
      {{kPresetDialogTemplate, "", {{kPresetAddButton, "add"}}}, "owner-drawn button has no text"},
      {{kPresetDialogTemplate, "", {{kPresetAddButton, "add", Seen::kShown, "プリセットを増やす", "barcode_presetmenu.html"}}},
       "does not name it"},
      {{kPresetDialogTemplate, "", {{kPresetDragList, "presets"}}}, "hidden in the dialog file"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> faults = RowFaults(c.entry);
    const std::string row = std::to_string(c.entry.dialog) + "/" + std::to_string(c.entry.controls[0].id) + " " +
                            c.entry.controls[0].role;
    if (!c.fault) {
      EXPECT_EQ(faults, std::vector<std::string>{}) << row;
      continue;
    }
    bool found = false;
    for (const std::string& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << row << " should fail with \"" << c.fault << "\"; faults: " << ::testing::PrintToString(faults);
  }
}

// The labels are what the user reads beside the control, as the dialog files place them.
TEST(PanelTable, ALabelIsTheTextLeftOfTheControlOrRightAboveIt) {
  struct Row {
    int dialog, id;
    const char* label;
  };
  const Row rows[] = {
      {101, 1020, "データ:"},               // left, same row
      {101, 1022, "データ:"},               // the check box beside the data reads the data's label
      {139, 1974, "データ:"},               // a multi-line field under its label
      {127, 1128, "ISBN"},                  // the "-" between the ISBN's parts labels nothing
      {157, 2145, "開く..."},                // a button's own text
      {157, 2148, "開始レコード番号:"},
      {146, 2285, "開始レコード番号:"},      // a value shown in a static reads the label left of it
      {139, 24060, ""},                     // the fault line has no label: it is the line under "?"
  };
  for (const Row& r : rows) {
    const DialogFile d = ReadDialog(r.dialog);
    const Control* c = Find(d, r.id);
    ASSERT_NE(c, nullptr) << r.dialog << "/" << r.id;
    EXPECT_EQ(Label(d, *c), r.label) << r.dialog << "/" << r.id;
  }
}

// Every id the README's scripts and text name is on the page, in a table of its own dialog's.
TEST(PanelTable, EveryIdTheReadmeNamesIsOnThePage) {
  std::set<int> onPage;
  for (const DialogEntry& e : Entries())
    for (const MainControl& m : e.controls)
      if (m.seen != Seen::kHidden) onPage.insert(m.id);
  const std::string readme = FileText(SourceTop() / "README.md");
  std::set<int> named;
  std::istringstream lines(readme);
  bool inScript = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("```", 0) == 0) {
      inScript = !inScript && line == "```qavi";
      continue;
    }
    std::istringstream words(line);
    std::string verb, id;
    if (inScript && words >> verb >> id && (verb == "control" || verb == "expect")) named.insert(std::stoi(id));
  }
  // The text names some too: "Controls are named by their ids: 1025 is the add-on, ...".
  const std::size_t at = readme.find("named by their ids");
  ASSERT_NE(at, std::string::npos);
  const std::string sentence = readme.substr(at, readme.find('.', at) - at);
  for (std::size_t i = 0; i < sentence.size();) {
    if (std::isdigit(static_cast<unsigned char>(sentence[i]))) {
      std::size_t end = i;
      while (end < sentence.size() && std::isdigit(static_cast<unsigned char>(sentence[end]))) ++end;
      named.insert(std::stoi(sentence.substr(i, end - i)));
      i = end;
    } else {
      ++i;
    }
  }
  EXPECT_GT(named.size(), 10u);
  for (int id : named) EXPECT_TRUE(onPage.count(id)) << id << " is named by the README but not on docs/panels.md";
}

// The host program prints a barcode panel's fault line under a click on its grey "作成": the line
// it reads is the one the panels bind.
TEST(PanelTable, TheHostProgramReadsThePanelsFaultLine) {
  EXPECT_EQ(cli::kPanelFaultLine, FixedId(ViewRole::kFaultLine));
}

// A row the page names as shown is shown when its panel opens, by one of the menu items that open
// it (the GS1-128 panel's payment box by its own); a hidden row never is.
class PanelTableShown : public run_test::StartedModuleTest {
 protected:
  void TearDown() override {
    ShutDown();
    ModuleTest::TearDown();
  }
};

TEST_F(PanelTableShown, EveryShownRowIsShownWhenItsPanelOpens) {
  std::ostringstream report;
  cli::ScriptRunner runner(app(), driver(), app().Options().home, report);
  int line = 0;
  const auto menus = MenuItemsByDialog();
  std::size_t row = 0;
  for (const auto& menu : menus) {
    const int dialog = menu.first;
    const auto& items = menu.second;
    // Every panel in the release build, every third and the last under the sanitizers.
    if (!testing_support::RunsRow(row++, menus.size(), 3)) continue;
    const auto entry = std::find_if(Entries().begin(), Entries().end(), [&](const DialogEntry& e) { return e.dialog == dialog; });
    ASSERT_NE(entry, Entries().end()) << dialog;
    std::set<int> shown;
    for (const std::string& item : items) {
      ASSERT_TRUE(runner.RunLine("menu \"" + item + "\"", ++line)) << report.str();
      ui::WindowRef panel = host::toolkit::ControlTarget();
      ASSERT_NE(panel, nullptr) << item;
      for (const MainControl& m : entry->controls)
        if (ui::IsVisible(ui::GetItem(panel, m.id))) shown.insert(m.id);
    }
    for (const MainControl& m : entry->controls) {
      if (m.seen == Seen::kShown) {
        EXPECT_TRUE(shown.count(m.id)) << dialog << "/" << m.id << " (" << m.role << ") is not shown";
      } else if (m.seen == Seen::kHidden) {
        EXPECT_FALSE(shown.count(m.id)) << dialog << "/" << m.id << " (" << m.role << ") is shown";
      }
    }
  }
}

}  // namespace panel_table_testing
