// The user's actions on controls, key presses through the message hooks, owner drawing, images and
// the drag list.
#include <algorithm>
#include <cstdio>

#include "host/host_app.h"
#include "host/ui/toolkit_internal.h"

namespace host::toolkit {
namespace {

std::string IdText(int id) { return "control " + std::to_string(id); }

// Stores the reason and returns false, so a caller can write return Fail(...).
bool Fail(std::string* error, std::string reason) {
  *error = std::move(reason);
  return false;
}

bool IsButton(ui::ControlKind k) {
  return k == ui::ControlKind::kPushButton || k == ui::ControlKind::kCheckBox || k == ui::ControlKind::kRadioButton ||
         k == ui::ControlKind::kOwnerButton;
}

bool IsList(ui::ControlKind k) {
  return k == ui::ControlKind::kListBox || k == ui::ControlKind::kComboBox || k == ui::ControlKind::kDropDownList;
}

// A click as the button itself handles it before its dialog hears of it.
void ClickButton(ui::Window* b) {
  // An automatic check box toggles. Any state other than checked becomes checked.
  if (b->kind == ui::ControlKind::kCheckBox && (b->style & ui::style::kAuto)) {
    b->check = b->check == ui::Check::kChecked ? ui::Check::kUnchecked : ui::Check::kChecked;
  } else if (b->kind == ui::ControlKind::kRadioButton && (b->style & ui::style::kAuto)) {
    // Unchecks the other radio buttons of its group.
    auto& sib = b->parent->children;
    // The group is the run of siblings from the nearest earlier one with the group style (or the
    // first sibling) up to the next one with that style. Example: siblings [A(group), B, C,
    // D(group)] with b = C gives first = 0. Radios A, B and C are cleared, the walk stops at D,
    // and C is checked.
    std::size_t at = 0;
    while (sib[at].get() != b) ++at;
    std::size_t first = at;
    while (first > 0 && !(sib[first]->style & ui::style::kGroup)) --first;
    for (std::size_t i = first; i < sib.size(); ++i) {
      if (i > first && (sib[i]->style & ui::style::kGroup)) break;
      if (sib[i]->kind == ui::ControlKind::kRadioButton) sib[i]->check = ui::Check::kUnchecked;
    }
    b->check = ui::Check::kChecked;
  } else if (b->owner) {
    SetPressed(b, true);
    if (Live(b)) SetPressed(b, false);
  }
  // Every kind of click reaches the dialog. Non-automatic check boxes and radios change only if
  // the dialog's handler changes them.
  NotifyParent(b, ui::Notification::kClicked);
}

// Gives the first item whose text matches exactly, or -1.
int FindItemText(const ui::Window* list, const std::u16string& text) {
  for (std::size_t i = 0; i < list->items.size(); ++i)
    if (list->items[i].text == text) return static_cast<int>(i);
  return -1;
}

// The canvas of one redraw: records every operation as a line of text.
class RecordingCanvas final : public ui::Canvas {
 public:
  std::vector<std::string> lines;
  void DrawEdge(ui::Rect r, ui::Edge e) override {
    lines.push_back(std::string("edge ") + (e == ui::Edge::kSunken ? "sunken " : "raised ") + RectText(r));
  }
  std::optional<ui::BitmapSize> LoadBitmap(int id) override {
    ui::BitmapSize size;
    if (!ui::GetBitmapResourceSize(id, &size)) {
      lines.push_back("bitmap " + std::to_string(id) + " missing");
      return std::nullopt;
    }
    return size;
  }
  void StretchBitmap(int id, ui::Rect source, ui::Rect dest, ui::StretchMode mode) override {
    lines.push_back("bitmap " + std::to_string(id) + " " + RectText(source) + " -> " + RectText(dest) +
                    (mode == ui::StretchMode::kHalftone ? " halftone" : " color-on-color"));
  }
  void FrameRect(ui::Rect r, std::uint32_t color) override {
    char hex[16];
    // The colour keeps red in the low byte and is printed as RRGGBB. For example, 0x00336699
    // prints as 996633.
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    lines.push_back("frame " + RectText(r) + " #" + hex);
  }

 private:
  // Written as left,top followed by width x height.
  static std::string RectText(ui::Rect r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
  }
};

}  // namespace

// The topmost modal dialog wins. Otherwise the shown panel dialog is used, if its callback is set.
// Null when there is neither.
ui::WindowRef ControlTarget() {
  auto* s = State();
  if (!s) return nullptr;
  if (!s->modal.empty()) return s->modal.back()->Hwnd();
  return s->shownPanelDialog ? s->shownPanelDialog() : nullptr;
}

// Checks, in order, that the dialog is live and the control exists, is visible and is enabled,
// then carries out the verb. Returns true when the action ran, even if a handler destroyed the
// control along the way.
bool Act(ui::WindowRef dialog, const ControlAction& a, std::string* error) {
  if (!Live(dialog)) return Fail(error, "no dialog is open");
  ui::Window* c = Live(ui::GetItem(dialog, a.id));
  if (!c) return Fail(error, "no " + IdText(a.id) + " in dialog \"" + ToUtf8(dialog->text) + "\"");
  if (!ui::IsVisible(c)) return Fail(error, IdText(a.id) + " is hidden");
  if (!c->enabled) return Fail(error, IdText(a.id) + " is disabled");
  switch (a.verb) {
    case Verb::kText: {
      if (c->kind != ui::ControlKind::kEdit && c->kind != ui::ControlKind::kComboBox)
        return Fail(error, IdText(a.id) + " is not an edit field");
      if (c->style & ui::style::kReadOnly) return Fail(error, IdText(a.id) + " is read-only");
      std::u16string text;
      if (!Utf8ToUtf16(a.text, &text)) return Fail(error, "the text is not UTF-8");
      ui::SetFocus(c);
      // Taking focus can run handlers that destroy the control. That still counts as done.
      if (!Live(c)) return true;
      // Selecting 0..-1 first makes the typed text replace the whole content.
      ui::SetSelection(c, 0, -1);
      ui::ReplaceSelection(c, text, true);
      // Leaving the field, as the user does after typing.
      if (Live(c) && ui::GetFocus() == c) ui::SetFocus(nullptr);
      return true;
    }
    case Verb::kSelect: {
      if (c->kind != ui::ControlKind::kEdit) return Fail(error, IdText(a.id) + " is not an edit field");
      // The user clicks into the field, drags over the text and leaves the field again.
      ui::SetFocus(c);
      if (!Live(c)) return true;
      ui::SetSelection(c, a.index, a.end);
      if (Live(c) && ui::GetFocus() == c) ui::SetFocus(nullptr);
      return true;
    }
    case Verb::kClick:
      // A static with the notify style reports a click without taking focus.
      if (c->kind == ui::ControlKind::kStatic && (c->style & ui::style::kNotify)) {
        NotifyParent(c, ui::Notification::kClicked);
        return true;
      }
      if (!IsButton(c->kind)) return Fail(error, IdText(a.id) + " is not a button");
      // The button takes the focus first, as a real click does: the field being left is read
      // (its kill-focus) before the button acts.
      ui::SetFocus(c);
      // The kill-focus handler of the field being left may disable or destroy the button, and then
      // the click is not made.
      if (!Live(c) || !c->enabled) return true;
      ClickButton(c);
      return true;
    case Verb::kSpin: {
      if (c->kind != ui::ControlKind::kSpin) return Fail(error, IdText(a.id) + " is not a spin control");
      if (a.index == 0) return Fail(error, "a spin moves by a delta other than 0");
      // The dialog sees the delta first. A nonzero answer means it refused, and the position
      // stays.
      const std::intptr_t refused = ui::SendMessageTo(dialog, ui::kMsgSpinDelta, static_cast<std::uintptr_t>(a.id), a.index);
      if (refused || !Live(c)) return true;
      // The bounds may be given in either order, and 64-bit arithmetic keeps pos + delta from
      // overflowing. Example: lower 10, upper 0, pos 8, delta +5 gives clamp(13, 0, 10) = 10.
      const std::int64_t lo = std::min(c->spinLower, c->spinUpper);
      const std::int64_t hi = std::max(c->spinLower, c->spinUpper);
      c->spinPos = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{c->spinPos} + a.index, lo, hi));
      return true;
    }
    case Verb::kCheck: {
      if (c->kind != ui::ControlKind::kCheckBox && c->kind != ui::ControlKind::kRadioButton)
        return Fail(error, IdText(a.id) + " is not a check box or radio button");
      if (c->kind == ui::ControlKind::kRadioButton && a.index == 0)
        return Fail(error, IdText(a.id) + " is a radio button: check another one of its group");
      const bool wanted = a.index != 0;
      // Nothing is clicked when the control is already in the wanted state.
      if ((c->check == ui::Check::kChecked) == wanted) return true;
      // A user can only click: the box changes as its click changes it (by itself when it is
      // automatic, else through its dialog's handler), or not at all.
      ui::SetFocus(c);
      if (!Live(c) || !c->enabled) return true;
      ClickButton(c);
      if (Live(c) && (c->check == ui::Check::kChecked) != wanted)
        return Fail(error, IdText(a.id) + " stayed " + (wanted ? "unchecked" : "checked") + " when clicked");
      return true;
    }
    case Verb::kChoose:
    case Verb::kDoubleClick: {
      if (!IsList(c->kind)) return Fail(error, IdText(a.id) + " is not a list or combo box");
      int index = a.index;
      // A negative index means the item is chosen by its text.
      if (index < 0) {
        std::u16string text;
        if (!Utf8ToUtf16(a.text, &text)) return Fail(error, "the text is not UTF-8");
        index = FindItemText(c, text);
        if (index < 0) return Fail(error, IdText(a.id) + " has no item \"" + a.text + "\"");
      }
      if (index >= static_cast<int>(c->items.size()))
        return Fail(error, IdText(a.id) + " has " + std::to_string(c->items.size()) + " items, not item " +
                               std::to_string(index));
      ui::SetCurSel(c, index);
      // List boxes report only with the notify style; combo boxes always do.
      const bool reports = c->kind != ui::ControlKind::kListBox || (c->style & ui::style::kNotify);
      if (reports) NotifyParent(c, ui::Notification::kSelChange);
      // The double click follows the selection change only if that notification left the control
      // alive.
      if (a.verb == Verb::kDoubleClick && reports && Live(c)) NotifyParent(c, ui::Notification::kDoubleClick);
      return true;
    }
  }
  // Reached only for a verb value outside the cases above.
  return Fail(error, "unknown action");
}

// Copies the answer field by field. The answer's verb is mapped one to one onto the action's verb.
ControlAction ActionOfAnswer(const Answer& a) {
  ControlAction act;
  act.id = a.controlId;
  act.text = a.text;
  act.index = a.index;
  switch (a.verb) {
    case Answer::ControlVerb::kText: act.verb = Verb::kText; break;
    case Answer::ControlVerb::kClick: act.verb = Verb::kClick; break;
    case Answer::ControlVerb::kCheck: act.verb = Verb::kCheck; break;
    case Answer::ControlVerb::kChoose: act.verb = Verb::kChoose; break;
    case Answer::ControlVerb::kDoubleClick: act.verb = Verb::kDoubleClick; break;
    case Answer::ControlVerb::kSpin: act.verb = Verb::kSpin; break;
    case Answer::ControlVerb::kSelect: act.verb = Verb::kSelect; break;
  }
  act.end = a.end;
  return act;
}

// The key first goes through the message hooks. A hook that swallows it turns the message into a
// null message. After that, only the topmost modal dialog's pre-translation gets a chance, so
// panel dialogs never see it.
KeyRoute PressKey(std::uintptr_t key) {
  auto* s = State();
  if (!s) return KeyRoute::kUnhandled;
  ui::Message m{ui::GetFocus(), ui::kMsgKeyDown, key, 0};
  if (!s->hooks.empty()) os::CallNextHook(nullptr, 0, true, &m);
  if (m.message == ui::kMsgNull) return KeyRoute::kHook;
  if (!s->modal.empty()) {
    ui::Dialog* d = s->modal.back();
    bool handled = false;
    d->RunHandler([&] { handled = d->PreTranslateMessage(m); });
    if (handled) return KeyRoute::kModal;
  }
  return KeyRoute::kUnhandled;
}

void RedrawOwner(ui::Window* w) {
  if (!w->owner) return;
  RecordingCanvas canvas;
  ui::DrawItemInfo info;
  info.window = w;
  info.rect = ui::GetClientRect(w);
  info.selected = w->pressed;
  info.disabled = !w->enabled;
  info.focused = ui::GetFocus() == w;
  // DrawItem may destroy the window, so its lines are kept only if the window survives.
  w->owner->DrawItem(info, canvas);
  if (!Live(w)) return;
  w->drawings.push_back(std::move(canvas.lines));
  // Keep the recent history only: a long script redraws often.
  if (w->drawings.size() > 64) w->drawings.erase(w->drawings.begin());
}

void SetPressed(ui::WindowRef b, bool pressed) {
  if (!Live(b)) return;
  b->pressed = pressed;
  RedrawOwner(b);
}

// Empty when the window is gone or has never been owner-drawn.
std::vector<std::string> LastDrawing(ui::WindowRef w) {
  return Live(w) && !w->drawings.empty() ? w->drawings.back() : std::vector<std::string>{};
}

bool DragItem(ui::WindowRef list, int from, int insertion, std::string* error) {
  ui::Window* l = Live(list);
  if (!l || !l->dragList) return Fail(error, "not a drag list");
  if (!l->enabled || !ui::IsVisible(l)) return Fail(error, IdText(l->id) + " is hidden or disabled");
  ui::DragList* d = l->dragList;
  if (!d->BeginDrag(from)) return Fail(error, "no item " + std::to_string(from) + " to drag");
  // An insertion outside 0..count is treated as a drop off the list: the drag is cancelled, and
  // the call still succeeds.
  if (insertion < 0 || insertion > static_cast<int>(l->items.size())) {
    d->CancelDrag(from);
    return true;
  }
  int at = d->Dragging(insertion);
  // The drop is delivered only if the list survived Dragging and still has this same drag list
  // attached.
  if (Live(l) && l->dragList == d) d->Dropped(from, at);
  return true;
}

}  // namespace host::toolkit

namespace ui {

using host::toolkit::Live;

void SetOwnerDraw(WindowRef w, OwnerDraw* owner) {
  if (Live(w)) w->owner = owner;
}

// False when the toolkit has no state or the id has no registered bitmap.
bool GetBitmapResourceSize(int resourceId, BitmapSize* size) {
  auto* s = host::toolkit::State();
  if (!s) return false;
  auto it = s->bitmaps.find(resourceId);
  if (it == s->bitmaps.end()) return false;
  *size = it->second;
  return true;
}

void SetImage(WindowRef w, const Bitmap& image) {
  if (Live(w) && w->kind == ControlKind::kStatic) w->image = image;
}

const Bitmap* GetImage(WindowRef w) { return Live(w) && w->image ? &*w->image : nullptr; }

// Detaches itself so the list keeps no pointer to a destroyed drag list.
DragList::~DragList() {
  if (Live(list_)) list_->dragList = nullptr;
}

// Only a list box with the drag-list style accepts a drag list. Any list this one was attached to
// before is detached first.
bool DragList::Attach(WindowRef list) {
  Window* l = Live(list);
  if (!l || l->kind != ControlKind::kListBox || !(l->style & style::kDragList)) return false;
  if (Live(list_)) list_->dragList = nullptr;
  list_ = l;
  l->dragList = this;
  return true;
}

bool DragList::BeginDrag(int index) {
  // A drag can only start on an existing item, and starting one selects it.
  if (index < 0 || index >= GetCount(list_)) return false;
  SetCurSel(list_, index);
  return true;
}

void DragList::CancelDrag(int) { DrawInsert(-1); }

int DragList::Dragging(int insertion) {
  DrawInsert(insertion);
  return insertion;
}

// insertion is a gap index from 0 to count. Example: items [a,b,c,d], source 1 and insertion 3. b
// is deleted, insertion drops to 2, and b is inserted there, giving [a,c,b,d]. Dropping into
// either gap next to the source changes nothing.
void DragList::Dropped(int source, int insertion) {
  DrawInsert(-1);
  const int n = GetCount(list_);
  if (source < 0 || source >= n || insertion < 0 || insertion > n) return;
  if (insertion == source || insertion == source + 1) return;  // its own place
  const std::u16string text = GetItemText(list_, source);
  const std::intptr_t data = GetItemData(list_, source);
  DeleteItem(list_, source);
  if (source < insertion) --insertion;
  InsertItem(list_, insertion, text);
  SetItemData(list_, insertion, data);
  SetCurSel(list_, insertion);
}

void DragList::DrawInsert(int insertion) {
  // An insertion of -1 clears the mark.
  if (Live(list_)) list_->insertMark = insertion;
}

}  // namespace ui
