// The serial mode's rule of a template symbol's copies: the first value of its sequence, as the
// sequence file holds it and as the symbology's own reading takes it, and the data each copy gets,
// refused when the copy would not read as its sequence value.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "barcode/merge_data/serial_start_data.h"
#include "barcode/symbology_table.h"
#include "plugin/params_header.h"

// The first sequence value of a symbol of row whose block its tags filled: its start data
// (`serialStartData`) without the typed check characters the sequence advances without, control
// characters as the mnemonics the sequence file writes, and how the row's `serialLiteralBytes`
// reads each of its bytes. A row without start data gives an empty value.
SerialSequenceStart SerialSequenceStartOf(const SymbologyOps& row, const ParamsHeader& block);

// The data of a serial copy whose value (a line of the sequence file) was advanced from the start
// data of start (the template symbol's block): nothing, and the copy is not drawn, when the value
// does not read as a value of the sequence (ReadsAsSequenceValue with the row's reading: advancing
// the number made a mnemonic of typed text), changes a digit the symbol shows but does not encode
// (the row's `serialExcluded`) or the row's `serialValueFits` refuses it; then the
// row's `serialCopyData` (the check characters put back, or a refusal), else the value as it is.
std::optional<std::string> SerialCopyDataOf(const SymbologyOps& row, const ParamsHeader& start, std::string_view value);
