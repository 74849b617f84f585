// Field assignments on template objects: the tag keys, the value grammar and its parsed form, and
// the image-placeholder text of a text frame that takes an image instead of text. Everything here
// is a pure text rule; reading the tags and texts from a document lives in template_scan.h.
//
// A value is read from left to right; each part is optional and they come in this order:
//   role tag    "<HD>" heading (role 1), "<N1>" page number on every page (2), "<N2>" page number on
//               left/right pages (3), "<ST>" heading without page breaks (4), "<SN>" serial number
//   field       decimal digits, 1-based
//   "*"         an empty field value still fills the object (it is emptied)
//   text width  a letter, then the option text of ParseTextWidthOption: "T(-50~0,0,100)H"
//   folder      ":" and the folder images are taken from, ending in "\"
// Values come from documents made elsewhere: every part is read through a bounded view, a tag or a
// digit run longer than 63 characters makes the value invalid, and numbers saturate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host_types.h"

// The tag keys (type "string"); each begins with kAssignTagPrefix (barcode/art/art_tags.h).
inline constexpr const char* kAssignTagLayout = "VKT_pvdla_Assign_L";  // the Layout mode and the run dialogs
inline constexpr const char* kAssignTagSerial = "VKT_pvdla_Assign_S";  // the serial-number and duplicate mode
inline constexpr const char* kAssignTagPage = "VKT_pvdla_Assign_P";    // the Page mode
inline constexpr const char* kAssignTagDelta = "VKT_pvdla_Assign_Delta";  // the serial mode's increment

// Longest role tag ("<" to ">" included) and longest digit run of a value.
inline constexpr std::size_t kAssignPartMaxChars = 63;
// Placeholder texts are examined up to this many bytes.
inline constexpr std::size_t kImagePlaceholderMaxBytes = 1024;

// Roles of an assigned object on a page.
inline constexpr std::int16_t kRoleInvalid = -1;
inline constexpr std::int16_t kRoleNone = 0;
inline constexpr std::int16_t kRoleHeading = 1;       // "<HD>"
inline constexpr std::int16_t kRolePageNumber = 2;    // "<N1>"
inline constexpr std::int16_t kRolePageNumberLR = 3;  // "<N2>"
inline constexpr std::int16_t kRoleStaticHeading = 4; // "<ST>"

// How an object is filled.
inline constexpr std::int16_t kTargetNone = -1;
inline constexpr std::int16_t kTargetText = 0;
inline constexpr std::int16_t kTargetBarcode = 2;
inline constexpr std::int16_t kTargetImage = 3;             // placed or raster image
inline constexpr std::int16_t kTargetLinkedPlaceholder = 4; // "=IMAGE": the image is linked
inline constexpr std::int16_t kTargetEmbeddedPlaceholder = 5;  // "==IMAGE": the image is embedded

// Marks a template scan puts in ArtInfo::artKind in place of the host's art type.
inline constexpr std::int16_t kArtMarkBarcode = -3103;     // a barcode group or a part of one
inline constexpr std::int16_t kArtMarkLayerGroup = -1043;  // a layer's own group: left alone
inline constexpr std::int16_t kArtMarkGuide = -3100;       // a guide path

inline constexpr std::int16_t kNoLocatorOffset = -999;

// A parsed value and what a template scan learns of its object.
struct AssignmentInfo {
  // Host user attributes: selected (1), locked (2), hidden (4), with 2 and 4 also set for a locked
  // or hidden layer; bit 0 is also set by a role tag.
  std::int32_t attributes = 0;
  std::int32_t recordNumber = -1;  // 1-based record of a Page-mode assignment
  std::int16_t fieldNumber = -1;   // 1-based; -1 none (0: a page number without a field)
  std::int16_t role = kRoleInvalid;
  std::int16_t target = kTargetNone;
  std::int32_t emptyAllowed = 0;    // "*"
  std::int32_t textFrameType = -1;  // 0 point, 1 area, 2 on a path
  std::int16_t barcodeKind = -1;    // `BarcodeKind` of a barcode group
  std::int16_t locatorOffset = kNoLocatorOffset;  // scan entries from a barcode group to its locator
  std::int16_t fitMode = -1;        // -1 no text-width options, 0 "T" part only, 1 with "H"/"h"
  std::int16_t trackingMin = -50;   // 1/1000 em
  std::int16_t trackingMax = 0;
  std::int16_t spareTracking = 0;   // carried only
  double ratioStart = 100.0;        // a fraction (1.0 = 100 %) once options were read
  std::int32_t shrinkOnly = 0;
  std::int16_t imagePlacement = 1;  // placement letter code
  double imageScaleX = 1.0;         // 1.0 = 100 %
  double imageScaleY = 1.0;
  std::optional<std::string> imageFolder;  // as written, expanded only when used
};

// One template object of a scan.
struct ArtInfo {
  std::int16_t artKind = -1;  // host art type, or one of the kArtMark values
  AssignmentInfo assignment;
};

// The field number of a digit run: -1 ("no field") for a run longer than maxDigits, for 0 and for
// a value above 32767; the run is read with saturation, never overflowing.
std::int16_t FieldNumberOfDigits(std::string_view digits, std::size_t maxDigits);

// Parses value into *info. fieldNumber becomes -1; an empty value ends there, otherwise role
// becomes 0 and the parts are read. With roleRule, a value is taken only from an object that is
// selected (bit 0 of attributes) or whose value begins with a role tag: at "<SN>" and at every
// character that does not begin a tag, attributes is reduced to bit 0, and when that bit is clear
// role becomes -1 and parsing ends. A role tag or digit run longer than 63 characters makes the
// value invalid: role -1, no field.
void ParseAssignValue(std::string_view value, AssignmentInfo* info, bool roleRule);

// The text-width option text, beginning with its letter. Any option text resets fitMode to -1, the
// three tracking values to 0 and ratioStart to 1.0; the options are then taken only for area text
// and text on a path (textFrameType 1 or 2). "T(min~max,spare,ratio)" sets fit mode 0 ("t": shrink
// only, the minimum only); "H" or "h" right after ")" or as the first letter sets fit mode 1 with
// shrinkOnly 0 or 1. Numbers saturate to 16 bits; the ratio is per cent, kept as a fraction. The
// options read are then brought into the text-width panel's ranges (BringTextWidthOptionIntoRange).
void ParseTextWidthOption(std::string_view option, AssignmentInfo* info);

// Brings text-width options read from a document into the ranges the panel keeps: each tracking
// value into kFitTrackingLowest..kFitTrackingHighest, a minimum above the maximum swapped with it,
// the spare value between them, the start ratio into kFitRatioStartLowest..kFitRatioStartHighest
// (100 % when it is not a number).
void BringTextWidthOptionIntoRange(AssignmentInfo* info);

// Parses a text frame's text as an image placeholder ("=IMAGE", "=図", "==IMAGE", "==図", letters
// in either case, then "," and options). Only the first 1,024 bytes are examined (cut at a
// character boundary). Not a placeholder: *info unchanged. A placeholder sets target 4 (linked) or
// 5 (embedded) and, unless targetOnly, the options: a placement letter standing alone (point text:
// "L" 2, "C" 3, "B" 4, "R" 5, others 1; area and path text: "W" 6, "H" 7, others 0; none: 1), the
// horizontal and vertical scales in per cent (missing or zero X is 100 %, missing or zero Y
// equals X) and ":" with a folder (enclosing double quotes removed) that replaces any folder of the
// assignment value. textFrameType is the frame's host type (0 point, 1 area, 2 on a path).
void ParseImageValue(std::string_view text, std::int32_t textFrameType, AssignmentInfo* info, bool targetOnly);
