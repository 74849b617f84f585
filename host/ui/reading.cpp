// What a user reads in a dialog: its shown texts and the values of its fields, row by row.
#include <algorithm>

#include "host/host_app.h"
#include "host/ui/toolkit_internal.h"

namespace host::toolkit {
namespace {

// The text as lines: a typed line break (CR LF, CR or LF) ends a line.
std::vector<std::string> Lines(const std::u16string& text) {
  std::vector<std::string> lines;
  std::u16string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      lines.push_back(ToUtf8(line));
      line.clear();
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line += text[i];
    }
  }
  lines.push_back(ToUtf8(line));
  return lines;
}

// The lines one control shows; empty for what shows no text (buttons, up-downs, pictures).
std::vector<std::string> ControlLines(const ui::Window& c) {
  const bool checked = c.check == ui::Check::kChecked;
  switch (c.kind) {
    case ui::ControlKind::kStatic:
    case ui::ControlKind::kGroupBox:
      if (c.text.empty()) return {};
      return Lines(c.text);
    case ui::ControlKind::kEdit: {
      std::vector<std::string> lines = Lines(c.text);
      lines.front() = "[" + lines.front();
      lines.back() += "]";
      return lines;
    }
    case ui::ControlKind::kCheckBox: return {std::string(checked ? "[x] " : "[ ] ") + ToUtf8(c.text)};
    case ui::ControlKind::kRadioButton: return {std::string(checked ? "(x) " : "( ) ") + ToUtf8(c.text)};
    case ui::ControlKind::kComboBox: return {"[" + ToUtf8(c.text) + "]"};
    case ui::ControlKind::kDropDownList: {
      const bool chosen = c.curSel >= 0 && c.curSel < static_cast<int>(c.items.size());
      return {"[" + (chosen ? ToUtf8(c.items[static_cast<std::size_t>(c.curSel)].text) : std::string()) + "]"};
    }
    case ui::ControlKind::kListBox: {
      std::vector<std::string> lines;
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        const bool selected = c.items[i].selected || static_cast<int>(i) == c.curSel;
        lines.push_back((selected ? "* " : "  ") + ToUtf8(c.items[i].text));
      }
      return lines;
    }
    default: return {};
  }
}

}  // namespace

std::vector<std::string> DialogReading(ui::WindowRef dialog) {
  const ui::Window* d = Live(dialog);
  if (!d) return {};
  struct Piece {
    ui::Rect rect;
    std::vector<std::string> lines;
  };
  // A drop-down list's rectangle holds its dropped list: it reads on the row of its closed box. A
  // group box's caption reads on the row of its top edge.
  const std::int32_t closedHeight = DialogUnitsToPixelsY(14);
  const std::int32_t captionHeight = DialogUnitsToPixelsY(10);
  std::vector<Piece> pieces;
  for (const auto& child : d->children) {
    if (!ui::IsVisible(child.get())) continue;
    std::vector<std::string> lines = ControlLines(*child);
    if (lines.empty()) continue;
    ui::Rect r = child->rect;
    if (child->kind == ui::ControlKind::kDropDownList || child->kind == ui::ControlKind::kComboBox)
      r.bottom = std::min(r.bottom, r.top + closedHeight);
    if (child->kind == ui::ControlKind::kGroupBox) r.bottom = std::min(r.bottom, r.top + captionHeight);
    pieces.push_back({r, std::move(lines)});
  }
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
  });
  // A row is the controls whose middle lies within the first one's height, read left to right; a
  // control of several lines stands on rows of its own.
  std::vector<std::string> reading;
  for (std::size_t i = 0; i < pieces.size();) {
    const ui::Rect first = pieces[i].rect;
    std::vector<const Piece*> row{&pieces[i]};
    std::size_t j = i + 1;
    if (pieces[i].lines.size() == 1) {
      for (; j < pieces.size() && pieces[j].lines.size() == 1; ++j) {
        const std::int32_t middle = (pieces[j].rect.top + pieces[j].rect.bottom) / 2;
        if (middle < first.top || middle >= first.bottom) break;
        row.push_back(&pieces[j]);
      }
    }
    std::stable_sort(row.begin(), row.end(), [](const Piece* a, const Piece* b) { return a->rect.left < b->rect.left; });
    if (row.size() == 1) {
      reading.insert(reading.end(), row[0]->lines.begin(), row[0]->lines.end());
    } else {
      std::string line;
      for (const Piece* p : row) line += (line.empty() ? "" : " ") + p->lines.front();
      reading.push_back(std::move(line));
    }
    i = j;
  }
  return reading;
}

}  // namespace host::toolkit
