// The one keyboard hook that gives dialogs hosted in host panels their keyboard navigation, and
// the module-wide modal-dialog flag that makes it stand aside.
#pragma once
#include <cstdint>

#include "platform/ui/dialog.h"

// Set while one of the module's modal dialogs runs.
bool IsModalDialogRunning();
void SetModalDialogFlag(bool running);

// Sets the modal-dialog flag for its lifetime (every modal dialog of the module runs inside one),
// and restores what it was.
class ModalDialogScope {
 public:
  ModalDialogScope() : previous_(IsModalDialogRunning()) { SetModalDialogFlag(true); }
  ~ModalDialogScope() { SetModalDialogFlag(previous_); }
  ModalDialogScope(const ModalDialogScope&) = delete;
  ModalDialogScope& operator=(const ModalDialogScope&) = delete;

 private:
  bool previous_;
};

// Clears the modal-dialog flag, installs the hook for the current thread when none is installed,
// and returns the new use count (0 when the hook cannot be installed).
int InstallKeyboardHook();
// Lowers the use count; at zero (or when it was zero already) removes the hook and forgets it.
void ReleaseKeyboardHook();
int KeyboardHookUseCount();

// The hook: while no modal dialog runs, a key-down message being removed from the queue is handed
// to the application's pre-translation (the focused panel dialog's Tab, arrows, Enter, Escape);
// a message handled there becomes a null message with zero parameters. Always calls the next hook.
std::intptr_t PanelKeyboardHookProc(int code, bool removing, ui::Message* message);
