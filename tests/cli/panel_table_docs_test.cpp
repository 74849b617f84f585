// docs/panels.md: every panel, merge mode and dialog of the module, what opens it, its dialog file
// and its main controls with their labels, written from resources/dialogs/ and the menu table.
//
// A control of a dialog file has no label of its own: the user reads the static text to its left on
// its row, or the one right above it. The page names each main control by its id (what a script's
// `control` and `expect` lines take) beside that label. The test writes the page anew and compares
// it with docs/panels.md, so that a dialog file added, a control renumbered, moved or relabelled, or
// a menu text changed cannot leave the page behind: run the test with QAVI_WRITE_PANEL_TABLE=1 to
// write the new page over the old one.
#include <gtest/gtest.h>

#include <algorithm>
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

#include "barcode/panel/panel_classes.h"
#include "barcode/panel/panel_names.h"
#include "merge/panel/mode_classes.h"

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
// across); empty when there is none.
std::string Label(const DialogFile& d, const Control& c) {
  if (!c.text.empty() && c.kind != "static" && c.kind != "edit") return OneLine(c.text);
  if (c.kind == "static") return "";
  const Control* best = nullptr;
  for (const Control& s : d.controls) {
    if (!IsLabel(s)) continue;
    const bool sameRow = s.y < c.y + c.h && c.y < s.y + s.h;
    if (sameRow && s.x + s.w <= c.x + 2 && (!best || s.x + s.w > best->x + best->w)) best = &s;
  }
  if (best) return OneLine(best->text);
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

struct MainControl {
  int id;
  const char* role;
};

struct DialogEntry {
  int dialog;
  const char* opens;  // what opens it, for a dialog that no menu item of a panel opens
  std::vector<MainControl> controls;
};

// The barcode panels' common rows: 作成, "?" and the fault line under it stand in every panel.
constexpr const char* kMake = "作成 (再生 while a symbol of the panel is selected)";
constexpr const char* kWhy = "?: the panel's help page (with Alt: the selected symbol's panel)";
constexpr const char* kFaultLine = "fault line: why 作成 is unavailable, or what was corrected";

// clang-format off
const std::vector<DialogEntry>& Entries() {
  static const std::vector<DialogEntry> entries = {
    {101, "", {{1020, "data (12 digits, or 13 with the check digit; 7/8, 11/12, 6 to 8 by type)"},
               {1022, "check digit computed"}, {1025, "add-on data"}, {1178, "live"}, {1179, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {127, "", {{1125, "code kind"}, {1128, "ISBN (9 or 10 digits)"}, {1132, "classification and price code"},
               {1041, kMake}, {1040, "live"}, {24035, kWhy}, {24060, kFaultLine}}},
    {128, "", {{1211, "JAN code (13 digits), or the seven fields below"}, {1212, "check digit computed"},
               {1213, "add-on code"}, {1227, "price"}, {1241, "live"}, {1242, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {129, "", {{1305, "data"}, {1306, "check character computed"}, {1328, "live"}, {1329, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {130, "", {{1378, "full ASCII"}, {1380, "data"}, {1382, "check character computed"}, {1391, "check / correct mode"},
               {1405, "live"}, {1406, kMake}, {24035, kWhy}, {24060, kFaultLine}}},
    {131, "", {{1461, "data"}, {1463, "check character computed"}, {2291, "payment form (GS1-128 panel)"},
               {1478, "live"}, {1479, kMake}, {24035, kWhy}, {24060, kFaultLine}}},
    {132, "", {{1528, "data"}, {1530, "check digit computed"}, {1541, "live"}, {1542, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {133, "", {{1603, "data"}, {1605, "check digit computed"}, {1623, "live"}, {1624, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {134, "", {{1678, "data"}, {1680, "check characters computed"}, {1698, "live"}, {1699, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {135, "", {{1750, "data"}, {1752, "check characters computed"}, {1764, "live"}, {1765, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {136, "", {{1812, "data (postal code and address number)"}, {1813, "check character computed"},
               {1831, "long bar height"}, {1834, "timing bar height"}, {1820, "live"}, {1821, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {137, "", {{1850, "data (ZIP code)"}, {1851, "check digit computed"}, {1869, "full bar height"},
               {1872, "half bar height"}, {1858, "live"}, {1859, kMake}, {24035, kWhy}, {24060, kFaultLine}}},
    {138, "", {{1887, "version"}, {1965, "linear part data"}, {1966, "hidden: never shown"},
               {1028, "hidden: never shown (whether (01) holds its check digit is read from the data)"}, {1021, "2-D part data"}, {1908, "live"}, {1909, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {139, "", {{1969, "version"}, {1968, "error correction level"}, {1974, "data"},
               {1142, "usage: data count / capacity"}, {1981, "module size"}, {2000, "live"}, {2001, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {140, "", {{2011, "data"}, {2015, "usage: data count / capacity"}, {2025, "live"}, {2026, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {849, "", {{1974, "data"}, {1142, "usage: data count / capacity"}, {2000, "live"}, {2001, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {152, "", {{2256, "data"}, {2219, "usage: data used"}, {2231, "live"}, {2232, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {156, "", {{23949, "data"}, {23918, "usage: data used"}, {23923, "live"}, {23924, kMake},
               {24035, kWhy}, {24060, kFaultLine}}},
    {158, "", {{23889, "serial mode"}, {23890, "duplicate mode"}, {2093, "copy count"}, {2084, "start data"},
               {2100, "step"}, {2083, "step in the template's form"}, {2086, "role"}, {2089, "セット: assign to the selection"},
               {2090, "リセット"}, {2087, "assignment shown"}, {2122, "cell width"}, {2124, "cell height"},
               {2131, "cells across"}, {2133, "cells down"}, {2095, "run: one page"}, {23891, "run: onto added artboards"},
               {2096, "run: into new documents"}, {2097, "run: print"}}},
    {157, "", {{2097, "data file history"}, {2145, "open the data file"}, {2148, "start record"},
               {23974, "keep the start record"}, {2170, "stop at a record"}, {2153, "field list"}, {2154, "role"},
               {2157, "セット: assign the field to the selection"}, {2158, "リセット"}, {2155, "assignment shown"},
               {2122, "cell width"}, {2124, "cell height"}, {2131, "cells across"}, {2133, "cells down"},
               {2162, "run: one record"}, {2160, "run: one page"}, {2163, "run: onto added artboards"},
               {2161, "run: into new documents"}, {2167, "run: print"}}},
    {150, "", {{2170, "data file history"}, {2167, "open the data file"}, {2172, "record"},
               {2177, "field list"}, {2182, "セット: assign the field to the selection"}, {2183, "リセット"},
               {2186, "renumber the records"}, {2185, "run: every page"}}},
    {151, "", {{2191, "data file history"}, {2188, "open the data file"}, {2192, "page number"},
               {2198, "field list: a double click puts the field at the text cursor"}, {2200, "lines shown"}}},
    {148, "menu 文字幅自動調整", {{2108, "tracking minimum"}, {2110, "tracking maximum"}, {2370, "horizontal scale start"},
               {2373, "shrink only"}, {2120, "fit the selected texts"}}},
    {146, "button ドキュメントファイルを追加して全ページ取込... / 作成... of the Layout and serial panels",
              {{2274, "pages in all"}, {2350, "documents in all"}, {2281, "file start number"}, {2288, "digits"},
               {1, "OK: run"}, {2, "キャンセル"}}},
    {155, "button アートボードを追加して指定（全）ページ取込... / 作成... of the Layout and serial panels",
              {{2274, "pages (artboards) in all"}, {2377, "add past the limit"}, {24059, "first artboard name"},
               {1, "OK: run"}, {2, "キャンセル"}}},
    {159, "button 全ページ取込印刷... / 作成印刷... of the Layout and serial panels",
              {{2274, "pages in all"}, {23988, "two-sided"}, {1, "OK: run"}, {2, "キャンセル"}}},
    {154, "panel flyout プリセットを編集...", {{1114, "presets"}, {1109, "preset items"}, {1124, "move rows by dragging"},
               {1708, "閉じる"}}},
    {147, "button 外部プリセットからインポート of the preset dialog", {{1203, "presets to import"}, {1, "OK: import"},
               {2, "キャンセル"}}},
    {170, "button 幅指定... of a barcode panel", {{1703, "width (mm)"}, {1, "OK"}, {2, "キャンセル"}}},
    {160, "menu バーコードQAVI7 > 環境設定...", {{24061, "origin of a made symbol"}, {23995, "back to the factory values"},
               {1, "OK"}, {2, "キャンセル"}}},
    {161, "menu 組版QAVI7 > 環境設定...", {{23996, "ignore line ends at the end of a data file"},
               {24038, "JIS X0213 for Shift_JIS files"}, {1, "OK"}, {2, "キャンセル"}}},
    {153, "menu バーコードQAVI7 / 組版QAVI7 > ヘルプ", {{1770, "index"}, {1921, "back"}, {1922, "forward"}}},
    {125, "panel flyout このプラグインについて...", {{1116, "version"}, {1, "OK"}}},
  };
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

// Writes the page; a main control missing from its file is added to `missing`.
std::string PanelTable(std::vector<std::string>* missing) {
  const auto menus = MenuItemsByDialog();
  std::ostringstream p;
  p << "# Panels, merge modes and dialogs\n\n"
       "Every panel and merge mode, the menu item that opens it, its dialog file in `resources/dialogs/`\n"
       "and its main controls; then the dialogs that a panel or menu opens. A script names a control by\n"
       "its id (`control 1020 text \"...\"`, `expect 24060 text \"...\"`: see [scripts](scripts.md)). A\n"
       "control has no label of its own: the label here is what the user reads beside it, the text to its\n"
       "left on its row or right above it (a button's or box's own text). Controls that share one place are\n"
       "alternates: the panel shows one of them at a time (by version, mode or kind), and the table names\n"
       "the others beside it. The dialog file lists every control.\n\n"
       "This page is written by `tests/cli/panel_table_docs_test.cpp` from the dialog files and the menu\n"
       "table, and the test fails when it differs from them: run it with `QAVI_WRITE_PANEL_TABLE=1` to write\n"
       "it again.\n\n";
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
      if (std::string_view(m.role).starts_with("hidden")) hidden.insert(m.id);
    p << " `resources/dialogs/" << e.dialog << ".json`.\n\n| id | kind | label | what it is |\n|---|---|---|---|\n";
    for (const MainControl& m : e.controls) {
      const Control* c = Find(d, m.id);
      if (!c) {
        missing->push_back(std::to_string(e.dialog) + ".json: " + std::to_string(m.id) + " (" + m.role + ")");
        continue;
      }
      std::string what = m.role;
      if (const std::string alt = Alternates(d, *c, hidden); !alt.empty() && !hidden.count(c->id))
        what += "; in the place of " + alt;
      if (c->style.count("readonly")) what += " (read only)";
      p << "| " << c->id << " | " << c->kind << " | " << Label(d, *c) << " | " << what << " |\n";
    }
  }
  return p.str();
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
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

  std::vector<std::string> missing;
  const std::string page = PanelTable(&missing);
  for (const std::string& m : missing) ADD_FAILURE() << "no such control: " << m;

  const fs::path file = SourceTop() / "docs" / "panels.md";
  if (const char* write = std::getenv("QAVI_WRITE_PANEL_TABLE"); write && *write == '1') {
    std::ofstream(file, std::ios::binary) << page;
  }
  EXPECT_EQ(FileText(file), page) << "docs/panels.md differs from the dialog files and the menu table: run "
                                     "this test with QAVI_WRITE_PANEL_TABLE=1 to write it again";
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
      {139, 24060, ""},                     // the fault line has no label: it is the line under "?"
  };
  for (const Row& r : rows) {
    const DialogFile d = ReadDialog(r.dialog);
    const Control* c = Find(d, r.id);
    ASSERT_NE(c, nullptr) << r.dialog << "/" << r.id;
    EXPECT_EQ(Label(d, *c), r.label) << r.dialog << "/" << r.id;
  }
}

}  // namespace panel_table_testing
