// Case folding of file names as the file systems the module writes to compare them: two names
// that differ only in the case of their letters (A-Z, full-width Latin, accented Latin, Greek,
// Cyrillic, ...) name one file there. The folding is the Unicode simple case folding over the
// Basic Multilingual Plane, one code point to one code point.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The simple case folding of cp: its folded form when cp and the form both lie in the BMP, else cp.
std::uint32_t FoldCaseSimple(std::uint32_t cp);

// text with every well-formed UTF-8 sequence of a BMP character replaced by its folded form (so
// "ＡＢＣ" and "ａｂｃ", "Äpfel" and "äpfel", "ΣΟΦΙΑ" and "σοφια" give one key); other bytes (a
// four-byte sequence, a byte that starts no sequence) stay as they are.
std::string FoldCaseUtf8(std::string_view text);
