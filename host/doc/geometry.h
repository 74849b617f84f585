// Geometry of art: matrices, bounds and transformation.
#pragma once
#include <optional>

#include "host/doc/model.h"

namespace host::doc {

AIRealPoint Apply(const AIRealMatrix& m, AIRealPoint p);
// first, then second.
AIRealMatrix Concat(const AIRealMatrix& first, const AIRealMatrix& second);
AIRealMatrix Rotation(double degrees);
AIRealMatrix Translation(double dx, double dy);

// Bounds of an object after m (null: as it is); visible adds half the stroke width of stroked
// paths. Hidden objects count too. Nothing to measure (an empty group): nullopt.
std::optional<AIRealRect> Bounds(const Art& art, const AIRealMatrix* m = nullptr, bool visible = false);
AIRealRect Union(const AIRealRect& a, const AIRealRect& b);

// Transforms an object (and its children); with kScaleLines stroke widths are multiplied by lineScale.
void Transform(Art& art, const AIRealMatrix& m, double lineScale, std::int32_t flags);

}  // namespace host::doc
