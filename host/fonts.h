// The font suite over the host's font list (host/text), or over a list a test sets.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/suites/font.h"

namespace host {
class HostApp;
}

namespace host::fonts {

struct FontRecord {
  std::string name;       // PostScript name
  std::u16string uiName;  // full name
  AIFontInfo info;
};

// The suite the host provides; its list is the host's font list, read on first use.
std::shared_ptr<const AIFontSuite> MakeFontSuite(HostApp& app);
// Replaces the running host's font list (tests pin their fonts); false when no font suite is there.
bool SetFontList(HostApp& app, std::vector<FontRecord> fonts);
// Replaces the names of the default fonts (selector 0 digits, 1 labels) that the running host
// answers; a name not in the list, or empty, makes the host answer kNotFoundErr. False when no
// font suite is there.
bool SetDefaultFonts(HostApp& app, std::string digits, std::string labels);
// The host's font list (host/text) in its order, with each face's Japanese-coverage flag.
std::vector<FontRecord> SystemFonts();

}  // namespace host::fonts
