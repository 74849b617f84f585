// Dialog templates: data files resources/dialogs/ID.json, read when a dialog is made.
//
//   {"id": 154, "caption": "Presets", "size": [259, 229], "font": "Meiryo UI", "fontSize": 9,
//    "controls": [{"id": 1114, "kind": "listbox", "style": ["notify", "extendedsel"],
//                  "rect": [0, 18, 259, 141], "text": ""}, ...]}
//
// Sizes and rectangles ([x, y, width, height]) are in dialog units. The font is recorded only: the
// toolkit has one font and one dialog-unit rule. Kinds: static, edit, button, checkbox, radio,
// ownerbutton, groupbox, listbox, combobox, dropdownlist, spin, tooltip, htmlview. Styles:
// tabstop, group, disabled, hidden, readonly, multiline, notify, extendedsel, draglist, auto,
// default, ownerdraw (notify on a static: it reports clicks). Anything else in a template is refused with its place named.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/build_paths.h"
#include "host/host_app.h"
#include "host/ui/toolkit_internal.h"

namespace host::toolkit {
namespace {

using Json = nlohmann::json;

// Template kind strings are matched exactly, with case, against this table.
struct KindName {
  const char* name;
  ui::ControlKind kind;
};
constexpr KindName kKinds[] = {
    {"static", ui::ControlKind::kStatic},         {"edit", ui::ControlKind::kEdit},
    {"button", ui::ControlKind::kPushButton},     {"checkbox", ui::ControlKind::kCheckBox},
    {"radio", ui::ControlKind::kRadioButton},     {"ownerbutton", ui::ControlKind::kOwnerButton},
    {"groupbox", ui::ControlKind::kGroupBox},     {"listbox", ui::ControlKind::kListBox},
    {"combobox", ui::ControlKind::kComboBox},     {"dropdownlist", ui::ControlKind::kDropDownList},
    {"spin", ui::ControlKind::kSpin},             {"tooltip", ui::ControlKind::kTooltip},
    {"htmlview", ui::ControlKind::kHtmlView},
};

struct StyleName {
  const char* name;
  std::uint32_t bit;
};
// Each name in a control's "style" list is OR'd into its style bits.
constexpr StyleName kStyles[] = {
    {"tabstop", ui::style::kTabStop},       {"group", ui::style::kGroup},
    {"disabled", ui::style::kDisabled},     {"hidden", ui::style::kHidden},
    {"readonly", ui::style::kReadOnly},     {"multiline", ui::style::kMultiLine},
    {"notify", ui::style::kNotify},         {"extendedsel", ui::style::kExtendedSel},
    {"draglist", ui::style::kDragList},     {"auto", ui::style::kAuto},
    {"default", ui::style::kDefault},       {"ownerdraw", ui::style::kOwnerDraw},
};

// Dialog units beyond this are refused (a dialog of 10000 units is already far off any screen).
constexpr std::int64_t kMaxUnits = 10000;
// Caps on the length of the control list and on the bytes of a template file.
constexpr std::size_t kMaxControls = 1000;
constexpr std::size_t kMaxTemplateBytes = 1 << 20;

// A template registered in memory wins over a file of the same id; otherwise
// resources/dialogs/ID.json under the resource directory is read whole, in binary.
bool ReadTemplateText(int id, std::string* text, std::string* error) {
  if (auto* s = State()) {
    auto it = s->templates.find(id);
    if (it != s->templates.end()) {
      *text = it->second;
      return true;
    }
  }
  const std::string path = std::string(QAVI_RESOURCE_DIR) + "/dialogs/" + std::to_string(id) + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "no dialog template " + std::to_string(id);
    return false;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  *text = buf.str();
  // The size is checked only after the whole file has been read into memory.
  if (text->size() > kMaxTemplateBytes) {
    *error = "dialog template " + std::to_string(id) + " is too large";
    return false;
  }
  return true;
}

// Accepts only JSON integers within ±kMaxUnits, so sums such as x + width stay at most 20000 units
// and remain small after conversion to pixels.
bool Units(const Json& j, std::int32_t* out) {
  if (!j.is_number_integer()) return false;
  auto v = j.get<std::int64_t>();
  if (v < -kMaxUnits || v > kMaxUnits) return false;
  *out = static_cast<std::int32_t>(v);
  return true;
}

// False for a non-string, or for text that Utf8ToUtf16 rejects.
bool Utf16(const Json& j, std::u16string* out) { return j.is_string() && Utf8ToUtf16(j.get<std::string>(), out); }

// Fills w from one control object, or returns false with why set to a phrase that follows "control
// N", e.g. "control 3 has no integer id". Each comma expression sets the reason and returns false
// in one statement.
bool ReadControl(const Json& c, ui::Window* w, std::string* why) {
  if (!c.is_object()) return *why = "is not an object", false;
  if (!c.contains("id") || !c["id"].is_number_integer()) return *why = "has no integer id", false;
  auto id = c["id"].get<std::int64_t>();
  if (id < -1 || id > 0xFFFF) return *why = "has an id outside -1..65535", false;
  w->id = static_cast<int>(id);
  const std::string kind = c.value("kind", std::string());
  bool known = false;
  for (auto& k : kKinds)
    if (kind == k.name) w->kind = k.kind, known = true;
  if (!known) return *why = "has an unknown kind \"" + kind + "\"", false;
  if (c.contains("style")) {
    if (!c["style"].is_array()) return *why = "has a style that is not a list", false;
    for (auto& s : c["style"]) {
      bool found = false;
      for (auto& k : kStyles)
        if (s.is_string() && s.get<std::string>() == k.name) w->style |= k.bit, found = true;
      if (!found) return *why = "has an unknown style " + s.dump(), false;
    }
  }
  std::int32_t r[4];
  if (!c.contains("rect") || !c["rect"].is_array() || c["rect"].size() != 4) return *why = "has no rect [x, y, width, height]", false;
  // x and y may be negative; width and height must not be.
  for (int i = 0; i < 4; ++i)
    if (!Units(c["rect"][static_cast<std::size_t>(i)], &r[i]) || (i >= 2 && r[i] < 0))
      return *why = "has a rect value out of range", false;
  // Each edge is converted from a unit sum, not from pixel widths: with 6/4 rounded half up, x = 1
  // and width = 1 give a left edge of 2 and a right edge of DialogUnitsToPixelsX(2) = 3, not 2 + 2
  // = 4.
  w->rect = {DialogUnitsToPixelsX(r[0]), DialogUnitsToPixelsY(r[1]), DialogUnitsToPixelsX(r[0] + r[2]),
             DialogUnitsToPixelsY(r[1] + r[3])};
  if (c.contains("text") && !Utf16(c["text"], &w->text)) return *why = "has a text that is not UTF-8", false;
  // Enabled and shown follow the disabled and hidden styles; a tooltip starts hidden whatever its
  // styles.
  w->enabled = !(w->style & ui::style::kDisabled);
  w->shown = !(w->style & ui::style::kHidden);
  if (w->kind == ui::ControlKind::kTooltip) w->shown = false;
  return true;
}

}  // namespace

// Replaces any text registered earlier for the id; does nothing when no host runs.
void RegisterTemplate(int id, std::string text) {
  if (auto* s = State()) s->templates[id] = std::move(text);
}

void RegisterBitmap(int resourceId, ui::BitmapSize size) {
  if (auto* s = State()) s->bitmaps[resourceId] = size;
}

// Parses and checks the whole template before adding any window, so a bad control leaves no
// partial dialog behind. Controls are added in template order, which is the child order that Tab
// and arrow navigation follow.
ui::Window* BuildFromTemplate(int templateId, ui::Window* parent, std::string* error) {
  if (!State()) return *error = "no host runs", nullptr;
  std::string text;
  if (!ReadTemplateText(templateId, &text, error)) return nullptr;
  const std::string where = "dialog template " + std::to_string(templateId);
  // Parsed without exceptions: malformed JSON comes back discarded and is reported as not a JSON
  // object.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return *error = where + " is not a JSON object", nullptr;
  auto dialog = std::make_unique<ui::Window>();
  dialog->kind = ui::ControlKind::kDialog;
  dialog->id = templateId;
  if (j.contains("caption") && !Utf16(j["caption"], &dialog->text)) return *error = where + ": bad caption", nullptr;
  std::int32_t w = 0, h = 0;
  if (!j.contains("size") || !j["size"].is_array() || j["size"].size() != 2 || !Units(j["size"][0], &w) ||
      !Units(j["size"][1], &h) || w < 0 || h < 0)
    return *error = where + ": size must be [width, height] in dialog units", nullptr;
  // Width and height may be zero.
  const std::int32_t pw = DialogUnitsToPixelsX(w), ph = DialogUnitsToPixelsY(h);
  // A dialog with a parent sits at its parent's origin; a top-level one is centered, e.g. a
  // 300-pixel-wide dialog on a 1920-pixel screen starts at x = 810.
  if (parent) {
    dialog->rect = {0, 0, pw, ph};
  } else {
    // A modal dialog opens in the middle of the screen.
    const std::int32_t x = (os::GetMetric(os::Metric::kScreenWidth) - pw) / 2;
    const std::int32_t y = (os::GetMetric(os::Metric::kScreenHeight) - ph) / 2;
    dialog->rect = {x, y, x + pw, y + ph};
  }
  std::vector<std::unique_ptr<ui::Window>> controls;
  if (j.contains("controls")) {
    const Json& list = j["controls"];
    // A list that is not an array, or is longer than kMaxControls, is refused as a whole.
    if (!list.is_array() || list.size() > kMaxControls) return *error = where + ": bad control list", nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto c = std::make_unique<ui::Window>();
      std::string why;
      // The error names the control by its index in the list, counting from 0.
      if (!ReadControl(list[i], c.get(), &why)) return *error = where + ": control " + std::to_string(i) + " " + why, nullptr;
      controls.push_back(std::move(c));
    }
  }
  ui::Window* d = AddWindow(parent, std::move(dialog));
  for (auto& c : controls) AddWindow(d, std::move(c));
  return d;
}

}  // namespace host::toolkit
