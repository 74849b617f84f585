// The drawing record that every symbology's geometry builder fills and the art builder turns into art:
// bar and module paths, then lines of human-readable text. All lengths are points in document
// coordinates (y upwards) once the geometry builder has placed the symbol.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/host_types.h"

struct SPBlocksSuite;

// One path of a symbol: a polygon or a straight line through its anchor points. Only anchor points
// are kept; the art builder makes every point a corner with its control points on the anchor.
struct BarPath {
  std::int32_t pointCount = 0;
  // Set by the geometry builder; AllocPaths leaves it 0.
  std::int32_t closed = 0;
  // Room for kFirstPathPointRoom points in entry 0 and kPathPointRoom in every other entry; only the
  // first pointCount hold points.
  AIRealPoint* points = nullptr;
  // 0 or less: the polygon is a filled area; above 0: a stroked line of this width.
  AIReal lineWidth = 0;
  // 0 butt, 1 round, 2 projecting.
  std::int32_t lineCap = 0;
  // 0 into the symbol group, 1 opens a new sub-group, 2 into the current group.
  std::int16_t groupLevel = 2;
  // Colour slot 0 to 3 of the symbol's colour settings.
  std::int16_t colorSlot = 0;
};

inline constexpr std::int32_t kFirstPathPointRoom = 16;
inline constexpr std::int32_t kPathPointRoom = 4;

// One line of human-readable text. Plain data: the entries live in a host memory block, where
// AllocTextInfo sets only leading, groupLevel and colorSlot.
struct TextInfo {
  // Translation of the text frame.
  AIReal x = 0;
  AIReal y = 0;
  // Linear part of the text frame's matrix (a, b, c, d, x, y).
  AIReal a = 1;
  AIReal b = 0;
  AIReal c = 0;
  AIReal d = 1;
  // The translation of the geometry builder's placement matrix (kept for the builder, not read by
  // the art builder).
  AIReal placementTx = 0;
  AIReal placementTy = 0;
  std::int16_t fontIndex = -1;
  AIReal fontSize = 0;
  // 0 left, 1 right, 2 centre, then the full-justification values.
  std::int16_t justification = 0;
  // Length byte and up to 255 bytes of UTF-8. Length 0: no line. 0xFF followed by a first byte 0xFF:
  // the work record's long display text.
  std::uint8_t text[256] = {};
  // Points; 0 = automatic leading.
  AIReal leading = 0;
  // 1/1000 em, truncated to an integer when applied.
  AIReal tracking = 0;
  // Percent.
  AIReal horizontalScale = 100;
  std::int16_t groupLevel = 2;
  // The digits of every symbology use slot 1.
  std::int16_t colorSlot = 1;
};

inline constexpr std::int16_t kJustifyLeft = 0;
inline constexpr std::int16_t kJustifyRight = 1;
inline constexpr std::int16_t kJustifyCentre = 2;

// Sets a line's text, cut to 255 bytes at a UTF-8 character boundary.
void SetLongTextInfoText(TextInfo& info, std::string_view text);
inline void SetTextInfoText(TextInfo& info, std::string_view text) {
  if (text.size() >= sizeof info.text) return SetLongTextInfoText(info, text);
  info.text[0] = static_cast<std::uint8_t>(text.size());
  if (!text.empty()) std::memcpy(info.text + 1, text.data(), text.size());
}
// The line's text (without the long-display-text marker's meaning).
std::string_view TextInfoText(const TextInfo& info);

// Where the "TextInfo" block comes from: the host's named blocks in the module, the heap in tests.
class TextInfoAllocator {
 public:
  // 0, or an error with *block null.
  virtual AIErr Allocate(std::size_t bytes, void** block) = 0;
  virtual void Free(void* block) = 0;

 protected:
  ~TextInfoAllocator() = default;
};

// The C++ heap (tests, benchmarks, and any caller without a host).
class HeapTextInfoAllocator final : public TextInfoAllocator {
 public:
  AIErr Allocate(std::size_t bytes, void** block) override;
  void Free(void* block) override;
  static HeapTextInfoAllocator& Instance();
};

// The host's named memory block "TextInfo" (SP Blocks Suite). A block that the host hands back
// together with an error is released at once.
class HostBlockTextInfoAllocator final : public TextInfoAllocator {
 public:
  explicit HostBlockTextInfoAllocator(const SPBlocksSuite* blocks) : blocks_(blocks) {}
  AIErr Allocate(std::size_t bytes, void** block) override;
  void Free(void* block) override;

 private:
  const SPBlocksSuite* blocks_;
};

// What AllocPaths sets in each entry: every field at its default (pointCount 0, lineCap 0,
// groupLevel 2, colorSlot 0, closed 0, lineWidth 0) and the point pointer, or the point pointer only,
// for a builder that writes every other field of every entry it counts.
enum class PathInit { kEntries, kPointsOnly };

// The drawing of one symbol. Owns its path list and text array; both are freed by FreePaths /
// FreeTextInfo or when the drawing goes out of scope.
struct BarcodeDrawing {
  BarcodeDrawing() = default;
  BarcodeDrawing(const BarcodeDrawing&) = delete;
  BarcodeDrawing& operator=(const BarcodeDrawing&) = delete;
  ~BarcodeDrawing();

  std::int32_t pathCount = 0;
  // Index of the last entry built with a style of its own; later entries duplicate the path before.
  std::int32_t lastStyledPath = 0;
  BarPath* paths = nullptr;
  std::int32_t textCount = 0;
  TextInfo* textInfo = nullptr;
  // The geometry builder's own flag; AllocPaths clears it.
  std::int32_t stepFlag = 0;

  // Allocates `paths` and their point storage for `pathCount` entries, every entry initialised as
  // `init` says (the point storage itself is left for the builder, which writes the points it
  // counts). pathCount 0 gives a null list. 0, kBadParameterErr for a negative count, or
  // kOutOfMemoryErr.
  AIErr AllocPaths(PathInit init = PathInit::kEntries);
  // Allocates the "TextInfo" block of textCount + 1 entries through `allocator` and sets, in each
  // of the first textCount entries, leading 0, groupLevel 2 and colorSlot 1; the builder writes the
  // rest of every record it counts. textCount 0 gives a null array. 0, kBadParameterErr for a
  // negative count, or the allocator's error.
  AIErr AllocTextInfo(TextInfoAllocator& allocator);
  void FreePaths();
  void FreeTextInfo();

  // Entries allocated; a geometry builder may lower pathCount and textCount but never exceeds these.
  std::int32_t pathCapacity() const { return pathCapacity_; }
  std::int32_t textCapacity() const { return textCapacity_; }

 private:
  AIRealPoint* pointStore_ = nullptr;  // inside the block of `paths`
  std::size_t pathBlockBytes_ = 0;
  std::int32_t pathCapacity_ = 0;
  std::int32_t textCapacity_ = 0;
  TextInfoAllocator* textAllocator_ = nullptr;
};
