/*
 * Formats the symbol width a panel shows into a caller's bounded buffer through the host's user
 * suite.
 */
#include "barcode/symbol_width.h"

#include <algorithm>
#include <string>

#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/user.h"

void FormatLinearSymbolWidth(std::span<char> text, bool hasBlock, double width) {
  constexpr std::size_t kWidthTextBytes = 128;
  if (text.empty()) return;
  const auto room = text.first(std::min(text.size(), kWidthTextBytes));
  CopyUtf8Bounded(room, "?");
  // The "?" stays unless a block exists, encoded data are present and the width is not negative; a
  // NaN width fails the >= test.
  if (!hasBlock || !gQaviGlobals || gQaviGlobals->encodedData[0] == 0 || !(width >= 0)) return;
  std::u16string shown;
  const auto* user = HostSuite<AIUserSuite>();
  if (user && user->FormatReal(width, 4, &shown) == kNoErr) CopyUtf8Bounded(room, FromHostText(shown));
}
