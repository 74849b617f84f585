// Colours of a document by name: swatches, spot colours, patterns and gradients.
#pragma once
#include <string>

#include "platform/art_types.h"

struct AISwatchListSuite {
  static constexpr const char* kName = "AI Swatch List Suite";
  static constexpr std::int32_t kVersion = 7;
  // The current document's list (null document: the current one).
  virtual AIErr GetSwatchList(AIDocumentHandle document, AISwatchListRef* list) const = 0;
  virtual std::int32_t CountSwatches(AISwatchListRef list) const = 0;
  virtual AISwatchRef GetNthSwatch(AISwatchListRef list, std::int32_t n) const = 0;
  // 'NAM?' when no swatch has the name.
  virtual AIErr GetSwatchByName(AISwatchListRef list, const char* name, AISwatchRef* swatch) const = 0;
  // A new swatch at index n (-1: at the end).
  virtual AIErr InsertNthSwatch(AISwatchListRef list, std::int32_t n, AISwatchRef* swatch) const = 0;
  virtual AIErr GetSwatchName(AISwatchRef swatch, std::string* name) const = 0;
  virtual AIErr SetSwatchName(AISwatchRef swatch, const char* name) const = 0;
  virtual AIErr GetSwatchColor(AISwatchRef swatch, AIColor* color) const = 0;
  virtual AIErr SetSwatchColor(AISwatchRef swatch, const AIColor& color) const = 0;

 protected:
  ~AISwatchListSuite() = default;
};

struct AICustomColorSuite {
  static constexpr const char* kName = "AI Custom Color Suite";
  static constexpr std::int32_t kVersion = 8;
  // A new spot colour of the current document; 'NAM?' never, but a name already in use is refused.
  virtual AIErr NewCustomColor(const AICustomColor& definition, const char* name, AICustomColorHandle* color) const = 0;
  virtual AIErr GetCustomColor(AICustomColorHandle color, AICustomColor* definition) const = 0;
  virtual AIErr SetCustomColor(AICustomColorHandle color, const AICustomColor& definition) const = 0;
  virtual AIErr GetCustomColorName(AICustomColorHandle color, std::string* name) const = 0;
  // 'NAM?' when the document has no spot colour of that name.
  virtual AIErr GetCustomColorByName(const char* name, AICustomColorHandle* color) const = 0;

 protected:
  ~AICustomColorSuite() = default;
};

struct AIPatternSuite {
  static constexpr const char* kName = "AI Pattern Suite";
  static constexpr std::int32_t kVersion = 10;
  virtual AIErr NewPattern(const char* name, AIPatternHandle* pattern) const = 0;
  virtual AIErr GetPatternByName(const char* name, AIPatternHandle* pattern) const = 0;
  virtual AIErr GetPatternName(AIPatternHandle pattern, std::string* name) const = 0;

 protected:
  ~AIPatternSuite() = default;
};

struct AIGradientSuite {
  static constexpr const char* kName = "AI Gradient Suite";
  static constexpr std::int32_t kVersion = 11;
  virtual AIErr NewGradient(const char* name, AIGradientHandle* gradient) const = 0;
  virtual AIErr GetGradientByName(const char* name, AIGradientHandle* gradient) const = 0;
  virtual AIErr GetGradientName(AIGradientHandle gradient, std::string* name) const = 0;

 protected:
  ~AIGradientSuite() = default;
};
