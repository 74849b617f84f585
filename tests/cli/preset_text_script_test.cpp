// Texts typed into the raw text fields of the linear panels come back byte for byte from a preset
// and from the setting remembered at quit, through `qavi run` as a user meets them: typed, stored
// as a preset, the symbol made; at the next start the field shows what was typed last, each preset
// applied shows its text again, and the symbol made from it reads as the one made from the typed
// text (zxing-cpp).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/render_decode.h"
#include "tests/support/run_script.h"
#include "tests/support/table_size.h"
#include "tests/support/temp_dir.h"

namespace preset_text_script {

using testing_support::RunScript;
using testing_support::TempDir;

struct Panel {
  const char* name;
  const char* open;     // opens the panel, on a fresh page
  int data;             // the data field
  int excluded;         // the excluded characters' field
  int make;             // "作成"
  ZXing::BarcodeFormat format;
};

const Panel kPanels[] = {
    {"CODE128", "menu \"CODE128\"\n", 1461, 1465, 1479, ZXing::BarcodeFormat::Code128},
    {"CODE93", "menu \"CODE93\"\n", 1750, 1754, 1765, ZXing::BarcodeFormat::Code93},
    {"CODE39 full ASCII", "menu \"CODE39 標準, フルASCII\"\ncontrol 1378 check on\n", 1380, 1384, 1406,
     ZXing::BarcodeFormat::Code39},
};

// A long text of the bytes the record escapes, 120 characters: as long as all three panels still
// make a symbol of it (the data fields hold under 255 bytes, and "作成" refuses data past what the
// symbol takes), and nearly twice as long once escaped.
std::string LongEscapedText() {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "$\t\\Q";
  return text;
}

// What a user pastes: cells with "$" and TAB, doubled "$", line breaks of every kind, an escape-like
// text, and a long text.
const std::vector<std::string> kTexts = {"a$\tb", "a$\t$\tb", "A$$B", "X\tY", "L1\rL2", "L1\nL2", "L1\r\nL2",
                                         "C:\\t\\d\\\\", LongEscapedText()};

// A text as a quoted script word: the script's own escapes for the quote, "\", TAB, CR and LF.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default: out += c; break;
    }
  }
  return out + "\"";
}

std::string Read(const std::string& png, ZXing::BarcodeFormat format) {
  const auto image = testing_support::ReadPng(png);
  ZXing::DecodeHints hints;
  hints.setFormats(format);
  hints.setTryHarder(true);
  const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
  const ZXing::Result r = ZXing::ReadBarcode(view, hints);
  if (!r.isValid()) return "(nothing read)";
  const ZXing::ByteArray& b = r.bytes();
  return std::string(b.begin(), b.end());
}

// A page for text's symbol: 700 mm wide for the long text, 250 mm for the others, whose symbols
// are under 100 mm (every page is exported and read whole).
std::string PageFor(const std::string& text) {
  return text.size() > 20 ? "document new width=700 height=80\n" : "document new width=250 height=80\n";
}

// Every text on every panel; under the sanitizers each text on one of the panels, each panel with
// a third of the texts (the same record writer and reader serve the three).
TEST(PresetTextScript, EveryTypedTextComesBackFromAPresetAndAtTheNextStart) {
  for (const Panel& panel : kPanels) {
    SCOPED_TRACE(panel.name);
    const std::size_t p = static_cast<std::size_t>(&panel - kPanels);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kTexts.size(); ++i)
      if (testing_support::RunsOn(i, p, std::size(kPanels))) texts.push_back(kTexts[i]);
    TempDir dir;
    const std::string home = (dir.path() / "home").string();
    // First start: each text typed into the data field (with "$" TAB as the excluded list), stored
    // as preset i, its symbol made and exported on a page of its own (wide enough for its text).
    std::string first = std::string("document new width=700 height=80\n") + panel.open;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string n = std::to_string(i);
      first += PageFor(texts[i]) + "control " + std::to_string(panel.excluded) + " text " +
               Quoted("$\t") + "\ncontrol " + std::to_string(panel.data) + " text " + Quoted(texts[i]) +
               "\nflyout 3\ncontrol 1112 click\nanswer \"p" + n + "\"\ncontrol 1708 click\ncontrol " +
               std::to_string(panel.make) + " click\nexport typed" + n + ".png\n";
    }
    std::string report = RunScript(dir, first, home);
    ASSERT_NE(report.find("\ndone"), std::string::npos) << report;

    // The next start: the field as it was left; each preset applied shows its text and makes the
    // same symbol.
    std::string next = std::string("document new width=700 height=80\n") + panel.open + "expect " +
                       std::to_string(panel.data) + " text " + Quoted(texts.back()) + "\nexpect " +
                       std::to_string(panel.excluded) + " text " + Quoted("$\t") + "\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string n = std::to_string(i);
      next += PageFor(texts[i]) + "control " + std::to_string(panel.data) + " text \"0\"\nflyout " +
              std::to_string(7 + i) + "\nexpect " + std::to_string(panel.data) + " text " + Quoted(texts[i]) +
              "\nexpect " + std::to_string(panel.excluded) + " text " + Quoted("$\t") + "\ncontrol " +
              std::to_string(panel.make) + " click\nexport applied" + n + ".png\n";
    }
    report = RunScript(dir, next, home);
    ASSERT_NE(report.find("\ndone"), std::string::npos) << report;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string n = std::to_string(i);
      const std::string typed = Read((dir.path() / "out" / ("typed" + n + ".png")).string(), panel.format);
      EXPECT_NE(typed, "(nothing read)") << Quoted(texts[i]);
      EXPECT_EQ(Read((dir.path() / "out" / ("applied" + n + ".png")).string(), panel.format), typed) << Quoted(texts[i]);
    }
  }
}

}  // namespace preset_text_script
