// How the numbers of a preset record are taken while the store reads it: a number the panel would
// refuse is never replaced by a factory or clamped value in a preset; the record is refused, named.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How the numbers of a record are taken. Outside a read of the store (art tags of a document) a
// number the panel refuses is held to the panel's limits as before.
enum class PresetNumberRule : std::uint8_t {
  kNoRecord,  // no record is being read
  kRefuse,    // a user preset, the initial settings, or values about to be saved: a number the panel
              // refuses refuses the record
  kAsSaved,   // "Last Setting": a value the panel holds but draws nothing with (a 2-D module below the
              // smallest, a correction that leaves nothing to draw, a scale that leaves the narrowest
              // bar below 0.1 mm, a list's separator) comes back as the panel held it, shown refused;
              // one the panel cannot hold at all refuses the record
};

// The rule of the record being read (kNoRecord outside a read).
PresetNumberRule CurrentPresetNumberRule();

// Sets the rule for its lifetime (the store, around a read of a record).
class PresetNumberRuleScope {
 public:
  explicit PresetNumberRuleScope(PresetNumberRule rule);
  ~PresetNumberRuleScope();
  PresetNumberRuleScope(const PresetNumberRuleScope&) = delete;
  PresetNumberRuleScope& operator=(const PresetNumberRuleScope&) = delete;

 private:
  PresetNumberRule before_;
};

// A number of the record being read that the panel refuses (a reader's hold would change it):
// noted as a fault of the record (NotePresetValueFault), with the field named as the panel names
// it when the reader knows it; nothing outside a read.
void NoteRefusedPresetNumber(std::string_view field = {});

// How many refused numbers were noted since the start (a store tells a record that holds only such
// faults from one with a value that does not parse).
std::size_t RefusedPresetNumbers();

// The field named by the first refused number noted since the last call ("" when none was named).
std::string TakeRefusedPresetField();
