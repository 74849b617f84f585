// The host's colour conversions and its colour books (swatch libraries).
#pragma once
#include <string>
#include <vector>

#include "host/host_app.h"
#include "host/suites.h"
#include "platform/art_types.h"

namespace host::doc {

struct ColorBookColor {
  std::string name;
  AICustomColor definition;
};

struct ColorBook {
  std::string name;
  std::vector<ColorBookColor> colors;
};

// The colour books a host starts with: one small book of spot colours (Lab and CMYK definitions).
std::vector<ColorBook> StandardColorBooks();

// Replaces the running host's colour books (tests pin their own); false when the suite is not there.
bool SetColorBooks(HostApp& app, std::vector<ColorBook> books);

// Adds the colour conversion, swatch libraries and colour picker suites.
void ProvideColorSuites(HostApp& app, Suites& suites);
// The colour picker (host/doc/suites_picker.cpp), answered by the scripted user.
void ProvideColorPickerSuite(HostApp& app, Suites& suites);

}  // namespace host::doc
