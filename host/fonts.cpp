/*
 * Provides the host's font suite. A plug-in sees fonts as keys that are 1-based positions in a
 * list, which is either the host's system list, read on first use, or a list a test installed.
 * Name, metrics and glyph questions go to text::FontList by the record's PostScript name, and
 * several calls pass a fault check first so a test can make them fail. Each change of list or
 * defaults takes a fresh serial from a process-wide counter, so a plug-in can tell when its keys
 * have gone stale. SetFontList and SetDefaultFonts reach the suite object through the app's suite
 * registry.
 */
#include "host/fonts.h"

#include <array>
#include <atomic>
#include <optional>
#include <string>

#include "host/host_app.h"
#include "host/text/fonts.h"

namespace host::fonts {
namespace {

// Serial numbers of font lists, unique in the process, so that no two hosts (nor two lists of one
// host) share one.
std::uint32_t NextListSerial() {
  // Atomic, so suite objects created on different threads still get distinct serials. Serials
  // start at 1.
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

class FontSuiteImpl final : public AIFontSuite {
 public:
  explicit FontSuiteImpl(HostApp& app) : app_(app) {}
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
    // Per font, so that a test can make the host refuse one font of its list.
    if (AIErr e = app_.faults.Check("font.name:", r->name.c_str()); e != kNoErr) return e;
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
    // A linear search for an exact name match. The first match wins.
    for (std::size_t i = 0; i < List().size(); ++i)
      if (List()[i].name == name) {
        *font = reinterpret_cast<AIFontKey>(static_cast<std::uintptr_t>(i) + 1);
        return kNoErr;
      }
    return kNotFoundErr;
  }
  AIErr GetDefaultFont(std::int32_t selector, AIFontKey* font) const override {
    // Only selectors 0 and 1 are defined. Any other value gives kBadParameterErr before the fault
    // check.
    if (!font || (selector != 0 && selector != 1)) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("font.default", std::to_string(selector).c_str()); e != kNoErr) return e;
    // Names set by SetDefaultFonts take precedence over the font list's own defaults. The name is
    // still looked up in the current list, so one that is absent gives kNotFoundErr.
    if (defaults_) return FindFont((*defaults_)[static_cast<std::size_t>(selector)].c_str(), font);
    const auto& faces = text::FontList::Get();
    auto i = faces.Default(selector);
    // The font list has no default for this selector.
    if (!i) return kNotFoundErr;
    return FindFont(faces.Faces()[*i].name.c_str(), font);
  }
  AIErr GetFontMetrics(AIFontKey font, AIReal* ascent, AIReal* descent) const override {
    const FontRecord* r = Find(font);
    if (!r || !ascent || !descent) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("font.metrics"); e != kNoErr) return e;
    text::FontMetrics m;
    // The name is resolved by text::FontList, and its result code is what the call returns.
    AIErr e = text::FontList::Get().Metrics(r->name, &m);
    *ascent = m.ascent;
    *descent = m.descent;
    return e;
  }
  AIErr GetGlyphHeight(AIFontKey font, char32_t ch, AIReal* height) const override {
    const FontRecord* r = Find(font);
    if (!r || !height) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("font.glyph"); e != kNoErr) return e;
    return text::FontList::Get().GlyphHeight(r->name, ch, height);
  }
  AIErr GetGlyphAdvance(AIFontKey font, char32_t ch, AIReal* advance) const override {
    const FontRecord* r = Find(font);
    if (!r || !advance) return kBadParameterErr;
    if (AIErr e = app_.faults.Check("font.glyph"); e != kNoErr) return e;
    return text::FontList::Get().GlyphAdvance(r->name, ch, advance);
  }
  AIErr GetFontListSerial(std::uint32_t* serial) const override {
    if (!serial) return kBadParameterErr;
    *serial = serial_;
    return kNoErr;
  }
  void Set(std::vector<FontRecord> fonts) {
    list_ = std::move(fonts);
    // A new serial marks the change. Keys handed out earlier are now positions in the new list.
    serial_ = NextListSerial();
  }
  void SetDefaults(std::array<std::string, 2> names) {
    defaults_ = std::move(names);
    serial_ = NextListSerial();
  }

 private:
  const std::vector<FontRecord>& List() const {
    // Read on first use. A test that installs its list before any query means the system list is
    // never read. list_ is mutable so that const suite calls can fill it.
    if (!list_) list_ = SystemFonts();
    return *list_;
  }
  const FontRecord* Find(AIFontKey font) const {
    const auto i = reinterpret_cast<std::uintptr_t>(font);
    // A null key or a key past the end gives nullptr. For example, key 3 names List()[2].
    return i >= 1 && i <= List().size() ? &List()[i - 1] : nullptr;
  }
  mutable std::optional<std::vector<FontRecord>> list_;
  std::optional<std::array<std::string, 2>> defaults_;
  // Each suite object takes its own serial when it is constructed.
  std::uint32_t serial_ = NextListSerial();
  HostApp& app_;
};

}  // namespace

std::vector<FontRecord> SystemFonts() {
  std::vector<FontRecord> out;
  for (const auto& face : text::FontList::Get().Faces()) {
    FontRecord r;
    r.name = face.name;
    // Faces whose UI name is not valid UTF-8 are left out, so positions in this list can differ
    // from those in text::FontList.
    if (!Utf8ToUtf16(face.uiName, &r.uiName)) continue;
    switch (face.technology) {
      case text::FontTechnology::kTrueType: r.info.technology = kAITrueTypeFontTechnology; break;
      case text::FontTechnology::kType1: r.info.technology = kAIType1FontTechnology; break;
      default: r.info.technology = kAIOtherFontTechnology; break;
    }
    r.info.isOpenType = face.openType;
    // flag is 1 for a face with Japanese coverage and 0 otherwise.
    r.info.flag = face.japanese ? 1 : 0;
    out.push_back(std::move(r));
  }
  return out;
}

std::shared_ptr<const AIFontSuite> MakeFontSuite(HostApp& app) { return std::make_shared<FontSuiteImpl>(app); }

namespace {
// The host's own suite object: the font suite is provided only by MakeFontSuite.
FontSuiteImpl* HostFontSuite(HostApp& app) {
  const void* p = nullptr;
  // Release follows Acquire at once, so the lookup leaves the registry's use count as it was.
  if (app.suites.Acquire(AIFontSuite::kName, AIFontSuite::kVersion, &p) != kNoErr) return nullptr;
  app.suites.Release(AIFontSuite::kName, AIFontSuite::kVersion);
  // The dynamic_cast gives null when the registered font suite is another implementation, and both
  // setters then return false.
  auto* impl = dynamic_cast<const FontSuiteImpl*>(static_cast<const AIFontSuite*>(p));
  // The registry hands out const pointers, but Set and SetDefaults change the object.
  return const_cast<FontSuiteImpl*>(impl);
}
}  // namespace

bool SetFontList(HostApp& app, std::vector<FontRecord> fonts) {
  FontSuiteImpl* impl = HostFontSuite(app);
  if (!impl) return false;
  impl->Set(std::move(fonts));
  return true;
}

bool SetDefaultFonts(HostApp& app, std::string digits, std::string labels) {
  FontSuiteImpl* impl = HostFontSuite(app);
  if (!impl) return false;
  impl->SetDefaults({std::move(digits), std::move(labels)});
  return true;
}

}  // namespace host::fonts
