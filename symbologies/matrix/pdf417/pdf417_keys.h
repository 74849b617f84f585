// The parameter keys of the PDF417 block shared by its art tags and preset records: one row per key
// with its field, value type and what a reader does when it is missing. The data "E" and the
// excluded characters "F" are no rows: both readers and writers handle them themselves.
#pragma once
#include <array>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/matrix/pdf417/pdf417_params.h"

using Pdf417Key = RecordKey<Pdf417Params>;

// In the order of the tags after "E" and "F": "A" to "D", "G", "H", "I", "I0", "J" to "Y", "A3", "A4".
extern const std::array<Pdf417Key, 26> kPdf417Keys;
// The order of the preset record, "E" and "F" included.
extern const std::array<std::string_view, 28> kPdf417PresetKeyOrder;

inline constexpr std::string_view kPdf417DataKey = "E";
inline constexpr std::string_view kPdf417ExcludedKey = "F";

const Pdf417Key* FindPdf417Key(std::string_view key);
