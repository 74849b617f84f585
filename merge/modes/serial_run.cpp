#include "merge/modes/serial_run.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "merge/assign/assign_values.h"
#include "merge/kumihan_ctrlr.h"
#include "merge/modes/item_fill.h"
#include "merge/modes/mode_assign.h"
#include "merge/modes/serial_assign.h"
#include "merge/modes/serial_sequence.h"
#include "merge/run/page_settings.h"
#include "merge/run/run_report.h"
#include "plugin/errors.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

namespace {

// Before the reason "セット" gives, for a run of a document whose serial object it would refuse.
constexpr std::string_view kSerialRunRefusedHeading = "連番の割り当てを確認してください。何も作成していません。\n";

// The user's run state while the sequence data is in use: its data file with the encoding and
// separator decided for it, which the sequence file's own take the place of.
struct SavedRunState {
  void* runParams = nullptr;
  std::int32_t currentRecord = 1;
  std::int32_t dataEnded = 0;
  std::int16_t separatorChoice = 0;
  std::int16_t separatorInUse = 1;
  std::int32_t dataFileEncoding = 1;
  std::int32_t dataFileBom = 0;
  char dataFilePath[kDataFilePathBytes] = {};
};
SavedRunState gSavedRunState;

void SetAssignKey(QaviGlobals& g, const char* key) { CopyUtf8Bounded(g.assignTagKey, key); }

// Whether a serial tag value numbers its object: a serial value or a page number.
bool IsSerialAssignment(std::string_view tag) {
  return tag.starts_with(kSerialRoleTag) || tag.starts_with(kPageNumberRoleTag) || tag.starts_with(kPageNumberLRRoleTag);
}

// Asks whether copies that are all the same are meant; true for "はい".
bool AskIdenticalCopies() {
  const auto* user = HostSuite<AIUserSuite>();
  AIBoolean yes = false;
  return user && user->YesNoAlert(ToHostText(kNoSerialAssignmentQuestion).c_str(), &yes) == kNoErr && yes;
}

// Tells that the copy copy (1-based) of the start counted down by step would be below 0.
void TellBelowZero(std::string_view step, std::string_view start, std::int32_t copy) {
  const auto* user = HostSuite<AIUserSuite>();
  if (!user) return;
  std::string text = "開始データ「" + std::string(Utf8Prefix(start, 120)) + "」をステップデータ「" +
                     std::string(Utf8Prefix(step, 40)) + "」で数えると、" + std::to_string(copy) +
                     " 件目が 0 より小さくなります（連番は 0 より下を数えません）。\n連番発生数を " +
                     std::to_string(copy - 1) + " 以下にしてください。何も作成していません。\n［組版QAVI7］";
  user->MessageAlert(ToHostText(text).c_str());
}

void RestoreRunState(QaviGlobals& g) {
  g.runParams = gSavedRunState.runParams;
  g.currentRecord = gSavedRunState.currentRecord;
  g.dataEnded = gSavedRunState.dataEnded;
  g.separatorChoice = gSavedRunState.separatorChoice;
  g.separatorInUse = gSavedRunState.separatorInUse;
  g.dataFileEncoding = gSavedRunState.dataFileEncoding;
  g.dataFileBom = gSavedRunState.dataFileBom;
  std::memcpy(g.dataFilePath, gSavedRunState.dataFilePath, sizeof g.dataFilePath);
}

}  // namespace

void SwitchToSequenceData(bool on) {
  if (!gQaviGlobals) return;
  QaviGlobals& g = *gQaviGlobals;
  if (on) {
    if (!g.sequenceStateSaved) {
      gSavedRunState.runParams = g.runParams;
      gSavedRunState.currentRecord = g.currentRecord;
      gSavedRunState.dataEnded = g.dataEnded;
      gSavedRunState.separatorChoice = g.separatorChoice;
      gSavedRunState.separatorInUse = g.separatorInUse;
      gSavedRunState.dataFileEncoding = g.dataFileEncoding;
      gSavedRunState.dataFileBom = g.dataFileBom;
      std::memcpy(gSavedRunState.dataFilePath, g.dataFilePath, sizeof g.dataFilePath);
      g.sequenceStateSaved = 1;
    }
    g.runParams = nullptr;
    g.currentRecord = 1;
    g.dataEnded = 0;
    g.separatorChoice = 1;
    g.separatorInUse = 1;
    SetAssignKey(g, kAssignTagSerial);
    g.sequenceDataActive = 1;
    return;
  }
  if (g.sequenceStateSaved) RestoreRunState(g);
  SetAssignKey(g, kAssignTagLayout);
  g.sequenceStateSaved = 0;
  g.sequenceDataActive = 0;
}

void ClearSerialRunMarkers() {
  if (gQaviGlobals && (gQaviGlobals->sequenceDataActive || gQaviGlobals->sequenceStateSaved)) SwitchToSequenceData(false);
}

AIErr BuildSequenceData(const PageSettings& settings, std::string_view path, bool oneLine) {
  if (!gQaviGlobals) return kCantHappenErr;
  QaviGlobals& g = *gQaviGlobals;
  g.runAutoTextWidth = g.serialAutoTextWidth;
  ItemArtList selection;
  if (AIErr err = selection.ReadSelectedFillable(); err != kNoErr) return err;
  const std::span<const AIArtHandle> objects = selection.Objects();
  if (objects.empty()) return kNoTemplateSelectedErr;

  // The sources in order, each with the column its serial tag is to name; the tags are numbered
  // once the file is written, so that a cancel or a failure leaves the selection as it was.
  std::vector<SerialColumn> columns;
  std::vector<std::string> starts;  // each column's start data as the panel shows it
  std::vector<std::pair<AIArtHandle, std::int32_t>> numbered;
  bool assigned = false;
  std::vector<std::string> counting;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    AIArtHandle object = objects[i];
    SerialSource source;
    if (AIErr err = ReadSerialSource(object, -1, &source); err != kNoErr) return err;
    // A start or a step that cannot be taken whole, or a symbol whose data cannot be read: refused
    // before anything is written, the object named, and told here only (the run's end does not
    // tell it again).
    if (const std::optional<std::string> refusal = SerialSourceRefusal(source, true)) {
      if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(*refusal).c_str());
      NoteErrorTold(kSerialSourceRefusedErr);
      return kSerialSourceRefusedErr;
    }
    // A serial object of a document tagged before "セット" refused a step of 0 or a start without a
    // digit its copies count in would make every copy one code: the run is refused before any copy,
    // with the message "セット" gives.
    if (source.tagValue && source.tagValue->starts_with(kSerialRoleTag))
      if (const std::optional<std::string> refusal = SerialAssignmentRefusal({&source, 1}, source.step)) {
        if (const auto* user = HostSuite<AIUserSuite>())
          user->MessageAlert(ToHostText(std::string(kSerialRunRefusedHeading) + *refusal).c_str());
        return kStopErr;
      }
    if (source.kind != SerialSourceKind::kNone) numbered.emplace_back(object, static_cast<std::int32_t>(columns.size()));
    if (source.kind == SerialSourceKind::kBarcode)
      SkipBarcodeGroupParts(objects, object, &i, BarcodeGroupParts::kEverything);
    if (source.tagValue && IsSerialAssignment(*source.tagValue)) assigned = true;
    // The run of digits the step counts, the others as typed; where the start holds several, the
    // run's end names the one counted.
    if (source.tagValue && source.tagValue->starts_with(kSerialRoleTag) && !oneLine)
      if (std::optional<std::string> counted = SerialCountedText(source, source.step))
        counting.push_back(kCountedRunText + *counted);
    SerialColumn column = SerialColumnOf(source, source.step);
    if (!column.value.empty() || !column.step.empty()) {
      columns.push_back(std::move(column));
      starts.push_back(std::move(source.value));
    }
  }
  // A serial run in which nothing is numbered makes copies that are all the same: asked once before
  // any copy ("セット" never pressed, or refused).
  if (!oneLine && !assigned && !AskIdenticalCopies()) return kStopErr;
  const std::int32_t lines = oneLine ? 1 : std::max<std::int32_t>(settings.copyCount, 1);
  SequenceBelowZero belowZero;
  AIErr err = WriteSequenceData(columns, lines, path, &belowZero);
  if (err == kBelowZeroErr) {
    // Counting down past 0: no copy is made, and the user is told which copy and which start.
    TellBelowZero(columns[belowZero.column].step, starts[belowZero.column], belowZero.line + 1);
    return kStopErr;
  }
  for (const auto& [object, column] : numbered) {
    if (err != kNoErr) break;
    err = NumberSerialTag(object, column);
  }
  if (err == kNoErr)
    for (std::string& line : counting) NoteCountedRun(std::move(line));
  g.suppressSelectionUpdate = 0;
  return err;
}
