// Off-screen drawing: a colour of the document rendered as a swatch into pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/art_types.h"
#include "platform/host_types.h"

struct _AIOffscreen;
using AIOffscreenHandle = _AIOffscreen*;

struct AIDrawArtSuite {
  static constexpr const char* kName = "AI Draw Art Suite";
  static constexpr std::int32_t kVersion = 11;
  // An off-screen area of width x height pixels (1 to 4096 each), transparent. Dispose of it.
  virtual AIErr NewOffscreen(std::int32_t width, std::int32_t height, AIOffscreenHandle* offscreen) const = 0;
  // Fills the whole area with the colour as the screen shows it (a colour of the current
  // document: its spot colours are looked up there). kBadParameterErr for a colour the document
  // does not have.
  virtual AIErr DrawColorSwatch(AIOffscreenHandle offscreen, const AIColor& color) const = 0;
  // The pixels, 4 bytes each in the order alpha, red, green, blue; rows from the top.
  virtual AIErr GetOffscreenPixels(AIOffscreenHandle offscreen, std::vector<std::uint8_t>* pixels) const = 0;
  virtual AIErr DisposeOffscreen(AIOffscreenHandle offscreen) const = 0;

 protected:
  ~AIDrawArtSuite() = default;
};
