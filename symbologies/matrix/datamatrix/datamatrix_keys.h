// The parameter keys of the Data Matrix block shared by its art tags and preset records: one row
// per key with its field and value type, in the order of the tags. The data "F", the excluded
// characters "H" and the module size in millimetres "L" have no row: the tag and preset code
// handles them itself.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "barcode/record_schema.h"
#include "symbologies/matrix/datamatrix/datamatrix_params.h"

using DataMatrixKey = RecordKey<DataMatrixParams>;

// Every key but "F", "H" and "L", in the tag order; kRequired marks the keys whose absence ends a
// tag reading, kDefault the optional ones with their defaults, kKeep the module size "a" and the
// line-break flag "b", whose defaults the readers settle.
extern const std::array<DataMatrixKey, 27> kDataMatrixKeys;

// The keys of the preset record in its order (with "F", "H" and "L").
extern const std::array<std::string_view, 30> kDataMatrixPresetOrder;

// The data as a preset keeps it on one line: every control byte (0-31, 127) written as its
// mnemonic, which the preparation and the text read back as the same byte.
std::string DataMatrixPresetDataText(std::string_view data);
