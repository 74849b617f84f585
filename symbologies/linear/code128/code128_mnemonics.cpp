/*
 * Turns typed text into CODE128 code bytes: line breaks are removed, a mnemonic between "<" and
 * ">" becomes its code, "<;...>" comments are skipped and every other character passes through.
 * The optional literal vector marks each typed position taken as itself, mapped back through the
 * place list WithoutLineBreaks fills. Code128Gs1TypedText only strips line breaks, under the same
 * length limit.
 */
#include <array>

#include "barcode/control_mnemonics.h"
#include "symbologies/linear/code128/code128.h"

namespace {

// Where a mnemonic's ">" may stand after its "<", in the order tried.
constexpr std::array<std::size_t, 4> kCloseOffsets = {3, 4, 6, 7};

std::optional<std::uint8_t> MnemonicCode(std::string_view name) {
  for (const Code128Mnemonic& m : Code128Mnemonics)
    if (m.name == name) return m.code;
  return std::nullopt;
}

}  // namespace

std::optional<Code128Codes> ParseCode128Mnemonics(std::string_view typed, bool dropMnemonics,
                                                  std::vector<bool>* literal) {
  // The limit applies to the typed length, before line breaks are removed.
  if (typed.size() > kCode128MaxCodes) return std::nullopt;
  std::vector<std::size_t> placeOf;
  const std::string text = WithoutLineBreaks(typed, literal ? &placeOf : nullptr);
  if (literal) literal->assign(typed.size(), false);
  const auto asItself = [&](std::size_t i) {
    if (literal) (*literal)[placeOf[i]] = true;
  };

  Code128Codes out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    // Such a byte would collide with a function code, so it is replaced by kCode128NoSet.
    if (byte >= kCode128CodeA) {  // never a function code by accident
      out.push_back(static_cast<char>(kCode128NoSet));
      asItself(i++);
      continue;
    }
    if (text[i] != '<') {
      out.push_back(text[i]);
      asItself(i++);
      continue;
    }
    // A comment runs to the next ">"; without one, the "<" is kept as a plain character.
    if (i + 1 < text.size() && text[i + 1] == ';') {
      const std::size_t close = text.find('>', i + 2);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
      out.push_back('<');
      asItself(i++);
      continue;
    }
    std::optional<std::uint8_t> code;
    std::size_t length = 0;
    // Closing offsets 3, 4, 6 and 7 allow names of 4, 5, 7 and 8 characters, so "<CODE A>" closes
    // at 7. The first offset holding ">" decides; when the name there is no mnemonic, no later
    // offset is tried and the "<" stays literal.
    for (std::size_t offset : kCloseOffsets) {
      if (i + offset < text.size() && text[i + offset] == '>') {
        length = offset + 1;
        code = MnemonicCode(std::string_view(text).substr(i, length));
        break;
      }
    }
    if (!code) {
      out.push_back('<');
      asItself(i++);
      continue;
    }
    // With dropMnemonics the mnemonic is consumed but gives no code.
    if (!dropMnemonics) out.push_back(static_cast<char>(*code));
    i += length;
  }
  return out;
}

std::optional<Code128Codes> Code128Gs1TypedText(std::string_view typed) {
  if (typed.size() > kCode128MaxCodes) return std::nullopt;
  return WithoutLineBreaks(typed);
}
