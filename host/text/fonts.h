// The host's font list: every scalable face fontconfig knows, by full name then PostScript name, with the facts the font
// services report (name, user-interface name, technology, OpenType flag) and the metrics the
// module asks for.
#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_types.h"

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFont PangoFont;
typedef struct _PangoRectangle PangoRectangle;

namespace host::text {

enum class FontTechnology : std::int32_t { kTrueType = 0, kType1 = 1, kCff = 2, kBitmap = 3, kOther = 4 };

struct FontFace {
  std::string name;    // PostScript name, the key stored in documents: "OCRB-Regular"
  std::string family;  // first family name: "OCR B"
  std::string style;   // first style name: "Regular"
  std::string uiName;  // full name ("OCR B Regular"), else family and style
  std::string file;
  std::int32_t faceIndex = 0;
  FontTechnology technology = FontTechnology::kOther;
  // CFF-flavoured faces and .otf/.otc files count as OpenType; TrueType-outline .ttf as TrueType.
  bool openType = false;
  bool japanese = false;  // the face covers Japanese
  std::string pangoDescription;  // what Pango needs to pick exactly this face
};

// Vertical metrics of a face, per point of size.
struct FontMetrics {
  double ascent = 0;
  double descent = 0;
};

// The process-wide font list and the Pango context used for shaping. Built once, on first use;
// fonts added to the system afterwards are not seen.
class FontList {
 public:
  static const FontList& Get();

  const std::vector<FontFace>& Faces() const { return faces_; }
  std::optional<std::size_t> Find(std::string_view name) const;
  // The default face of a selector: 0 for digits (an OCR-B face when installed), 1 for labels
  // (a sans-serif face). Falls back to the first face; nullopt only for an empty list.
  std::optional<std::size_t> Default(int selector) const;

  // Pango's font for a face name at a size in points. A name not in the list is given to Pango
  // as a family name (Pango then picks the nearest face). The caller unrefs the font.
  PangoFont* Load(std::string_view name, double size) const;
  PangoFontDescription* Describe(std::string_view name, double size) const;
  PangoContext* Context() const { return context_; }

  // Ascent and descent per point of size, measured once a face. kNotFoundErr for a name not in the
  // list.
  AIErr Metrics(std::string_view name, FontMetrics* out) const;
  // Height of the glyph of ch (its ink extent) per point of size. kNoGlyphErr when the face
  // itself has no glyph for ch; kNotFoundErr for a name not in the list.
  AIErr GlyphHeight(std::string_view name, char32_t ch, double* out) const;
  // Advance width of the glyph of ch per point of size; the same errors as GlyphHeight.
  AIErr GlyphAdvance(std::string_view name, char32_t ch, double* out) const;

  FontList(const FontList&) = delete;
  FontList& operator=(const FontList&) = delete;

 private:
  FontList();
  ~FontList() = default;  // lives until exit
  // Ink and logical extents of the glyph of ch at the metric size (either may be null).
  AIErr GlyphExtents(std::string_view name, char32_t ch, PangoRectangle* ink, PangoRectangle* logical) const;
  std::vector<FontFace> faces_;
  PangoContext* context_ = nullptr;
  // Metrics measured so far, by face (a face's metrics never change while the list lives).
  mutable std::mutex metricsLock_;
  mutable std::vector<std::optional<FontMetrics>> metrics_;
};

// The face has no glyph for the character asked.
constexpr AIErr kNoGlyphErr = FourCC("!Gly");

}  // namespace host::text
