/*
 * Creates the path art of a symbol. BuildStyledPath makes one path with a full style worked out
 * from the entry, the background flag, inversion and overprint. Duplicate copies the path made
 * last and replaces only its points. OpenSubGroup moves the caller's current-group pointer to a
 * new sub-group for entries of group level 1. Point limits are checked before any art is made, so
 * an oversized entry returns kNoErr with no path.
 */
#include "barcode/art/art_paths.h"

#include <algorithm>
#include <vector>

#include "barcode/art/art_paint.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/blend_style.h"
#include "platform/suites/path.h"

namespace {

// Opens a sub-group on top of *group for an entry of group level 1.
AIErr OpenSubGroup(const std::int16_t groupLevel, AIArtHandle* group) {
  // Levels 0 and 2 build into the group passed in; the builder itself resets to the symbol group
  // for level 0.
  if (groupLevel != 1) return kNoErr;
  AIArtHandle sub = nullptr;
  if (AIErr err = HostSuite<AIArtSuite>()->NewArt(kGroupArt, kPlaceInsideOnTop, *group, &sub); err != kNoErr) return err;
  *group = sub;
  return kNoErr;
}

// The entry's points as corners with their control points on the anchor.
AIErr SetAnchors(AIArtHandle path, const BarPath& entry) {
  const auto* paths = HostSuite<AIPathSuite>();
  // pointCount is narrowed to 16 bits; the builder checks it against the entry's storage first.
  const auto count = static_cast<std::int16_t>(entry.pointCount);
  if (AIErr err = paths->SetPathSegmentCount(path, count); err != kNoErr) return err;
  if (count == 0) return kNoErr;
  std::vector<AIPathSegment> segments(static_cast<std::size_t>(count));
  for (std::int16_t i = 0; i < count; ++i) {
    const AIRealPoint p = entry.points[i];
    // In, anchor and out all sit on one point with the corner flag set to 1, which gives straight
    // edges.
    segments[static_cast<std::size_t>(i)] = AIPathSegment{p, p, p, 1};
  }
  return paths->SetPathSegments(path, 0, count, segments.data());
}

AILineCap CapOf(std::int32_t cap) {
  // Any value other than round or projecting becomes a butt cap.
  return cap == kAIRoundCap || cap == kAIProjectingCap ? static_cast<AILineCap>(cap) : kAIButtCap;
}

void Fill(AIPathStyle& style, const AIColor& paint, std::int16_t colorModel, bool overprint) {
  style.fillPaint = 1;
  style.fill.color = paint;
  style.fill.overprint = Overprints(overprint, colorModel, paint);
}

void Stroke(AIPathStyle& style, const BarPath& entry, const AIColor& paint, std::int16_t colorModel, bool overprint) {
  style.strokePaint = 1;
  style.stroke.color = paint;
  style.stroke.overprint = Overprints(overprint, colorModel, paint);
  style.stroke.width = entry.lineWidth;
  style.stroke.dash = AIDashStyle{};
  style.stroke.cap = CapOf(entry.lineCap);
  style.stroke.join = kAIMiterJoin;
  style.stroke.miterLimit = 4.0;
}

enum class PathKind { kBar, kModule };

AIErr BuildStyledPath(PathKind kind, const BarPath& entry, AIArtHandle* group, bool first, double opacity,
                      bool inverted, std::int16_t colorModel, const AIColor& color, bool overprint, AIArtHandle* path) {
  *path = nullptr;
  // Module paths beyond 8 points are dropped before a sub-group or path is made, so the current
  // group is left as it was.
  if (kind == PathKind::kModule && entry.pointCount > kModulePathPointLimit) return kNoErr;
  if (AIErr err = OpenSubGroup(entry.groupLevel, group); err != kNoErr) return err;

  AIArtHandle art = nullptr;
  if (AIErr err = HostSuite<AIArtSuite>()->NewArt(kPathArt, kPlaceInsideOnTop, *group, &art); err != kNoErr) return err;
  if (AIErr err = SetAnchors(art, entry); err != kNoErr) return err;
  if (AIErr err = HostSuite<AIPathSuite>()->SetPathClosed(art, entry.closed ? 1 : 0); err != kNoErr) return err;

  const auto* styles = HostSuite<AIPathStyleSuite>();
  AIPathStyle style;
  // Starting from the document's current style keeps its other attributes; the fill and stroke
  // fields are then set below as needed.
  if (AIErr err = styles->GetCurrentPathStyle(&style); err != kNoErr) return err;
  const AIColor white = WhiteOf(color);
  const bool stroked = entry.lineWidth > 0;
  // For example, black in CMYK, not inverted: the background is filled with CMYK 0, 0, 0, 0 at the
  // given opacity and later bars with black. When inverted, the background takes black and the
  // bars take white.
  if (first) {
    // The background: white behind dark bars, the colour behind white ones.
    if (opacity == 0) {
      // At opacity 0, neither the opacity nor a fill is set.
      style.fillPaint = 0;
    } else {
      if (AIErr err = HostSuite<AIBlendStyleSuite>()->SetOpacity(art, opacity); err != kNoErr) return err;
      Fill(style, inverted ? color : white, colorModel, overprint);
    }
  } else if (!stroked) {
    Fill(style, inverted ? white : color, colorModel, overprint);
  }
  if (stroked) {
    // A stroked bar loses any fill, while a stroked first module keeps its background fill and is
    // stroked as well.
    if (!(first && kind == PathKind::kModule)) style.fillPaint = 0;
    Stroke(style, entry, inverted ? white : color, colorModel, overprint);
  } else {
    style.strokePaint = 0;
  }
  // Non-zero winding is used for every path.
  style.evenodd = 0;
  if (AIErr err = styles->SetPathStyle(art, style); err != kNoErr) return err;
  *path = art;
  return kNoErr;
}

// A copy of *previous directly above it with the entry's points.
AIErr Duplicate(const BarPath& entry, AIArtHandle* previous, AIArtHandle* copy) {
  // The copy sits directly above *previous and keeps its style; only the anchors are replaced.
  if (AIErr err = HostSuite<AIArtSuite>()->DuplicateArt(*previous, kPlaceAbove, *previous, copy); err != kNoErr)
    return err;
  return SetAnchors(*copy, entry);
}

}  // namespace

AIErr BuildBarPaths(const BarPath& entry, AIArtHandle* group, bool first, double opacity, bool inverted,
                    std::int16_t colorModel, const AIColor& color, bool overprint, AIArtHandle* path) {
  return BuildStyledPath(PathKind::kBar, entry, group, first, opacity, inverted, colorModel, color, overprint, path);
}

AIErr BuildModulePaths(const BarPath& entry, AIArtHandle* group, bool first, double opacity, bool inverted,
                       std::int16_t colorModel, const AIColor& color, bool overprint, AIArtHandle* path) {
  return BuildStyledPath(PathKind::kModule, entry, group, first, opacity, inverted, colorModel, color, overprint, path);
}

AIErr AppendModulePath(const BarPath& entry, AIArtHandle* previous, bool perEntryCaps) {
  // More than 4 points returns kNoErr with *previous unchanged, which the builder reads as nothing
  // made.
  if (entry.pointCount > kAppendedModulePointLimit) return kNoErr;
  AIArtHandle copy = nullptr;
  if (AIErr err = Duplicate(entry, previous, &copy); err != kNoErr) return err;
  if (perEntryCaps) {
    const auto* styles = HostSuite<AIPathStyleSuite>();
    AIPathStyle style;
    if (AIErr err = styles->GetPathStyle(copy, &style); err != kNoErr) return err;
    style.stroke.cap = CapOf(entry.lineCap);
    if (AIErr err = styles->SetPathStyle(copy, style); err != kNoErr) return err;
  }
  *previous = copy;
  return kNoErr;
}

AIErr AppendBarPath(const BarPath& entry, AIArtHandle* previous) {
  if (entry.pointCount > kAppendedBarPointLimit) return kNoErr;
  AIArtHandle copy = nullptr;
  if (AIErr err = Duplicate(entry, previous, &copy); err != kNoErr) return err;
  const auto* styles = HostSuite<AIPathStyleSuite>();
  AIPathStyle style;
  if (AIErr err = styles->GetPathStyle(copy, &style); err != kNoErr) return err;
  // Only the stroke width changes; cap, colour and fill come from the copied path.
  style.stroke.width = entry.lineWidth;
  if (AIErr err = styles->SetPathStyle(copy, style); err != kNoErr) return err;
  *previous = copy;
  return kNoErr;
}
