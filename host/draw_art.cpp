/*
 * Manages off-screen pixel buffers that a plug-in creates, fills with one colour, reads back and
 * disposes of. NewOffscreen allocates a zeroed buffer of four bytes per pixel and keeps it in the
 * suite's map, keyed by its own address, which is also the handle given out. Every other call
 * looks the handle up there first and gives kBadParameterErr for one it does not hold.
 * DrawColorSwatch converts the colour through the current document and writes the same pixel
 * everywhere in the buffer.
 */
#include "host/draw_art.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/doc/documents.h"
#include "host/doc/suite_support.h"
#include "host/host_app.h"
#include "host/render/render.h"

struct _AIOffscreen {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> argb;
};

namespace host {
namespace {

// Largest width and largest height, checked separately. A 4096 by 4096 buffer takes 67,108,864
// bytes.
constexpr std::int32_t kMaxOffscreenPixels = 4096;

class DrawArtImpl final : public AIDrawArtSuite {
 public:
  explicit DrawArtImpl(HostApp& app) : app_(app) {}
  AIErr NewOffscreen(std::int32_t width, std::int32_t height, AIOffscreenHandle* out) const override {
    if (!out || width < 1 || height < 1 || width > kMaxOffscreenPixels || height > kMaxOffscreenPixels)
      return kBadParameterErr;
    if (AIErr e = app_.faults.Check("drawArt.new"); e != kNoErr) return e;
    auto port = std::make_unique<_AIOffscreen>();
    port->width = width;
    port->height = height;
    // The size is computed in size_t, so 4096*4096*4 fits without overflow. Every byte starts at
    // zero.
    port->argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    *out = port.get();
    // The map owns the buffer until DisposeOffscreen, and its raw address is the handle.
    ports_[port.get()] = std::move(port);
    return kNoErr;
  }
  AIErr DrawColorSwatch(AIOffscreenHandle h, const AIColor& color) const override {
    auto it = ports_.find(h);
    if (it == ports_.end()) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("drawArt.swatch"); e != kNoErr) return e;
    doc::DocumentList& list = doc::Documents(app_);
    doc::Document* d = list.Current();
    if (!d) return kBadParameterErr;
    doc::Color c;
    // The colour is converted in the context of the current document, so the call needs one open.
    // Without one it gives kBadParameterErr.
    if (AIErr e = doc::ToModel(list, *d, color, &c); e != kNoErr) return e;
    const render::Rgb rgb = render::ScreenColor(*d, c);
    // Each channel is clamped to 0..1, scaled to 0..255 and rounded. For example, 0.5 becomes
    // 127.5 and then 128.
    auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    // Byte order is alpha, red, green, blue, with alpha always 255.
    const std::uint8_t px[4] = {255, byte(rgb.r), byte(rgb.g), byte(rgb.b)};
    auto& a = it->second->argb;
    for (std::size_t i = 0; i < a.size(); i += 4) std::copy(px, px + 4, a.begin() + static_cast<std::ptrdiff_t>(i));
    return kNoErr;
  }
  AIErr GetOffscreenPixels(AIOffscreenHandle h, std::vector<std::uint8_t>* pixels) const override {
    auto it = ports_.find(h);
    if (it == ports_.end() || !pixels) return kBadParameterErr;
    *pixels = it->second->argb;
    return kNoErr;
  }
  AIErr DisposeOffscreen(AIOffscreenHandle h) const override {
    // erase returns the number of entries removed, so an unknown or already disposed handle gives
    // kBadParameterErr.
    return ports_.erase(h) ? kNoErr : kBadParameterErr;
  }

 private:
  HostApp& app_;
  // mutable because the suite's methods are const.
  mutable std::map<AIOffscreenHandle, std::unique_ptr<_AIOffscreen>> ports_;
};

}  // namespace

std::shared_ptr<const AIDrawArtSuite> MakeDrawArtSuite(HostApp& app) { return std::make_shared<DrawArtImpl>(app); }

}  // namespace host
