/*
 * Makes images from record data, either by placing a new image at a placeholder text frame or by
 * relinking a template image to another file. PlaceImageForTextFrame resolves the field's name to
 * a path, checks that the file exists and calls PlaceImageAtTextFrame, which builds the image
 * above the frame and positions it with a matrix chosen by the frame's kind. Relink keeps the
 * image's string tags on a temporary path while the file changes, then moves the image to its
 * cell. A file that is missing or cannot be placed is recorded in the omission tally with
 * NoteObjectLeftOut and returns -1, so the caller can drop the object and go on. DisposeUnlessKept
 * removes any half-built art on every early return.
 */
#include "merge/fill/image_fill.h"

#include <cmath>

#include "barcode/symbol_tags.h"
#include "merge/data/data_paths.h"
#include "merge/data/data_text.h"
#include "merge/fill/fill_guard.h"
#include "merge/fill/fill_omissions.h"
#include "plugin/globals.h"
#include "plugin/strings.h"
#include "plugin/suites.h"
#include "platform/suites/art.h"
#include "platform/suites/blend_style.h"
#include "platform/suites/file_path.h"
#include "platform/suites/placed.h"
#include "platform/suites/text.h"
#include "platform/suites/transform_art.h"
#include "platform/suites/user.h"

namespace image_fill_detail {
namespace {

// Placement letters of the assignment (ParseImageValue).
constexpr std::int16_t kPlaceCentre = 3;  // "C"
// "B" is read only for horizontal point text; on vertical text it falls through to the top-left
// placement.
constexpr std::int16_t kPlaceBottom = 4;  // "B", horizontal point text
// "R" is read only for vertical point text.
constexpr std::int16_t kPlaceRight = 5;   // "R", vertical point text
constexpr std::int16_t kFitWidth = 6;     // "W", area and path text
constexpr std::int16_t kFitHeight = 7;    // "H", area and path text

// Any justification other than right, centre or full maps to kLeft, including one the range does
// not report.
enum class Alignment { kLeft, kRight, kCentre, kJustifyAll };

// A name with either separator is taken as a path; any other name is joined to a folder.
bool HasSeparator(std::string_view name) { return name.find_first_of("\\/") != std::string_view::npos; }

// The name as a path names it: a Shift_JIS data file's conversion turned each "\" into the yen
// sign, which no path separator is.
std::string PathName(std::string_view name) {
  return ShiftJisDataFile() ? YenSignsAsBackslashes(name) : std::string(name);
}

// An empty path is rejected before the host is asked, and a host error counts as "no file", so
// callers only need this one test.
bool FileExists(const std::string& path) {
  AIBoolean exists = 0;
  return !path.empty() && HostSuite<AIFilePathSuite>()->Exists(path.c_str(), 0, &exists) == kNoErr && exists;
}

// folder joined with name; empty when the host refuses.
std::string JoinPath(const std::string& folder, std::string_view name) {
  // An empty folder gives an empty result, so a failed DataFolder or folder resolution ends as an
  // empty path that FileExists rejects.
  std::string joined;
  if (folder.empty() || HostSuite<AIFilePathSuite>()->Join(folder.c_str(), std::string(name).c_str(), &joined) != kNoErr)
    return {};
  return joined;
}

std::string DataFolder(std::string_view dataFilePath) {
  std::string folder;
  if (dataFilePath.empty() ||
      HostSuite<AIFilePathSuite>()->GetParent(std::string(dataFilePath).c_str(), &folder) != kNoErr)
    return {};
  return folder;
}

// A zero denominator or a non-finite quotient gives 1.0, so an image with no width or height keeps
// its size instead of scaling to infinity. Example: frame width 100 over image width 0 gives 1.0.
double SafeRatio(double numerator, double denominator) {
  const double r = denominator != 0 ? numerator / denominator : 1.0;
  return std::isfinite(r) ? r : 1.0;
}

// Removes an object on scope exit unless released.
class DisposeUnlessKept {
 public:
  explicit DisposeUnlessKept(AIArtHandle art) : art_(art) {}
  // Copying is deleted so that only one owner can ever dispose the handle.
  DisposeUnlessKept(const DisposeUnlessKept&) = delete;
  DisposeUnlessKept& operator=(const DisposeUnlessKept&) = delete;
  ~DisposeUnlessKept() {
    if (art_) HostSuite<AIArtSuite>()->DisposeArt(art_);
  }
  void Keep() { art_ = nullptr; }

 private:
  AIArtHandle art_;
};

AIErr ReadAlignment(AIArtHandle frame, Alignment* alignment) {
  ATETextRange range;
  if (AIErr err = HostSuite<AITextFrameSuite>()->GetStoryRange(frame, &range); err != kNoErr) return err;
  ATEParaFeatures features;
  if (AIErr err = HostSuite<ATETextRangeSuite>()->GetParaFeatures(range, &features); err != kNoErr) return err;
  // When the story's paragraphs do not report a single justification, the value is empty and left
  // alignment is used.
  switch (features.justification.value_or(kLeftJustify)) {
    case kRightJustify: *alignment = Alignment::kRight; break;
    case kCenterJustify: *alignment = Alignment::kCentre; break;
    case kFullJustify: *alignment = Alignment::kJustifyAll; break;
    default: *alignment = Alignment::kLeft; break;
  }
  return kNoErr;
}

// The matrix that puts an image of w x h points with its top-left corner at corner, scaled by sx
// and sy; a negative scale mirrors the image within the box it would cover unmirrored.
AIRealMatrix ImageMatrix(AIRealPoint corner, double w, double h, double sx, double sy) {
  // Example: w 10 and sx -2 gives tx = corner.h + 20, so the mirrored image covers corner.h to
  // corner.h + 20. For sy > 0, ty sits h·sy below the corner, so the image hangs down from it.
  AIRealMatrix m;
  m.a = sx;
  m.d = sy;
  m.tx = corner.h + (sx < 0 ? w * -sx : 0);
  m.ty = corner.v - (sy > 0 ? h * sy : 0);
  return m;
}

AIRealMatrix PointTextMatrix(AIRealPoint p, bool vertical, Alignment alignment, std::int16_t placement, double w,
                             double h, double sx, double sy) {
  // The offsets use absolute sizes; the signs reach only ImageMatrix, which mirrors in place.
  const double width = w * std::abs(sx), height = h * std::abs(sy);
  AIRealPoint q = p;
  // The share of the image that lies before the anchor: 1 for right, 0.5 for centre, 0 otherwise.
  const double alignShare = alignment == Alignment::kRight ? 1.0 : alignment == Alignment::kCentre ? 0.5 : 0.0;
  if (vertical) {
    // In vertical text the line runs downward, so right alignment (share 1) lifts the image by its
    // full height and its bottom ends at the anchor.
    q.v += height * alignShare;
    if (placement == kPlaceCentre) q.h -= width / 2;
    if (placement == kPlaceRight) q.h -= width;
  } else {
    // Example: width 40 with centre alignment moves the corner 20 points left, so the image's
    // middle is at the anchor.
    q.h -= width * alignShare;
    if (placement == kPlaceCentre) q.v += height / 2;
    if (placement == kPlaceBottom) q.v += height;
  }
  return ImageMatrix(q, w, h, sx, sy);
}

AIRealMatrix AreaTextMatrix(AIRealPoint p, const AIRealRect& frame, Alignment alignment, std::int16_t placement,
                            double w, double h) {
  const double frameW = frame.right - frame.left, frameH = frame.top - frame.bottom;
  // Justify-all scales width and height separately. The assignment's scales are never used for
  // area text.
  if (alignment == Alignment::kJustifyAll) return ImageMatrix(p, w, h, SafeRatio(frameW, w), SafeRatio(frameH, h));
  // "W" forces width fitting and "H" forces height fitting. Otherwise a frame wider than it is
  // high is fitted by height.
  const bool heightFitted = placement != kFitWidth && (placement == kFitHeight || frameW > frameH);
  const double s = heightFitted ? SafeRatio(frameH, h) : SafeRatio(frameW, w);
  const double share = alignment == Alignment::kRight ? 1.0 : alignment == Alignment::kCentre ? 0.5 : 0.0;
  AIRealPoint q = p;
  if (heightFitted) {
    // Example: a 200×100 frame and a 50×50 image give s = 2 and a 100-point image; centre
    // alignment adds (200 − 100) × 0.5 = 50 to q.h.
    q.h += (frameW - w * s) * share;
  } else {
    q.v -= (frameH - h * s) * share;
  }
  return ImageMatrix(q, w, h, s, s);
}

AIErr PlaceAt(AIArtHandle frame, AIArtHandle* image, const std::string& filePath, double dx, double dy,
              const AssignmentInfo& info) {
  const auto* art = HostSuite<AIArtSuite>();
  // 1.
  Alignment alignment = Alignment::kLeft;
  if (AIErr err = ReadAlignment(frame, &alignment); err != kNoErr) return err;
  AITextOrientation orientation = kHorizontalTextOrientation;
  if (AIErr err = HostSuite<AITextFrameSuite>()->GetOrientation(frame, &orientation); err != kNoErr) return err;
  // 2.
  const bool embed = info.target == kTargetEmbeddedPlaceholder;
  AIArtHandle made = nullptr;
  if (AIErr err = art->NewArt(embed ? kRasterArt : kPlacedArt, kPlaceAbove, frame, &made); err != kNoErr) return err;
  DisposeUnlessKept guard(made);
  AIRealRect box{};
  if (embed) {
    if (AIErr err = HostSuite<AIRasterSuite>()->SetRasterFilePath(made, filePath.c_str()); err != kNoErr) return err;
    if (AIErr err = HostSuite<AIRasterSuite>()->GetRasterBoundingBox(made, &box); err != kNoErr) return err;
  } else {
    if (AIErr err = HostSuite<AIPlacedSuite>()->SetPlacedFilePath(made, filePath.c_str()); err != kNoErr) return err;
    if (AIErr err = HostSuite<AIPlacedSuite>()->GetPlacedBoundingBox(made, &box); err != kNoErr) return err;
  }
  // The size is read from the new art before any matrix is set, so it is the file's own size.
  const double w = box.right - box.left, h = box.top - box.bottom;
  // 3.
  AIRealPoint p{};
  bool isArea = false;
  AIRealRect frameBounds{};
  if (AIErr err = GetTextFrameAnchorInfo(frame, dx, dy, &p, &isArea, &frameBounds); err != kNoErr) return err;
  // 4 to 7.
  const AIRealMatrix m =
      isArea ? AreaTextMatrix(p, frameBounds, alignment, info.imagePlacement, w, h)
             : PointTextMatrix(p, orientation == kVerticalTextOrientation, alignment, info.imagePlacement, w, h,
                               info.imageScaleX, info.imageScaleY);
  if (AIErr err = art->SetArtMatrix(made, m); err != kNoErr) return err;
  // 8.
  if (AIErr err = HostSuite<AIBlendStyleSuite>()->Copy(frame, made); err != kNoErr) return err;
  AIBoolean masked = 0;
  if (AIErr err = HostSuite<AIMaskSuite>()->HasMask(frame, &masked); err != kNoErr) return err;
  if (masked)
    if (AIErr err = HostSuite<AIMaskSuite>()->CopyMask(frame, made); err != kNoErr) return err;
  // The guard is released only after every step has succeeded, so a failure at any point leaves no
  // stray image.
  guard.Keep();
  *image = made;
  return kNoErr;
}

// The file a relinked image takes: a name with a separator from the data file's folder, a bare name
// beside the image's current file or, when that file is gone, in the data file's folder.
std::string RelinkPath(const std::string& name, const std::string& currentFile, std::string_view dataFilePath) {
  const std::string pathName = PathName(name);
  // A bare name is looked up beside the current file only while that file still exists.
  if (!HasSeparator(pathName) && FileExists(currentFile)) {
    std::string folder;
    if (HostSuite<AIFilePathSuite>()->GetParent(currentFile.c_str(), &folder) != kNoErr) return {};
    return JoinPath(folder, pathName);
  }
  // Unlike ResolveImageFilePath, this passes false to ResolveDataRelativePath.
  return ResolveDataRelativePath(pathName, dataFilePath, false);
}

AIErr MoveImage(AIArtHandle image, double dx, double dy) {
  if (dx == 0 && dy == 0) return kNoErr;
  // dy is negated in the matrix, matching the (dx, -dy) convention used by the frame and cell
  // moves.
  return HostSuite<AITransformArtSuite>()->TransformArt(image, AIRealMatrix{1, 0, 0, 1, dx, -dy}, 1.0,
                                                        kImageMoveFlags);
}

void WarnImageNotRelinked() {
  QaviGlobals* g = gQaviGlobals;
  // The flag lives in the globals, so the alert shows once until the flag is cleared. Without
  // globals no alert is shown.
  if (!g || g->imageWarningShown) return;
  g->imageWarningShown = 1;
  HostSuite<AIUserSuite>()->WarningAlert(ToHostText(kImageRelinkWarning).c_str());
}

AIErr Relink(AIArtHandle image, const std::string* name, std::string_view dataFilePath, double dx, double dy,
             bool raster) {
  // 1.
  if (!name) return MoveImage(image, dx, dy);
  // 2. The image's string tags wait on a path just above it.
  const auto* art = HostSuite<AIArtSuite>();
  AIArtHandle keeper = nullptr;
  if (AIErr err = art->NewArt(kPathArt, kPlaceAbove, image, &keeper); err != kNoErr) return err;
  // Keep is never called on this guard, so the keeper path is removed on every return, including
  // success.
  DisposeUnlessKept removeKeeper(keeper);
  if (AIErr err = CopyStringTags(image, keeper); err != kNoErr) return err;
  std::string current;
  const AIErr pathErr = raster ? HostSuite<AIRasterSuite>()->GetRasterFilePath(image, &current)
                               : HostSuite<AIPlacedSuite>()->GetPlacedFilePath(image, &current);
  if (pathErr != kNoErr) return pathErr;
  // 4. An embedded image that records no file cannot be relinked: it stays as it is.
  if (raster && current.empty()) {
    WarnImageNotRelinked();
    return MoveImage(image, dx, dy);
  }
  // 3.
  const std::string file = RelinkPath(*name, current, dataFilePath);
  if (!FileExists(file)) {
    // The caller receives -1 and, in RecordFiller::Image, disposes the image, so the cell is left
    // without it.
    NoteObjectLeftOut(kImageMissingText);
    return -1;
  }
  const AIErr placed = raster ? HostSuite<AIRasterSuite>()->SetRasterFilePath(image, file.c_str())
                              : HostSuite<AIPlacedSuite>()->SetPlacedFilePath(image, file.c_str());
  // A linked image that cannot be placed is left out. An embedded one keeps its old pixels and is
  // only moved.
  if (placed != kNoErr) {
    if (!raster) {
      NoteObjectLeftOut(kImageNotPlacedText);
      return -1;
    }
    WarnImageNotRelinked();
    return MoveImage(image, dx, dy);
  }
  // The tags come back from the keeper only after the new file has been set.
  if (AIErr err = CopyStringTags(keeper, image); err != kNoErr) return err;
  return MoveImage(image, dx, dy);
}

}  // namespace
}  // namespace image_fill_detail

namespace ifl = image_fill_detail;

std::string ResolveImageFilePath(std::string_view name, std::string_view dataFilePath, const std::string* imageFolder) {
  const std::string pathName = ifl::PathName(name);
  // A path is resolved relative to the data file's folder, with environment references expanded.
  if (ifl::HasSeparator(pathName)) return ResolveDataRelativePath(pathName, dataFilePath, true);
  if (imageFolder) {
    // The image folder comes from the assignment and is made absolute against the data file in the
    // same way.
    const std::string folder = ResolveDataRelativePath(*imageFolder, dataFilePath, true);
    return ifl::JoinPath(folder, pathName);
  }
  // Example: name "a.png" with no image folder and a data file "/d/x.csv" joins the host's parent
  // folder of that data file with "a.png".
  return ifl::JoinPath(ifl::DataFolder(dataFilePath), pathName);
}

AIErr GetTextFrameAnchorInfo(AIArtHandle frame, double dx, double dy, AIRealPoint* point, bool* isArea,
                             AIRealRect* frameBounds) {
  AITextFrameType type = kPointTextType;
  if (AIErr err = HostSuite<AITextFrameSuite>()->GetType(frame, &type); err != kNoErr) return err;
  *isArea = type != kPointTextType;
  if (!*isArea) {
    AIRealMatrix m;
    if (AIErr err = HostSuite<AIArtSuite>()->GetArtMatrix(frame, &m); err != kNoErr) return err;
    *point = {m.tx + dx, m.ty - dy};
    return kNoErr;
  }
  AIRealRect r{};
  if (AIErr err = HostSuite<AIArtSuite>()->GetArtBounds(frame, &r); err != kNoErr) return err;
  *frameBounds = {r.left + dx, r.top - dy, r.right + dx, r.bottom - dy};
  *point = {frameBounds->left, frameBounds->top};
  return kNoErr;
}

AIErr PlaceImageAtTextFrame(AIArtHandle frame, AIArtHandle* image, const std::string& filePath, double dx, double dy,
                            const AssignmentInfo& info) {
  *image = nullptr;
  return RunFillStep([&] { return ifl::PlaceAt(frame, image, filePath, dx, dy, info); });
}

AIErr PlaceImageForTextFrame(AIArtHandle frame, std::string_view name, std::string_view dataFilePath, double dx,
                             double dy, const AssignmentInfo& info, AIArtHandle* image) {
  if (image) *image = nullptr;
  // An empty name returns -1 without recording an omission.
  if (name.empty()) return -1;
  return RunFillStep([&]() -> AIErr {
    const std::string path =
        ResolveImageFilePath(name, dataFilePath, info.imageFolder ? &*info.imageFolder : nullptr);
    if (!ifl::FileExists(path)) {
      NoteObjectLeftOut(kImageMissingText);
      return -1;
    }
    AIArtHandle made = nullptr;
    if (AIErr err = PlaceImageAtTextFrame(frame, &made, path, dx, dy, info); err != kNoErr) return err;
    // If copying the tags fails, the image just placed is removed again.
    ifl::DisposeUnlessKept guard(made);
    if (AIErr err = CopyStringTags(frame, made); err != kNoErr) return err;
    guard.Keep();
    if (image) *image = made;
    return kNoErr;
  });
}

AIErr RelinkPlacedImage(AIArtHandle image, const std::string* name, std::string_view dataFilePath, double dx,
                        double dy) {
  // The final argument selects the placed-art path suite; RelinkRasterImage passes true for the
  // raster one.
  return RunFillStep([&] { return ifl::Relink(image, name, dataFilePath, dx, dy, false); });
}

AIErr RelinkRasterImage(AIArtHandle image, const std::string* name, std::string_view dataFilePath, double dx,
                        double dy) {
  return RunFillStep([&] { return ifl::Relink(image, name, dataFilePath, dx, dy, true); });
}
