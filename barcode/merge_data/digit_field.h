// A record field of a symbology that holds digits only (JAN/EAN, UPC, ITF, ...), as the data merge
// takes it from a data file: every character a digit, or the field is refused. The panels correct
// what they can and warn; a data file's field is taken only as it reads, so that a mistyped row
// never becomes another valid code.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// The field as ASCII digits: "0"-"9" as they are, and the full-width digits U+FF10-U+FF19 (what an
// input method and a spreadsheet give for numbers) as the same ASCII digits. Nothing for an empty
// field or one holding any other character (a blank, a hyphen, "No.", a full-width minus).
std::optional<std::string> DigitOnlyField(std::string_view field);
