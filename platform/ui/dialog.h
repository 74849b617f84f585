// Dialogs: built from templates kept as data (the host reads them by template id), with their
// controls' notifications routed to the handlers of a class the module derives from Dialog.
//
// Dialog units: a template gives rectangles in dialog units; one horizontal unit is 6/4 pixel and
// one vertical unit 13/8 pixel, each rounded half up (the base units of the toolkit's font).
//
// Modal runs never block: DoModal creates the dialog, runs OnInitDialog, then takes the scripted
// user's actions on its controls (typing, clicks, checks, choices) one by one until a handler ends
// the dialog. A modal dialog opened from a handler takes its actions from the same queue. When no
// action is left before the dialog has ended, the run fails with the dialog's caption and returns
// kDialogFailed.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/ui/window.h"

namespace ui {

// What happened to a control, as the dialog's OnCommand receives it.
enum class Notification : std::uint8_t {
  kClicked,      // a button was clicked (check boxes and radio buttons too)
  kEditChange,   // an edit field's text changed by the user
  kKillFocus,    // a control lost the focus (an edit field: the user left it)
  kSetFocus,     // a control gained the focus
  kSelChange,    // a list box's or combo box's selection changed by the user
  kDoubleClick,  // an item of a list box was double-clicked
};

// A window message, as a keyboard hook and PreTranslateMessage see it.
struct Message {
  WindowRef window = nullptr;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};
inline constexpr std::uint32_t kMsgNull = 0x0000;
inline constexpr std::uint32_t kMsgKeyDown = 0x0100;
inline constexpr std::uint32_t kMsgMouseMove = 0x0200;
inline constexpr std::uint32_t kMsgUser = 0x0400;
// An up-down (spin) control was clicked. Its dialog's OnMessage receives this before the position
// changes, with wParam the up-down's control id and lParam the signed delta (+1 a click up, -1 a
// click down). A result of 0 lets the position move by the delta within the range; nonzero keeps it.
inline constexpr std::uint32_t kMsgSpinDelta = 0x004E;

// Virtual-key codes the toolkit's keyboard navigation knows.
inline constexpr std::uintptr_t kKeyTab = 0x09;
inline constexpr std::uintptr_t kKeyReturn = 0x0D;
inline constexpr std::uintptr_t kKeyEscape = 0x1B;
inline constexpr std::uintptr_t kKeyLeft = 0x25;
inline constexpr std::uintptr_t kKeyUp = 0x26;
inline constexpr std::uintptr_t kKeyRight = 0x27;
inline constexpr std::uintptr_t kKeyDown = 0x28;

inline constexpr int kDialogFailed = -1;

class Dialog {
 public:
  explicit Dialog(int templateId) : templateId_(templateId) {}
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog modally over parent (may be null) and returns the code it was ended with;
  // kDialogFailed when the template cannot be read or the scripted user left it unanswered.
  int DoModal(WindowRef parent);
  // Creates the dialog modeless as a child of parent (a panel window) and runs OnInitDialog.
  // False when the template cannot be read.
  bool Create(WindowRef parent);
  // Ends a modal run with result (the run returns after the current handler), or destroys a
  // modeless dialog's window.
  void EndDialog(int result);
  // Destroys the window (a modeless dialog; a modal run ends with kDialogFailed).
  void DestroyWindow();

  int TemplateId() const { return templateId_; }
  WindowRef Hwnd() const { return window_; }
  WindowRef Item(int id) const { return GetItem(window_, id); }
  bool IsModal() const { return modal_; }

  // Handlers. The defaults: OnInitDialog focuses the first tab stop and returns true;
  // OnCommand sends a click of kIdOk to OnOK and of kIdCancel to OnCancel; OnOK and OnCancel end
  // the dialog with kIdOk and kIdCancel; OnMessage returns 0.
  virtual bool OnInitDialog();
  virtual void OnCommand(int id, Notification code);
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnSize(std::int32_t width, std::int32_t height) {}
  virtual std::intptr_t OnMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) { return 0; }
  // Keyboard navigation of the dialog: Tab and Shift+Tab move the focus between tab stops, the
  // arrows between the controls of a group, Enter clicks the default button (else kIdOk) and Escape
  // cancels. Returns true when it handled the message.
  virtual bool PreTranslateMessage(Message& message);
  // The toolkit calls every handler above through this hook, so that a dialog can keep whatever a
  // handler raises from leaving it. The default runs the handler as it is.
  virtual void RunHandler(const std::function<void()>& handler) { handler(); }

 private:
  friend struct DialogAccess;  // the host's toolkit
  int templateId_;
  WindowRef window_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
};

// Sends a message to a window: a dialog's OnMessage receives it. Returns the handler's result.
std::intptr_t SendMessageTo(WindowRef w, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// The application's message pre-translation: hands a key message to the dialog that holds the
// focus when that dialog is modeless (hosted in a panel). True when the dialog handled it.
bool PreTranslateAppMessage(Message& message);

}  // namespace ui
