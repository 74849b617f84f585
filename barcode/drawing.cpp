#include "barcode/drawing.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/suites/blocks.h"
#include "plugin/strings.h"

void SetTextInfoText(TextInfo& info, std::string_view text) {
  const std::string_view fitted = Utf8Prefix(text, sizeof info.text - 1);
  info.text[0] = static_cast<std::uint8_t>(fitted.size());
  if (!fitted.empty()) std::memcpy(info.text + 1, fitted.data(), fitted.size());
}

std::string_view TextInfoText(const TextInfo& info) {
  return {reinterpret_cast<const char*>(info.text + 1), info.text[0]};
}

AIErr HeapTextInfoAllocator::Allocate(std::size_t bytes, void** block) {
  *block = ::operator new(bytes, std::align_val_t{alignof(TextInfo)}, std::nothrow);
  return *block ? kNoErr : kOutOfMemoryErr;
}

void HeapTextInfoAllocator::Free(void* block) {
  ::operator delete(block, std::align_val_t{alignof(TextInfo)});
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

AIErr BarcodeDrawing::AllocPaths() {
  FreePaths();
  stepFlag = 0;
  if (pathCount < 0) return kBadParameterErr;
  if (pathCount == 0) return kNoErr;
  const std::size_t pointRoom =
      static_cast<std::size_t>(kFirstPathPointRoom) + static_cast<std::size_t>(pathCount - 1) * kPathPointRoom;
  paths = new (std::nothrow) BarPath[static_cast<std::size_t>(pathCount)];
  pointStore_ = new (std::nothrow) AIRealPoint[pointRoom];
  if (!paths || !pointStore_) {
    FreePaths();
    return kOutOfMemoryErr;
  }
  AIRealPoint* next = pointStore_;
  for (std::int32_t i = 0; i < pathCount; ++i) {
    paths[i].points = next;
    next += i == 0 ? kFirstPathPointRoom : kPathPointRoom;
  }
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
  auto* first = static_cast<TextInfo*>(block);
  for (std::size_t i = 0; i < entries; ++i) new (first + i) TextInfo{};
  textInfo = first;
  textAllocator_ = &allocator;
  textCapacity_ = textCount;
  return kNoErr;
}

void BarcodeDrawing::FreePaths() {
  delete[] paths;
  delete[] pointStore_;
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
