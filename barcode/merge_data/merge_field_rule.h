// The data merge's one rule for a record field of a symbology whose data can hold check characters
// the user typed: the check-and-correct option of the 2 of 5 family, MSI Plessey, Code 11, Code 39
// and NW-7, and the check digit JAN/EAN, UPC, ITF, the book and the magazine codes take at the end
// of their numbers. The field is read by the template symbol's own encoder with the template's own
// options and taken as it is only when the encoder takes every character of it and keeps every
// check character it holds. A panel corrects a wrong check character in front of its user; in a run
// nobody looks at each copy, and a corrected code is a valid symbol of other data.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "plugin/params_header.h"

// While one lives on the thread that made it, the symbologies read their data as a data-merge run's
// record field: a check digit the field leaves out is not added where the digits could also be read
// as another item (13 digits after the GS1 key (01) or (02): a GTIN-14 without its check digit, or a
// JAN-13 without its leading 0; 17 after (00)), and the field is refused instead. The run holds
// one from the field's reading to its symbol's encoding.
class RecordFieldReading {
 public:
  RecordFieldReading();
  ~RecordFieldReading();
  RecordFieldReading(const RecordFieldReading&) = delete;
  RecordFieldReading& operator=(const RecordFieldReading&) = delete;
};
// Whether a RecordFieldReading lives on this thread.
bool ReadingRecordField();
// Why such a field of 13 digits is refused (after its AI, or as an ITF-14's data).
inline constexpr std::string_view kThirteenDigitsTwoWaysText =
    "チェックデジットのない 13 桁は、チェックデジットを付ける GTIN とも先頭に 0 を付ける JAN-13 とも読めます。14 桁で入力してください";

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
