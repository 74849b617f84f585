// Seeded properties of a symbology panel in a started module: texts typed into the panel's data
// field as a user types them, each either refused (the create button disabled) or made by a click
// on it; a made symbol is rendered alone, read by zxing-cpp, and its printed line taken from the
// text objects the symbol drew. The expectation is the test's own reading of what it typed.
// Header-only: the module fixture it builds on is the test binary's own.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/barcode_ctrlr.h"
#include "barcode/barcode_types.h"
#include "host/doc/documents.h"
#include "host/doc/geometry.h"
#include "host/ui/toolkit.h"
#include "plugin/globals.h"
#include "plugin/plugin_object.h"
#include "platform/suites/notifier.h"
#include "tests/plugin/first_use_env.h"
#include "tests/plugin/module_fixture.h"
#include "tests/support/property_failures.h"
#include "tests/support/render_decode.h"
#include "tests/support/zint_bars.h"

namespace testing_support {

// The controls of a panel the property drives.
struct PanelIds {
  int data = 0;    // the data field
  int create = 0;  // "作成"
  int check = 0;   // the check text ("?", "??" for two check characters, when refused); 0: none
};

// What became of one typed text.
struct PanelOutcome {
  bool made = false;                 // "作成" was enabled and its click drew a symbol
  bool checkShown = false;           // the panel has a check text
  std::string check;                 // the check text shown
  std::vector<Decoded> read;         // what zxing-cpp read of the symbol
  std::vector<std::string> printed;  // the symbol's printed lines, top to bottom
  std::string barClasses;            // with ReadOptions::barClasses: the drawn elements' classes
};

// How a made symbol is read.
struct ReadOptions {
  std::string format{};   // zxing-cpp's name ("Code39", "EAN-13", "QRCode"); empty: any format
  // 600 dpi gives the panels' narrowest default elements (0.254 mm) six pixels; a test whose
  // symbol's elements are wider reads at a lower resolution that still gives them six or more.
  double dpi = 600;
  // White around the symbol's paths, whose bounds hold its own quiet zones (ten modules or more):
  // a little more white beyond them, not a page of it.
  double marginPt = 6;
  bool eanAddOn = false;  // read an EAN/UPC add-on with the main symbol
  bool code39FullAscii = false;  // read Code 39's pairs as full ASCII
  bool printedAsOneLine = false;  // the printed texts read left to right whatever their height
  bool barClasses = false;        // read the bars' element classes (symbologies no reader takes)
  bool barHeights = false;        // read the bars' height classes (postal symbols) into barClasses
  bool ean13Rows = false;         // read stacked EAN-13 rows (the book code), top to bottom
};

// What the test expects of one typed text: nothing (refused), or the text the bars read and the
// symbol's printed lines (top to bottom). readerBlind: a symbol the reader cannot take (data
// shorter than its least length) need only be made; mayRefuse: a refusal is allowed, but a symbol
// made must read as expected.
struct PanelExpectation {
  std::optional<std::string> read;
  std::vector<std::string> printed{};
  bool readerBlind = false;
  bool mayRefuse = false;  // a refusal is allowed too (a fixed code set that cannot hold the data)
  bool bytes = false;      // read is the bytes the symbol holds, not the reader's text
  // The element classes zint draws for the data ("N"/"W" narrow/wide bars, "n"/"w" spaces), for
  // symbologies no reader takes, or their height classes (HeightClasses) for postal symbols:
  // compared in place of a reading.
  std::optional<std::string> bars{};
};

// The classes of the elements of one row of modules or pixels ("1"/"0" dark/light), the light ends
// left out: "N"/"W" a narrow/wide bar, "n"/"w" a narrow/wide space, wide being over 1.5 times the
// narrowest element.
inline std::string ElementClasses(const std::string& row) {
  const std::size_t first = row.find('1');
  const std::size_t last = row.rfind('1');
  if (first == std::string::npos) return {};
  std::vector<std::pair<bool, std::size_t>> runs;
  for (std::size_t i = first; i <= last;) {
    std::size_t j = i;
    while (j <= last && row[j] == row[i]) ++j;
    runs.push_back({row[i] == '1', j - i});
    i = j;
  }
  std::size_t narrow = runs.front().second;
  for (const auto& r : runs) narrow = std::min(narrow, r.second);
  std::string out;
  for (const auto& [dark, width] : runs) out += width * 2 > narrow * 3 ? (dark ? 'W' : 'w') : (dark ? 'N' : 'n');
  return out;
}

// The element classes of the bars in a rendered symbol: the classes most pixel rows give (the
// bars' rows agree; rows through text, bearers or margins give other strings or none).
inline std::string DrawnBarClasses(const host::render::GrayImage& image) {
  std::map<std::string, int> rows;
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) row += image.At(x, y) < 128 ? '1' : '0';
    if (std::string classes = ElementClasses(row); classes.size() >= 5) ++rows[classes];
  }
  std::string best;
  int most = 0;
  for (const auto& [classes, count] : rows)
    if (count > most) {
      best = classes;
      most = count;
    }
  return best;
}

// zint's element classes for data (a BARCODE_* symbology, option_2); "" when zint refuses it.
inline std::string ZintClasses(int symbology, const std::string& data, int option2 = 0) {
  ZintOptions options;
  options.option2 = option2;
  const ReferenceSymbol s = ZintSymbol(symbology, data, options);
  return s.error.empty() && !s.rows.empty() ? ElementClasses(s.rows.front()) : std::string();
}

// The height class of one bar of a height-coded (postal) symbol: "F" full, "A" up from the
// tracker, "D" down from it, "T" the tracker only.
inline char HeightClass(bool reachesTop, bool reachesBottom) {
  return reachesTop ? (reachesBottom ? 'F' : 'A') : (reachesBottom ? 'D' : 'T');
}

// zint's height classes for data: per bar (a column dark in some row), whether it is dark in the
// top row and in the bottom row (zint draws POSTNET's half bars in its bottom row, the 4-state
// bars over three rows); "" when zint refuses the data.
inline std::string ZintHeightClasses(int symbology, const std::string& data) {
  const ReferenceSymbol s = ZintSymbol(symbology, data);
  if (!s.error.empty() || s.rows.empty()) return {};
  std::string out;
  for (int c = 0; c < s.width; ++c) {
    const auto at = [&](const std::string& row) { return row[static_cast<std::size_t>(c)] == '1'; };
    if (std::none_of(s.rows.begin(), s.rows.end(), at)) continue;
    out += HeightClass(at(s.rows.front()), at(s.rows.back()));
  }
  return out;
}

// The height classes of the bars in a rendered postal symbol: the bars are the dark runs of the
// pixel row crossed by the most runs (the tracker band, which every bar crosses); each bar's
// extent is followed up and down its centre column, and it reaches the top (bottom) when it ends
// within an eighth of the symbol's height of the highest top (lowest bottom).
inline std::string DrawnBarHeights(const host::render::GrayImage& image) {
  const auto dark = [&](int x, int y) { return image.At(x, y) < 128; };
  int band = -1;
  std::size_t most = 0;
  std::vector<std::pair<int, int>> bars;  // first and last column
  for (int y = 0; y < image.height; ++y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width;) {
      if (!dark(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < image.width && dark(end + 1, y)) ++end;
      runs.push_back({x, end});
      x = end + 1;
    }
    if (runs.size() > most) {
      most = runs.size();
      band = y;
      bars = std::move(runs);
    }
  }
  if (band < 0) return {};
  std::vector<std::pair<int, int>> extents;  // top and bottom row
  int top = image.height, bottom = 0;
  for (const auto& [first, last] : bars) {
    const int x = (first + last) / 2;
    int up = band, down = band;
    while (up > 0 && dark(x, up - 1)) --up;
    while (down + 1 < image.height && dark(x, down + 1)) ++down;
    extents.push_back({up, down});
    top = std::min(top, up);
    bottom = std::max(bottom, down);
  }
  const int tolerance = (bottom - top) / 8;
  std::string out;
  for (const auto& [up, down] : extents) out += HeightClass(up <= top + tolerance, down >= bottom - tolerance);
  return out;
}

// The lines that print something.
inline std::vector<std::string> NonEmpty(std::vector<std::string> lines) {
  std::erase(lines, std::string());
  return lines;
}

// Judges outcomes against expectations and counts what was made and refused.
struct PanelJudge {
  PropertyFailures failures;
  int made = 0;
  int refused = 0;

  void operator()(const std::string& what, const PanelOutcome& out, const PanelExpectation& expected) {
    if (!out.made) {
      ++refused;
      if (out.checkShown && (out.check.empty() || out.check.find_first_not_of('?') != std::string::npos))
        failures.Add("refused without \"?\"", what + " shows " + out.check);
      if (expected.read && !expected.mayRefuse) failures.Add("refused", what + " (" + ::testing::PrintToString(*expected.read) + " expected)");
      return;
    }
    ++made;
    if (expected.read && expected.readerBlind) return;
    if (expected.read && expected.bars) {
      if (out.barClasses != *expected.bars)
        failures.Add("drew other bars", what + " draws " + out.barClasses + ", zint " + *expected.bars);
      else if (NonEmpty(out.printed) != NonEmpty(expected.printed))
        failures.Add("printed other text", what + " prints " + ::testing::PrintToString(out.printed) + ", not " +
                                               ::testing::PrintToString(expected.printed));
      return;
    }
    if (!expected.read) {
      failures.Add("made", what + (out.read.empty() ? "" : " reads " + ::testing::PrintToString(out.read[0].text)));
    } else if (out.read.size() != 1) {
      failures.Add("read nothing", what);
    } else if (const std::string& read = expected.bytes ? out.read[0].bytes : out.read[0].text; read != *expected.read) {
      failures.Add("read other data", what + " reads " + ::testing::PrintToString(read) + ", not " +
                                          ::testing::PrintToString(*expected.read));
    } else if (NonEmpty(out.printed) != NonEmpty(expected.printed)) {
      failures.Add("printed other text", what + " prints " + ::testing::PrintToString(out.printed) + ", not " +
                                             ::testing::PrintToString(expected.printed));
    }
  }
};

// What a panel's mnemonics take besides the control characters'.
struct MnemonicRules {
  bool comments = true;  // "<;" ... ">" is a comment
  bool latin1 = false;   // "<NBSP>" and "<SHY>" are U+00A0 and U+00AD (UTF-8)
};

// The test's own reading of control mnemonics in typed text, as the panels document it: CR and LF
// dropped, "<;" ... ">" a comment, "<NUL>" ... "<US>", "<DEL>" and the alternates "<TAB>",
// "<IS4>" ... "<IS1>" (four or five characters long, upper case) their bytes; any other "<" is a
// character.
inline std::string ReadControlMnemonics(std::string_view typed, MnemonicRules rules = {}) {
  static const char* const kNames[] = {"<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>",
                                       "<BS>",  "<HT>",  "<LF>",  "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",
                                       "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",
                                       "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>"};
  static const std::pair<const char*, char> kOthers[] = {
      {"<DEL>", 127}, {"<TAB>", 9}, {"<IS4>", 28}, {"<IS3>", 29}, {"<IS2>", 30}, {"<IS1>", 31}};
  std::string text;
  for (char c : typed)
    if (c != '\r' && c != '\n') text += c;
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '<') {
      out += text[i++];
      continue;
    }
    if (rules.comments && i + 2 < text.size() && text[i + 1] == ';') {
      const std::size_t close = text.find('>', i + 2);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    const std::size_t length = i + 3 < text.size() && text[i + 3] == '>'   ? 4
                               : i + 4 < text.size() && text[i + 4] == '>' ? 5
                                                                           : 0;
    const std::string_view name = std::string_view(text).substr(i, length);
    int byte = -1;
    for (int k = 0; k < 32 && length > 0; ++k)
      if (name == kNames[k]) byte = k;
    for (const auto& [other, code] : kOthers)
      if (length > 0 && name == other) byte = static_cast<unsigned char>(code);
    if (rules.latin1 && (text.compare(i, 6, "<NBSP>") == 0 || text.compare(i, 5, "<SHY>") == 0)) {
      out += text[i + 1] == 'N' ? "\u00A0" : "\u00AD";
      i += text[i + 1] == 'N' ? 6 : 5;
      continue;
    }
    if (byte < 0) {
      out += text[i++];
      continue;
    }
    out += static_cast<char>(byte);
    i += length;
  }
  return out;
}

// Latin-1 bytes as UTF-8.
inline std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 128) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | u >> 6);
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// The printable ASCII characters of text (32-126) and every byte beyond ASCII: what a printed line
// shows of control characters' data.
inline std::string PrintableOf(std::string_view text) {
  std::string out;
  for (char c : text)
    if (const auto u = static_cast<unsigned char>(c); (u >= 32 && u != 127)) out += c;
  return out;
}

class PanelPropertyTest : public module_test::ModuleTest {
 protected:
  void TearDown() override;

  // Starts the module with the factory settings, opens a document and shows the panel of type.
  void OpenPanel(BarcodeType type);
  void Type(int id, const std::string& text);
  void Click(int id);
  void Check(int id, bool on);
  void Choose(int id, int index);
  std::string Text(int id);
  bool Enabled(int id);

  // Clears the document (nothing selected, so the panel makes a new symbol), types text into the
  // data field and, when "作成" is enabled, clicks it and reads what it drew.
  PanelOutcome TypeAndMake(const PanelIds& ids, const std::string& text, const ReadOptions& read);
  // The same for a text already in the panel's fields.
  PanelOutcome Make(const PanelIds& ids, const ReadOptions& read);
  // Removes every object (nothing selected: the panel's next click makes a new symbol).
  void ClearDocument();
};

// A reproducible source of what users type. Pieces are drawn from a few alphabets; the hard ones
// come first in each list so that a short run already meets them.
class TypedTextRandom {
 public:
  explicit TypedTextRandom(std::uint32_t seed) : rng_(seed) {}

  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  // One entry of a list, the earlier ones (the hard ones) drawn more often: half the draws take
  // the first quarter.
  template <class T>
  const T& Pick(const std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    const int quarter = n / 4 > 0 ? n / 4 : 1;
    return list[static_cast<std::size_t>(Chance(50) ? Below(quarter) : Below(n))];
  }
  // count characters of alphabet (single bytes).
  std::string Draw(std::string_view alphabet, int count);
  std::string Digits(int count) { return Draw("0123456789", count); }

  // What users type beyond ASCII: Latin-1 signs and letters, kana, kanji, full-width forms and
  // emoji, each as UTF-8.
  static const std::vector<std::string>& Latin1();
  static const std::vector<std::string>& Japanese();  // kana, kanji, full-width forms, "￥", "‾"
  static const std::vector<std::string>& Emoji();
  // Any of the above.
  std::string Foreign();

 private:
  std::mt19937 rng_;
};



namespace panel_property_detail {

inline host::doc::Document& CurrentDocument(host::HostApp& app) { return *host::doc::Documents(app).Current(); }

inline ui::Dialog& PanelView() { return *gPlugin->barcodeCtrlr->view; }

struct PlacedText {
  double left = 0, top = 0;
  std::string text;
};

// The text frames below art with where they stand.
inline void CollectTexts(const host::doc::Art& art, std::vector<PlacedText>& out) {
  if (art.type == kTextFrameArt) {
    const auto b = host::doc::Bounds(art);
    out.push_back({b ? b->left : 0, b ? b->top : 0, host::ToUtf8(art.Detail().text.story.Text())});
  }
  for (const auto& child : art.children) CollectTexts(*child, out);
}

// The area a reader needs of a symbol: the bounds of its paths (its bars or modules, and the
// background that holds its quiet zones), without the text frames of its printed lines beside or
// above them, which are judged from the text objects. Nothing: the symbol has no paths.
inline std::optional<AIRealRect> PathArea(const host::doc::Art& art) {
  if (art.type == kTextFrameArt) return std::nullopt;
  if (art.type == kPathArt || art.type == kCompoundPathArt) return host::doc::Bounds(art, nullptr, true);
  std::optional<AIRealRect> area;
  for (const auto& child : art.children)
    if (const auto b = PathArea(*child)) area = area ? host::doc::Union(*area, *b) : *b;
  return area;
}

// The printed lines of art: its text frames read top to bottom, left to right, the frames whose
// tops lie within half a point making one line; oneLine: all of them left to right as one line.
inline std::vector<std::string> PrintedLines(const host::doc::Art& art, bool oneLine) {
  std::vector<PlacedText> texts;
  CollectTexts(art, texts);
  if (oneLine)
    for (PlacedText& t : texts) t.top = 0;
  std::stable_sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) {
    return a.top > b.top + 0.5 || (a.top > b.top - 0.5 && a.left < b.left);
  });
  std::vector<std::string> lines;
  double top = 0;
  for (const PlacedText& t : texts) {
    if (lines.empty() || t.top < top - 0.5) {
      lines.emplace_back();
      top = t.top;
    }
    lines.back() += t.text;
  }
  return lines;
}

}  // namespace panel_property_detail

inline void PanelPropertyTest::TearDown() {
  if (driver().Started()) {
    EXPECT_EQ(driver().Shutdown(), kNoErr);
  }
  app().user.CheckNothingLeft();
  EXPECT_EQ(app().Problems(), std::vector<std::string>{});
  ModuleTest::TearDown();
}

inline void PanelPropertyTest::OpenPanel(BarcodeType type) {
  first_use_test::InstallDefaultSettings(app().Options().pluginFile);
  Start();
  host::doc::Documents(app()).New(595.2756, 841.8898, kDocCMYKColorModel);
  ASSERT_EQ(driver().Notify(kAIDocumentOpenedNotifier), kNoErr);  // first use
  QaviGlobals& g = *gQaviGlobals;
  const auto slot = static_cast<std::size_t>(g.menuOrder[static_cast<std::size_t>(type)]);
  ASSERT_EQ(driver().MenuGo(g.symbologyItems[slot]), kNoErr);
  ASSERT_NE(gPlugin->barcodeCtrlr, nullptr);
  ASSERT_NE(gPlugin->barcodeCtrlr->view, nullptr);
}

inline void PanelPropertyTest::Type(int id, const std::string& text) {
  std::string error;
  ASSERT_TRUE(host::toolkit::Act(panel_property_detail::PanelView().Hwnd(), {id, host::toolkit::Verb::kText, text, -1}, &error))
      << id << ": " << error;
}

inline void PanelPropertyTest::Click(int id) {
  std::string error;
  ASSERT_TRUE(host::toolkit::Act(panel_property_detail::PanelView().Hwnd(), {id, host::toolkit::Verb::kClick, "", -1}, &error))
      << id << ": " << error;
}

inline void PanelPropertyTest::Check(int id, bool on) {
  std::string error;
  ASSERT_TRUE(host::toolkit::Act(panel_property_detail::PanelView().Hwnd(), {id, host::toolkit::Verb::kCheck, "", on ? 1 : 0}, &error))
      << id << ": " << error;
}

inline void PanelPropertyTest::Choose(int id, int index) {
  std::string error;
  ASSERT_TRUE(host::toolkit::Act(panel_property_detail::PanelView().Hwnd(), {id, host::toolkit::Verb::kChoose, "", index}, &error))
      << id << ": " << error;
}

inline std::string PanelPropertyTest::Text(int id) { return host::ToUtf8(ui::GetText(panel_property_detail::PanelView().Item(id))); }

inline bool PanelPropertyTest::Enabled(int id) { return ui::IsEnabled(panel_property_detail::PanelView().Item(id)); }

inline void PanelPropertyTest::ClearDocument() {
  host::doc::Document& doc = panel_property_detail::CurrentDocument(app());
  for (auto& layer : doc.content().layers)
    while (!layer->group->children.empty()) doc.Dispose(*layer->group->children.front());
  EXPECT_EQ(driver().Notify(kAIArtSelectionChangedNotifier), kNoErr);
}

inline PanelOutcome PanelPropertyTest::TypeAndMake(const PanelIds& ids, const std::string& text, const ReadOptions& read) {
  ClearDocument();
  Type(ids.data, text);
  return Make(ids, read);
}

inline PanelOutcome PanelPropertyTest::Make(const PanelIds& ids, const ReadOptions& read) {
  PanelOutcome out;
  out.checkShown = ids.check != 0;
  if (out.checkShown) out.check = Text(ids.check);
  if (!Enabled(ids.create)) return out;
  Click(ids.create);
  const host::doc::Document& doc = panel_property_detail::CurrentDocument(app());
  const host::doc::Art* symbol = nullptr;
  for (const auto& layer : doc.content().layers)
    if (!layer->group->children.empty()) symbol = layer->group->children.front().get();
  if (symbol == nullptr) return out;
  out.made = true;
  out.printed = panel_property_detail::PrintedLines(*symbol, read.printedAsOneLine);
  AIRealRect area{};
  if (const auto paths = panel_property_detail::PathArea(*symbol)) area = *paths;
  else if (const auto all = host::doc::Bounds(*symbol, nullptr, true)) area = *all;
  area = {area.left - read.marginPt, area.top + read.marginPt, area.right + read.marginPt, area.bottom - read.marginPt};
  const auto image = host::render::RenderGray(doc, symbol, area, read.dpi);
  if (read.barHeights)
    out.barClasses = DrawnBarHeights(image);
  else if (read.barClasses)
    out.barClasses = DrawnBarClasses(image);
  else if (read.ean13Rows)
    for (const std::string& row : DecodeEan13Rows(image)) out.read.push_back({.format = "EAN-13", .text = row});
  else
    out.read = DecodeAs(image, read.format, read.eanAddOn, read.code39FullAscii);
  return out;
}

inline std::string TypedTextRandom::Draw(std::string_view alphabet, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += alphabet[static_cast<std::size_t>(Below(static_cast<int>(alphabet.size())))];
  return s;
}

inline const std::vector<std::string>& TypedTextRandom::Latin1() {
  static const std::vector<std::string> list = {"°", "×", "±", "µ", "é", "€" /* not Latin-1: CP1252 only */, "¥", "ü",
                                                "ß", "Å", "ø", "£", "§", "¼", "÷", "Ł" /* Latin Extended */, "\u00A0",
                                                "©", "®", "ñ", "Ç", "ÿ", "¡", "¿"};
  return list;
}

inline const std::vector<std::string>& TypedTextRandom::Japanese() {
  static const std::vector<std::string> list = {"‾", "￥", "０", "Ａ", "ｱ", "常温", "～", "－", "・", "ー",
                                                "あ", "カ", "山田", "箱", "℃", "①", "髙", "㈱", "ﾗﾃ", "漢字"};
  return list;
}

inline const std::vector<std::string>& TypedTextRandom::Emoji() {
  static const std::vector<std::string> list = {"😀", "👍🏽", "🇯🇵", "❤️", "☕"};
  return list;
}

inline std::string TypedTextRandom::Foreign() {
  switch (Below(4)) {
    case 0:
    case 1: return Pick(Latin1());
    case 2: return Pick(Japanese());
    default: return Pick(Emoji());
  }
}

// The GS1 check digit of digits (weights 3 and 1 from the right).
inline char Gs1CheckDigit(const std::string& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int d = digits[digits.size() - 1 - i] - '0';
    sum += i % 2 == 0 ? 3 * d : d;
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Digits as users type them into a digit field: now and then a slip (a letter O or I for a digit,
// a full-width digit, a character beyond ASCII or a stray sign put in), and a few grouping
// characters (of grouping; none when it is empty) put between characters.
inline std::string GroupedDigitsTyped(TypedTextRandom& r, std::string digits, std::string_view grouping) {
  const auto at = [&](int extra) { return static_cast<std::size_t>(r.Below(static_cast<int>(digits.size()) + extra)); };
  if (!digits.empty()) {
    switch (r.Below(10)) {
      case 0: digits[at(0)] = r.Draw("OIlASZ", 1)[0]; break;
      case 1: digits.replace(at(0), 1, r.Pick<std::string>({"０", "１", "９"})); break;
      case 2: digits.insert(at(0), r.Foreign()); break;
      case 3: digits.insert(at(0), r.Draw("./,+_*#", 1)); break;
      default: break;
    }
  }
  for (int k = grouping.empty() ? 0 : r.Below(4); k > 0; --k) {
    std::size_t i = at(1);
    while (i < digits.size() && (static_cast<unsigned char>(digits[i]) & 0xC0) == 0x80) ++i;  // not inside a character
    digits.insert(i, r.Draw(grouping, 1));
  }
  return digits;
}

// The digits of a text grouped by the characters of grouping, or nothing when another character
// stands in it or a space starts or ends it (a space groups only the digits it stands between).
inline std::optional<std::string> GroupedDigitsOf(std::string_view typed, std::string_view grouping) {
  if (!typed.empty() && (typed.front() == ' ' || typed.back() == ' ')) return std::nullopt;
  std::string digits;
  for (char c : typed) {
    if (c >= '0' && c <= '9') digits += c;
    else if (grouping.find(c) == std::string_view::npos) return std::nullopt;
  }
  return digits;
}

// The outcome with the printed line's grouping (spaces and "-") taken out: the digits it prints.
inline PanelOutcome DigitsPrinted(PanelOutcome out) {
  for (std::string& line : out.printed) std::erase_if(line, [](char c) { return c == ' ' || c == '-'; });
  return out;
}

}  // namespace testing_support
