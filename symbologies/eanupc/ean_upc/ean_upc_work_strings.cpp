/*
 * Copies an encoding's text line, add-on text and encoded digits into the work record's
 * length-prefixed fields; an invalid encoding empties all three.
 */
#include "symbologies/eanupc/ean_upc/ean_upc_work_strings.h"

#include <algorithm>
#include <string_view>

#include "plugin/strings.h"

namespace {

void Store(PascalText& field, std::string_view text) {
  // Keeps at most size - 1 bytes, cut at a character boundary, because byte 0 holds the length.
  const std::string_view kept = Utf8Prefix(text, field.size() - 1);
  field[0] = static_cast<std::uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), field.begin() + 1);
}

}  // namespace

void StoreEanUpcWorkStrings(const EanUpcEncoding& e, QaviGlobals& g) {
  Store(g.readableText, e.valid ? std::string_view(e.textLine) : std::string_view());
  Store(g.addOnText, e.valid ? std::string_view(e.addOnText) : std::string_view());
  Store(g.encodedData, e.valid ? std::string_view(e.encodedDigits) : std::string_view());
}
