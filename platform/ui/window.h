// The headless window toolkit as the module sees it: windows and controls by handle.
//
// Nothing is drawn on a screen. Every window keeps its state (text, geometry, enabled, shown,
// focus, items, selection, check state, ...) so that a script or a test can read and drive it by
// control id. Texts cross this boundary as UTF-16. Geometry is in pixels, y growing downwards;
// a window's rectangle is kept in its parent's client coordinates, and a window has no border
// (its window and client rectangles have the same size).
//
// Every function accepts a null window and then does nothing and returns the neutral value
// (empty text, false, -1 for an index, an empty rectangle).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct Window;  // owned by the host
using WindowRef = Window*;

// What a window is. Templates name the kinds in lower case (see the host's template reader).
enum class ControlKind : std::uint8_t {
  kDialog,        // a dialog (modal, or modeless as a child of a panel window)
  kPanel,         // a host panel's window
  kStatic,        // static text, or an image when it holds a bitmap
  kEdit,          // edit field: text, selection, replace selection, read-only, multi-line
  kPushButton,    // push button (kDefault style: the default button)
  kCheckBox,      // check box (kAuto style: toggles itself when clicked)
  kRadioButton,   // radio button (kAuto: checks itself and unchecks its group)
  kOwnerButton,   // owner-drawn push button
  kGroupBox,      // frame with a caption
  kListBox,       // list box: single or extended selection; kDragList: a drag list
  kComboBox,      // combo box with an edit field
  kDropDownList,  // combo box whose text is the selected item
  kSpin,          // spin control: range, position, acceleration
  kTooltip,       // tooltip control: tools and their texts
  kHtmlView,      // embedded HTML view: records what it was asked to show
};

// Style flags of a control (a template lists them by name).
namespace style {
inline constexpr std::uint32_t kTabStop = 1u << 0;
inline constexpr std::uint32_t kGroup = 1u << 1;     // first control of a group (radio buttons, tab order)
inline constexpr std::uint32_t kDisabled = 1u << 2;  // starts disabled
inline constexpr std::uint32_t kHidden = 1u << 3;    // starts hidden
inline constexpr std::uint32_t kReadOnly = 1u << 4;  // edit
inline constexpr std::uint32_t kMultiLine = 1u << 5;  // edit
inline constexpr std::uint32_t kNotify = 1u << 6;     // list box: sends selection and double-click notifications
inline constexpr std::uint32_t kExtendedSel = 1u << 7;  // list box: several items may be selected
inline constexpr std::uint32_t kDragList = 1u << 8;     // list box: items can be dragged to a new place
inline constexpr std::uint32_t kAuto = 1u << 9;         // check box, radio button
inline constexpr std::uint32_t kDefault = 1u << 10;     // push button: the default button (Enter)
inline constexpr std::uint32_t kOwnerDraw = 1u << 11;   // static: drawn by its owner
}  // namespace style

// Ids the toolkit gives a meaning: the buttons that end a dialog by default.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A rectangle in pixels; right and bottom are exclusive.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// ---- every window
ControlKind GetKind(WindowRef w);
int GetControlId(WindowRef w);
std::uint32_t GetStyle(WindowRef w);
WindowRef GetParent(WindowRef w);
// The child with this control id (direct children only); null when none.
WindowRef GetItem(WindowRef parent, int id);
std::vector<WindowRef> GetChildren(WindowRef w);
std::u16string GetText(WindowRef w);
void SetText(WindowRef w, std::u16string_view text);
void Enable(WindowRef w, bool enabled);
bool IsEnabled(WindowRef w);
void Show(WindowRef w, bool shown);
bool IsVisible(WindowRef w);  // shown, and every parent shown
// Focus moves within the process; the window losing it and the one gaining it are notified.
void SetFocus(WindowRef w);
WindowRef GetFocus();
// Redraws the window (owner-drawn controls draw themselves, see controls.h).
void Redraw(WindowRef w);

// ---- geometry
Rect GetWindowRect(WindowRef w);  // in screen coordinates
Rect GetClientRect(WindowRef w);  // (0, 0, width, height)
Rect ScreenToClient(WindowRef w, Rect screen);
Rect ClientToScreen(WindowRef w, Rect client);
// Moves and/or sizes a window; x, y in its parent's client coordinates. A dialog that changes
// size receives OnSize. The toolkit keeps no Z order.
inline constexpr std::uint32_t kNoMove = 1u << 0;
inline constexpr std::uint32_t kNoSize = 1u << 1;
inline constexpr std::uint32_t kNoZOrder = 1u << 2;
void SetWindowPos(WindowRef w, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::uint32_t flags);

// ---- edit fields
// Selection as UTF-16 offsets [start, end).
void GetSelection(WindowRef edit, std::int32_t* start, std::int32_t* end);
void SetSelection(WindowRef edit, std::int32_t start, std::int32_t end);
// Replaces the selection with text and puts the caret after it; with canUndo the previous text is
// kept for Undo. Works on read-only fields too (as the program, not the user, changes them).
void ReplaceSelection(WindowRef edit, std::u16string_view text, bool canUndo);
bool Undo(WindowRef edit);
void SetReadOnly(WindowRef edit, bool readOnly);

// ---- buttons
enum class Check : std::uint8_t { kUnchecked, kChecked, kIndeterminate };
Check GetCheck(WindowRef button);
void SetCheck(WindowRef button, Check state);

// ---- list boxes and combo boxes (the same calls serve both)
// Adds at the end; returns the new index.
int AddItem(WindowRef list, std::u16string_view text);
// Inserts before index (-1: at the end); returns the new index, -1 when index is out of range.
int InsertItem(WindowRef list, int index, std::u16string_view text);
// Removes an item; returns the count left, -1 when index is out of range.
int DeleteItem(WindowRef list, int index);
void ResetContent(WindowRef list);
int GetCount(WindowRef list);
std::u16string GetItemText(WindowRef list, int index);
std::intptr_t GetItemData(WindowRef list, int index);
void SetItemData(WindowRef list, int index, std::intptr_t data);
// Single selection: the selected item, -1 for none. Extended selection: the caret item.
int GetCurSel(WindowRef list);
// Selects index (-1: none); in an extended list it becomes the only selected item. Returns false
// when index is out of range. A combo box shows the item's text.
bool SetCurSel(WindowRef list, int index);
// Extended selection: selects or deselects one item (-1: all items).
void SetItemSelected(WindowRef list, int index, bool selected);
bool IsItemSelected(WindowRef list, int index);
std::vector<int> GetSelectedItems(WindowRef list);  // ascending
// The first item at or after start + 1 (wrapping) whose text begins with prefix, compared without
// case for ASCII letters; -1 when none. start -1 searches from the first item.
int FindItemPrefix(WindowRef list, int start, std::u16string_view prefix);
// FindItemPrefix from -1, then SetCurSel; returns the index or -1.
int SelectItemPrefix(WindowRef list, std::u16string_view prefix);
// Combo boxes: the width of the drop-down list in pixels.
void SetDroppedWidth(WindowRef combo, std::int32_t width);
std::int32_t GetDroppedWidth(WindowRef combo);

// ---- spin controls
struct SpinAccel {
  std::uint32_t seconds = 0;    // delay before this step applies
  std::uint32_t increment = 1;  // step per click
  friend bool operator==(const SpinAccel&, const SpinAccel&) = default;
};
void SetSpinRange(WindowRef spin, std::int32_t lower, std::int32_t upper);
void GetSpinRange(WindowRef spin, std::int32_t* lower, std::int32_t* upper);
void SetSpinPos(WindowRef spin, std::int32_t pos);
std::int32_t GetSpinPos(WindowRef spin);
bool SetSpinAccel(WindowRef spin, const std::vector<SpinAccel>& steps);
std::vector<SpinAccel> GetSpinAccel(WindowRef spin);

// ---- tooltips
bool AddTool(WindowRef tooltip, WindowRef tool, std::u16string_view text);
void ActivateTooltip(WindowRef tooltip, bool active);
// Relays a mouse message over the dialog to the tooltip (counted).
void RelayTooltipEvent(WindowRef tooltip);

// ---- HTML views
void Navigate(WindowRef view, std::u16string_view url);

// ---- controls made at run time
// A child control of kind made in parent (a dialog) with the id, the rectangle in the parent's
// client coordinates and the style flags; shown unless the style has kHidden. Null when parent is
// null.
WindowRef CreateControl(WindowRef parent, ControlKind kind, int id, Rect rect, std::uint32_t style);

// ---- HTML view commands
// Back and forward move through the addresses the view showed; print preview shows the page's
// print preview and lets the user print. The view records each command.
enum class HtmlCommand : std::uint8_t { kBack, kForward, kPrintPreview };
void ExecHtmlCommand(WindowRef view, HtmlCommand command);

// ---- text measurement (the toolkit's one fixed font)
// Extent in pixels of text in a control's font: 6 pixels for each character below U+0100 and
// each half-width katakana, 24 for a tab, 12 for every other character.
std::int32_t GetTextExtent(WindowRef w, std::u16string_view text);
std::int32_t GetAverageCharWidth(WindowRef w);  // 6

}  // namespace ui
