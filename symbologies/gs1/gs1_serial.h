// The serial mode's rule of GS1 text, the same in every GS1 family. The digits a copy may count are
// those of every element value that is no date (never an AI's own digits, nor the check digit of a
// key typed with it: each copy takes the check digit of its own key); of them a step typed in the
// start's form counts the run it points at. A step typed as a number counts the serial number (21)
// when it holds a digit; else the element a user numbers: an SSCC (00) (its digits before the check
// digit), a GIAI (8004), or the serial component after the key of a GDTI (253), GCN (255) or GRAI
// (8003). Where none or several of those stand, the serial mode asks or refuses: a lot, a count, a
// measure or a GTIN is never counted by a rule of its own. Every key of a copy typed with its check
// digit takes the check digit of the copy's key; a copy is drawn only while it reads as GS1 text
// naming the start's AIs in their order. The typed text is read by the one GS1 reading, with or
// without a typed "<FNC 1>". A composite symbol's linear and 2-D data are each such a text.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of typed GS1 text that are digits a serial copy may count (a symbology row's
// serialLiteralBytes): the digits of every element value that is no date, a typed key check digit
// excepted. typed is a start, or a copy's value advanced from start: a value whose keys still hold
// the start's check digits is read with each key's check digit computed for it. A text that is not
// read as GS1 text has no such digit: every flag false.
std::vector<bool> Gs1SerialNumberBytes(std::string_view typed, std::string_view excluded, char reserved = 0,
                                       std::string_view start = {});

// The bytes of typed GS1 text that a step typed as a number counts (a symbology row's
// serialCountedBytes): the digits of (21) when it holds one; else those of the SSCC (00) before its
// check digit, of a GIAI (8004) and of the serial components of (253), (255) and (8003). Every flag
// false when there is none (or the text is not read as GS1 text).
std::vector<bool> Gs1SerialCountedBytes(std::string_view typed, std::string_view excluded, char reserved = 0);

// The data of a copy of a GS1 start whose sequence value is value: every key of the start typed with
// its check digit takes the check digit of the copy's key (the digits of the key before it, modulo
// 10, weights 3 and 1), and the copy is read as GS1 text with the start's AIs in their order. A
// start that is not read as GS1 text gives value as it is. Nothing (the copy is refused) otherwise.
std::optional<std::string> Gs1SerialCopy(std::string_view start, std::string_view value, std::string_view excluded,
                                         char reserved = 0);

// The same rules for a start of two GS1 texts joined by JoinSerialParts (a composite symbol's linear
// data, read with mainExcluded, and its 2-D data, read with secondExcluded): each part read by
// itself, the join read as itself; a copy is drawn only when each part reads as GS1 text naming its
// start's AIs.
std::vector<bool> Gs1TwoPartSerialNumberBytes(std::string_view joined, std::string_view mainExcluded,
                                              std::string_view secondExcluded, std::string_view start = {});
std::vector<bool> Gs1TwoPartSerialCountedBytes(std::string_view joined, std::string_view mainExcluded,
                                               std::string_view secondExcluded);
std::optional<std::string> Gs1TwoPartSerialCopy(std::string_view start, std::string_view value,
                                                std::string_view mainExcluded, std::string_view secondExcluded);
