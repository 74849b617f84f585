// File formats: what the host writes documents in and reads them from.
#pragma once
#include <string>

#include "platform/art_types.h"

struct AIFileFormatSuite {
  static constexpr const char* kName = "AI File Format Suite";
  static constexpr std::int32_t kVersion = 16;
  // The format's name, as the host knows it.
  virtual AIErr GetFileFormatName(AIFileFormatHandle format, std::string* name) const = 0;
  // The file-name extension of the format, without the dot ("svg", "ait").
  virtual AIErr GetFileFormatExtension(AIFileFormatHandle format, std::string* extension) const = 0;
  // The format with that name; kNotFoundErr when the host has none.
  virtual AIErr FindFileFormat(const char* name, AIFileFormatHandle* format) const = 0;

 protected:
  ~AIFileFormatSuite() = default;
};
