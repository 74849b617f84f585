// Art objects of a document: creation, the tree, attributes, bounds and transformation.
#pragma once
#include "platform/art_types.h"

struct AIArtSuite {
  static constexpr const char* kName = "AI Art Suite";
  static constexpr std::int32_t kVersion = 21;
  // Makes a new object of a type (group, path, compound path, placed, raster, text frame) in the
  // current document, placed relative to prep (kPlaceInsideOnTop/OnBottom need a group or compound
  // path as prep; a null prep means the current layer). 'NESS' when the layer is locked or hidden.
  virtual AIErr NewArt(AIArtType type, AIPaintOrder order, AIArtHandle prep, AIArtHandle* art) const = 0;
  // Removes an object and everything below it; its handle (and theirs) become invalid.
  virtual AIErr DisposeArt(AIArtHandle art) const = 0;
  // Moves an existing object to a place relative to prep (in the same document).
  virtual AIErr ReorderArt(AIArtHandle art, AIPaintOrder order, AIArtHandle prep) const = 0;
  // A deep copy (children, tags, styles) placed relative to prep.
  virtual AIErr DuplicateArt(AIArtHandle art, AIPaintOrder order, AIArtHandle prep, AIArtHandle* copy) const = 0;
  // The tree. A missing neighbour gives a null handle and kNoErr. The parent of a top-level object
  // of a layer is the layer's group.
  virtual AIErr GetArtParent(AIArtHandle art, AIArtHandle* parent) const = 0;
  virtual AIErr GetArtFirstChild(AIArtHandle art, AIArtHandle* child) const = 0;
  virtual AIErr GetArtSibling(AIArtHandle art, AIArtHandle* sibling) const = 0;
  virtual AIErr GetArtPriorSibling(AIArtHandle art, AIArtHandle* sibling) const = 0;
  virtual AIErr GetArtType(AIArtHandle art, std::int16_t* type) const = 0;
  // User attributes: a group or compound path counts as selected when any descendant is.
  virtual AIErr GetArtUserAttr(AIArtHandle art, std::int32_t whichAttr, std::int32_t* attr) const = 0;
  virtual AIErr SetArtUserAttr(AIArtHandle art, std::int32_t whichAttr, std::int32_t attr) const = 0;
  virtual AIErr GetArtBounds(AIArtHandle art, AIRealRect* bounds) const = 0;
  // Bounds after a matrix (null: none); flags kVisibleBounds adds half the stroke width.
  virtual AIErr GetArtTransformBounds(AIArtHandle art, const AIRealMatrix* matrix, std::int32_t flags,
                                      AIRealRect* bounds) const = 0;
  virtual AIBoolean ValidArt(AIArtHandle art) const = 0;
  virtual AIErr GetArtLayer(AIArtHandle art, AILayerHandle* layer) const = 0;
  // Whether the object may hold other objects: groups, compound paths, plug-in groups and objects
  // of undetermined type (kUnknownArt).
  virtual AIErr IsArtContainer(AIArtHandle art, AIBoolean* container) const = 0;
  // Whether a group is a layer's own group.
  virtual AIErr IsArtLayerGroup(AIArtHandle art, AIBoolean* isLayerGroup) const = 0;
  virtual AIErr TransformArt(AIArtHandle art, const AIRealMatrix& matrix, AIReal lineScale, std::int32_t flags) const = 0;
  // The matrix of a placed, raster or text-frame object.
  virtual AIErr GetArtMatrix(AIArtHandle art, AIRealMatrix* matrix) const = 0;
  virtual AIErr SetArtMatrix(AIArtHandle art, const AIRealMatrix& matrix) const = 0;
  // Whether the object's centre point is shown when it is selected (paths only).
  virtual AIErr GetArtCenterPointVisible(AIArtHandle art, AIBoolean* visible) const = 0;
  virtual AIErr SetArtCenterPointVisible(AIArtHandle art, AIBoolean visible) const = 0;

 protected:
  ~AIArtSuite() = default;
};
