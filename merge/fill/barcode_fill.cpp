#include "merge/fill/barcode_fill.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "barcode/art/art_tags.h"
#include "barcode/control_mnemonics.h"
#include "barcode/merge_data/merge_field_rule.h"
#include "barcode/panel/data_fault.h"
#include "barcode/panel/panel_classes.h"
#include "barcode/placement.h"
#include "barcode/symbol_tags.h"
#include "barcode/symbology_table.h"
#include "merge/data/data_text.h"
#include "merge/fill/fill_guard.h"
#include "merge/fill/fill_omissions.h"
#include "merge/assign/assign_values.h"
#include "merge/fill/serial_copy.h"
#include "merge/fill/serial_step.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/blocks.h"

namespace barcode_fill_detail {
namespace {

// The row of a stored kind; null for kinds no panel draws.
const SymbologyOps* RowOfKind(std::int16_t kind) {
  const auto k = ToBarcodeKind(kind);
  if (!k) return nullptr;
  const auto type = TypeOfKind(*k);
  return type ? &SymbologyOf(*type) : nullptr;
}

// Whether the row can take part in a data-merge regeneration at all.
bool Regenerable(const SymbologyOps& ops) {
  if (ops.step == SymbologyStep::kPending || ops.blockSize < sizeof(ParamsHeader)) return false;
  if (!ops.init || !ops.readTags || !ops.putMergeData || !ops.build) return false;
  return ops.step == SymbologyStep::kEncode ? ops.encode != nullptr : ops.check != nullptr;
}

// A new block of the row, filled from the panel's block or from the row's init.
AIErr NewFilledBlock(const SymbologyOps& ops, BarcodeBlock* block) {
  void* memory = nullptr;
  const char* name = kBarcodeFactory[static_cast<std::size_t>(ops.type)].blockName;
  if (AIErr err = HostSuite<SPBlocksSuite>()->AllocateBlock(ops.blockSize, name, &memory); err != kNoErr) return err;
  BarcodeBlock made(static_cast<ParamsHeader*>(memory));
  if (const void* panel = TypeParamsOf(ops.type)) {
    std::memcpy(memory, panel, ops.blockSize);
  } else {
    // As the panel's factory does: a zeroed block, then the row's factory values and last setting.
    std::memset(memory, 0, ops.blockSize);
    ops.init(made.get());
  }
  *block = std::move(made);
  return kNoErr;
}

// Clears the work record's run fields however the call ends.
class RunFields {
 public:
  RunFields(ParamsHeader* block, AIArtHandle locator) : g_(gQaviGlobals) {
    g_->runParams = block;
    g_->regenLocator = locator;
  }
  RunFields(const RunFields&) = delete;
  RunFields& operator=(const RunFields&) = delete;
  ~RunFields() {
    g_->runParams = nullptr;
    g_->regenLocator = nullptr;
  }

 private:
  QaviGlobals* g_;
};

// The symbologies whose character set holds "\" but not the yen sign (Code 39 in full ASCII, Code 128,
// GS1-128, Code 93): a Shift_JIS data file's "\" reached their field as the yen sign and is read
// back. The QR family, Data Matrix and PDF417 take the yen sign as it is.
bool TakesBackslashForYen(std::int16_t kind) {
  switch (static_cast<BarcodeKind>(kind)) {
    case BarcodeKind::kCode39:
    case BarcodeKind::kCode128:
    case BarcodeKind::kGs1_128:
    case BarcodeKind::kCode93: return true;
    default: return false;
  }
}

// The fault the last data check noted, or what is known without one.
std::string FaultOrDefault() {
  const std::string_view fault = DataFaultNote();
  return fault.empty() ? std::string(kDataRefusedText) : std::string(fault);
}

// Why the data merge's rule refused a field, in its panel's words: the panel's check of the field
// names what the panel refuses; a field the panel takes (it would correct a typed check character)
// was refused for that character.
std::string RefusedFieldReason(const SymbologyOps& ops, ParamsHeader* block, std::string_view field) {
  if (!ops.putMergeData) return kDataRefusedText;
  // the block is the copy's own, dropped after the refusal: the field goes in as the panel takes it
  ops.putMergeData(block, field, nullptr);
  ClearDataFault();
  char checkText[kCheckTextBytes] = {};
  const bool taken = ops.step == SymbologyStep::kEncode ? ops.encode(block, checkText) : ops.check(block, checkText);
  if (gQaviGlobals) gQaviGlobals->encodedData[0] = 0;
  if (!taken) return FaultOrDefault();
  // the panel would have replaced the check characters the field holds: named with the right ones
  std::string typed, right;
  return NotedCheckCorrection(&typed, &right) ? CheckCharacterRefusal(typed, right) : std::string(kCheckCharacterRefusedText);
}

// The row's check (or encode step) of block's data; checkText starts as the row's preset.
bool Accepts(const SymbologyOps& ops, ParamsHeader* block) {
  char checkText[kCheckTextBytes] = {};
  CopyUtf8Bounded(checkText, ops.checkTextPreset ? ops.checkTextPreset : "");
  ClearDataFault();
  return ops.step == SymbologyStep::kEncode ? ops.encode(block, checkText) != 0 : ops.check(block, checkText) != 0;
}

// The symbols the template symbol draws: its own data checked with its own options (from its tags,
// or from the panel). One when its data are not known or no longer accepted.
std::int32_t TemplateSymbolCount(const SymbologyOps& ops, AIArtHandle oldGroup, std::int16_t kind, bool readTags) {
  BarcodeBlock own;
  bool dataMissing = false;
  const AIErr err = readTags ? ReadTagsByKind(oldGroup, kind, &own, &dataMissing) : CopyCurrentParamsByKind(kind, &own);
  if (err != kNoErr || !own || dataMissing || !Accepts(ops, own.get())) return 1;
  return ops.symbolCount(*own);
}

// "ひな型のシンボルは 1 個ですが、このデータは連結シンボル 5 個になります".
std::string MoreSymbolsFault(std::int32_t own, std::int32_t needed) {
  return "ひな型のシンボルは" + std::string(own > 1 ? "連結 " : " ") + std::to_string(own) +
         " 個ですが、このデータは連結シンボル " + std::to_string(needed) + " 個になります";
}

AIErr Regenerate(AIArtHandle oldGroup, AIArtHandle locator, std::string_view field, double dx, double dy,
                 std::int16_t kind, bool readTags, AIArtHandle* built) {
  const std::string backslashes =
      ShiftJisDataFile() && TakesBackslashForYen(kind) ? YenSignsAsBackslashes(field) : std::string();
  std::string_view data = backslashes.empty() ? field : std::string_view(backslashes);
  // 1.
  if (data.empty()) return -1;
  if (!gQaviGlobals) return kBadParameterErr;
  // 2.
  BarcodeBlock block;
  if (readTags) {
    BarcodeKind marked = BarcodeKind::kNone;
    if (AIErr err = IdentifyBarcodeKind(oldGroup, &marked); err != kNoErr) return err;
    if (static_cast<std::int16_t>(marked) != kind) return kBarcodeKindMismatchErr;
    const AIErr err = ReadTagsByKind(oldGroup, kind, &block);
    if (err == kTagNotFoundErr) return kBarcodeKindMismatchErr;
    // A template symbol whose number tag is no number whole is not regenerated with another value.
    if (err == kTagBrokenErr) {
      NoteObjectLeftOut(kBrokenTagsText);
      return -1;
    }
    if (err != kNoErr) return err;
  } else if (AIErr err = CopyCurrentParamsByKind(kind, &block); err != kNoErr) {
    return err;
  }
  if (!block) {  // a kind no panel draws
    NoteObjectLeftOut("この種類のバーコードは作れません");
    return -1;
  }
  const SymbologyOps& ops = *RowOfKind(kind);
  const bool serialValue = gQaviGlobals->sequenceDataActive && readTags;
  // A serial copy's value is no record's field: its copy is named by number alone.
  const auto leftOut = [serialValue](std::string_view why) { NoteObjectLeftOut(serialValue ? std::string_view() : why); };
  // A record field (or a serial copy's value) is read as it stands, from its rule to its encoding:
  // only the completions the list allows it are made (kCompletions), and those are named at the end.
  const RecordFieldReading reading(serialValue ? MergeReading::kSerialCopy : MergeReading::kRecordField);
  if (!serialValue && NamesNulMnemonic(data)) {
    leftOut("<NUL> はバーコードに入れられません");
    return -1;
  }
  // A cell's line break is data: where the symbology's reading would drop it, it goes in as its
  // mnemonic, or the field is refused where the symbology reads none.
  std::string lineBreaks;
  if (!serialValue && ops.mergeLineBreakMnemonics && data.find_first_of("\r\n") != std::string_view::npos) {
    if (!ops.mergeLineBreakMnemonics(*block)) {
      leftOut("このバーコードには改行を入れられません");
      return -1;
    }
    lineBreaks = ControlBytesAsMnemonics(data, std::string::npos);
    data = lineBreaks;
  }
  // Digit data and GS1 data hold no space at their ends: a fixed-width export's padding is left out
  // and the record named (spaces between the digits stay, as the symbology reads them).
  bool edgeSpaces = false;
  if (!serialValue && ops.mergeEdgeSpacesLeftOut && ops.mergeEdgeSpacesLeftOut(*block)) {
    const std::size_t first = data.find_first_not_of(' ');
    const std::string_view trimmed =
        first == std::string_view::npos ? std::string_view() : data.substr(first, data.find_last_not_of(' ') + 1 - first);
    if (trimmed.empty()) {
      leftOut(EmptyFault("データ"));
      return -1;
    }
    edgeSpaces = trimmed.size() != data.size();
    data = trimmed;
  }
  // 3. A field the data form cannot hold whole is refused. A serial run's value keeps the form of
  // the template symbol's start data; a record field is taken by the symbology's rule for data files.
  if (ops.mergeFieldBytes > 0 && data.size() > ops.mergeFieldBytes) {
    leftOut(TooLongFault(ops.mergeFieldBytes));
    return -1;
  }
  std::optional<std::string> taken;
  if (serialValue) {
    // The step the template symbol is numbered by names the run its copies count.
    std::string step, choice;
    if (ReadLongTextTag(oldGroup, kAssignTagDelta, kSerialStepMaxBytes, &step) != kNoErr) step.clear();
    if (ReadLongTextTag(oldGroup, kAssignTagRun, kSerialRunChoiceMaxBytes, &choice) != kNoErr) choice.clear();
    taken = SerialCopyDataOf(ops, *block, data, step, choice);
    if (!taken) {
      leftOut("連番の値をシンボルにできません");
      return -1;
    }
    data = *taken;
  } else if (ops.takeMergeField) {
    ClearDataFault();
    taken = ops.takeMergeField(*block, data);
    if (!taken) {
      // The rule's own reason where it noted one (a part its form cannot hold whole), else the
      // panel's check of the field.
      const std::string reading(DataFaultNote());
      leftOut(reading.empty() ? RefusedFieldReason(ops, block.get(), data) : reading);
      return -1;
    }
    data = *taken;
  }
  ops.putMergeData(block.get(), data, oldGroup);
  // 4.
  const RunFields run(block.get(), locator);
  AIRealMatrix placement;
  if (locator) {
    if (AIErr err = GetSymbolTransform(locator, &placement); err != kNoErr) return err;
    placement.tx += dx;
    placement.ty -= dy;
  } else if (AIErr err = GetNewSymbolOrigin(&placement); err != kNoErr) {
    return err;
  }
  // 5.
  if (!Accepts(ops, block.get())) {
    if (ops.step == SymbologyStep::kEncode) gQaviGlobals->encodedData[0] = 0;
    leftOut(FaultOrDefault());
    return -1;
  }
  // Data that outgrow the template symbol's set (an automatic part count splitting them into more
  // linked symbols than the template drew) are refused with the count: the template was one symbol,
  // or a set of so many, and a larger set is no reading of it. The template's own check replaced
  // the work record's encoding, so the record's is made again.
  if (const std::int32_t needed = ops.symbolCount ? ops.symbolCount(*block) : 1; needed > 1) {
    const std::int32_t own = TemplateSymbolCount(ops, oldGroup, kind, readTags);
    if (needed > own) {
      leftOut(MoreSymbolsFault(own, needed));
      return -1;
    }
    if (!Accepts(ops, block.get())) {
      leftOut(FaultOrDefault());
      return -1;
    }
  }
  gQaviGlobals->selectedGroup = nullptr;
  if (AIErr err = ops.build(block.get(), placement, 1); err != kNoErr) return err;
  if (reading.Completed(Completion::kInterleavedLeadingZero)) NoteFieldCompleted(true);
  if (std::any_of(std::begin(kCompletions), std::end(kCompletions), [&](const CompletionRule& rule) {
        return rule.form != Completion::kInterleavedLeadingZero && reading.Completed(rule.form);
      }))
    NoteFieldCompleted(false);
  if (DataLeftOut()) NoteFieldPartLeftOut();
  if (edgeSpaces || DataReadAway()) NoteFieldCharactersReadAway();
  if (built) *built = static_cast<AIArtHandle>(gQaviGlobals->selectedGroup);
  return kNoErr;
}

}  // namespace
}  // namespace barcode_fill_detail

namespace bfd = barcode_fill_detail;

void BarcodeBlockFree::operator()(ParamsHeader* block) const noexcept {
  if (block) HostSuite<SPBlocksSuite>()->FreeBlock(block);
}

AIErr CopyCurrentParamsByKind(std::int16_t kind, BarcodeBlock* block) {
  block->reset();
  return RunFillStep([&]() -> AIErr {
    const SymbologyOps* ops = bfd::RowOfKind(kind);
    if (!ops) return kNoErr;
    if (!bfd::Regenerable(*ops)) return kNoMergeRowErr;
    return bfd::NewFilledBlock(*ops, block);
  });
}

AIErr ReadTagsByKind(AIArtHandle group, std::int16_t kind, BarcodeBlock* block, bool* dataMissing) {
  block->reset();
  if (dataMissing) *dataMissing = false;
  BarcodeBlock filled;
  if (AIErr err = CopyCurrentParamsByKind(kind, &filled); err != kNoErr || !filled) return err;
  return RunFillStep([&]() -> AIErr {
    const std::size_t faults = TagValueFaults();
    const AIErr err = bfd::RowOfKind(kind)->readTags(group, filled.get());
    if (TagValueFaults() != faults) return kTagBrokenErr;  // a number tag that is no number whole
    if (err != kNoErr && err != kPartlyRestoredErr) return err;
    if (dataMissing) *dataMissing = err == kPartlyRestoredErr;
    *block = std::move(filled);
    return kNoErr;
  });
}

AIErr RegenerateBarcodeFromField(AIArtHandle oldGroup, AIArtHandle locator, std::string_view data, double dx,
                                 double dy, std::int16_t kind, bool readTags, AIArtHandle* built) {
  if (built) *built = nullptr;
  return RunFillStep([&] { return bfd::Regenerate(oldGroup, locator, data, dx, dy, kind, readTags, built); });
}
