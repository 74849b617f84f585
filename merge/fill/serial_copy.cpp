/*
 * Works out a template symbol's sequence start and each serial copy's data. CountedBytes takes the
 * row's byte reading of a text and narrows its number to one run per part by the run choice.
 * SerialSequenceStartOf applies that to the start data. SerialCopyDataOf gets the choice from the
 * step and the kept tag, builds the start, reads the copy's value with the same choice, and then
 * runs the row's checks.
 */
#include "merge/fill/serial_copy.h"

#include "merge/fill/serial_step.h"
#include "merge/fill/text_mnemonics.h"

namespace {

// The row's reading of typed, its number kept to one run in each part (none for a whole number).
std::vector<bool> CountedBytes(const SymbologyOps& row, const ParamsHeader& block, std::string_view typed,
                               const SerialRunChoice& choice) {
  std::vector<bool> literal = row.serialLiteralBytes ? row.serialLiteralBytes(block, typed) : std::vector<bool>();
  // A whole-number row keeps every digit, so no single run is picked out.
  if (!row.serialWholeNumber) KeepOneSerialRun(typed, &literal, row.serialTwoParts, choice);
  return literal;
}

}  // namespace

SerialSequenceStart SerialSequenceStartOf(const SymbologyOps& row, const ParamsHeader& block,
                                          const SerialRunChoice& choice) {
  SerialSequenceStart start;
  // Without start data, the start stays empty: no value and no literal bytes.
  if (!row.serialStartData) return start;
  start.value = EncodeTextMnemonics(SequenceStartValue(row.serialStartData(block)));
  start.literal = CountedBytes(row, block, start.value, choice);
  start.twoParts = row.serialTwoParts;
  return start;
}

SerialRunChoice SerialRunChoiceOf(const SymbologyOps& row, const ParamsHeader& block, std::string_view step,
                                  std::string_view choice) {
  return ReadSerialStep(step, SerialStepFormOf(row, block), choice).Choice();
}

std::optional<std::string> SerialCopyDataOf(const SymbologyOps& row, const ParamsHeader& start, std::string_view value,
                                            std::string_view step, std::string_view kept) {
  const SerialRunChoice choice = SerialRunChoiceOf(row, start, step, kept);
  const SerialSequenceStart sequence = SerialSequenceStartOf(row, start, choice);
  // The value is read with the same choice as the start so that their counted runs line up.
  const std::vector<bool> valueLiteral = CountedBytes(row, start, value, choice);
  // A whole number read byte for byte (JAN/EAN, ITF, ...) is left to the row's own rules.
  if ((!valueLiteral.empty() || row.serialTwoParts) && !ReadsAsSequenceValue(sequence, value, valueLiteral))
    return std::nullopt;
  // serialExcluded is consulted only when start data exist, since KeepsExcludedDigits compares
  // against that start.
  if (row.serialExcluded && row.serialStartData &&
      !KeepsExcludedDigits(sequence, value, valueLiteral, row.serialExcluded(start)))
    return std::nullopt;
  if (row.serialValueFits && !row.serialValueFits(start, value)) return std::nullopt;
  if (row.serialCopyData) return row.serialCopyData(start, value);
  // With no copy rule in the row, the value passes through unchanged.
  return std::string(value);
}
