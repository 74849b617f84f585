// The serial mode's rule of a template symbol's copies: the first value of its sequence, as the
// sequence file holds it and as the symbology's own reading takes it, the one run of digits its
// step counts, and the data each copy gets, refused when the copy would not read as its sequence
// value.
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
// reads each of its bytes, its number kept to the run choice names in each part (KeepOneSerialRun;
// the whole digits of a row whose `serialWholeNumber` is set). A row without start data gives an
// empty value.
SerialSequenceStart SerialSequenceStartOf(const SymbologyOps& row, const ParamsHeader& block,
                                          const SerialRunChoice& choice = {});

// The runs a step typed for a symbol of row counts (ReadSerialStep against its start data, with the
// choice kept with the symbol, kAssignTagRun).
SerialRunChoice SerialRunChoiceOf(const SymbologyOps& row, const ParamsHeader& block, std::string_view step,
                                  std::string_view choice = {});

// The data of a serial copy whose value (a line of the sequence file) was advanced by step (as typed,
// "VKT_pvdla_Assign_Delta", with the choice kept, kAssignTagRun) from the start data of start (the
// template symbol's block): nothing, and
// the copy is not drawn, when the value does not read as a value of the sequence (ReadsAsSequenceValue
// with the row's reading: advancing the number made a mnemonic of typed text, or changed a digit
// outside the run the step counts), changes a digit the symbol shows but does not encode (the row's
// `serialExcluded`) or the row's `serialValueFits` refuses it; then the row's `serialCopyData` (the
// check characters put back, or a refusal), else the value as it is.
std::optional<std::string> SerialCopyDataOf(const SymbologyOps& row, const ParamsHeader& start, std::string_view value,
                                            std::string_view step, std::string_view choice = {});
