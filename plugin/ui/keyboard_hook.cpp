/*
 * Keeps one process-wide message hook that InstallKeyboardHook and ReleaseKeyboardHook share by a
 * use count, and the flag that ModalDialogScope sets so the hook leaves keys to modal dialogs.
 */
#include "plugin/ui/keyboard_hook.h"

#include "platform/win/services.h"

namespace {

bool gModalDialogRunning = false;
os::HookHandle gKeyboardHook = nullptr;
int gKeyboardHookUses = 0;

}  // namespace

bool IsModalDialogRunning() { return gModalDialogRunning; }
void SetModalDialogFlag(bool running) { gModalDialogRunning = running; }

int InstallKeyboardHook() {
  gModalDialogRunning = false;
  // Later installs only raise the count, so each must be matched by one ReleaseKeyboardHook.
  if (!gKeyboardHook) gKeyboardHook = os::InstallMessageHook(&PanelKeyboardHookProc);
  if (!gKeyboardHook) return 0;
  return ++gKeyboardHookUses;
}

void ReleaseKeyboardHook() {
  if (gKeyboardHookUses > 0) --gKeyboardHookUses;
  if (gKeyboardHookUses == 0 && gKeyboardHook) {
    os::RemoveMessageHook(gKeyboardHook);
    gKeyboardHook = nullptr;
  }
}

int KeyboardHookUseCount() { return gKeyboardHookUses; }

std::intptr_t PanelKeyboardHookProc(int code, bool removing, ui::Message* message) {
  if (!gModalDialogRunning && code >= 0 && removing && message && message->message == ui::kMsgKeyDown &&
      ui::PreTranslateAppMessage(*message))
    *message = ui::Message{message->window, ui::kMsgNull, 0, 0};
  return os::CallNextHook(gKeyboardHook, code, removing, message);
}
