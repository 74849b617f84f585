/*
 * Moves text and numbers between controls and UTF-8 or doubles, converting through the host text
 * helpers; numbers are formatted by the host's user suite and cut to length by SetCut. Child
 * controls are placed by converting their screen rectangles to the dialog's client coordinates.
 * Font combo box texts get a mark and kind suffix in BuildFontMenu that MarkedFontMenuText and
 * SelectFontInCombo must reproduce to find an item again. Mnemonics of control characters come
 * from the shared table in the header.
 */
#include "plugin/ui/dialog_helpers.h"

#include <algorithm>

#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/font.h"
#include "platform/suites/user.h"
#include "platform/win/services.h"

namespace {

// Formatted numbers are cut to this many UTF-16 units.
constexpr std::size_t kMaxNumberText = 128;

void SetCut(ui::WindowRef window, std::u16string text) {
  // The cut counts UTF-16 units, so a 130-unit text keeps its first 128.
  if (text.size() > kMaxNumberText) text.resize(kMaxNumberText);
  ui::SetText(window, text);
}

}  // namespace

void CStringToUtf8(std::u16string_view text, std::span<char> out) { CopyUtf8Bounded(out, FromHostText(text)); }

void GetWindowTextUtf8(ui::WindowRef window, std::span<char> out) { CStringToUtf8(ui::GetText(window), out); }

void SetWindowTextUtf8(ui::WindowRef window, std::string_view utf8) { ui::SetText(window, ToHostText(utf8)); }

void SetWindowInteger(std::int32_t value, ui::WindowRef window) { SetWindowTextUtf8(window, std::to_string(value)); }

void SetWindowReal(double value, ui::WindowRef window) {
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  std::u16string text;
  // When the suite is missing or formatting fails, the control keeps its old text.
  if (user && user->FormatReal(value, 4, &text) == kNoErr) SetCut(window, std::move(text));
}

void SetWindowMeasurement(double points, ui::WindowRef window, std::int32_t rulerUnit) {
  const AIUserSuite* user = HostSuite<AIUserSuite>();
  std::u16string text;
  // A ruler unit the host does not map falls back to points, so a number is still shown.
  const std::int32_t unit = HostUnitOfRulerUnit(rulerUnit).value_or(kAIPointUnits);
  if (user && user->FormatMeasurement(points, unit, 4, &text) == kNoErr) SetCut(window, std::move(text));
}

void MoveChildWindow(ui::WindowRef dialog, ui::WindowRef child, std::int32_t dx, std::int32_t dy) {
  // The window rectangle is in screen coordinates; converting it to the dialog's client
  // coordinates gives the position SetWindowPos expects for a child.
  const ui::Rect r = ui::ScreenToClient(dialog, ui::GetWindowRect(child));
  // kNoSize makes the 0, 0 size arguments ignored.
  ui::SetWindowPos(child, r.left + dx, r.top + dy, 0, 0, ui::kNoSize | ui::kNoZOrder);
}

void ResizeChildWindow(ui::WindowRef dialog, ui::WindowRef child, std::int32_t dx, std::int32_t dy) {
  const ui::Rect r = ui::ScreenToClient(dialog, ui::GetWindowRect(child));
  // kNoMove makes the 0, 0 position ignored; width and height do not change with the coordinate
  // conversion.
  ui::SetWindowPos(child, 0, 0, r.Width() + dx, r.Height() + dy, ui::kNoMove | ui::kNoZOrder);
}

std::vector<std::u16string> BuildFontMenu(ui::WindowRef combo) {
  std::vector<std::u16string> texts;
  const AIFontSuite* fonts = HostSuite<AIFontSuite>();
  std::int32_t count = 0;
  // With no font suite or no count, the list is empty and the drop-down width is left as it is.
  if (!fonts || fonts->CountFonts(&count) != kNoErr) return texts;
  std::int32_t widest = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    AIFontKey key = nullptr;
    std::u16string name;
    AIFontInfo info;
    // A font failing any of the three lookups is skipped without ending the loop.
    if (fonts->IndexFontList(i, &key) != kNoErr || fonts->GetUserFontUIName(key, &name) != kNoErr ||
        fonts->GetFontInfo(key, &info) != kNoErr)
      continue;
    std::u16string text = name;
    // The mark comes before the kind suffix, the order MarkedFontMenuText rebuilds, so a font's
    // menu text can be selected again.
    if (info.flag == 0) text += ToHostText(kFontFlagMark);
    if (info.isOpenType) text += ToHostText(kOpenTypeSuffix);
    else if (info.technology == kAITrueTypeFontTechnology) text += ToHostText(kTrueTypeSuffix);
    // One average character width is added to each measured text as margin.
    widest = std::max(widest, ui::GetTextExtent(combo, text) + ui::GetAverageCharWidth(combo));
    texts.push_back(std::move(text));
  }
  // Both edges and a vertical scroll bar are added to the widest text so the widest item fits in
  // the drop-down.
  if (combo)
    ui::SetDroppedWidth(combo, widest + 2 * os::GetMetric(os::Metric::kEdgeWidth) +
                                   os::GetMetric(os::Metric::kVScrollWidth));
  return texts;
}

std::string MarkedFontMenuText(std::string_view displayName) {
  std::string text(displayName);
  // Names under 3 bytes cannot hold the suffix and get the mark at the end. Example: "Arial\t
  // [TrueType]" becomes "Arial", the mark, then "\t [TrueType]".
  const std::size_t suffix = text.size() < 3 ? std::string::npos : text.find("\t [");
  if (suffix == std::string::npos) text += kFontFlagMark;
  else text.insert(suffix, kFontFlagMark);
  return text;
}

int SelectFontInCombo(std::string_view displayName, std::int32_t fontInfoFlag, ui::WindowRef combo) {
  const std::string text = fontInfoFlag == 0 ? MarkedFontMenuText(displayName) : std::string(displayName);
  // Matching is by prefix, so the menu text must start with the same name, mark and suffix.
  return ui::SelectItemPrefix(combo, ToHostText(text));
}

int InsertControlMnemonic(int n, ui::WindowRef edit) {
  if (n < 0) return 0;
  // n is capped at 32 and shifted past the 8 code-set entries: n 0 gives entry 8 "<NUL>", n 13
  // entry 21 "<CR>", n 32 or more entry 40 "<DEL>".
  const std::string_view text = kControlMnemonics[static_cast<std::size_t>(std::min(n, 32)) + 8];
  ui::ReplaceSelection(edit, ToHostText(text), true);
  // The length in bytes, e.g. 4 for "<CR>".
  return static_cast<int>(text.size());
}
