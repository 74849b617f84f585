// The data merge's one rule for a record field of a symbology whose data can hold check characters
// the user typed: the check-and-correct option of the 2 of 5 family, MSI Plessey, Code 11, Code 39
// and NW-7, and the check digit JAN/EAN, UPC, ITF, the book and the magazine codes take at the end
// of their numbers. The field is read by the template symbol's own encoder with the template's own
// options and taken as it is only when the encoder takes every character of it and keeps every
// check character it holds. A panel corrects a wrong check character in front of its user; in a run
// nobody looks at each copy, and a corrected code is a valid symbol of other data.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plugin/params_header.h"

// The forms of data the symbologies complete: data typed without a check digit, or a digit count the
// symbol cannot hold as typed.
enum class Completion : std::uint8_t {
  kEanUpcCheckDigit,        // JAN-13 of 12 digits, JAN-8 of 7, UPC-A of 11, UPC-E of 6
  kBookCheckDigit,          // a book code of 12 digits (prefix and ISBN), or an ISBN of 9
  kMagazineCheckDigit,      // a magazine code of 12 digits
  kItfCheckDigit,           // ITF of 5 or 15 digits (ITF-6, ITF-16)
  kInterleavedLeadingZero,  // Interleaved 2 of 5 of an odd digit count: a leading 0
  kItf14CheckDigit,         // ITF-14 of 13 digits
  kGs1KeyCheckDigit,        // a GS1 key without its check digit: 13 after (01) or (02), 17 after (00), ...
  kPaymentCheckDigit,       // the 44-digit utility-payment form of GS1-128 typed with 43
};

// What a RecordFieldReading reads: a data file's record field, or a serial copy's value (a sequence
// advanced from the template symbol's own data, which leaves its check characters to the encoder).
enum class MergeReading : std::uint8_t { kRecordField, kSerialCopy };

// While one lives on the thread that made it, the symbologies read their data as a data-merge run
// reads it: every form of data they complete asks the list of completions (kCompletions, through
// MayComplete) whether such data may be completed, and refuse them where it may not. The run holds
// one from the field's reading to its symbol's encoding.
class RecordFieldReading {
 public:
  explicit RecordFieldReading(MergeReading what = MergeReading::kRecordField);
  ~RecordFieldReading();
  RecordFieldReading(const RecordFieldReading&) = delete;
  RecordFieldReading& operator=(const RecordFieldReading&) = delete;
  // Whether the field was completed in form (one a record field may use, MayComplete) since this
  // reading began: the run names its record at the end.
  bool Completed(Completion form) const;

 private:
  MergeReading previous_;
  std::uint32_t previousCompleted_;
};
// Whether a RecordFieldReading of a record field (not of a serial copy) lives on this thread.
bool ReadingRecordField();

// One row of the list: whether a record field of a data file may be completed so (its record is
// then named at the run's end), and whether a serial copy's value may. A form a record field may not
// use is one whose digits read as another item as well (13 digits: a GTIN-14 without its check digit
// or a JAN-13 without its leading 0) or whose lost digit would make another valid code of the same
// item (a payment code missing one digit of its amount or date gets a check digit of its own).
struct CompletionRule {
  Completion form;
  bool recordField;
  bool serialCopy;
};
inline constexpr CompletionRule kCompletions[] = {
    {Completion::kEanUpcCheckDigit, true, true},
    {Completion::kBookCheckDigit, true, true},
    {Completion::kMagazineCheckDigit, true, true},
    {Completion::kItfCheckDigit, true, true},
    {Completion::kInterleavedLeadingZero, true, true},
    {Completion::kItf14CheckDigit, false, true},
    {Completion::kGs1KeyCheckDigit, false, true},
    // a serial copy's payment code would have its own check digit added where the copy's value lost
    // one: drawn only as the template symbol holds it
    {Completion::kPaymentCheckDigit, false, false},
};

// Asked where a symbology is about to complete data in form: true when it may. Outside a data-merge
// reading always true (a panel completes in front of its user); inside one, the list's column for
// what is read, and a completion allowed to a record field is noted for the reading (Completed).
bool MayComplete(Completion form);
// What MayComplete would answer, noting nothing: for a fault that names the forms data may take.
bool CompletionAllowed(Completion form);

// What an encoder makes of a field: `made`, the characters it encodes with the template's options
// (or, where only the check characters are in question, the check characters it computes); `typed`,
// the same characters with every check character the field holds as the field holds it (made itself
// when the field holds none).
struct MergeFieldReading {
  std::string made;
  std::string typed;
};

// The field as it is when the encoder read it and kept what it typed; nothing (the copy gets no
// symbol and its record is named at the run's end) when the encoder refused it (a character its
// panel refuses, a length it does not take) or would put other check characters in place of typed
// ones.
std::optional<std::string> TakeReadMergeField(std::string_view field, const std::optional<MergeFieldReading>& reading);

// TakeReadMergeField as a symbology row's `takeMergeField`: Read reads the field with the options of
// templ, the template symbol's block as its tags filled it.
template <std::optional<MergeFieldReading> (*Read)(const ParamsHeader& templ, std::string_view field)>
std::optional<std::string> TakeMergeFieldOf(const ParamsHeader& templ, std::string_view field) {
  return TakeReadMergeField(field, Read(templ, field));
}

// The reading of a linear block whose `checkOption` 1 (check and correct) takes the last characters
// the symbol encodes as the typed check characters and replaces them: made with the template's
// options, typed with option 0 (none) in place of 1, which encodes them as they are. Encode gives the
// characters the block encodes for field, nothing when it refuses the field.
template <class Params, std::optional<std::string> (*Encode)(const Params& block, std::string_view field)>
std::optional<MergeFieldReading> ReadCheckedMergeField(const ParamsHeader& templ, std::string_view field) {
  Params p = reinterpret_cast<const Params&>(templ);
  std::optional<std::string> made = Encode(p, field);
  if (!made) return std::nullopt;
  if (p.checkOption != 1) return MergeFieldReading{*made, *made};
  p.checkOption = 0;
  std::optional<std::string> typed = Encode(p, field);
  if (!typed) return std::nullopt;
  return MergeFieldReading{std::move(*made), std::move(*typed)};
}
