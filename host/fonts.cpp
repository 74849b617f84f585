#include "host/fonts.h"

#include <optional>

#include "host/host_app.h"
#include "host/text/fonts.h"

namespace host::fonts {
namespace {

class FontSuiteImpl final : public AIFontSuite {
 public:
  AIErr CountFonts(std::int32_t* count) const override {
    if (!count) return kBadParameterErr;
    *count = static_cast<std::int32_t>(List().size());
    return kNoErr;
  }
  AIErr IndexFontList(std::int32_t index, AIFontKey* font) const override {
    if (!font || index < 0 || static_cast<std::size_t>(index) >= List().size()) return kBadParameterErr;
    *font = reinterpret_cast<AIFontKey>(static_cast<std::uintptr_t>(index) + 1);
    return kNoErr;
  }
  AIErr GetFontName(AIFontKey font, std::string* name) const override {
    const FontRecord* r = Find(font);
    if (!r || !name) return kBadParameterErr;
    *name = r->name;
    return kNoErr;
  }
  AIErr GetUserFontUIName(AIFontKey font, std::u16string* name) const override {
    const FontRecord* r = Find(font);
    if (!r || !name) return kBadParameterErr;
    *name = r->uiName;
    return kNoErr;
  }
  AIErr GetFontInfo(AIFontKey font, AIFontInfo* info) const override {
    const FontRecord* r = Find(font);
    if (!r || !info) return kBadParameterErr;
    *info = r->info;
    return kNoErr;
  }
  AIErr FindFont(const char* name, AIFontKey* font) const override {
    if (!name || !font) return kBadParameterErr;
    *font = nullptr;
    for (std::size_t i = 0; i < List().size(); ++i)
      if (List()[i].name == name) {
        *font = reinterpret_cast<AIFontKey>(static_cast<std::uintptr_t>(i) + 1);
        return kNoErr;
      }
    return kNotFoundErr;
  }
  AIErr GetDefaultFont(std::int32_t selector, AIFontKey* font) const override {
    if (!font || (selector != 0 && selector != 1)) return kBadParameterErr;
    const auto& faces = text::FontList::Get();
    auto i = faces.Default(selector);
    if (!i) return kNotFoundErr;
    return FindFont(faces.Faces()[*i].name.c_str(), font);
  }
  AIErr GetFontMetrics(AIFontKey font, AIReal* ascent, AIReal* descent) const override {
    const FontRecord* r = Find(font);
    if (!r || !ascent || !descent) return kBadParameterErr;
    text::FontMetrics m;
    AIErr e = text::FontList::Get().Metrics(r->name, &m);
    *ascent = m.ascent;
    *descent = m.descent;
    return e;
  }
  AIErr GetGlyphHeight(AIFontKey font, char32_t ch, AIReal* height) const override {
    const FontRecord* r = Find(font);
    if (!r || !height) return kBadParameterErr;
    return text::FontList::Get().GlyphHeight(r->name, ch, height);
  }
  void Set(std::vector<FontRecord> fonts) { list_ = std::move(fonts); }

 private:
  const std::vector<FontRecord>& List() const {
    if (!list_) list_ = SystemFonts();
    return *list_;
  }
  const FontRecord* Find(AIFontKey font) const {
    const auto i = reinterpret_cast<std::uintptr_t>(font);
    return i >= 1 && i <= List().size() ? &List()[i - 1] : nullptr;
  }
  mutable std::optional<std::vector<FontRecord>> list_;
};

}  // namespace

std::vector<FontRecord> SystemFonts() {
  std::vector<FontRecord> out;
  for (const auto& face : text::FontList::Get().Faces()) {
    FontRecord r;
    r.name = face.name;
    if (!Utf8ToUtf16(face.uiName, &r.uiName)) continue;
    switch (face.technology) {
      case text::FontTechnology::kTrueType: r.info.technology = kAITrueTypeFontTechnology; break;
      case text::FontTechnology::kType1: r.info.technology = kAIType1FontTechnology; break;
      default: r.info.technology = kAIOtherFontTechnology; break;
    }
    r.info.isOpenType = face.openType;
    r.info.flag = face.japanese ? 1 : 0;
    out.push_back(std::move(r));
  }
  return out;
}

std::shared_ptr<const AIFontSuite> MakeFontSuite(HostApp&) { return std::make_shared<FontSuiteImpl>(); }

bool SetFontList(HostApp& app, std::vector<FontRecord> fonts) {
  const void* p = nullptr;
  if (app.suites.Acquire(AIFontSuite::kName, AIFontSuite::kVersion, &p) != kNoErr) return false;
  app.suites.Release(AIFontSuite::kName, AIFontSuite::kVersion);
  // The host's own suite object: the font suite is provided only by MakeFontSuite.
  auto* impl = dynamic_cast<const FontSuiteImpl*>(static_cast<const AIFontSuite*>(p));
  if (!impl) return false;
  const_cast<FontSuiteImpl*>(impl)->Set(std::move(fonts));
  return true;
}

}  // namespace host::fonts
