#include "merge/fill/serial_copy.h"

#include "merge/fill/text_mnemonics.h"

SerialSequenceStart SerialSequenceStartOf(const SymbologyOps& row, const ParamsHeader& block) {
  SerialSequenceStart start;
  if (!row.serialStartData) return start;
  start.value = EncodeTextMnemonics(SequenceStartValue(row.serialStartData(block)));
  if (row.serialLiteralBytes) start.literal = row.serialLiteralBytes(block, start.value);
  start.twoParts = row.serialTwoParts;
  return start;
}

std::optional<std::string> SerialCopyDataOf(const SymbologyOps& row, const ParamsHeader& start, std::string_view value) {
  const SerialSequenceStart sequence = SerialSequenceStartOf(row, start);
  const std::vector<bool> valueLiteral = row.serialLiteralBytes ? row.serialLiteralBytes(start, value) : std::vector<bool>();
  if ((row.serialLiteralBytes || row.serialTwoParts) && !ReadsAsSequenceValue(sequence, value, valueLiteral))
    return std::nullopt;
  if (row.serialExcluded && row.serialStartData &&
      !KeepsExcludedDigits(sequence, value, valueLiteral, row.serialExcluded(start)))
    return std::nullopt;
  if (row.serialValueFits && !row.serialValueFits(start, value)) return std::nullopt;
  if (row.serialCopyData) return row.serialCopyData(start, value);
  return std::string(value);
}
