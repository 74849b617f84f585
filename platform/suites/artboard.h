// Artboards (pages) of the current document.
#pragma once
#include <string>

#include "platform/art_types.h"

// Artboards are named by an index into the current document's list of them; CountArtboards gives
// how many there are.
struct AIArtboardSuite {
  static constexpr const char* kName = "AI Artboard Suite";
  static constexpr std::int32_t kVersion = 9;
  virtual AIErr CountArtboards(std::int32_t* count) const = 0;
  // Bounds are an AIRealRect with y growing upwards, so top is greater than bottom.
  virtual AIErr GetArtboardBounds(std::int32_t index, AIRealRect* bounds) const = 0;
  virtual AIErr SetArtboardBounds(std::int32_t index, const AIRealRect& bounds) const = 0;
  virtual AIErr GetArtboardName(std::int32_t index, std::string* name) const = 0;
  virtual AIErr SetArtboardName(std::int32_t index, const char* name) const = 0;
  // Adds an artboard at the end; kArtboardLimitErr when the document holds its limit already.
  virtual AIErr AddArtboard(const AIRealRect& bounds, const char* name, std::int32_t* index) const = 0;
  virtual AIErr DeleteArtboard(std::int32_t index) const = 0;
  virtual AIErr GetActiveArtboard(std::int32_t* index) const = 0;
  virtual AIErr SetActiveArtboard(std::int32_t index) const = 0;
  // The most artboards a document can hold; once CountArtboards reaches it, AddArtboard gives
  // kArtboardLimitErr.
  virtual AIErr GetArtboardLimit(std::int32_t* limit) const = 0;

 protected:
  // Protected, so a module holding a suite pointer cannot delete it; it is given back through
  // ReleaseSuite instead.
  ~AIArtboardSuite() = default;
};
