// The stand-in host's dialog toolkit: the state behind platform/ui and platform/win, and what the
// host program and the tests use to drive and inspect dialogs.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/win/services.h"

namespace ui {

// One window or control. The toolkit owns it: top-level windows belong to the toolkit's state,
// children to their parent.
struct Window {
  struct Item {
    std::u16string text;
    std::intptr_t data = 0;
    bool selected = false;
  };
  struct Tool {
    Window* tool = nullptr;
    std::u16string text;
  };

  ControlKind kind = ControlKind::kStatic;
  int id = 0;
  std::uint32_t style = 0;
  std::u16string text;
  Rect rect;  // in the parent's client coordinates (screen coordinates for a top-level window)
  bool enabled = true;
  bool shown = true;
  Window* parent = nullptr;
  std::vector<std::unique_ptr<Window>> children;
  Dialog* dialog = nullptr;  // kDialog: the object whose handlers receive its notifications
  // edit fields
  std::int32_t selStart = 0;
  std::int32_t selEnd = 0;
  std::optional<std::u16string> undoText;
  // buttons
  Check check = Check::kUnchecked;
  bool pressed = false;
  // list boxes and combo boxes
  std::vector<Item> items;
  int curSel = -1;
  std::int32_t droppedWidth = 0;
  int insertMark = -1;
  DragList* dragList = nullptr;
  // spin controls
  std::int32_t spinLower = 0;
  std::int32_t spinUpper = 100;
  std::int32_t spinPos = 0;
  std::vector<SpinAccel> accel;
  // tooltips
  std::vector<Tool> tools;
  bool tooltipActive = false;
  int relayedEvents = 0;
  // HTML views: every address it was asked to show, in order, and the commands it was given
  std::vector<std::u16string> navigations;
  std::vector<HtmlCommand> htmlCommands;
  // owner drawing: what each redraw drew, one line per operation
  OwnerDraw* owner = nullptr;
  std::vector<std::vector<std::string>> drawings;
  std::optional<Bitmap> image;
};

}  // namespace ui

namespace os {
// An installed message hook.
struct HookRecord {
  HookProc proc = nullptr;
};
}  // namespace os

namespace host {
struct Answer;
class HostApp;
class Suites;
}

namespace host::toolkit {

// A shell execution the module asked for.
struct ShellCall {
  std::string verb;
  std::string file;
  std::string parameters;
};

struct ToolkitState {
  std::vector<std::unique_ptr<ui::Window>> topLevel;
  std::set<const ui::Window*> live;
  ui::Window* focus = nullptr;
  std::vector<ui::Dialog*> modal;  // running modal dialogs, innermost last
  // thread message hooks, newest first
  std::vector<std::unique_ptr<os::HookRecord>> hooks;
  int hookInstalls = 0;
  int hookRemovals = 0;
  // dialog templates registered in memory (tests), by id, as template text
  std::map<int, std::string> templates;
  std::map<int, ui::BitmapSize> bitmaps;
  // the registry: "KEY\\PATH|value name" -> value
  std::map<std::string, std::u16string> registry;
  // the type of a registry value (a value not listed here is a string)
  std::map<std::string, os::RegistryType> registryTypes;
  std::vector<ShellCall> shellCalls;
  // Results of the next shell executions, first first; once used up, shellResult answers.
  std::vector<std::intptr_t> shellResults;
  std::intptr_t shellResult = 42;
  // "AI URL Suite": whether a browser is available, and every address it was asked to open
  bool browserAvailable = true;
  std::vector<std::string> openedUrls;
  // The dialog of the panel that is shown, for actions when no modal dialog runs (panels set it).
  std::function<ui::WindowRef()> shownPanelDialog;
  // The host's main window (made on first use).
  ui::Window* mainWindow = nullptr;
};

// The state of the running host's toolkit; null when no host runs.
ToolkitState* State();
// Adds "AI URL Suite" (answered from the toolkit's state) to the host.
void ProvideUrlSuite(HostApp& app, Suites& suites);
// What the host reports at its end: hooks left installed, windows left open.
void AppendProblems(const ToolkitState& state, std::vector<std::string>* problems);

// Registers a template (the text of a template file) for an id, ahead of resources/dialogs/.
void RegisterTemplate(int id, std::string text);
void RegisterBitmap(int resourceId, ui::BitmapSize size);
// The host's main window (top-level, shown; made on first use); null when no host runs.
ui::WindowRef MainWindow();
inline constexpr const char16_t* kMainWindowCaption = u"QAVI stand-in host";
// A host panel's window (top-level, shown).
ui::WindowRef CreatePanelWindow(const std::u16string& caption, ui::Rect screenRect);
void DestroyWindow(ui::WindowRef w);
bool IsWindow(ui::WindowRef w);

// The dialog that a control action goes to: the innermost running modal dialog, else the dialog of
// the shown panel; null when there is neither.
ui::WindowRef ControlTarget();

// An action of the user on a control of a dialog.
enum class Verb { kText, kClick, kCheck, kChoose, kDoubleClick, kSpin, kSelect };
struct ControlAction {
  int id = 0;
  Verb verb = Verb::kClick;
  std::string text;  // kText: the text typed (UTF-8); kChoose: the item's text when index < 0
  int index = -1;    // kChoose, kDoubleClick: the item; kCheck: 1 on, 0 off; kSpin: the delta; kSelect: from
  int end = -1;      // kSelect: the selection's end (UTF-16 offsets)
};
// Acts as a user does: typing focuses the field, replaces its text (one change notification) and
// leaves it (focus lost); a click notifies (automatic check boxes and radio buttons change first);
// check on or off clicks only when the state differs, and fails when the click left the box as it
// was (a box that is not automatic changes only when its dialog's handler changes it; a handler
// may also refuse, after a question); choose selects an item and notifies the change; spin
// clicks an up-down by a delta (+1 up, -1 down): the dialog hears ui::kMsgSpinDelta first and, unless
// it refuses, the position moves by the delta within the range. A static with the notify style
// reports clicks as a button does.
// Fails, with the reason, for a missing, hidden or disabled control or one of the wrong kind.
bool Act(ui::WindowRef dialog, const ControlAction& action, std::string* error);
// The action of a scripted user's control answer (Answer::Kind::kControl).
ControlAction ActionOfAnswer(const Answer& answer);

// What a user reads in the dialog, one line a row, top to bottom: each shown static text (a text
// of several lines, line by line) and each field's value, the controls of one row left to right
// and joined by a space. An edit field or a combo box reads "[TEXT]", a drop-down list "[ITEM]", a
// check box "[x] TEXT" or "[ ] TEXT", a radio button "(x) TEXT" or "( ) TEXT", a list box its items
// on lines of their own ("* " before a selected one); buttons, up-downs and pictures read nothing.
std::vector<std::string> DialogReading(ui::WindowRef dialog);

// A key press delivered as the host's message loop does: through the thread's message hooks,
// then, unless a hook turned it into a null message, to a running modal dialog's own loop.
enum class KeyRoute { kHook, kModal, kUnhandled };
KeyRoute PressKey(std::uintptr_t virtualKey);

// Drags an item of a drag list from index to insertion, through the list's DragList handlers.
bool DragItem(ui::WindowRef list, int from, int insertion, std::string* error);
// Holds a button pressed (or releases it) and redraws it.
void SetPressed(ui::WindowRef button, bool pressed);
// The drawing of the last redraw of an owner-drawn control (empty when never drawn).
std::vector<std::string> LastDrawing(ui::WindowRef w);

// The fixed dialog-unit rule: 6/4 pixel a horizontal unit, 13/8 a vertical unit, rounded half up.
std::int32_t DialogUnitsToPixelsX(std::int32_t units);
std::int32_t DialogUnitsToPixelsY(std::int32_t units);

}  // namespace host::toolkit
