/*
 * Holds the number rule and the refused-number tally the store consults while reading a record. A
 * scope sets the rule and restores the earlier one when it ends, so nested scopes unwind in order.
 */
#include "plugin/presets/preset_number_rule.h"

#include <utility>

#include "plugin/presets/preset_file_format.h"

namespace {

PresetNumberRule gPresetNumberRule = PresetNumberRule::kNoRecord;
std::string gRefusedPresetField;
// Never reset: callers take its difference across one read.
std::size_t gRefusedPresetNumbers = 0;

}  // namespace

PresetNumberRule CurrentPresetNumberRule() { return gPresetNumberRule; }

PresetNumberRuleScope::PresetNumberRuleScope(PresetNumberRule rule) : before_(gPresetNumberRule) {
  gPresetNumberRule = rule;
}

PresetNumberRuleScope::~PresetNumberRuleScope() { gPresetNumberRule = before_; }

void NoteRefusedPresetNumber(std::string_view field) {
  if (gPresetNumberRule == PresetNumberRule::kNoRecord) return;
  NotePresetValueFault();
  ++gRefusedPresetNumbers;
  // The first field named is the one told: a later hold may only follow from it.
  if (gRefusedPresetField.empty()) gRefusedPresetField.assign(field);
}

std::size_t RefusedPresetNumbers() { return gRefusedPresetNumbers; }

// Emptying the name lets the next refusal be recorded as first.
std::string TakeRefusedPresetField() { return std::exchange(gRefusedPresetField, {}); }
