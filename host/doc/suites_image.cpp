// The placed, raster and transform-art suites over the document model.
#include "host/doc/suite_support.h"
#include "host/render/image.h"
#include "platform/suites/placed.h"
#include "platform/suites/transform_art.h"

namespace host::doc {

namespace {

// Shared by the placed and raster suites: objects of one type with an image file.
class ImageBase : protected DocSuiteBase {
 protected:
  ImageBase(HostApp& app, AIArtType type) : DocSuiteBase(app), type_(type) {}
  Art* Image(AIArtHandle h, Document** doc = nullptr) const {
    Art* a = Resolve(h, doc);
    return a && a->type == type_ ? a : nullptr;
  }
  AIErr Path(AIArtHandle h, std::string* path) const {
    Art* a = Image(h);
    if (!a || !path) return a ? kBadParameterErr : kBadArtErr;
    *path = a->Detail().file;
    return kNoErr;
  }
  AIErr SetPath(AIArtHandle h, const char* path) const {
    Document* doc = nullptr;
    Art* a = Image(h, &doc);
    if (!a) return kBadArtErr;
    if (!path) return kBadParameterErr;
    // A file that cannot be read leaves the object as it was.
    render::ImageFile img;
    if (!render::ReadImageFile(path, &img)) return kFileErr;
    ChangeArt(*doc, *a);
    a->EditDetail().file = path;
    a->EditDetail().dpiX = img.dpiX;
    a->EditDetail().dpiY = img.dpiY;
    // The natural box in points: 72 points an inch.
    a->EditDetail().width = img.pixels->width * 72.0 / img.dpiX;
    a->EditDetail().height = img.pixels->height * 72.0 / img.dpiY;
    // An embedded image keeps its pixels; a linked one draws from its file.
    if (type_ == kRasterArt) a->EditDetail().pixels = std::move(img.pixels);
    return kNoErr;
  }
  AIErr Box(AIArtHandle h, AIRealRect* box) const {
    Art* a = Image(h);
    if (!a || !box) return a ? kBadParameterErr : kBadArtErr;
    *box = {0, a->Detail().height, a->Detail().width, 0};
    return kNoErr;
  }

 private:
  AIArtType type_;
};

class PlacedImpl final : public AIPlacedSuite, ImageBase {
 public:
  explicit PlacedImpl(HostApp& app) : ImageBase(app, kPlacedArt) {}
  AIErr GetPlacedFilePath(AIArtHandle h, std::string* path) const override { return Path(h, path); }
  AIErr SetPlacedFilePath(AIArtHandle h, const char* path) const override { return SetPath(h, path); }
  AIErr GetPlacedBoundingBox(AIArtHandle h, AIRealRect* box) const override { return Box(h, box); }
};

class RasterImpl final : public AIRasterSuite, ImageBase {
 public:
  explicit RasterImpl(HostApp& app) : ImageBase(app, kRasterArt) {}
  AIErr GetRasterFilePath(AIArtHandle h, std::string* path) const override { return Path(h, path); }
  AIErr SetRasterFilePath(AIArtHandle h, const char* path) const override { return SetPath(h, path); }
  AIErr GetRasterBoundingBox(AIArtHandle h, AIRealRect* box) const override { return Box(h, box); }
};

class TransformArtImpl final : public AITransformArtSuite, DocSuiteBase {
 public:
  explicit TransformArtImpl(HostApp& app) : DocSuiteBase(app) {}
  AIErr TransformArt(AIArtHandle h, const AIRealMatrix& m, AIReal lineScale, std::int32_t flags) const override {
    return TransformHandle(h, m, lineScale, flags);
  }
};

}  // namespace

void ProvideImageSuites(HostApp& app, Suites& suites) {
  ProvideSuite<AIPlacedSuite, PlacedImpl>(app, suites);
  ProvideSuite<AIRasterSuite, RasterImpl>(app, suites);
  ProvideSuite<AITransformArtSuite, TransformArtImpl>(app, suites);
}

}  // namespace host::doc
