/*
 * Carries out the small control steps and host alerts that the barcode panels share, and builds
 * the Latin-1 insertion list once per run. Host calls go through ai::Check, so a failing alert
 * raises ai::Error instead of returning a default.
 */
#include "barcode/panel/panel_lists.h"

#include <cstdint>
#include <limits>

#include "plugin/ai_error.h"
#include "plugin/plugin_object.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "plugin/ui/dialog_helpers.h"
#include "platform/suites/preference.h"
#include "platform/suites/user.h"

bool AskYesNoQuestion(const char* question) {
  AIBoolean yes = false;
  ai::Check(HostSuite<AIUserSuite>()->YesNoAlert(ToHostText(question).c_str(), &yes));
  return yes != 0;
}

void ShowInformationUnlessSilenced(const char* message, const char* warningKey) {
  const auto* prefs = HostSuite<AIPreferenceSuite>();
  AIBoolean silenced = false;
  // A missing preference suite or a failed read counts as not silenced, so the information is
  // shown.
  if (prefs && prefs->GetBooleanPreference(kWarningFlagsPrefix, warningKey, &silenced) == kNoErr && silenced) return;
  AIBoolean dontShowAgain = false;
  ai::Check(HostSuite<AIUserSuite>()->InformationAlertWithDontShow(ToHostText(message).c_str(), &dontShowAgain));
  if (dontShowAgain && prefs) ai::Check(prefs->PutBooleanPreference(kWarningFlagsPrefix, warningKey, true));
}

void InsertAtSavedSelection(ui::WindowRef edit, SavedSelection& saved, std::u16string_view text) {
  if (!edit) return;
  ui::SetSelection(edit, saved.start, saved.end);
  ui::ReplaceSelection(edit, text, true);
  std::int32_t start = 0;
  std::int32_t end = 0;
  ui::GetSelection(edit, &start, &end);
  // The caret after the replacement becomes the saved selection, so successive insertions follow
  // each other.
  saved = {end, end};
  ui::SetSelection(edit, end, end);
}

void FillList(ui::WindowRef list, std::span<const char16_t* const> items) {
  if (!list) return;
  ui::ResetContent(list);
  for (const char16_t* item : items) ui::AddItem(list, item);
}

void SetChecked(ui::WindowRef box, bool on) {
  if (box) ui::SetCheck(box, on ? ui::Check::kChecked : ui::Check::kUnchecked);
}

bool IsChecked(ui::WindowRef box) { return ui::GetCheck(box) == ui::Check::kChecked; }

void SetUnboundedSpins(const ui::Dialog& dialog, std::span<const int> ids) {
  for (const int id : ids) {
    // Ids without an up-down in the dialog are skipped.
    if (ui::WindowRef spin = dialog.Item(id)) {
      ui::SetSpinRange(spin, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
      ui::SetSpinAccel(spin, {{0, 1}});
    }
  }
}

std::vector<std::u16string> FillFontList(ui::WindowRef combo) {
  if (!combo) return {};
  std::vector<std::u16string> texts = BuildFontMenu(combo);
  for (const std::u16string& text : texts) ui::AddItem(combo, text);
  return texts;
}

const std::array<std::u16string, 96>& Latin1Insertions() {
  static const std::array<std::u16string, 96> insertions = [] {
    std::array<std::u16string, 96> texts;
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
      texts[c - 0xA0] = c == 0xA0 ? u"<NBSP>" : c == 0xAD ? u"<SHY>" : std::u16string(1, c);
    return texts;
  }();
  return insertions;
}

std::span<const char16_t* const> Latin1ListItems() {
  static const std::array<const char16_t*, 97> items = [] {
    std::array<const char16_t*, 97> t{};
    t[0] = kLatin1ListCaption;
    // Pointers into the static insertions, which outlive the list; item 0 is the caption, so list
    // item n inserts Latin1Insertions()[n - 1].
    for (std::size_t i = 0; i < Latin1Insertions().size(); ++i) t[i + 1] = Latin1Insertions()[i].c_str();
    return t;
  }();
  return items;
}
