// The document file's writers, judged by what reads their output: JSON written value by value reads
// back (nlohmann) as what was written, escaped for XML when asked; the page's SVG renumbered piece
// by piece comes out as it does whole, wherever the pieces are cut.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "host/doc/json_write.h"
#include "host/render/render.h"
#include "tests/support/xml_text.h"

namespace {

using host::doc::JsonWriter;
using nlohmann::json;

using testing_support::XmlUnescaped;

TEST(JsonWriter, TextsReadBackAsWrittenWithBrokenUtf8Replaced) {
  struct Row {
    std::string text;
    std::string reads;  // what a reader finds
  };
  const Row rows[] = {
      {.text = "", .reads = ""},
      {.text = "plain ascii", .reads = "plain ascii"},
      {.text = "quote \" backslash \\ slash /", .reads = "quote \" backslash \\ slash /"},
      {.text = std::string("\b\f\n\r\t\x01\x1f\x7f", 8), .reads = std::string("\b\f\n\r\t\x01\x1f\x7f", 8)},
      {.text = std::string("nul\0inside", 10), .reads = std::string("nul\0inside", 10)},
      {.text = "日本語 ｶﾅ 🙂", .reads = "日本語 ｶﾅ 🙂"},
      {.text = "<tag> & </tag>", .reads = "<tag> & </tag>"},
      // Shift_JIS bytes, an overlong form, a surrogate, a sequence cut by the end.
      {.text = "\x8a\xbf", .reads = "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {.text = "\xC0\xAF.", .reads = "\xEF\xBF\xBD\xEF\xBF\xBD."},
      {.text = "\xED\xA0\x80", .reads = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {.text = "ok\xE6\x97", .reads = "ok\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Row& row : rows) {
    for (bool xml : {false, true}) {
      std::string out;
      JsonWriter w(&out, xml);
      w.BeginObject();
      w.Key("t").String(row.text);
      w.EndObject();
      if (xml) {
        EXPECT_EQ(out.find_first_of("<>"), std::string::npos) << out;
        out = XmlUnescaped(out);
      }
      const json j = json::parse(out, nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << out;
      EXPECT_EQ(j["t"].get<std::string>(), row.reads) << out;
    }
  }
}

// Numbers read back bit for bit, as reals, from a seeded sample of every magnitude.
TEST(JsonWriter, NumbersReadBackExactlyAsReals) {
  std::vector<double> values = {0.0, -0.0, 1, -1, 0.1, 1e15, 1e16, 1e21, 123456789012345678.0, 5e-324,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 8191.5};
  std::mt19937_64 random(80);  // fixed seed
  while (values.size() < 20000) {
    const double v = std::bit_cast<double>(random());
    if (std::isfinite(v)) values.push_back(v);
  }
  std::string out;
  JsonWriter w(&out, false);
  w.BeginArray();
  for (double v : values) w.Number(v);
  w.Number(std::nan(""));
  w.Number(-std::numeric_limits<double>::infinity());
  w.Integer(-7);
  w.Integer(std::int64_t{1} << 40);
  w.Bool(true);
  w.Raw("{\"a\":[1,2]}");
  w.EndArray();
  const json j = json::parse(out);
  ASSERT_EQ(j.size(), values.size() + 6);
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_TRUE(j[i].is_number_float()) << values[i];
    ASSERT_EQ(std::bit_cast<std::uint64_t>(j[i].get<double>()), std::bit_cast<std::uint64_t>(values[i])) << values[i];
  }
  const std::size_t n = values.size();
  EXPECT_TRUE(j[n].is_null() && j[n + 1].is_null()) << "what is not finite reads as null";
  EXPECT_EQ(j[n + 2], -7);
  EXPECT_EQ(j[n + 3], std::int64_t{1} << 40);
  EXPECT_EQ(j[n + 4], true);
  EXPECT_EQ(j[n + 5], json::parse("{\"a\":[1,2]}"));
}

// Whatever the buffer is handed on, the pieces make the whole text.
TEST(JsonWriter, AFullBufferIsHandedOnBetweenValues) {
  std::string whole, pieces, buffer;
  int handed = 0;
  JsonWriter a(&whole, true);
  JsonWriter b(&buffer, true, [&](std::string& full) {
    EXPECT_GE(full.size(), JsonWriter::kChunkBytes);
    pieces += full;
    full.clear();
    ++handed;
  });
  for (JsonWriter* w : {&a, &b}) {
    w->BeginArray();
    for (int i = 0; i < 300000; ++i) w->String("<" + std::to_string(i) + ">");
    w->EndArray();
  }
  pieces += buffer;
  EXPECT_GE(handed, 2);
  EXPECT_EQ(pieces, whole);
  EXPECT_EQ(json::parse(XmlUnescaped(whole)).size(), 300000u);
}

// cairo's surface and image names renumbered by first use, with the text cut anywhere between two
// pieces; the same letters inside image data, or without digits, stay as they are.
TEST(SvgIdNumbering, NamesCutBetweenPiecesAreRenumberedAsWhole) {
  const std::string text =
      "<use xlink:href=\"#surface57\"/><image id=\"image40\" xlink:href=\"data:image/png;base64,surface12image3\"/>"
      "<g id=\"surface1203\"/>\"surf\" \"surface\" <g id=\"surface57\"/><use xlink:href=\"#image40\"/>"
      "\"surfacesurface9\" \"image7\" #surface1203";
  const std::string renumbered =
      "<use xlink:href=\"#surface1\"/><image id=\"image1\" xlink:href=\"data:image/png;base64,surface12image3\"/>"
      "<g id=\"surface2\"/>\"surf\" \"surface\" <g id=\"surface1\"/><use xlink:href=\"#image1\"/>"
      "\"surfacesurface9\" \"image2\" #surface2";
  auto run = [](const std::vector<std::string_view>& pieces) {
    std::string out;
    const std::function<void(std::string_view)> sink = [&](std::string_view s) { out.append(s); };
    host::render::SvgIdNumbering numbering(sink);
    for (std::string_view p : pieces) numbering.Feed(p);
    numbering.Finish();
    return out;
  };
  const std::string_view all(text);
  EXPECT_EQ(run({all}), renumbered);
  for (std::size_t cut = 0; cut <= text.size(); ++cut)
    ASSERT_EQ(run({all.substr(0, cut), all.substr(cut)}), renumbered) << "cut at " << cut;
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < text.size(); ++i) chars.push_back(all.substr(i, 1));
  EXPECT_EQ(run(chars), renumbered);
}

}  // namespace
