// The step of a serial object as the serial mode reads it (the text typed in the serial panel and
// kept in "VKT_pvdla_Assign_Delta"): one number a copy adds to (or, typed with a minus sign, takes
// from) one run of digits of its start, the run the user means.
//
// A step is read, in this order, as
// - a plain number: an optional sign and digits, full-width digits and signs read as ASCII, blanks
//   around it ("1", "１０", "－１", "0001" is 1); any length;
// - the start's form (the step template with digits put in: "No.1 / 0000" for "No.9 / 2026"): the
//   run of the start where its non-zero digits stand is counted, by the number those digits make;
// - a number as every number field of the module reads it (TypedReal: "1e3"), taken whole:
//   a fraction is refused;
// - anything else: the number its digits make ("x10" adds 10), as steps were always read.
// A start of two parts (a symbol's code and add-on, price or 2-D data) takes a step "a&b": each part
// read so against its part of the start.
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

// What a step cannot be.
enum class SerialStepFault : std::uint8_t {
  kNone,
  kFraction,     // a number with a fraction ("1.5")
  kTooLarge,     // a number beyond what is read exactly (not typed as digits)
  kSeveralRuns,  // in the start's form, non-zero digits in more than one run of digits
  kNotCounted,   // in the start's form, a non-zero digit where the copies count none (an AI's digits)
};

struct SerialStepPart {
  std::string digits = "0";        // the step's number: digits without leading zeros
  bool down = false;               // typed with a minus sign: the copies count down
  std::optional<std::size_t> run;  // typed in the start's form: the run it counts (SerialRunChoice)
};

struct SerialStep {
  SerialStepPart part[2];  // a step "a&b": the main part's and the second's; else part[0] alone
  bool twoParts = false;   // typed "a&b" for a start of two parts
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
// of its bytes are digits of its number (empty: every digit), whether it is two parts and whether its
// digits are one number whatever stands between them (SymbologyOps::serialWholeNumber).
struct SerialStepForm {
  std::string start;
  std::vector<bool> literal;
  bool twoParts = false;
  bool wholeNumber = false;
};

SerialStep ReadSerialStep(std::string_view typed, const SerialStepForm& form);

// The form of a template symbol's steps: the start data of block as row reads them.
SerialStepForm SerialStepFormOf(const SymbologyOps& row, const ParamsHeader& block);

// The form of a text's or an image's steps: start, every digit a digit of its number.
SerialStepForm PlainSerialStepForm(std::string_view start);

// The message that names why a step cannot be used ("" for kNone).
std::string SerialStepFaultText(SerialStepFault fault);
