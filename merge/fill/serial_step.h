// The step of a serial object as the serial mode reads it (the text typed in the serial panel and
// kept in "VKT_pvdla_Assign_Delta"): one number a copy adds to (or, typed with a minus sign, takes
// from) one run of digits of its start, the run the user means.
//
// A step is read, in this order, as
// - a plain number, by the one reading of typed numbers (ReadTypedWholeNumber): an optional sign and
//   digits, full-width forms and every minus-like character an input method types read as ASCII,
//   blanks around it ("1", "１０", "－１", "ー１", "0001" is 1); any length;
// - the start's form (the step template with digits put in: "No.1 / 0000" for "No.9 / 2026"), also
//   after a sign: the run of the start where its non-zero digits stand is counted, by the number
//   those digits make;
// - a number as every number field of the module reads it ("1e3"), taken whole: a fraction is
//   refused;
// - anything else is refused, naming what was read.
// A plain number counts the one run of the start it may count (every run of number digits; in GS1
// data only the serial number: SymbologyOps::serialCountedBytes). Where the start holds several,
// the run is the one the user chose (a choice kept with the object, SerialRunChoiceText) or the
// step cannot be read: the serial mode asks, or refuses saying how to point with a step in the
// start's form; it never picks a run by its place. A start of two parts (a symbol's code and add-on,
// price or 2-D data) takes a step "a&b": each part read so against its part of the start; a plain
// number without "&" counts the one run of either part it may count.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/merge_data/serial_start_data.h"
#include "barcode/symbology_table.h"
#include "plugin/params_header.h"

// The longest step kept with a serial object (bytes).
inline constexpr std::size_t kSerialStepMaxBytes = 65536;

// The tag that keeps the run the user chose for a serial object or a page number whose start holds
// several (SerialRunChoiceText).
inline constexpr const char* kAssignTagRun = "VKT_pvdla_Assign_Run";
// The longest choice kept: a start's form (a start of at most kSerialStepMaxBytes bytes, each byte
// at most two) after the run's number.
inline constexpr std::size_t kSerialRunChoiceMaxBytes = 2 * kSerialStepMaxBytes + 16;

// What a step cannot be.
enum class SerialStepFault : std::uint8_t {
  kNone,
  kFraction,     // a number with a fraction ("1.5")
  kTooLarge,     // a number beyond what is read exactly (not typed as digits)
  kSeveralRuns,  // in the start's form, non-zero digits in more than one run of digits
  kNotCounted,   // in the start's form, a non-zero digit where no copy counts (an AI's, a date's, ...)
  kNotANumber,   // neither a number nor the start's form
  kChoose,       // a number, and the start holds several runs it may count: the user points at one
  kNoSerial,     // a number, and the GS1 data hold no serial number it may count
};

struct SerialStepPart {
  std::string digits = "0";        // the step's number: digits without leading zeros
  bool down = false;               // typed with a minus sign: the copies count down
  std::optional<std::size_t> run;  // the run of its part it counts (SerialRunChoice)
  bool shaped = false;             // typed in the start's form
};

struct SerialStep {
  SerialStepPart part[2];  // a step "a&b": the main part's and the second's; else part[0] alone
  bool twoParts = false;   // two parts: typed "a&b", or a number the run of the second part counts
  SerialStepFault fault = SerialStepFault::kNone;

  // The runs the step counts.
  SerialRunChoice Choice() const;
  // Whether no part would change a number (every part's number 0).
  bool Zero() const;
  // Whether a part counts down.
  bool Down() const;
};

// The start a step is read against: its data as the sequence reads them (a symbol's control
// characters as mnemonics, its typed check characters kept, as the step template shows them), which
// of its bytes are digits of its number (empty: every digit), of those the ones a plain number may
// count (none: all of them), whether it is two parts and whether its digits are one number whatever
// stands between them (SymbologyOps::serialWholeNumber).
struct SerialStepForm {
  std::string start;
  std::vector<bool> literal;
  std::optional<std::vector<bool>> counted;
  bool twoParts = false;
  bool wholeNumber = false;
};

// A run of number digits of a start: its part (0 the main, 1 the second), its place among that part's
// runs (SerialDigitRuns), and its bytes [first, end) in the start.
struct SerialRunAt {
  std::size_t part = 0;
  std::size_t run = 0;
  std::size_t first = 0, end = 0;
};

// Every run of the start's number digits, in order (none where the digits are one whole number).
std::vector<SerialRunAt> SerialRunsOf(const SerialStepForm& form);
// Of those, the runs a plain number may count.
std::vector<SerialRunAt> SerialCandidatesOf(const SerialStepForm& form);

// choice: the choice kept with the object (kAssignTagRun), or empty.
SerialStep ReadSerialStep(std::string_view typed, const SerialStepForm& form, std::string_view choice = {});

// The choice of run index (among SerialRunsOf) as it is kept with the object: the run's number from
// 1, a tab, then the start's form (its runs of number digits each a "#"), so that a start edited
// since (another digit count in a run, "No.9" made "No.10") keeps the choice and one of another
// form ("Box 1 of 10" made "Lot 5 Box 1 of 10") no longer does.
std::string SerialRunChoiceText(const SerialStepForm& form, std::size_t index);
// The run (index into SerialRunsOf) a kept choice names, when form is still the form it was made for.
std::optional<std::size_t> ReadSerialRunChoice(std::string_view kept, const SerialStepForm& form);

// The step in the start's form that counts run by 1 (every number digit 0, the run's last digit 1,
// every other byte as the start's): the way a user points at a run ("Box 1 of 00").
std::string ShapedStepFor(const SerialStepForm& form, const SerialRunAt& run);
// The start with the run marked ("Box ［1］ of 10"), a long start cut around it ("…").
std::string MarkedStart(std::string_view start, const SerialRunAt& run);

// The form of a template symbol's steps: the start data of block as row reads them.
SerialStepForm SerialStepFormOf(const SymbologyOps& row, const ParamsHeader& block);

// The form of a text's or an image's steps: start, every digit a digit of its number.
SerialStepForm PlainSerialStepForm(std::string_view start);

// The message that names why the step typed cannot be used against form, and how to point at a run
// ("" for kNone). Every message ends with "連番を設定しませんでした。".
std::string SerialStepFaultText(const SerialStep& step, std::string_view typed, const SerialStepForm& form);
