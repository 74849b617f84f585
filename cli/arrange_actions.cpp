/*
 * Turns the script's move and rotate arguments into one affine matrix and applies it to the
 * topmost objects holding a selection, and carries out delete and select-by-number on the current
 * document. Move and rotate parse their text arguments strictly, convert millimetres to points or
 * degrees to radians, and share Apply, which finds the selection's combined bounds and rotates
 * about their centre before shifting. Delete and select change the selection and then send the
 * plug-in the selection-changed notifier. Every action returns an empty string on success and a
 * readable reason otherwise.
 */
#include "cli/arrange_actions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "host/doc/documents.h"
#include "host/doc/geometry.h"
#include "platform/art_types.h"
#include "platform/suites/notifier.h"

namespace cli {
namespace {

// 72 points per inch over 25.4 mm per inch, so 1 mm is about 2.835 pt.
constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kMaxShiftMm = 5779.558;  // the largest artboard side

// The whole text must be a number: "1.5mm" fails because parsing stops before the end, an empty
// text fails, and infinities or NaN are rejected.
bool Number(const std::string& text, double* out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && p == end && std::isfinite(*out);
}

// The objects at the top of their layer that hold a selected object: the selection tool moves a
// group as a whole when any part of it is selected.
std::vector<host::doc::Art*> SelectedTops(host::doc::Document& doc) {
  std::vector<host::doc::Art*> tops;
  for (host::doc::Art* a : doc.AllArt()) {
    // Unselected objects and the layer groups themselves are skipped.
    if (!a->Has(kArtSelected) || a->layerGroup) continue;
    host::doc::Art* top = a;
    while (top->parent && !top->parent->layerGroup) top = top->parent;
    if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
  }
  return tops;
}

// Returns "" after transforming, or the reason when no document is open or nothing is selected.
std::string Apply(host::HostApp& app, double angleRad, double dxPt, double dyPt) {
  host::doc::Document* doc = host::doc::Documents(app).Current();
  if (!doc) return "no document is open";
  const std::vector<host::doc::Art*> tops = SelectedTops(*doc);
  if (tops.empty()) return "nothing is selected";
  std::optional<AIRealRect> box;
  for (const host::doc::Art* a : tops)
    if (auto b = host::doc::Bounds(*a)) box = box ? host::doc::Union(*box, *b) : *b;
  const double cx = box ? (box->left + box->right) / 2 : 0, cy = box ? (box->top + box->bottom) / 2 : 0;
  const double c = std::cos(angleRad), s = std::sin(angleRad);
  // Rotation about the centre, then the shift.
  const AIRealMatrix m{c, s, -s, c, cx - c * cx + s * cy + dxPt, cy - s * cx - c * cy + dyPt};
  auto& docs = host::doc::Documents(app);
  for (host::doc::Art* a : tops) {
    // Each object is announced through BeginArtChange before Transform alters it.
    docs.BeginArtChange(*doc, *a);
    host::doc::Transform(*a, m, 1, kTransformObjects);
  }
  return "";
}

}  // namespace

std::string MoveSelection(host::HostApp& app, const std::string& dx, const std::string& dy) {
  double x = 0, y = 0;
  if (!Number(dx, &x) || !Number(dy, &y) || std::abs(x) > kMaxShiftMm || std::abs(y) > kMaxShiftMm)
    return "move takes two distances in mm";
  // Both distances are checked in millimetres against kMaxShiftMm, then converted to points; there
  // is no rotation.
  return Apply(app, 0, x * kPointsPerMm, y * kPointsPerMm);
}

std::string RotateSelection(host::HostApp& app, const std::string& degrees) {
  double d = 0;
  // The limits are inclusive, so exactly -360 and 360 are accepted.
  if (!Number(degrees, &d) || std::abs(d) > 360) return "rotate takes an angle in degrees from -360 to 360";
  return Apply(app, d * std::numbers::pi / 180, 0, 0);
}

std::string DeleteSelection(host::HostApp& app, host::PluginDriver& driver) {
  host::doc::Document* doc = host::doc::Documents(app).Current();
  if (!doc) return "no document is open";
  // The selected objects that are not inside another selected one.
  std::vector<host::doc::Art*> gone;
  // An object whose ancestor is also selected is left out, because disposing the ancestor already
  // takes it; the inner loop stops at the first selected ancestor.
  for (host::doc::Art* a : doc->AllArt()) {
    if (!a->Has(kArtSelected)) continue;
    bool inside = false;
    for (const host::doc::Art* p = a->parent; p && !inside; p = p->parent) inside = p->Has(kArtSelected);
    if (!inside) gone.push_back(a);
  }
  if (gone.empty()) return "nothing is selected";
  auto& docs = host::doc::Documents(app);
  for (host::doc::Art* a : gone) {
    docs.BeginDisposal(*doc, *a);
    doc->Dispose(*a);
  }
  // The plug-in is notified once, after every disposal.
  const AIErr e = driver.Notify(kAIArtSelectionChangedNotifier);
  return e == kNoErr ? "" : "the plug-in returned " + std::to_string(e) + " to the selection notification";
}

std::string SelectNth(host::HostApp& app, host::PluginDriver& driver, const std::string& n) {
  host::doc::Document* doc = host::doc::Documents(app).Current();
  if (!doc) return "no document is open";
  int index = 0;
  auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), index);
  // Only a whole decimal number of at least 1 is accepted; "0", "-2" or "2x" fail.
  if (ec != std::errc() || p != n.data() + n.size() || index < 1) return "select takes all, none or an object number";
  host::doc::Layer* layer = doc->CurrentLayer();
  // A number beyond the layer's top-level object count fails, as does a layer without a group.
  if (!layer || !layer->group || static_cast<std::size_t>(index) > layer->group->children.size())
    return "the current layer has no object " + n;
  doc->DeselectAll();
  // The layer's objects are kept from the top down.
  const auto& objects = layer->group->children;
  // Index 1 selects the last child, the bottom object: with three children it is objects[2], and
  // index 3 is objects[0].
  doc->SelectWithContents(*objects[objects.size() - static_cast<std::size_t>(index)]);
  const AIErr e = driver.Notify(kAIArtSelectionChangedNotifier);
  return e == kNoErr ? "" : "the plug-in returned " + std::to_string(e) + " to the selection notification";
}

}  // namespace cli
