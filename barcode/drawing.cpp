#include "barcode/drawing.h"

#include <algorithm>
#include <cstring>
#include <cstddef>
#include <new>
#include <type_traits>

#include "platform/suites/blocks.h"
#include "plugin/strings.h"

void SetLongTextInfoText(TextInfo& info, std::string_view text) {
  const std::string_view fitted = Utf8Prefix(text, sizeof info.text - 1);
  info.text[0] = static_cast<std::uint8_t>(fitted.size());
  if (!fitted.empty()) std::memcpy(info.text + 1, fitted.data(), fitted.size());
}

std::string_view TextInfoText(const TextInfo& info) {
  return {reinterpret_cast<const char*>(info.text + 1), info.text[0]};
}

namespace {

// One spare block per use, kept between drawings: symbol after symbol (a panel, a data merge) takes
// the room of the drawing before instead of asking the system for it again. A drawing made while
// another holds the spare gets a block of its own; when both are freed the larger one is kept. A
// large block is made an eighth larger than asked, so that the next drawing of about the same size
// (a symbol regenerated as its data is typed: a few dark modules more) still fits it; fresh memory
// costs far more than the room.
class SpareBlock {
 public:
  ~SpareBlock() { Release(); }
  // A block of at least *bytes; *bytes becomes its size.
  void* Take(std::size_t* bytes) {
    if (block_ && size_ >= *bytes) {
      void* b = block_;
      *bytes = size_;
      block_ = nullptr;
      size_ = 0;
      return b;
    }
    if (*bytes >= kRoomFrom) *bytes += *bytes / 8;
    return ::operator new(*bytes, kAlign, std::nothrow);
  }
  void Give(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes <= size_) return ::operator delete(block, kAlign);
    Release();
    block_ = block;
    size_ = bytes;
  }

 private:
  static constexpr std::align_val_t kAlign{alignof(std::max_align_t)};
  static constexpr std::size_t kRoomFrom = std::size_t{64} << 10;
  void Release() {
    if (block_) ::operator delete(block_, kAlign);
    block_ = nullptr;
    size_ = 0;
  }
  void* block_ = nullptr;
  std::size_t size_ = 0;
};

thread_local SpareBlock gSparePathBlock;
thread_local SpareBlock gSpareTextBlock;

// A heap text block carries the size of its block in a header before the entries.
constexpr std::size_t kTextHeader = alignof(std::max_align_t);

}  // namespace

AIErr HeapTextInfoAllocator::Allocate(std::size_t bytes, void** block) {
  static_assert(alignof(TextInfo) <= kTextHeader && kTextHeader >= sizeof(std::size_t));
  *block = nullptr;
  std::size_t room = bytes + kTextHeader;
  auto* raw = static_cast<char*>(gSpareTextBlock.Take(&room));
  if (!raw) return kOutOfMemoryErr;
  std::memcpy(raw, &room, sizeof room);
  *block = raw + kTextHeader;
  return kNoErr;
}

void HeapTextInfoAllocator::Free(void* block) {
  if (!block) return;
  char* raw = static_cast<char*>(block) - kTextHeader;
  std::size_t room = 0;
  std::memcpy(&room, raw, sizeof room);
  gSpareTextBlock.Give(raw, room);
}

HeapTextInfoAllocator& HeapTextInfoAllocator::Instance() {
  static HeapTextInfoAllocator heap;
  return heap;
}

AIErr HostBlockTextInfoAllocator::Allocate(std::size_t bytes, void** block) {
  *block = nullptr;
  void* got = nullptr;
  const AIErr err = blocks_->AllocateBlock(bytes, "TextInfo", &got);
  if (err != kNoErr) {
    if (got) blocks_->FreeBlock(got);
    return err;
  }
  *block = got;
  return got ? kNoErr : kOutOfMemoryErr;
}

void HostBlockTextInfoAllocator::Free(void* block) { blocks_->FreeBlock(block); }

BarcodeDrawing::~BarcodeDrawing() {
  FreePaths();
  FreeTextInfo();
}

AIErr BarcodeDrawing::AllocPaths(PathInit init) {
  FreePaths();
  stepFlag = 0;
  if (pathCount < 0) return kBadParameterErr;
  if (pathCount == 0) return kNoErr;
  // The entries and their points in one block: the entries first, then the points. Both are plain
  // data, so the block holds them as soon as they are written.
  const std::size_t pointRoom =
      static_cast<std::size_t>(kFirstPathPointRoom) + static_cast<std::size_t>(pathCount - 1) * kPathPointRoom;
  static_assert(std::is_trivially_copyable_v<BarPath> && std::is_trivially_destructible_v<BarPath>);
  static_assert(std::is_trivially_copyable_v<AIRealPoint> && std::is_trivially_destructible_v<AIRealPoint>);
  static_assert(sizeof(BarPath) % alignof(AIRealPoint) == 0);
  std::size_t bytes = static_cast<std::size_t>(pathCount) * sizeof(BarPath) + pointRoom * sizeof(AIRealPoint);
  void* block = gSparePathBlock.Take(&bytes);
  if (!block) return kOutOfMemoryErr;
  pathBlockBytes_ = bytes;
  paths = static_cast<BarPath*>(block);
  pointStore_ = reinterpret_cast<AIRealPoint*>(static_cast<char*>(block) + static_cast<std::size_t>(pathCount) * sizeof(BarPath));
  if (init == PathInit::kEntries) std::fill_n(paths, pathCount, BarPath{});
  paths[0].points = pointStore_;
  AIRealPoint* next = pointStore_ + kFirstPathPointRoom;
  for (std::int32_t i = 1; i < pathCount; ++i, next += kPathPointRoom) paths[i].points = next;
  pathCapacity_ = pathCount;
  return kNoErr;
}

AIErr BarcodeDrawing::AllocTextInfo(TextInfoAllocator& allocator) {
  FreeTextInfo();
  if (textCount < 0) return kBadParameterErr;
  if (textCount == 0) return kNoErr;
  const std::size_t entries = static_cast<std::size_t>(textCount) + 1;
  void* block = nullptr;
  const AIErr err = allocator.Allocate(entries * sizeof(TextInfo), &block);
  if (err != kNoErr) return err;
  static_assert(std::is_trivially_copyable_v<TextInfo> && std::is_trivially_destructible_v<TextInfo>);
  auto* first = static_cast<TextInfo*>(block);
  for (std::int32_t i = 0; i < textCount; ++i) {
    first[i].leading = 0;
    first[i].groupLevel = 2;
    first[i].colorSlot = 1;
  }
  textInfo = first;
  textAllocator_ = &allocator;
  textCapacity_ = textCount;
  return kNoErr;
}

void BarcodeDrawing::FreePaths() {
  gSparePathBlock.Give(paths, pathBlockBytes_);
  pathBlockBytes_ = 0;
  paths = nullptr;
  pointStore_ = nullptr;
  pathCapacity_ = 0;
}

void BarcodeDrawing::FreeTextInfo() {
  if (textInfo && textAllocator_) textAllocator_->Free(textInfo);
  textInfo = nullptr;
  textAllocator_ = nullptr;
  textCapacity_ = 0;
}
