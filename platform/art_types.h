// Value types and handles of documents and their art, shared by the host and the module.
#pragma once
#include <cstdint>

#include "platform/host_types.h"

// Opaque handles. A handle stays valid while the object exists (also across undo, which restores
// objects with the handles they had); the host refuses a handle whose object is gone.
struct _AIArt;
using AIArtHandle = _AIArt*;
struct _AILayer;
using AILayerHandle = _AILayer*;
struct _AIDocument;
using AIDocumentHandle = _AIDocument*;
struct _AIDocumentView;
using AIDocumentViewHandle = _AIDocumentView*;
struct _AICustomColor;
using AICustomColorHandle = _AICustomColor*;
struct _AIPattern;
using AIPatternHandle = _AIPattern*;
struct _AIGradient;
using AIGradientHandle = _AIGradient*;
struct _AISwatchList;
using AISwatchListRef = _AISwatchList*;
struct _AISwatch;
using AISwatchRef = _AISwatch*;
// A file format the host writes and reads documents in (null: none, for a document never saved).
struct _AIFileFormat;
using AIFileFormatHandle = _AIFileFormat*;

// Whether a host operation that can show a dialog (opening, printing, playing an action) shows it:
// kActionDialogOff runs it with no dialog; kActionDialogOn shows the dialog to the user first.
using AIActionDialogStatus = std::int32_t;
inline constexpr AIActionDialogStatus kActionDialogNone = 0;
inline constexpr AIActionDialogStatus kActionDialogOn = 1;
inline constexpr AIActionDialogStatus kActionDialogPartialOn = 2;
inline constexpr AIActionDialogStatus kActionDialogOff = 3;

// Art types, numbered as the host numbers them.
enum AIArtType : std::int16_t {
  kAnyArt = -1,
  kUnknownArt = 0,
  kGroupArt = 1,
  kPathArt = 2,
  kCompoundPathArt = 3,
  kPlacedArt = 7,
  kRasterArt = 9,
  kPluginArt = 10,
  kTextFrameArt = 12,
};

// User attributes of art (a bit set).
enum AIArtUserAttr : std::int32_t {
  kArtSelected = 1,
  kArtLocked = 2,
  kArtHidden = 4,
};

// Where a new or moved object goes, relative to a prep object.
enum AIPaintOrder : std::int16_t {
  kPlaceAbove = 1,
  kPlaceBelow = 2,
  kPlaceInsideOnTop = 3,
  kPlaceInsideOnBottom = 4,
};

// Transform flags (TransformArt). Values the host does not know are ignored.
enum AITransformFlags : std::int32_t {
  kTransformObjects = 0x1,
  kScaleLines = 0x10,
  kTransformChildren = 0x20,
};

// Bounds flags (GetArtTransformBounds).
enum AIBoundsFlags : std::int32_t {
  kGeometricBounds = 0,
  kVisibleBounds = 0x1,  // with half the stroke width
};

// One path segment: the anchor point and its two control points; y upwards, points.
struct AIPathSegment {
  AIRealPoint p;
  AIRealPoint in;
  AIRealPoint out;
  AIBoolean corner = 1;
  friend bool operator==(const AIPathSegment&, const AIPathSegment&) = default;
};

// Colours as the host keeps them.
enum AIColorTag : std::int16_t {
  kGrayColor = 0,     // gray: 1.0 is black ink, 0.0 white
  kFourColor = 1,     // CMYK, each 0..1
  kPattern = 2,       // a pattern of the document, by handle
  kCustomColor = 3,   // a spot colour of the document with a tint (0 full colour, 1 white)
  kGradient = 4,      // a gradient of the document, by handle
  kThreeColor = 5,    // RGB, each 0..1
  kNoneColor = 6,
};

struct AIGrayColorStyle {
  AIReal gray = 0;
};
struct AIFourColorStyle {
  AIReal cyan = 0, magenta = 0, yellow = 0, black = 0;
};
struct AIThreeColorStyle {
  AIReal red = 0, green = 0, blue = 0;
};
struct AICustomColorStyle {
  AICustomColorHandle color = nullptr;
  AIReal tint = 0;
};
struct AIPatternStyle {
  AIPatternHandle pattern = nullptr;
};
struct AIGradientStyle {
  AIGradientHandle gradient = nullptr;
};

struct AIColor {
  AIColorTag kind = kGrayColor;
  AIGrayColorStyle g;
  AIFourColorStyle f;
  AIThreeColorStyle rgb;
  AICustomColorStyle c;
  AIPatternStyle p;
  AIGradientStyle grad;
};

enum AILineCap : std::int32_t { kAIButtCap = 0, kAIRoundCap = 1, kAIProjectingCap = 2 };
enum AILineJoin : std::int32_t { kAIMiterJoin = 0, kAIRoundJoin = 1, kAIBevelJoin = 2 };

struct AIDashStyle {
  static constexpr int kMaxDashes = 6;
  AIReal offset = 0;
  std::int16_t length = 0;  // 0: solid
  AIReal array[kMaxDashes] = {};
};

struct AIFillStyle {
  AIColor color;
  AIBoolean overprint = 0;
};

struct AIStrokeStyle {
  AIColor color;
  AIBoolean overprint = 0;
  AIReal width = 1;
  AIDashStyle dash;
  AILineCap cap = kAIButtCap;
  AILineJoin join = kAIMiterJoin;
  AIReal miterLimit = 4;
};

struct AIPathStyle {
  AIBoolean fillPaint = 1;
  AIFillStyle fill;
  AIBoolean strokePaint = 0;
  AIStrokeStyle stroke;
  AIBoolean evenodd = 0;
};

// A spot colour's definition.
enum AICustomColorKind : std::int16_t { kCustomFourColor = 0, kCustomThreeColor = 1, kCustomLabColor = 2 };
struct AICustomColor {
  AICustomColorKind kind = kCustomFourColor;
  AIFourColorStyle f;
  AIThreeColorStyle rgb;
  AIReal L = 0, a = 0, b = 0;  // Lab: L 0..100, a and b -128..127
};

// Document colour models.
enum AIDocumentColorModel : std::int16_t { kDocGrayColorModel = 0, kDocRGBColorModel = 1, kDocCMYKColorModel = 2 };

// Ruler units.
// Ruler units of a document, as the host numbers them (1 to 11).
enum AIUnits : std::int16_t {
  kInchesUnits = 1,
  kCentimetersUnits = 2,
  kPointsUnits = 3,
  kPicasUnits = 4,
  kMillimetersUnits = 5,
  kPixelsUnits = 6,
  kFeetInchesUnits = 7,
  kMetersUnits = 8,
  kYardsUnits = 9,
  kFeetUnits = 10,
  kQUnits = 11,
};

// Text frame types.
enum AITextFrameType : std::int16_t { kPointTextType = 0, kInPathTextType = 1, kOnPathTextType = 2 };

// Tag types (the type names of the tag suite).
inline constexpr const char* kTagString = "string";
inline constexpr const char* kTagInteger = "integer";
inline constexpr const char* kTagReal = "real";

// Result codes of the document suites.
constexpr AIErr kNameNotFoundErr = FourCC("NAM?");
constexpr AIErr kNoDocumentErr = FourCC("DOC?");
constexpr AIErr kBadArtErr = FourCC("ART?");
// The document holds as many artboards as the host allows.
constexpr AIErr kArtboardLimitErr = FourCC("LxME");
constexpr AIErr kLayerLockedOrHiddenErr = FourCC("NESS");
// The document has given out every object id it has (2^31 - 1): it takes no further object.
constexpr AIErr kTooManyObjectsErr = FourCC("!Obj");
constexpr AIErr kNoOpenStepErr = FourCC("UND?");
// The file is open already as a document of its own.
constexpr AIErr kDocumentAlreadyOpenErr = FourCC("DOpn");
