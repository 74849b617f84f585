// Host colours of each kind, written out for tests.
#pragma once
#include "platform/art_types.h"

namespace test_colors {

inline AIColor Gray(double g) {
  AIColor c;
  c.kind = kGrayColor;
  c.g.gray = g;
  return c;
}
inline AIColor Cmyk(double cyan, double magenta, double yellow, double black) {
  AIColor c;
  c.kind = kFourColor;
  c.f = {cyan, magenta, yellow, black};
  return c;
}
inline AIColor Rgb(double r, double g, double b) {
  AIColor c;
  c.kind = kThreeColor;
  c.rgb = {r, g, b};
  return c;
}
// A spot colour (with its tint), pattern or gradient without a host reference.
inline AIColor Named(AIColorTag kind, double tint = 0) {
  AIColor c;
  c.kind = kind;
  c.c.tint = tint;
  return c;
}

}  // namespace test_colors
