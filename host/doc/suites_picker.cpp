// "AI Paint Style Suite": the colour picker, answered by the scripted user. The prompt shows the
// colour it opens on ("color-picker: cmyk 0 0 0 1"); the answer is ok (that colour as it is),
// cancel, or a text naming the colour chosen: "gray G", "cmyk C M Y K", "rgb R G B" (components
// 0 to 1) or "spot TINT NAME" (a spot colour of the current document).
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/doc/suite_support.h"
#include "host/doc/suites_color.h"
#include "platform/suites/paint_style.h"
#include "platform/suites/swatch.h"

namespace host::doc {

namespace {

std::string Number(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The picker's words for a colour; other kinds by their number.
std::string Describe(const AIColor& c) {
  switch (c.kind) {
    case kGrayColor: return "gray " + Number(c.g.gray);
    case kFourColor:
      return "cmyk " + Number(c.f.cyan) + " " + Number(c.f.magenta) + " " + Number(c.f.yellow) + " " +
             Number(c.f.black);
    case kThreeColor: return "rgb " + Number(c.rgb.red) + " " + Number(c.rgb.green) + " " + Number(c.rgb.blue);
    default: return "kind " + std::to_string(static_cast<int>(c.kind));
  }
}

bool Component(std::string_view word, double* out) {
  const auto r = std::from_chars(word.data(), word.data() + word.size(), *out);
  return r.ec == std::errc() && r.ptr == word.data() + word.size() && std::isfinite(*out) && *out >= 0 && *out <= 1;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class PaintStyleImpl final : public AIPaintStyleSuite, DocSuiteBase {
 public:
  explicit PaintStyleImpl(HostApp& app) : DocSuiteBase(app) {}

  AIErr DisplayColorPicker(AIColor* color) const override {
    if (!color) return kBadParameterErr;
    const auto answer = app_.user.Take("color-picker", Describe(*color));
    if (!answer || answer->kind == Answer::Kind::kCancel || answer->kind == Answer::Kind::kNo) return kCanceledErr;
    if (answer->kind == Answer::Kind::kOk || answer->kind == Answer::Kind::kYes) return kNoErr;
    AIColor chosen;
    if (answer->kind != Answer::Kind::kText || !Parse(answer->text, &chosen)) {
      app_.user.AddFailure("color-picker: \"" + answer->text +
                           "\" is not gray G, cmyk C M Y K, rgb R G B or spot TINT NAME");
      return kCanceledErr;
    }
    Record("color-picker " + answer->text);
    *color = chosen;
    return kNoErr;
  }

 private:
  bool Parse(const std::string& text, AIColor* out) const {
    const std::vector<std::string> w = Words(text);
    if (w.empty()) return false;
    double v[4] = {};
    auto components = [&](std::size_t n) {
      if (w.size() != n + 1) return false;
      for (std::size_t i = 0; i < n; ++i)
        if (!Component(w[i + 1], &v[i])) return false;
      return true;
    };
    if (w[0] == "gray" && components(1)) {
      out->kind = kGrayColor;
      out->g.gray = v[0];
      return true;
    }
    if (w[0] == "cmyk" && components(4)) {
      out->kind = kFourColor;
      out->f = {v[0], v[1], v[2], v[3]};
      return true;
    }
    if (w[0] == "rgb" && components(3)) {
      out->kind = kThreeColor;
      out->rgb = {v[0], v[1], v[2]};
      return true;
    }
    if (w[0] == "spot" && w.size() >= 3 && Component(w[1], &v[0])) {
      // The name is the rest of the text after the tint, spaces included.
      const std::size_t at = text.find(w[1]) + w[1].size();
      const std::string name = text.substr(text.find_first_not_of(" \t", at));
      const void* suite = nullptr;
      if (app_.suites.Acquire(AICustomColorSuite::kName, AICustomColorSuite::kVersion, &suite) != kNoErr) return false;
      AICustomColorHandle handle = nullptr;
      const AIErr err = static_cast<const AICustomColorSuite*>(suite)->GetCustomColorByName(name.c_str(), &handle);
      app_.suites.Release(AICustomColorSuite::kName, AICustomColorSuite::kVersion);
      if (err != kNoErr) return false;
      out->kind = kCustomColor;
      out->c = {handle, v[0]};
      return true;
    }
    return false;
  }
};

}  // namespace

void ProvideColorPickerSuite(HostApp& app, Suites& suites) { ProvideSuite<AIPaintStyleSuite, PaintStyleImpl>(app, suites); }

}  // namespace host::doc
