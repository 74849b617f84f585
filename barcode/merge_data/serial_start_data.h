// The start data of a symbol for the serial mode, as each symbology reads it from its parameter
// block (the symbology table's `serialStartData`): the data as entered, with its second part (add-on,
// price part, composite data) joined by "&", whether the entered data holds a check digit of the
// user's, and where that check digit stands when the sequence leaves it out (JAN/EAN, UPC, ITF: the
// sequence advances the code without it and every copy's check digit is computed anew).
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plugin/params_header.h"

struct SerialStartData {
  std::string value;               // UTF-8
  bool checkDigitWarning = false;  // the data carries a check digit the user typed
  // The byte of value that is the typed check digit the sequence advances without; npos: none.
  std::size_t checkDigitAt = std::string::npos;
  // The bytes from checkDigitAt through the last typed check character (two check characters may
  // stand apart, a space between them): the sequence advances without all of them.
  std::size_t checkDigitBytes = 1;
  // Start data that read as two items (two_way_readings.h): the refusal naming both readings and
  // what to write for each; every copy would carry the reading the user may not have meant.
  std::string twoReadings{};
};

// The value a sequence starts from: the start data without the check characters it leaves out.
std::string SequenceStartValue(const SerialStartData& start);

// A serial sequence's first value as its copies receive it, and how the symbology's own reading
// takes each of its bytes (the symbology table's `serialLiteralBytes`): true for a byte read as the
// character it is, false for a byte of a mnemonic, a function character's name or a comment. Only
// the digits read as themselves are digits of the serial number.
struct SerialSequenceStart {
  std::string value;
  std::vector<bool> literal;  // empty: every byte read as itself
  // value is a main part and a second part joined by JoinSerialParts: each part is a number of its
  // own (SerialJoinAt finds the join).
  bool twoParts = false;
};

// The "&" that joins the two parts of a JoinSerialParts text (the main part's own "&" doubled), as
// the data form reads a field (AmpersandSeparatorAt); npos when the text has no second part.
std::size_t SerialJoinAt(std::string_view joined);

// Whether byte i of a text is read as itself by the reading literal gives (empty: every byte).
inline bool ReadAsItself(const std::vector<bool>& literal, std::size_t i) {
  return literal.empty() || (i < literal.size() && literal[i]);
}

// Where the new leading digits of a carry go in a text read as literal says: right before the first
// digit of its number (the first digit read as itself), so that "No.99" becomes "No.100" and "A9A"
// "A10A"; the text's end when it holds no such digit.
std::size_t SerialCarryPlace(std::string_view text, const std::vector<bool>& literal);

// Whether value, read as valueLiteral says, is a value the sequence of start reaches: start with its
// digits read as themselves replaced by digits, further digits only at start's carry place, and
// every other byte as in start and read as it is read there (a start of two parts: each part so,
// the join kept). False when advancing the number made typed text read as something else ("<DC9>"
// plus 2 is "<DC11>", no mnemonic).
bool ReadsAsSequenceValue(const SerialSequenceStart& start, std::string_view value,
                          const std::vector<bool>& valueLiteral);

// Marks the typed check characters of a start whose check-and-correct option takes the last count
// characters of value[begin, end) for which isEncoded holds as the given check characters; with
// literal (the symbology's reading of value, serialLiteralBytes), only characters read as
// themselves count (never a byte of a mnemonic or a comment). Nothing is marked when fewer stand
// there.
void MarkTypedCheckCharacters(SerialStartData* start, std::size_t count, std::size_t begin, std::size_t end,
                              const std::function<bool(char)>& isEncoded, const std::vector<bool>& literal = {});

// The computed check characters of data, in order, as the symbology's own check reads data (its
// check-and-correct option: the last characters are the given ones); nothing when it refuses data.
using SerialCheckCharacters = std::function<std::optional<std::string>(std::string_view data)>;

// A copy's data in the serial mode, for a symbology whose data keeps its check characters: value is
// the sequence value, advanced without the typed check characters; they go back at the place they
// held, as far from the end of the value as from the end of the start data (the advance changes
// digits and puts a carry's new digits before the number's first digit, never moves the characters
// after the number), and
// each is replaced by the one check computes for that data, so that the copy reads as its sequence
// value with its own check characters. A start without typed check characters gives value as it is.
// Nothing, and the copy is not drawn, when the value is shorter than what follows the check
// characters, check refuses the data or gives another count of characters than the start holds.
std::optional<std::string> SerialCopyWithCheck(const SerialStartData& start, std::string_view value,
                                               const SerialCheckCharacters& check);

// SerialCopyWithCheck for a symbology's row (the symbology table's `serialCopyData`): Start reads the
// template symbol's start data, Check computes the check characters with the template's options.
template <SerialStartData (*Start)(const ParamsHeader&),
          std::optional<std::string> (*Check)(const ParamsHeader&, std::string_view)>
std::optional<std::string> SerialCopyWithCheckOf(const ParamsHeader& start, std::string_view value) {
  return SerialCopyWithCheck(Start(start), value, [&start](std::string_view data) { return Check(start, data); });
}

// The index of the last digit 0-9 of main within JoinSerialParts(main, ...); npos without a digit.
std::size_t JoinedLastDigitAt(std::string_view main);

// main with every "&" doubled, then "&" and second when second is not empty.
std::string JoinSerialParts(std::string_view main, std::string_view second);

// The digits 0-9 in text.
std::size_t CountSerialDigits(std::string_view text);

// The serial rule of a symbology whose data is a fixed number of digits, its check digit appended
// or given (JAN/EAN, UPC, ITF): a copy's value is its sequence value, advanced from the start data
// without the check digit the user typed (SequenceStartValue). It is drawn only while it holds no
// more digits than that start (a carry that adds a digit would make the last data digit the check
// digit, which the encoder replaces: two copies would carry one code) and the symbology's rule for
// a data file's field takes it with the start's options (digits, length, a right check digit where
// one is held); the encoder then appends the check digit computed for the value.
template <SerialStartData (*Start)(const ParamsHeader&),
          std::optional<std::string> (*Take)(const ParamsHeader&, std::string_view)>
bool SerialValueReadsAsSequence(const ParamsHeader& start, std::string_view value) {
  return CountSerialDigits(value) <= CountSerialDigits(SequenceStartValue(Start(start))) &&
         Take(start, value).has_value();
}

// Whether the number of value (a copy's sequence value, its digits read as themselves by
// valueLiteral) holds at every place of a digit listed in excluded (shown but not encoded) the digit
// the number of start holds there, places counted from the number's end: copies that differ only
// there would carry one code. Only the number's digits count: a digit of a mnemonic or a comment
// ("<DC4>") is no encoded digit, and the rest of the text stays as it was (ReadsAsSequenceValue).
bool KeepsExcludedDigits(const SerialSequenceStart& start, std::string_view value, const std::vector<bool>& valueLiteral,
                         std::string_view excluded);

// The reading of a joined text (JoinSerialParts) whose number is only in its second part, after the
// first skipDigits digits there (a price after its classification code, an add-on's price after its
// first digit): those digits numbered, the join read as itself, every other byte kept as it is.
std::vector<bool> SecondPartNumberBytes(std::string_view joined, std::size_t skipDigits);

// The digits of text's number: its digits read as themselves by literal (empty: every byte).
std::string SerialNumberDigits(std::string_view text, const std::vector<bool>& literal);

// The run of a sequence value's number that the serial mode counts, in each part of a value of two
// parts (the main part, then the second): its place among the part's runs of number digits (digits
// read as themselves, next to each other) counted from the left; none: the part's run when it holds
// one only, else no run (the user points at one: a run is never taken by its place).
struct SerialRunChoice {
  std::optional<std::size_t> run[2];
};

// The runs of number digits (read as themselves by literal; empty: every byte) of text[begin, end),
// each as [first, last + 1), from the left.
std::vector<std::pair<std::size_t, std::size_t>> SerialDigitRuns(std::string_view text, const std::vector<bool>& literal,
                                                                 std::size_t begin, std::size_t end);

// Keeps one run of each part's number (SerialRunChoice; the whole text is one part unless twoParts
// and it holds the join): every other digit of the part is no longer read as a number digit, so that
// the advance never changes it and a copy is drawn only while it stands as it was. *literal is
// filled out to one flag per byte (an empty one read every byte as itself). A part whose chosen run
// is not there, or of several runs none chosen, keeps no number digit.
void KeepOneSerialRun(std::string_view text, std::vector<bool>* literal, bool twoParts, const SerialRunChoice& choice);

// The characters a block with excluded characters (`excludedText()`) shows but does not encode, as a
// symbology row's `serialExcluded`.
template <class Params>
std::string_view ExcludedTextOf(const ParamsHeader& block) {
  return reinterpret_cast<const Params&>(block).excludedText();
}

// A linear block's length-prefixed data as it is (`dataText()`), with a fixed warning.
template <class Params, bool kCheckDigitWarning>
SerialStartData LinearSerialStartData(const ParamsHeader& block) {
  return {std::string(reinterpret_cast<const Params&>(block).dataText()), kCheckDigitWarning};
}

// A linear block whose check option 1 (check and correct) means the data holds the check digit.
template <class Params>
SerialStartData CheckedLinearSerialStartData(const ParamsHeader& block) {
  const auto& p = reinterpret_cast<const Params&>(block);
  return {std::string(p.dataText()), p.checkOption == 1};
}

// A zero-terminated data field's text up to its end zero, never past the field.
template <std::size_t N>
std::string_view BoundedFieldText(const char (&field)[N]) {
  std::size_t n = 0;
  while (n < N && field[n] != '\0') ++n;
  return {field, n};
}
