// The host's colour books (swatch libraries): named spot colours that are not in any document.
#pragma once
#include <cstdint>
#include <string>

#include "platform/art_types.h"

struct AISwatchLibrariesSuite {
  static constexpr const char* kName = "AI Swatch Libraries Suite";
  static constexpr std::int32_t kVersion = 8;
  virtual AIErr CountLibraries(std::int32_t* count) const = 0;
  virtual AIErr GetLibraryName(std::int32_t library, std::string* name) const = 0;
  virtual AIErr CountLibraryColors(std::int32_t library, std::int32_t* count) const = 0;
  // The n-th colour of a library: its name and its spot-colour definition. kBadParameterErr for a
  // library or colour index out of range.
  virtual AIErr GetLibraryColor(std::int32_t library, std::int32_t n, std::string* name,
                                AICustomColor* definition) const = 0;

 protected:
  ~AISwatchLibrariesSuite() = default;
};
