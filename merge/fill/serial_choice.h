// The run of digits a serial object or a page number counts where its start holds several: the user
// is asked which one (the start shown with each run marked) and the answer is kept with the object
// (kAssignTagRun), so that every run, a reopened document and the next start count the same run;
// a page number's choice is read where its page is made.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "merge/fill/serial_step.h"
#include "platform/art_types.h"

// How the question is put: for a serial value's start, or a page number's text.
enum class SerialRunSubject { kSerialValue, kPageNumber };

// Asks which run of runs (of form's start) to count: the start with each run marked and numbered;
// the user types a run's number ("2", "２"). The run's index in runs; nothing when the user cancelled
// (*cancelled set) or typed no run's number (*cancelled clear).
std::optional<std::size_t> AskSerialRun(const SerialStepForm& form, const std::vector<SerialRunAt>& runs,
                                        SerialRunSubject subject, bool* cancelled);

// The choice kept with object (kAssignTagRun); empty when it has none. 0 or the host's error.
AIErr ReadSerialRunChoiceTag(AIArtHandle object, std::string* choice);
// Keeps choice with object (kAssignTagRun), or removes the kept one when choice is empty.
AIErr WriteSerialRunChoiceTag(AIArtHandle object, std::string_view choice);

// The run of a page number's text it counts from page to page: its only run, or the run kept with
// it (choice); nothing for a text of several runs without a choice that fits it (also none for a
// text without digits, which becomes the page number itself: *noDigits set).
std::optional<std::size_t> PageNumberRunOf(std::string_view text, std::string_view choice, bool* noDigits);

// Told where a page number's text holds several runs of digits and none was chosen for it (a
// document tagged before, or its text edited since): the text, its runs, and how to choose.
std::string PageNumberChoiceMessage(std::string_view text);

// Before a run: the first selected text frame assigned a page number under the run's tag key
// (CurrentAssignTagKey) whose text holds several runs of digits and no choice that fits it is told
// (PageNumberChoiceMessage, noted as told) and the run refused with kPageNumberRunErr; 0 when there
// is none, or the host's error.
AIErr CheckPageNumberChoices();
