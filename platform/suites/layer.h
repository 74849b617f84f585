// Layers of the current document, first (top) to last.
#pragma once
#include <string>

#include "platform/art_types.h"

struct AILayerSuite {
  static constexpr const char* kName = "AI Layer Suite";
  static constexpr std::int32_t kVersion = 13;
  virtual AIErr CountLayers(std::int32_t* count) const = 0;
  virtual AIErr GetNthLayer(std::int32_t n, AILayerHandle* layer) const = 0;
  virtual AIErr GetCurrentLayer(AILayerHandle* layer) const = 0;
  virtual AIErr SetCurrentLayer(AILayerHandle layer) const = 0;
  // A new layer above (kPlaceAbove) or below (kPlaceBelow) prep; null prep: at the top.
  virtual AIErr InsertLayer(AILayerHandle prep, AIPaintOrder order, AILayerHandle* layer) const = 0;
  virtual AIErr GetLayerTitle(AILayerHandle layer, std::string* title) const = 0;
  virtual AIErr SetLayerTitle(AILayerHandle layer, const char* title) const = 0;
  virtual AIErr GetLayerVisible(AILayerHandle layer, AIBoolean* visible) const = 0;
  virtual AIErr SetLayerVisible(AILayerHandle layer, AIBoolean visible) const = 0;
  virtual AIErr GetLayerEditable(AILayerHandle layer, AIBoolean* editable) const = 0;
  virtual AIErr SetLayerEditable(AILayerHandle layer, AIBoolean editable) const = 0;
  // The layer's own group: the parent of its top-level objects.
  virtual AIErr GetLayerGroup(AILayerHandle layer, AIArtHandle* group) const = 0;

 protected:
  ~AILayerSuite() = default;
};
