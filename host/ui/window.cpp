// Windows and controls of the headless toolkit (platform/ui/window.h).
#include <algorithm>

#include "host/host_app.h"
#include "host/ui/toolkit.h"
#include "host/ui/toolkit_internal.h"

namespace host::toolkit {

// The state is held by the current HostApp and created on first use, so every caller sees the same
// state for that app. With no host it is null, which the functions here treat as nothing to do.
ToolkitState* State() {
  auto* app = HostApp::Current();
  if (!app) return nullptr;
  if (!app->toolkitState) app->toolkitState = std::make_shared<ToolkitState>();
  return app->toolkitState.get();
}

// A window counts as alive only while its pointer is in the live set. AddWindow inserts it and
// Forget erases it, so a stale WindowRef is rejected by a set lookup before any dereference.
ui::Window* Live(ui::WindowRef w) {
  auto* s = State();
  return s && w && s->live.count(w) ? w : nullptr;
}

// Leftovers are reported as the number of hooks still installed and, by caption, each top-level
// dialog window.
void AppendProblems(const ToolkitState& state, std::vector<std::string>* problems) {
  if (!state.hooks.empty())
    problems->push_back("message hook still installed: " + std::to_string(state.hooks.size()));
  for (auto& w : state.topLevel)
    if (w->kind == ui::ControlKind::kDialog) problems->push_back("dialog left open: " + ToUtf8(w->text));
}

// Walks up through the parents; the first dialog-kind window gives its dialog object, which may
// itself be null.
ui::Dialog* OwningDialog(ui::Window* w) {
  for (; w; w = w->parent)
    if (w->kind == ui::ControlKind::kDialog) return w->dialog;
  return nullptr;
}

void NotifyParent(ui::Window* control, ui::Notification code) {
  if (!control || !control->parent) return;
  ui::Dialog* d = OwningDialog(control->parent);
  // The dialog's OnCommand runs inside its RunHandler, with the control's id and the code.
  if (d) d->RunHandler([&] { d->OnCommand(control->id, code); });
}

// s is used unchecked, so this is reached only after State() or a Live check has succeeded. The
// parent's children or topLevel takes ownership, and the raw pointer is returned and marked live.
ui::Window* AddWindow(ui::Window* parent, std::unique_ptr<ui::Window> w) {
  auto* s = State();
  ui::Window* raw = w.get();
  raw->parent = parent;
  if (parent) parent->children.push_back(std::move(w));
  else s->topLevel.push_back(std::move(w));
  s->live.insert(raw);
  return raw;
}

// Children go first, so the whole subtree leaves the live set. Focus is cleared, and the dialog
// and drag-list objects are detached, before the owner's erase frees the memory.
static void Forget(ToolkitState& s, ui::Window* w) {
  for (auto& c : w->children) Forget(s, c.get());
  if (s.focus == w) s.focus = nullptr;
  if (w->dialog) ui::DialogAccess::Detach(*w->dialog);
  if (w->dragList) ui::DragListAccess::Detach(*w->dragList);
  s.live.erase(w);
}

void DestroyWindow(ui::WindowRef w) {
  auto* s = State();
  if (!Live(w)) return;
  Forget(*s, w);
  // Erasing from the owner's list destroys the window and its children, so w is not used after
  // this.
  auto& owner = w->parent ? w->parent->children : s->topLevel;
  owner.erase(std::remove_if(owner.begin(), owner.end(), [&](auto& p) { return p.get() == w; }), owner.end());
}

bool IsWindow(ui::WindowRef w) { return Live(w) != nullptr; }

ui::WindowRef MainWindow() {
  auto* s = State();
  if (!s) return nullptr;
  // The main window is rebuilt whenever the recorded one is no longer live, for example after
  // DestroyWindow.
  if (!Live(s->mainWindow)) {
    auto w = std::make_unique<ui::Window>();
    w->kind = ui::ControlKind::kPanel;
    w->text = kMainWindowCaption;
    w->rect = {0, 0, 1600, 1000};
    s->mainWindow = AddWindow(nullptr, std::move(w));
  }
  return s->mainWindow;
}

ui::WindowRef CreatePanelWindow(const std::u16string& caption, ui::Rect screenRect) {
  if (!State()) return nullptr;
  auto w = std::make_unique<ui::Window>();
  w->kind = ui::ControlKind::kPanel;
  w->text = caption;
  w->rect = screenRect;
  return AddWindow(nullptr, std::move(w));
}

// Dialog units become pixels, with halves rounded away from zero: x is scaled by 6/4 and y by
// 13/8. Ten units give (60+2)/4 = 15 on x and (130+4)/8 = 16 on y; minus ten gives (-130-4)/8 =
// -16 on y.
std::int32_t DialogUnitsToPixelsX(std::int32_t units) { return (units * 6 + (units >= 0 ? 2 : -2)) / 4; }
std::int32_t DialogUnitsToPixelsY(std::int32_t units) { return (units * 13 + (units >= 0 ? 4 : -4)) / 8; }

void RedrawOwner(ui::Window* w);

}  // namespace host::toolkit

namespace ui {

using host::toolkit::Live;
using host::toolkit::State;

// A dead window yields neutral defaults: static kind, id 0, style 0 and no parent.
ControlKind GetKind(WindowRef w) { return Live(w) ? w->kind : ControlKind::kStatic; }
int GetControlId(WindowRef w) { return Live(w) ? w->id : 0; }
std::uint32_t GetStyle(WindowRef w) { return Live(w) ? w->style : 0; }
WindowRef GetParent(WindowRef w) { return Live(w) ? w->parent : nullptr; }

// Only direct children are searched, and the first one with a matching id wins.
WindowRef GetItem(WindowRef parent, int id) {
  if (!Live(parent)) return nullptr;
  for (auto& c : parent->children)
    if (c->id == id) return c.get();
  return nullptr;
}

std::vector<WindowRef> GetChildren(WindowRef w) {
  std::vector<WindowRef> out;
  if (Live(w))
    for (auto& c : w->children) out.push_back(c.get());
  return out;
}

static bool IsList(const Window* w) {
  return w->kind == ControlKind::kListBox || w->kind == ControlKind::kComboBox ||
         w->kind == ControlKind::kDropDownList;
}

std::u16string GetText(WindowRef w) { return Live(w) ? w->text : std::u16string(); }

void SetText(WindowRef w, std::u16string_view text) {
  if (!Live(w)) return;
  w->text = text;
  if (w->kind == ControlKind::kEdit || w->kind == ControlKind::kComboBox) {
    // New text resets the selection and drops the undo level of edit fields and combo boxes.
    w->selStart = w->selEnd = 0;
    w->undoText.reset();
  }
  // An edit field tells its dialog of every change of its text, the program's too, as Win32's
  // does; a combo box only of the user's.
  if (w->kind == ControlKind::kEdit) host::toolkit::NotifyParent(w, Notification::kEditChange);
  // Live is checked again because the notification handler may have destroyed the window.
  if (Live(w) && w->owner) host::toolkit::RedrawOwner(w);
}

void Enable(WindowRef w, bool enabled) {
  // Setting the state a window already has does nothing, so it adds no journal entry and no
  // redraw.
  if (!Live(w) || w->enabled == enabled) return;
  w->enabled = enabled;
  // Windows (not controls) enabled and disabled go into the journal.
  if (!w->parent)
    if (auto* app = host::HostApp::Current())
      app->journal.Record("window." + std::string(enabled ? "enable " : "disable ") + host::ToUtf8(w->text));
  // A disabled window cannot keep focus.
  if (!enabled && State()->focus == w) State()->focus = nullptr;
  if (w->owner) host::toolkit::RedrawOwner(w);
}
bool IsEnabled(WindowRef w) { return Live(w) && w->enabled; }

void Show(WindowRef w, bool shown) {
  if (Live(w)) w->shown = shown;
}

// A window is visible only if it and every ancestor are shown.
bool IsVisible(WindowRef w) {
  if (!Live(w)) return false;
  for (Window* p = w; p; p = p->parent)
    if (!p->shown) return false;
  return true;
}

static bool SendsFocusNotes(const Window* w) {
  return w->kind == ControlKind::kEdit || IsList(w);
}

void SetFocus(WindowRef w) {
  auto* s = State();
  // A null w clears the focus, a dead w is ignored, and the window that already has focus needs
  // nothing.
  if (!s || (w && !Live(w)) || s->focus == w) return;
  Window* old = s->focus;
  s->focus = w;
  // Kill-focus reaches the old window before set-focus is sent. That handler may move the focus or
  // destroy w, so set-focus is sent only if w is still live and still focused.
  if (old && SendsFocusNotes(old)) host::toolkit::NotifyParent(old, Notification::kKillFocus);
  if (w && Live(w) && s->focus == w && SendsFocusNotes(w)) host::toolkit::NotifyParent(w, Notification::kSetFocus);
}

WindowRef GetFocus() {
  auto* s = State();
  return s ? s->focus : nullptr;
}

void Redraw(WindowRef w) {
  if (Live(w) && w->owner) host::toolkit::RedrawOwner(w);
}

// ---- geometry

Rect GetWindowRect(WindowRef w) {
  // Rects are relative to the parent, so the offsets of all ancestors are added: a child at
  // (10,20) in a top-level dialog at (100,50) is at (110,70) on screen.
  if (!Live(w)) return {};
  Rect r = w->rect;
  for (Window* p = w->parent; p; p = p->parent) {
    r.left += p->rect.left;
    r.right += p->rect.left;
    r.top += p->rect.top;
    r.bottom += p->rect.top;
  }
  return r;
}

// The client area always starts at 0,0 and has the window's size.
Rect GetClientRect(WindowRef w) { return Live(w) ? Rect{0, 0, w->rect.Width(), w->rect.Height()} : Rect{}; }

// Subtracts the window's screen origin, which is 0,0 for a dead window.
Rect ScreenToClient(WindowRef w, Rect r) {
  Rect origin = GetWindowRect(w);
  return {r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top};
}

Rect ClientToScreen(WindowRef w, Rect r) {
  Rect origin = GetWindowRect(w);
  return {r.left + origin.left, r.top + origin.top, r.right + origin.left, r.bottom + origin.top};
}

void SetWindowPos(WindowRef w, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::uint32_t flags) {
  if (!Live(w)) return;
  Rect r = w->rect;
  // A move keeps the size, since right and bottom shift by the same amount as left and top.
  if (!(flags & kNoMove)) {
    r.right += x - r.left;
    r.bottom += y - r.top;
    r.left = x;
    r.top = y;
  }
  if (!(flags & kNoSize)) {
    // A negative width or height becomes 0.
    r.right = r.left + std::max(width, 0);
    r.bottom = r.top + std::max(height, 0);
  }
  bool resized = r.Width() != w->rect.Width() || r.Height() != w->rect.Height();
  w->rect = r;
  // The dialog's OnSize runs only when the size changed; a move alone does not call it.
  if (resized && w->kind == ControlKind::kDialog && w->dialog)
    w->dialog->RunHandler([&] { w->dialog->OnSize(r.Width(), r.Height()); });
}

// ---- edit fields

void GetSelection(WindowRef edit, std::int32_t* start, std::int32_t* end) {
  *start = *end = 0;
  if (!Live(edit)) return;
  *start = edit->selStart;
  *end = edit->selEnd;
}

void SetSelection(WindowRef edit, std::int32_t start, std::int32_t end) {
  if (!Live(edit)) return;
  // With text of length 5, (3, -1) selects 3..5 and (7, 2) becomes 2..5, because start is clamped
  // to 5 and the ends are ordered.
  auto n = static_cast<std::int32_t>(edit->text.size());
  // -1 as the end selects to the end of the text, as Win32 does.
  if (end < 0 || end > n) end = n;
  if (start < 0) start = end;
  if (start > n) start = n;
  edit->selStart = std::min(start, end);
  edit->selEnd = std::max(start, end);
}

void ReplaceSelection(WindowRef edit, std::u16string_view text, bool canUndo) {
  if (!Live(edit)) return;
  auto n = static_cast<std::int32_t>(edit->text.size());
  // The stored selection is clamped first, with b at least a.
  std::int32_t a = std::clamp(edit->selStart, 0, n), b = std::clamp(edit->selEnd, a, n);
  std::u16string before = edit->text;
  edit->text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), text);
  // The caret lands after the inserted text: "hello" with 1..3 selected, replaced by "XY", gives
  // "hXYlo" with the caret at 3.
  edit->selStart = edit->selEnd = a + static_cast<std::int32_t>(text.size());
  // Without canUndo, the previous undo level is kept.
  if (canUndo) edit->undoText = std::move(before);
  host::toolkit::NotifyParent(edit, Notification::kEditChange);
}

bool Undo(WindowRef edit) {
  if (!Live(edit) || !edit->undoText) return false;
  std::u16string now = edit->text;
  edit->text = *edit->undoText;
  // The text and the undo copy swap places, so a second Undo restores the text the first one
  // replaced.
  edit->undoText = std::move(now);  // undo of the undo, as an edit field keeps one level
  edit->selStart = edit->selEnd = 0;
  host::toolkit::NotifyParent(edit, Notification::kEditChange);
  return true;
}

void SetReadOnly(WindowRef edit, bool readOnly) {
  if (!Live(edit)) return;
  if (readOnly) edit->style |= style::kReadOnly;
  else edit->style &= ~style::kReadOnly;
}

// ---- buttons

Check GetCheck(WindowRef b) { return Live(b) ? b->check : Check::kUnchecked; }
void SetCheck(WindowRef b, Check state) {
  if (Live(b)) b->check = state;
}

// ---- lists

static bool InRange(const Window* w, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < w->items.size();
}

int AddItem(WindowRef list, std::u16string_view text) { return InsertItem(list, -1, text); }

int InsertItem(WindowRef list, int index, std::u16string_view text) {
  // Only list kinds accept items, and -1 appends.
  if (!Live(list) || !IsList(list)) return -1;
  if (index == -1) index = static_cast<int>(list->items.size());
  if (index < 0 || static_cast<std::size_t>(index) > list->items.size()) return -1;
  list->items.insert(list->items.begin() + index, Window::Item{std::u16string(text), 0, false});
  // The selection follows its item: with curSel 2, an insert at 1 makes it 3. A curSel of -1
  // stays, because index is never negative here.
  if (list->curSel >= index) ++list->curSel;
  return index;
}

int DeleteItem(WindowRef list, int index) {
  if (!Live(list) || !InRange(list, index)) return -1;
  list->items.erase(list->items.begin() + index);
  // Deleting the selected item clears the selection, and selections after it shift down; the
  // result is the number of items left.
  if (list->curSel == index) list->curSel = -1;
  else if (list->curSel > index) --list->curSel;
  return static_cast<int>(list->items.size());
}

void ResetContent(WindowRef list) {
  if (!Live(list)) return;
  list->items.clear();
  list->curSel = -1;
  // The text of a drop-down list mirrors its selection, so it is cleared; a combo box keeps its
  // typed text.
  if (list->kind == ControlKind::kDropDownList) list->text.clear();
}

// -1 for a dead list sets it apart from an empty one.
int GetCount(WindowRef list) { return Live(list) ? static_cast<int>(list->items.size()) : -1; }

std::u16string GetItemText(WindowRef list, int index) {
  return Live(list) && InRange(list, index) ? list->items[static_cast<std::size_t>(index)].text : std::u16string();
}

std::intptr_t GetItemData(WindowRef list, int index) {
  return Live(list) && InRange(list, index) ? list->items[static_cast<std::size_t>(index)].data : 0;
}

void SetItemData(WindowRef list, int index, std::intptr_t data) {
  if (Live(list) && InRange(list, index)) list->items[static_cast<std::size_t>(index)].data = data;
}

int GetCurSel(WindowRef list) { return Live(list) ? list->curSel : -1; }

bool SetCurSel(WindowRef list, int index) {
  // -1 clears the selection. Extended-selection lists drop to this single item, and kinds other
  // than list boxes show the item's text.
  if (!Live(list) || !IsList(list) || (index != -1 && !InRange(list, index))) return false;
  list->curSel = index;
  if (list->style & style::kExtendedSel)
    for (std::size_t i = 0; i < list->items.size(); ++i) list->items[i].selected = static_cast<int>(i) == index;
  if (list->kind != ControlKind::kListBox)
    list->text = index >= 0 ? list->items[static_cast<std::size_t>(index)].text : std::u16string();
  return true;
}

void SetItemSelected(WindowRef list, int index, bool selected) {
  // Only extended-selection lists take this. -1 sets every item without moving curSel, while a
  // single index also becomes curSel.
  if (!Live(list) || !(list->style & style::kExtendedSel)) return;
  if (index == -1) {
    for (auto& it : list->items) it.selected = selected;
  } else if (InRange(list, index)) {
    list->items[static_cast<std::size_t>(index)].selected = selected;
    list->curSel = index;
  }
}

bool IsItemSelected(WindowRef list, int index) {
  if (!Live(list) || !InRange(list, index)) return false;
  // Extended-selection lists answer from the item flags, and other lists from curSel.
  if (list->style & style::kExtendedSel) return list->items[static_cast<std::size_t>(index)].selected;
  return list->curSel == index;
}

std::vector<int> GetSelectedItems(WindowRef list) {
  std::vector<int> out;
  if (!Live(list)) return out;
  for (std::size_t i = 0; i < list->items.size(); ++i)
    if (IsItemSelected(list, static_cast<int>(i))) out.push_back(static_cast<int>(i));
  return out;
}

// Only ASCII letters are folded; other characters must match exactly.
static char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

int FindItemPrefix(WindowRef list, int start, std::u16string_view prefix) {
  if (!Live(list) || list->items.empty()) return -1;
  const int n = static_cast<int>(list->items.size());
  // The search begins after start and wraps: with 4 items and start 2 it checks 3, 0, 1, 2. A
  // negative or out-of-range start begins at 0, and an empty prefix matches the first item
  // checked.
  const int first = start < 0 || start >= n ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const auto& t = list->items[static_cast<std::size_t>((first + k) % n)].text;
    if (t.size() < prefix.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < prefix.size() && same; ++i) same = Fold(t[i]) == Fold(prefix[i]);
    if (same) return (first + k) % n;
  }
  return -1;
}

int SelectItemPrefix(WindowRef list, std::u16string_view prefix) {
  int i = FindItemPrefix(list, -1, prefix);
  // The selection changes only on a match.
  if (i >= 0) SetCurSel(list, i);
  return i;
}

void SetDroppedWidth(WindowRef combo, std::int32_t width) {
  if (Live(combo)) combo->droppedWidth = width;
}
std::int32_t GetDroppedWidth(WindowRef combo) { return Live(combo) ? combo->droppedWidth : 0; }

// ---- spin controls

void SetSpinRange(WindowRef spin, std::int32_t lower, std::int32_t upper) {
  if (!Live(spin)) return;
  spin->spinLower = lower;
  spin->spinUpper = upper;
}

void GetSpinRange(WindowRef spin, std::int32_t* lower, std::int32_t* upper) {
  *lower = Live(spin) ? spin->spinLower : 0;
  *upper = Live(spin) ? spin->spinUpper : 0;
}

void SetSpinPos(WindowRef spin, std::int32_t pos) {
  if (!Live(spin)) return;
  // Clamps to the range whichever way round it was set: with the range (10, 0), 15 becomes 10. The
  // position is not re-clamped when the range changes later.
  auto [lo, hi] = std::minmax(spin->spinLower, spin->spinUpper);
  spin->spinPos = std::clamp(pos, lo, hi);
}
std::int32_t GetSpinPos(WindowRef spin) { return Live(spin) ? spin->spinPos : 0; }

bool SetSpinAccel(WindowRef spin, const std::vector<SpinAccel>& steps) {
  // An empty step list is rejected, and the previous steps stay.
  if (!Live(spin) || spin->kind != ControlKind::kSpin || steps.empty()) return false;
  spin->accel = steps;
  return true;
}
std::vector<SpinAccel> GetSpinAccel(WindowRef spin) { return Live(spin) ? spin->accel : std::vector<SpinAccel>{}; }

// ---- tooltips and HTML views

bool AddTool(WindowRef tooltip, WindowRef tool, std::u16string_view text) {
  // The tool must be live when it is added; the stored reference is not removed if the tool is
  // later destroyed.
  if (!Live(tooltip) || tooltip->kind != ControlKind::kTooltip || !Live(tool)) return false;
  tooltip->tools.push_back({tool, std::u16string(text)});
  return true;
}

void ActivateTooltip(WindowRef tooltip, bool active) {
  if (Live(tooltip)) tooltip->tooltipActive = active;
}

void RelayTooltipEvent(WindowRef tooltip) {
  // Relayed events are only counted.
  if (Live(tooltip)) ++tooltip->relayedEvents;
}

void Navigate(WindowRef view, std::u16string_view url) {
  if (!Live(view) || view->kind != ControlKind::kHtmlView) return;
  view->navigations.emplace_back(url);
  if (auto* app = host::HostApp::Current()) app->journal.Record("navigate " + host::ToUtf8(std::u16string(url)));
}

void ExecHtmlCommand(WindowRef view, HtmlCommand command) {
  if (Live(view) && view->kind == ControlKind::kHtmlView) view->htmlCommands.push_back(command);
}

// ---- controls made at run time

WindowRef CreateControl(WindowRef parent, ControlKind kind, int id, Rect rect, std::uint32_t style) {
  if (!Live(parent)) return nullptr;
  auto w = std::make_unique<Window>();
  w->kind = kind;
  w->id = id;
  w->style = style;
  w->rect = rect;
  // The hidden and disabled style bits set the initial shown and enabled state.
  w->shown = (style & style::kHidden) == 0;
  w->enabled = (style & style::kDisabled) == 0;
  return host::toolkit::AddWindow(parent, std::move(w));
}

// ---- text measurement

std::int32_t GetTextExtent(WindowRef, std::u16string_view text) {
  // An estimate: a tab is 24, Latin-1 and half-width katakana are 6, other units are 12, and
  // trailing surrogates add nothing. u"Ab\t" measures 36.
  std::int32_t width = 0;
  for (char16_t c : text) {
    if (c == u'\t') width += 24;
    else if (c < 0x100 || (c >= 0xFF61 && c <= 0xFF9F)) width += 6;
    else if (c < 0xDC00 || c > 0xDFFF) width += 12;  // a surrogate pair counts once, by its lead
  }
  return width;
}

std::int32_t GetAverageCharWidth(WindowRef) { return 6; }

}  // namespace ui
