/*
 * Asks which digit run of a serial start or page-number text is counted, keeps that choice as a
 * text tag on the object, and checks before a run that every selected page-number frame has a
 * usable choice. AskSerialRun turns the typed number into a zero-based index.
 * ReadSerialRunChoiceTag and WriteSerialRunChoiceTag store the choice on the object.
 * PageNumberRunOf resolves a text against its stored choice. CheckPageNumberChoices applies
 * PageNumberRunOf to each selected page-number frame and stops at the first frame it cannot
 * resolve.
 */
#include "merge/fill/serial_choice.h"

#include "barcode/art/art_tags.h"
#include "barcode/selection.h"
#include "merge/assign/assign_values.h"
#include "merge/assign/template_scan.h"
#include "merge/fill/text_fill.h"
#include "merge/modes/mode_assign.h"
#include "merge/run/run_report.h"
#include "plugin/errors.h"
#include "plugin/measurement.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/matching_art.h"
#include "platform/suites/tag.h"
#include "platform/suites/user.h"

namespace {

// The runs listed in a question at most; a start of more is asked by number all the same.
constexpr std::size_t kListedRuns = 20;
constexpr std::size_t kShownTextBytes = 80;

// The head is cut by Utf8Prefix to kShownTextBytes, and the ellipsis is added only when the head
// is shorter than the whole text.
std::string ShownText(std::string_view text) {
  const std::string_view head = Utf8Prefix(text, kShownTextBytes);
  return std::string(head) + (head.size() < text.size() ? "…" : "");
}

// "1: Box ［1］ of 10" a line for each run.
std::string RunLines(std::string_view start, const std::vector<SerialRunAt>& runs) {
  std::string lines;
  for (std::size_t i = 0; i < runs.size() && i < kListedRuns; ++i)
    lines += "\n" + std::to_string(i + 1) + ": " + MarkedStart(start, runs[i]);
  if (runs.size() > kListedRuns) lines += "\n…（全 " + std::to_string(runs.size()) + " か所）";
  return lines;
}

}  // namespace

// *cancelled is set only when there is no user suite, there are no runs, or the input call fails.
// A typed answer that is out of range or not a plain whole number returns nullopt with *cancelled
// false, so the caller can tell a bad answer from a cancel.
std::optional<std::size_t> AskSerialRun(const SerialStepForm& form, const std::vector<SerialRunAt>& runs,
                                        SerialRunSubject subject, bool* cancelled) {
  *cancelled = false;
  const auto* user = HostSuite<AIUserSuite>();
  if (!user || runs.empty()) {
    *cancelled = true;
    return std::nullopt;
  }
  const std::string count = std::to_string(runs.size());
  const std::string prompt =
      subject == SerialRunSubject::kPageNumber
          ? "ノンブルのテキスト「" + ShownText(form.start) + "」には数字が " + count +
                " か所あります。ページごとに数える数字の番号（1～" + count + "）を入れてください。" +
                RunLines(form.start, runs)
          : "開始データ「" + ShownText(form.start) + "」には、連番で数えられる数字が " + count +
                " か所あります。コピーごとに数える数字の番号（1～" + count + "）を入れてください。" +
                RunLines(form.start, runs);
  std::u16string typed;
  const AIErr err = user->GetInputFromUser(ToHostText("組版QAVI7").c_str(), ToHostText(prompt).c_str(), u"", &typed);
  if (err != kNoErr) {
    *cancelled = true;
    return std::nullopt;
  }
  const std::optional<TypedWholeNumber> number = ReadTypedWholeNumber(typed);
  // Keeping to at most 9 digits keeps std::stoul below 1,000,000,000, within any unsigned long.
  if (!number || number->negative || number->digits.size() > 9) return std::nullopt;
  const std::size_t chosen = std::stoul(number->digits);
  if (chosen < 1 || chosen > runs.size()) return std::nullopt;
  // The typed number is one-based and the result is zero-based: typing 3 with 5 runs returns 2.
  return chosen - 1;
}

AIErr ReadSerialRunChoiceTag(AIArtHandle object, std::string* choice) {
  choice->clear();
  const AIErr err = ReadLongTextTag(object, kAssignTagRun, kSerialRunChoiceMaxBytes, choice);
  // A choice missing, of another type or longer than any this system writes is no choice.
  if (err == kTagNotFoundErr || err == kTagWrongTypeErr || err == kTagTooLongErr) {
    choice->clear();
    return kNoErr;
  }
  return err;
}

AIErr WriteSerialRunChoiceTag(AIArtHandle object, std::string_view choice) {
  // An empty choice removes the tag instead of writing an empty one, and a tag that is already
  // absent counts as success.
  if (!choice.empty()) return WriteLongTextTag(object, kAssignTagRun, choice);
  const AIErr err = HostSuite<AITagSuite>()->RemoveTag(object, kAssignTagRun);
  return err == kTagNotFoundErr ? kNoErr : err;
}

std::optional<std::size_t> PageNumberRunOf(std::string_view text, std::string_view choice, bool* noDigits) {
  const SerialStepForm form = PlainSerialStepForm(text);
  const std::vector<SerialRunAt> runs = SerialRunsOf(form);
  *noDigits = runs.empty();
  // A single run needs no stored choice and is index 0. With several runs, ReadSerialRunChoice
  // decides, and its nullopt leaves *noDigits false.
  if (runs.size() == 1) return 0;
  if (runs.empty()) return std::nullopt;
  return ReadSerialRunChoice(choice, form);
}

std::string PageNumberChoiceMessage(std::string_view text) {
  const SerialStepForm form = PlainSerialStepForm(text);
  const std::vector<SerialRunAt> runs = SerialRunsOf(form);
  return "ノンブルのテキスト「" + ShownText(text) + "」には数字が " + std::to_string(runs.size()) +
         " か所あり、ページごとに数える数字が選ばれていません。" + RunLines(text, runs) +
         "\nテキストを選び、役割「ノンブル」でもう一度「セット」して、数える数字を選んでください。何も作成していません。\n［組版QAVI7］";
}

AIErr CheckPageNumberChoices() {
  AIArtHandleList list = nullptr;
  std::int32_t count = 0;
  if (AIErr err = GetSelectedArtList(&list, &count, false); err != kNoErr) return err;
  // The selection is copied into a vector before the host list is disposed, so the loop never
  // touches the freed handle.
  const std::vector<AIArtHandle> objects(*list, *list + count);
  HostSuite<AIMdMemorySuite>()->MdMemoryDisposeHandle(list);
  const char* key = CurrentAssignTagKey();
  // With no current assignment key, no object can carry a role, so nothing is checked.
  if (*key == '\0') return kNoErr;
  for (AIArtHandle object : objects) {
    if (AssignArtType(object) != kTextFrameArt) continue;
    std::string value;
    const AIErr read = ReadAssignTagValue(object, key, &value);
    // Frames with no assignment tag, or one of another type, are not page numbers and are skipped.
    // Any other read error ends the check.
    if (read == kTagNotFoundErr || read == kTagWrongTypeErr) continue;
    if (read != kNoErr) return read;
    AssignmentInfo info;
    ParseAssignValue(value, &info, false);
    if (info.role != kRolePageNumber && info.role != kRolePageNumberLR) continue;
    std::string text, choice;
    if (AIErr err = ReadPageNumberText(object, &text); err != kNoErr) return err;
    if (AIErr err = ReadSerialRunChoiceTag(object, &choice); err != kNoErr) return err;
    bool noDigits = false;
    if (const std::optional<std::size_t> run = PageNumberRunOf(text, choice, &noDigits)) {
      // A text of several runs: the run's end names the one counted.
      const SerialStepForm form = PlainSerialStepForm(text);
      const std::vector<SerialRunAt> runs = SerialRunsOf(form);
      if (runs.size() > 1) NoteCountedRun(kCountedPageNumberText + ("「" + MarkedStart(text, runs[*run]) + "」"));
      continue;
    }
    // A page-number text with no digits is passed over here. Only a text with several runs and no
    // usable choice stops the run.
    if (noDigits) continue;
    // The alert is shown only when the user suite is available, but kPageNumberRunErr is returned
    // either way.
    if (const auto* user = HostSuite<AIUserSuite>()) user->MessageAlert(ToHostText(PageNumberChoiceMessage(text)).c_str());
    NoteErrorTold(kPageNumberRunErr);
    return kPageNumberRunErr;
  }
  return kNoErr;
}
