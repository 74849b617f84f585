/*
 * Stores a linear encoding's texts into the work record as length-prefixed texts, and returns
 * whether it can be drawn.
 */
#include "barcode/art/linear_art.h"

#include <algorithm>

namespace {

void StoreWorkText(PascalText& out, std::string_view text) {
  // At most out.size() - 1 bytes, leaving room for the length byte in out[0].
  const std::size_t n = std::min<std::size_t>(text.size(), out.size() - 1);
  out[0] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, out.begin() + 1);
}

}  // namespace

int StoreLinearEncoding(bool valid, std::string_view text, std::string_view encoded, std::string_view check,
                        char* checkText, std::string_view fault) {
  if (!valid) NoteDataFault(fault);
  // checkText ends up holding either the check's first character and a zero, or a lone zero.
  checkText[0] = check.empty() ? '\0' : check[0];
  checkText[check.empty() ? 0 : 1] = '\0';
  if (gQaviGlobals) {
    StoreWorkText(gQaviGlobals->readableText, valid ? text : std::string_view());
    StoreWorkText(gQaviGlobals->encodedData, valid ? encoded : std::string_view());
    gQaviGlobals->addOnText[0] = 0;
  }
  return valid ? 1 : 0;
}
