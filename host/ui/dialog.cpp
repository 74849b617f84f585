// Dialogs: modal runs driven by the scripted user, modeless dialogs in panels, keyboard navigation.
#include "platform/ui/dialog.h"

#include "host/host_app.h"
#include "host/ui/toolkit_internal.h"
#include "platform/win/os.h"

namespace ui {

using host::toolkit::Live;

// Destroying the object also destroys its window if the toolkit still holds it, so the window does
// not outlive the object whose handlers receive its notifications.
Dialog::~Dialog() {
  if (Live(window_)) host::toolkit::DestroyWindow(window_);
}

namespace {

// Carries out one answer of the scripted user in a running modal dialog. False, with the reason
// recorded as a failure, when the answer cannot be carried out.
bool ApplyAnswer(Dialog& d, const host::Answer& a) {
  auto* app = host::HostApp::Current();
  const std::string caption = host::ToUtf8(GetText(d.Hwnd()));
  switch (a.kind) {
    // Ok and cancel go through the dialog's own handlers, so an overriding OnOK or OnCancel can
    // decline to end the dialog; DoModal's loop keeps asking for answers while ended_ stays false.
    case host::Answer::Kind::kOk: d.RunHandler([&] { d.OnOK(); }); return true;
    case host::Answer::Kind::kCancel: d.RunHandler([&] { d.OnCancel(); }); return true;
    case host::Answer::Kind::kControl: {
      std::string error;
      // A control answer becomes a ControlAction on this dialog's window; when Act fails, error
      // holds the reason (a missing, hidden or disabled control, or one of the wrong kind).
      if (host::toolkit::Act(d.Hwnd(), host::toolkit::ActionOfAnswer(a), &error)) return true;
      app->user.AddFailure("dialog \"" + caption + "\": " + error);
      return false;
    }
    default:
      app->user.AddFailure("dialog \"" + caption + "\" takes control actions, ok or cancel, not that answer");
      return false;
  }
}

}  // namespace

// Runs the whole dialog inside this call. It builds the window, registers it as the innermost
// modal dialog and calls OnInitDialog. It then asks the scripted user for answers until the dialog
// ends or its window is gone. It returns result_, or kDialogFailed when no host runs, the template
// fails, or an answer is missing or cannot be carried out.
int Dialog::DoModal(WindowRef parent) {
  auto* app = host::HostApp::Current();
  auto* state = host::toolkit::State();
  if (!app || !state) return kDialogFailed;
  std::string error;
  // A null parent makes BuildFromTemplate center the dialog on the screen as a top-level window.
  Window* w = host::toolkit::BuildFromTemplate(templateId_, nullptr, &error);
  if (!w) {
    app->user.AddFailure(error);
    return kDialogFailed;
  }
  (void)parent;  // a modal dialog is top-level; its parent is disabled by the caller while it runs
  w->dialog = this;
  // Attached as modal: EndDialog then only records the result, and the window is destroyed further
  // down, after the loop.
  DialogAccess::Attach(*this, w, true);
  // Pushed before OnInitDialog, so control actions taken during initialization already go to this
  // dialog as the innermost modal one.
  state->modal.push_back(this);
  app->journal.Record("dialog.open " + host::ToUtf8(w->text));
  RunHandler([this] { OnInitDialog(); });
  // The user reads the dialog when it opens, and again after an answer that changed what it shows.
  std::vector<std::string> read;
  // read starts empty, so the first pass counts as changed and the user gets the full reading at
  // open, unless the dialog reads nothing at all.
  while (!ended_ && Live(window_)) {
    std::vector<std::string> reading = host::toolkit::DialogReading(window_);
    const bool changed = reading != read;
    if (changed) read = reading;
    // An unchanged reading is passed as an empty list, so the user is not handed the same text
    // twice.
    auto answer =
        app->user.Take("dialog", host::ToUtf8(GetText(window_)), changed ? reading : std::vector<std::string>{});
    if (!answer || !ApplyAnswer(*this, *answer)) {
      DialogAccess::End(*this, kDialogFailed);
      break;
    }
  }
  if (!ended_) DialogAccess::End(*this, kDialogFailed);  // its window went away without an end
  // Removed from the modal list before the window goes, so ControlTarget no longer returns it.
  std::erase(state->modal, this);
  // The caption is read while the window still exists; a window that is already gone journals an
  // empty caption.
  const std::string caption = Live(window_) ? host::ToUtf8(GetText(window_)) : std::string();
  if (Live(window_)) host::toolkit::DestroyWindow(window_);
  window_ = nullptr;
  // Cleared so that a later EndDialog on this object takes the modeless path.
  modal_ = false;
  app->journal.Record("dialog.close " + caption + " " + std::to_string(result_));
  return result_;
}

// Builds a modeless dialog inside parent and returns right after OnInitDialog; the dialog stays
// until EndDialog, DestroyWindow or the destructor. A parent that is given but no longer live is
// refused, while a null parent gives a centered top-level dialog. Failures go to the journal, not
// to the user's failures.
bool Dialog::Create(WindowRef parent) {
  auto* app = host::HostApp::Current();
  if (!app || (parent && !Live(parent))) return false;
  std::string error;
  Window* w = host::toolkit::BuildFromTemplate(templateId_, parent, &error);
  if (!w) {
    app->journal.Record("dialog.create-failed " + error);
    return false;
  }
  w->dialog = this;
  DialogAccess::Attach(*this, w, false);
  app->journal.Record("dialog.create " + host::ToUtf8(w->text));
  RunHandler([this] { OnInitDialog(); });
  return true;
}

// Modal: this only flags the end, and DoModal's loop does the teardown. Modeless: the window is
// destroyed at once and result_ is kept for the caller.
void Dialog::EndDialog(int result) {
  if (modal_) {
    ended_ = true;
    result_ = result;
    return;
  }
  result_ = result;
  DestroyWindow();
}

// window_ is nulled even when the toolkit has already destroyed the window, so later Live checks
// and the destructor do nothing.
void Dialog::DestroyWindow() {
  if (Live(window_)) host::toolkit::DestroyWindow(window_);
  window_ = nullptr;
}

// Focuses the first visible, enabled tab-stop child in child order (template order); it returns
// true whether or not one is found.
bool Dialog::OnInitDialog() {
  for (auto* c : GetChildren(window_))
    if ((GetStyle(c) & style::kTabStop) && IsVisible(c) && IsEnabled(c)) {
      SetFocus(c);
      break;
    }
  return true;
}

void Dialog::OnCommand(int id, Notification code) {
  if (code != Notification::kClicked) return;
  if (id == kIdOk) OnOK();
  else if (id == kIdCancel) OnCancel();
}

// Ok and cancel end with their own control ids as the result, so DoModal returns kIdOk or
// kIdCancel.
void Dialog::OnOK() { EndDialog(kIdOk); }
void Dialog::OnCancel() { EndDialog(kIdCancel); }

namespace {

// Statics, group boxes and tooltips never take focus from keyboard navigation, even when visible
// and enabled.
bool Focusable(WindowRef c) {
  return IsVisible(c) && IsEnabled(c) && GetKind(c) != ControlKind::kStatic &&
         GetKind(c) != ControlKind::kGroupBox && GetKind(c) != ControlKind::kTooltip;
}

// The control that holds the focus inside dialog d, or null.
WindowRef FocusedChild(WindowRef d) {
  // Walks up from the focused window to its ancestor that is a direct child of d; null when the
  // focus lies outside d or nowhere.
  WindowRef f = GetFocus();
  for (WindowRef w = f; w; w = GetParent(w))
    if (GetParent(w) == d) return w;
  return nullptr;
}

void Click(Dialog& d, WindowRef c) {
  const int id = GetControlId(c);
  d.RunHandler([&] { d.OnCommand(id, Notification::kClicked); });
}

}  // namespace

// Tab moves among tab stops, the arrows move within a group, Return clicks the default button and
// Escape cancels. True means the key is consumed; any other key returns false.
bool Dialog::PreTranslateMessage(Message& m) {
  if (m.message != kMsgKeyDown || !Live(window_)) return false;
  const auto children = GetChildren(window_);
  const int n = static_cast<int>(children.size());
  WindowRef cur = FocusedChild(window_);
  // at stays -1 when the focus is not inside any direct child of the dialog.
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (children[static_cast<std::size_t>(i)] == cur) at = i;
  switch (m.wParam) {
    case kKeyTab: {
      const int step = os::IsKeyDown(os::Key::kShift) ? -1 : 1;
      // Tries each child at most once; when none is a focusable tab stop, the key is still
      // consumed.
      for (int k = 1; k <= n; ++k) {
        // Example: n = 4, at = 2 going forward gives (2+1+8)%4 = 3, then 0, wrapping. With no
        // focus, forward starts from -1, so k = 1 is child 0; backward starts from 0, so k = 1
        // gives (0-1+8)%4 = 3, the last child. Adding 2n keeps the dividend non-negative.
        WindowRef c = children[static_cast<std::size_t>(((at < 0 ? (step > 0 ? -1 : 0) : at) + step * k + n * 2) % n)];
        if ((GetStyle(c) & style::kTabStop) && Focusable(c)) {
          SetFocus(c);
          return true;
        }
      }
      return true;
    }
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown: {
      // With no focused child, an arrow does nothing but is still consumed.
      if (at < 0) return true;
      // The group of the focused control: from the control with the group style at or before it
      // up to the next one.
      int first = at;
      while (first > 0 && !(GetStyle(children[static_cast<std::size_t>(first)]) & style::kGroup)) --first;
      int last = at;
      while (last + 1 < n && !(GetStyle(children[static_cast<std::size_t>(last + 1)]) & style::kGroup)) ++last;
      const int size = last - first + 1;
      const int step = m.wParam == kKeyRight || m.wParam == kKeyDown ? 1 : -1;
      for (int k = 1; k < size; ++k) {
        // Cycles within first..last; e.g. a group of 3..6 with at = 6 and Right gives 3 +
        // (3+1+8)%4 = 3, wrapping to the group's first child.
        WindowRef c = children[static_cast<std::size_t>(first + ((at - first) + step * k + size * 2) % size)];
        if (!Focusable(c)) continue;
        SetFocus(c);
        // Moving onto an unchecked automatic radio button selects it: every radio button in the
        // group is unchecked, this one is checked, and a click is reported as a mouse click would
        // be.
        if (GetKind(c) == ControlKind::kRadioButton && (GetStyle(c) & style::kAuto) && GetCheck(c) != Check::kChecked) {
          for (int i = first; i <= last; ++i)
            if (GetKind(children[static_cast<std::size_t>(i)]) == ControlKind::kRadioButton)
              SetCheck(children[static_cast<std::size_t>(i)], Check::kUnchecked);
          SetCheck(c, Check::kChecked);
          Click(*this, c);
        }
        return true;
      }
      return true;
    }
    case kKeyReturn: {
      // With no enabled default-style button, Return acts as Ok; when several qualify, the last in
      // child order wins.
      int id = kIdOk;
      for (auto* c : children)
        if ((GetStyle(c) & style::kDefault) && IsEnabled(c)) id = GetControlId(c);
      OnCommand(id, Notification::kClicked);
      return true;
    }
    // Escape always reaches OnCommand as a cancel click, even when the dialog has no cancel
    // button.
    case kKeyEscape: OnCommand(kIdCancel, Notification::kClicked); return true;
    default: return false;
  }
}

// Returns 0 for a window that is not a live dialog with a handler object; otherwise OnMessage's
// result, run through the handler wrapper.
std::intptr_t SendMessageTo(WindowRef w, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  Window* win = Live(w);
  if (!win || win->kind != ControlKind::kDialog || !win->dialog) return 0;
  std::intptr_t result = 0;
  win->dialog->RunHandler([&] { result = win->dialog->OnMessage(message, wParam, lParam); });
  return result;
}

// Only a modeless dialog that owns the focused window gets key-downs here; a modal dialog is left
// to its own loop.
bool PreTranslateAppMessage(Message& m) {
  if (m.message != kMsgKeyDown) return false;
  Window* focus = Live(GetFocus());
  if (!focus) return false;
  Dialog* d = host::toolkit::OwningDialog(focus);
  if (!d || d->IsModal()) return false;
  bool handled = false;
  d->RunHandler([&] { handled = d->PreTranslateMessage(m); });
  return handled;
}

}  // namespace ui
