// Placed (linked) and raster (embedded) images: their files and natural boxes. The host reads PNG
// and JPEG files; an image's natural size is its pixels x 72 / its resolution (from the file: PNG
// pHYs, JPEG JFIF density; 72 dpi when the file records none). An embedded image keeps its pixels
// in the document and draws without its file.
#pragma once
#include <string>

#include "platform/art_types.h"

struct AIPlacedSuite {
  static constexpr const char* kName = "AI Placed Suite";
  static constexpr std::int32_t kVersion = 11;
  virtual AIErr GetPlacedFilePath(AIArtHandle placed, std::string* path) const = 0;
  // Links the image file (UTF-8 path); kFileErr, with the object left as it was, when it cannot be
  // read as an image. The object keeps its matrix and tags.
  virtual AIErr SetPlacedFilePath(AIArtHandle placed, const char* path) const = 0;
  // The image's own box (0, height, width, 0), before the object's matrix.
  virtual AIErr GetPlacedBoundingBox(AIArtHandle placed, AIRealRect* box) const = 0;

 protected:
  ~AIPlacedSuite() = default;
};

struct AIRasterSuite {
  static constexpr const char* kName = "AI Raster Suite";
  static constexpr std::int32_t kVersion = 11;
  // The file the embedded image came from; empty when none is recorded.
  virtual AIErr GetRasterFilePath(AIArtHandle raster, std::string* path) const = 0;
  // Embeds the image file and records it as the source; kFileErr, with the object left as it was,
  // when it cannot be read. The object keeps its matrix and tags.
  virtual AIErr SetRasterFilePath(AIArtHandle raster, const char* path) const = 0;
  virtual AIErr GetRasterBoundingBox(AIArtHandle raster, AIRealRect* box) const = 0;

 protected:
  ~AIRasterSuite() = default;
};
