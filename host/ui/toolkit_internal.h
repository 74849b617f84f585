// Shared inside the toolkit's implementation only.
#pragma once
#include <memory>

#include "host/ui/toolkit.h"

namespace ui {

// Reaches the toolkit-held fields of a Dialog.
struct DialogAccess {
  static void Attach(Dialog& d, WindowRef w, bool modal) {
    d.window_ = w;
    d.modal_ = modal;
    d.ended_ = false;
    d.result_ = 0;
  }
  static void Detach(Dialog& d) { d.window_ = nullptr; }
  static bool Ended(const Dialog& d) { return d.ended_; }
  static void End(Dialog& d, int result) {
    d.ended_ = true;
    d.result_ = result;
  }
  static int Result(const Dialog& d) { return d.result_; }
  static void SetModal(Dialog& d, bool modal) { d.modal_ = modal; }
};

struct DragListAccess {
  static void Detach(DragList& d) { d.list_ = nullptr; }
};

}  // namespace ui

namespace host::toolkit {

// The window if it is alive; null otherwise (or when no host runs).
ui::Window* Live(ui::WindowRef w);
// The dialog object of the nearest dialog window at or above w.
ui::Dialog* OwningDialog(ui::Window* w);
// Sends a control's notification to the handlers of the dialog that holds it.
void NotifyParent(ui::Window* control, ui::Notification code);
// Adds a window under parent (null: top-level) and makes it alive.
ui::Window* AddWindow(ui::Window* parent, std::unique_ptr<ui::Window> w);
// Calls the owner of an owner-drawn control and records what it drew.
void RedrawOwner(ui::Window* w);
// Builds a dialog's window tree from its template; null, with the reason, when it cannot.
ui::Window* BuildFromTemplate(int templateId, ui::Window* parent, std::string* error);

}  // namespace host::toolkit
