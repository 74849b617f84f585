// Images from record data: the image file a field names, placed where an image placeholder (a text
// frame reading "=IMAGE" and the like) stands, sized and aligned by the frame, and a template's
// placed or embedded image relinked to the file a field names.
#pragma once
#include <string>
#include <string_view>

#include "merge/assign/assign_values.h"
#include "platform/art_types.h"

// The message shown, once per run, when an embedded template image records no file it came from.
inline constexpr const char* kImageRelinkWarning =
    "ひな型の配置画像からファイルの場所を読み取ることができません。\n"
    "取り込み画像と同じ場所の画像をひな型として再配置し、割り当て直してください。\n"
    "問題が解決しない場合は、Illustratorの「リンク」パネルでひな型の画像の「ファイルの位置」が表示されるかを確認してください。\n"
    "［組版QAVI7］";

// The transform flags of moving an image to its cell.
inline constexpr std::int32_t kImageMoveFlags = 0x21;

// The image file a placeholder's field names: a name holding "\" or "/" is a path (environment
// references expanded, a relative path taken from the data file's folder); otherwise the image
// folder (expanded and made absolute the same way) when one is named, else the data file's folder,
// joined with the name. A field read from a Shift_JIS data file had every "\" turned into the yen
// sign by its conversion; in the name it is read as "\" again (the folder comes from the template,
// not from the data file). Empty when no path can be made.
std::string ResolveImageFilePath(std::string_view name, std::string_view dataFilePath, const std::string* imageFolder);

// The reference point of a frame moved by (dx, -dy): the anchor of point text; the top-left corner
// of the bounds of the path of area and path text, with those bounds (moved too) in *frameBounds.
// *isArea tells which. 0 or the host's error.
AIErr GetTextFrameAnchorInfo(AIArtHandle frame, double dx, double dy, AIRealPoint* point, bool* isArea,
                             AIRealRect* frameBounds);

// Makes a placed (target 4: linked) or raster (target 5: embedded) image of filePath just above
// frame and places it by the frame's kind, its paragraph alignment and the assignment's placement
// letter and scales:
// - point text: alignment right puts the image's right edge (vertical text: its bottom) at the
//   anchor, centre its middle; placement "C" centres it on the anchor across the line, "B" puts its
//   bottom on the anchor of horizontal text, "R" its right edge on the anchor of vertical text;
//   otherwise its top-left corner is at the anchor. The image measures width x |scaleX| by height x
//   |scaleY|; a negative scale mirrors it within that same box;
// - area and path text: scaled by one factor to the frame's width (placement "W"), to its height
//   ("H", or when the frame is wider than high), else to its width; alignment right moves it to the
//   frame's far side along the free direction, centre half-way; justify-all stretches it to fill the
//   frame; otherwise its top-left corner is at the frame's.
// The frame's blend style, and its opacity mask when it has one, are copied to the image. On any
// failure the new image is removed. 0 or the error (kFileErr when the file cannot be read).
AIErr PlaceImageAtTextFrame(AIArtHandle frame, AIArtHandle* image, const std::string& filePath, double dx, double dy,
                            const AssignmentInfo& info);

// The image a placeholder's field names, placed at the frame (PlaceImageAtTextFrame) with copies of
// the frame's string tags (each cut at its first ":"). -1 when the name is empty or names no
// existing file; 0 or the error. *image (when given) names the new image, null when none.
AIErr PlaceImageForTextFrame(AIArtHandle frame, std::string_view name, std::string_view dataFilePath, double dx,
                             double dy, const AssignmentInfo& info, AIArtHandle* image = nullptr);

// Relinks a placed (linked) or raster (embedded) image to the file name names and moves it by
// (dx, -dy) (flags kImageMoveFlags); with name null it is only moved. A name holding "\" or "/" is
// taken relative to the data file's folder (without expansion); a bare name is looked for in the
// folder of the image's current file, or in the data file's folder when that file no longer
// exists. The image keeps its matrix and its string tags; an embedded image is embedded again.
// Placed: 0, -1 (no such file, or the file cannot be placed) or the host's error.
// Raster: as placed, but an image that records no source file, or whose file cannot be embedded,
// keeps its old pixels (moved), kImageRelinkWarning is shown once per run (the work record's
// imageWarningShown) and the result is 0.
AIErr RelinkPlacedImage(AIArtHandle image, const std::string* name, std::string_view dataFilePath, double dx,
                        double dy);
AIErr RelinkRasterImage(AIArtHandle image, const std::string* name, std::string_view dataFilePath, double dx,
                        double dy);
