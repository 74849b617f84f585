// Human-readable text records of JAN-13 and UPC-A: which records the placements make, from which
// characters, and that the counts a caller allocates from are exactly what is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/eanupc/ean_upc/ean_upc_test_support.h"

namespace {

using eanupc_test::Build;
using eanupc_test::Built;
using eanupc_test::Engine;
using eanupc_test::Params;

std::vector<std::string> Texts(const BarcodeDrawing& d) {
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < d.textCount; ++i) texts.emplace_back(TextInfoText(d.textInfo[i]));
  return texts;
}

struct TextCase {
  int line;
  Engine engine;
  std::string data;
  std::string addOn;
  EanTextPlacement placement;
  bool quietZoneMark;
  std::vector<std::string> texts;
};

const TextCase kTextCases[] = {
    // Standard placement of JAN-13: thirteen digits from the encoded digits, whatever was typed.
    {__LINE__, Engine::Jan13, "49-1234 567890", "", EanTextPlacement::Standard, false,
     {"4", "9", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "4"}},
    {__LINE__, Engine::Jan13, "491234567890", "12", EanTextPlacement::Standard, true,
     {"4", "9", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "4", "1", "2", ">"}},
    {__LINE__, Engine::Jan13, "491234567890", "", EanTextPlacement::Standard, true,
     {"4", "9", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "4", ">"}},
    // UPC-A: small number-system and check digits, ten digits between them; no mark without add-on.
    {__LINE__, Engine::Upca, "01234567890", "", EanTextPlacement::Standard, true,
     {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "5"}},
    {__LINE__, Engine::Upca, "01234567890", "12345", EanTextPlacement::Standard, true,
     {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "5", "1", "2", "3", "4", "5", ">"}},
    // Typed separators between the inner digits are shown; those outside them are not.
    {__LINE__, Engine::Upca, "0-12345-67890", "", EanTextPlacement::Standard, false,
     {"0", "1", "2", "3", "4", "5", "-", "6", "7", "8", "9", "0", "5"}},
    {__LINE__, Engine::Upca, "-0-12345-67890-5", "", EanTextPlacement::Standard, false,
     {"0", "1", "2", "3", "4", "5", "-", "6", "7", "8", "9", "0", "5"}},
    // Placements 1 to 3 show the text line (and the add-on text when there is an add-on).
    {__LINE__, Engine::Jan13, "49-1234 567890", "12", EanTextPlacement::Left, true, {"49-1234 5678904", "12"}},
    {__LINE__, Engine::Upca, "0-12345-67890", "1-2", EanTextPlacement::Centre, false, {"0-12345-678905", "1-2"}},
    {__LINE__, Engine::Jan13, "491234567890", "", EanTextPlacement::Right, true, {"4912345678904"}},
    // Blanks in the add-on field are no add-on, and no placement prints them: the solid line shows
    // an add-on text only beside add-on bars. A blank before or after add-on digits is refused.
    {__LINE__, Engine::Jan13, "491234567890", "  ", EanTextPlacement::Left, false, {"4912345678904"}},
    {__LINE__, Engine::Jan13, "491234567890", "  ", EanTextPlacement::Solid, false, {"4912345678904"}},
    {__LINE__, Engine::Upce, "078349", "\xE3\x80\x80", EanTextPlacement::Solid, false, {"00783491"}},
    {__LINE__, Engine::Upca, "01234567890", "1 2", EanTextPlacement::Solid, true, {"0123456789051 2"}},
    // JAN-8: the marks "<" and ">" frame the eight digits; with an add-on the ">" follows it.
    {__LINE__, Engine::Jan8, "491-2349", "", EanTextPlacement::Standard, true,
     {"<", "4", "9", "1", "2", "3", "4", "9", "4", ">"}},
    {__LINE__, Engine::Jan8, "4912349", "12345", EanTextPlacement::Standard, false,
     {"4", "9", "1", "2", "3", "4", "9", "4", "1", "2", "3", "4", "5"}},
    {__LINE__, Engine::Jan8, "491-2349", "", EanTextPlacement::Right, true, {"491-23494"}},
    {__LINE__, Engine::Jan8, "4912349", "12", EanTextPlacement::Solid, true, {"4912349412"}},
    // UPC-E: small number system and check digit around the six digits; no "<" ever, no ">"
    // without add-on.
    {__LINE__, Engine::Upce, "078349", "", EanTextPlacement::Standard, true, {"0", "0", "7", "8", "3", "4", "9", "1"}},
    {__LINE__, Engine::Upce, "078349", "12", EanTextPlacement::Standard, true,
     {"0", "0", "7", "8", "3", "4", "9", "1", "1", "2", ">"}},
    // The other placements put the number system before the typed text.
    {__LINE__, Engine::Upce, "078349", "12", EanTextPlacement::Left, false, {"00783491", "12"}},
    {__LINE__, Engine::Upce, "078-349", "", EanTextPlacement::Centre, false, {"0078-3491"}},
    {__LINE__, Engine::Upce, "078349", "12", EanTextPlacement::Solid, false, {"0078349112"}},
};

TEST(EanUpcText, PlacementsTable) {
  for (const TextCase& c : kTextCases) {
    SCOPED_TRACE(testing::Message() << "row at line " << c.line);
    EanUpcParams p = Params(c.engine, c.data, c.addOn);
    p.textPlacement = static_cast<std::int16_t>(c.placement);
    p.quietZoneMark = c.quietZoneMark;
    const Built b = Build(c.engine, p);
    ASSERT_EQ(b.err, kNoErr);
    EXPECT_EQ(Texts(*b.drawing), c.texts);
    // The text array was allocated from the engine's count: every record made, none left empty.
    EXPECT_EQ(b.drawing->textCount, b.drawing->textCapacity());
  }
}

// Records read left to right, the first opening the text's sub-group, at the style's font, and
// stand under the symbol; the small UPC-A digits stand outside the guards.
TEST(EanUpcText, StandardRecordsAreOrderedAndStyled) {
  for (Engine engine : {Engine::Jan13, Engine::Upca}) {
    SCOPED_TRACE(eanupc_test::EngineName(engine));
    EanUpcParams p = Params(engine, engine == Engine::Jan13 ? "491234567890" : "0-12345-67890");
    const Built b = Build(engine, p);
    const BarcodeDrawing& d = *b.drawing;
    const double firstBarLeft = d.paths[1].points[0].h - d.paths[1].lineWidth / 2;
    const double lastBarRight = d.paths[30].points[0].h + d.paths[30].lineWidth / 2;
    const double barsBottom = d.paths[5].points[1].v;
    EXPECT_EQ(d.paths[0].groupLevel, 1) << "the box opens a sub-group when text is drawn";
    EXPECT_LT(d.textInfo[0].x, firstBarLeft);
    EXPECT_EQ(d.textInfo[0].justification, kJustifyLeft);
    EXPECT_EQ(d.textInfo[0].groupLevel, 1);
    for (std::int32_t i = 1; i < d.textCount; ++i) {
      EXPECT_GT(d.textInfo[i].x, d.textInfo[i - 1].x) << "record " << i;
      EXPECT_EQ(d.textInfo[i].groupLevel, 2);
    }
    for (std::int32_t i = 0; i < d.textCount; ++i) {
      EXPECT_LT(d.textInfo[i].y, barsBottom) << "record " << i;
      EXPECT_EQ(d.textInfo[i].fontIndex, 3);
      EXPECT_EQ(d.textInfo[i].colorSlot, 1);
    }
    if (engine == Engine::Upca) {
      const TextInfo& check = d.textInfo[d.textCount - 1];
      EXPECT_GT(check.x, lastBarRight);
      EXPECT_EQ(check.justification, kJustifyRight);
      EXPECT_DOUBLE_EQ(check.fontSize, 0.75 * p.textStyle.fontSize);
      EXPECT_DOUBLE_EQ(d.textInfo[0].fontSize, 0.75 * p.textStyle.fontSize);
      EXPECT_DOUBLE_EQ(d.textInfo[1].fontSize, p.textStyle.fontSize);
    }
  }
}

// UPC-A data typed with separators between the inner digits (one-byte and multi-byte ones): up to
// two are shown as before, one character (2.31 mm) apart; more share the span up to the twelfth
// character at a narrower pitch, and where that would fall below three quarters of a character the
// digits stand alone. Whatever the layout, every inner record stands left of the small check
// digit (its centre half a character, the check digit at most a small character wide), the records
// read left to right in typed order, and their digits are the encoded ones.
TEST(EanUpcText, UpcaSeparatorsStayLeftOfTheCheckDigitInReadingOrder) {
  struct Row {
    int separators;
    const char* separator;
    bool shown;
    double pitchMm;  // of the shown layout
  };
  const Row rows[] = {
      // Spaces and "-" are the only separators the data take.
      {0, "-", false, 0},           {1, "-", true, 2.31},          {2, " ", true, 2.31},
      {2, "-", true, 2.31}, {3, "-", true, 25.41 / 12}, {4, " ", true, 25.41 / 13},
      {4, "-", true, 25.41 / 13}, {5, " ", true, 25.41 / 14}, {6, "-", false, 0},
      {6, " ", false, 0}, {10, "-", false, 0},          {10, " ", false, 0},
  };
  const std::string digits = "01234567890";
  for (const Row& r : rows) {
    // Separators go round the nine gaps between the 2nd and the 11th digit, in typed order.
    std::vector<int> perGap(9, 0);
    for (int i = 0; i < r.separators; ++i) ++perGap[static_cast<std::size_t>(i % 9)];
    std::string data = digits.substr(0, 2);
    for (std::size_t g = 0; g < 9; ++g) {
      for (int i = 0; i < perGap[g]; ++i) data += r.separator;
      data += digits[g + 2];
    }
    SCOPED_TRACE(data);
    const Built b = Build(Engine::Upca, Params(Engine::Upca, data));
    const BarcodeDrawing& d = *b.drawing;
    ASSERT_EQ(b.err, kNoErr);
    ASSERT_GE(d.textCount, 12);
    const TextInfo& check = d.textInfo[d.textCount - 1];
    ASSERT_EQ(TextInfoText(check), b.encoding.symbol().substr(11, 1));
    const double character = MmToPoints(2.31);
    std::string innerDigits;
    int separatorsShown = 0;
    for (std::int32_t i = 1; i < d.textCount - 1; ++i) {
      const TextInfo& t = d.textInfo[i];
      const std::string_view text = TextInfoText(t);
      if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') innerDigits += text;
      else ++separatorsShown;
      EXPECT_LE(t.x + character / 2, check.x - 0.75 * character) << "record " << i << " \"" << text << "\"";
      EXPECT_GT(t.x, d.textInfo[i - 1].x) << "record " << i;
      if (r.shown && i > 1) {
        EXPECT_NEAR(t.x - d.textInfo[i - 1].x, MmToPoints(r.pitchMm), 1e-9) << "record " << i;
      }
    }
    EXPECT_EQ(innerDigits, b.encoding.symbol().substr(1, 10));
    EXPECT_EQ(separatorsShown, r.shown ? r.separators : 0);
  }
}

TEST(EanUpcText, RecordsCarryTheMatrixTrackingAndScale) {
  EanUpcParams p = Params(Engine::Jan13, "491234567890");
  p.scale = 2;
  p.tracking = 50;
  p.horizontalScale = 90;
  const Built b = Build(Engine::Jan13, p, {}, {0, 1, -1, 0, 100, 200});  // placed rotated by 90 degrees
  const TextInfo& t = b.drawing->textInfo[0];
  EXPECT_DOUBLE_EQ(t.a, 0);
  EXPECT_DOUBLE_EQ(t.b, 2);
  EXPECT_DOUBLE_EQ(t.c, -2);
  EXPECT_DOUBLE_EQ(t.d, 0);
  EXPECT_DOUBLE_EQ(t.placementTx, 100);
  EXPECT_DOUBLE_EQ(t.placementTy, 200);
  EXPECT_EQ(t.tracking, 50);
  EXPECT_EQ(t.horizontalScale, 90);
  EXPECT_EQ(t.fontSize, p.textStyle.fontSize) << "the matrix scales the text, not the size";
}

// A caller that allocated fewer records than the placement makes gets what fits, never more (the
// sanitizer build watches the array's end).
TEST(EanUpcText, RecordsNeverOutgrowTheTextArray) {
  const EanUpcParams p = Params(Engine::Upca, "0-12345-67890", "12345");
  const EanUpcEncoding e = EncodeUpca(p.dataText(), p.addOnText());
  const EanDrawingCounts counts = UpcaDrawingCounts(p, e);
  ASSERT_EQ(counts.textCount, 1 + 11 + 1 + 5);
  BarcodeDrawing d;
  d.pathCount = counts.pathCount;
  d.textCount = 4;
  ASSERT_EQ(d.AllocPaths(), kNoErr);
  ASSERT_EQ(d.AllocTextInfo(HeapTextInfoAllocator::Instance()), kNoErr);
  AIRealMatrix placement;
  EXPECT_EQ(BuildUpcaGeometry(p, e, {}, d, placement), kNoErr);
  EXPECT_EQ(d.textCount, 4);
  EXPECT_EQ(TextInfoText(d.textInfo[3]), "3");
}

TEST(EanUpcText, NoTextArrayNoRecords) {
  EanUpcParams p = Params(Engine::Upca, "01234567890");
  p.textOn = 0;
  const Built b = Build(Engine::Upca, p);
  EXPECT_EQ(b.drawing->textCount, 0);
  EXPECT_EQ(b.drawing->paths[0].groupLevel, 0) << "no text: the box goes straight into the symbol group";
}

}  // namespace
