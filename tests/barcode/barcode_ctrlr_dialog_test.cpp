// The width button's dialog and the colour operations of the barcode controller base, with the
// stand-in panel of barcode_ctrlr_support.h and the scripted user.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "barcode/color_settings.h"
#include "barcode/panel/width_dialog.h"
#include "plugin/strings.h"
#include "platform/suites/document.h"
#include "platform/suites/swatch.h"
#include "tests/barcode/barcode_ctrlr_support.h"
#include "tests/barcode/test_colors.h"

namespace {

using ctrlr_test::CtrlrTest;

// An answer that types its text into the width dialog's edit field; answers are queued on the
// scripted user before the call that shows the dialog.
host::Answer Type(const std::string& text) {
  host::Answer a;
  a.kind = host::Answer::Kind::kControl;
  a.controlId = kWidthEditId;
  a.verb = host::Answer::ControlVerb::kText;
  a.text = text;
  return a;
}
// A default-constructed answer, which these tests use both to confirm the width dialog and to
// dismiss a message.
host::Answer Ok() { return {}; }
// An answer of kind kCancel, which closes the width dialog without a width.
host::Answer Cancel() {
  host::Answer a;
  a.kind = host::Answer::Kind::kCancel;
  return a;
}

TEST_F(CtrlrTest, AnOutOfRangeWidthThenCancelLeavesTheScaleAsItWas) {
  block().scale = 1.5;
  for (const host::Answer& a : {Type("1"), Ok(), Ok() /* the message */, Cancel()}) app().user.Queue(a);
  EXPECT_FALSE(ctrlr().AskScaleFromWidth());
  EXPECT_EQ(block().scale, 1.5);
  // Copied into a vector so that std::count can run over what the user was shown.
  const std::vector<std::string> shown(app().user.Shown().begin(), app().user.Shown().end());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string("message: ") + kWidthOutOfRangeMessage), 1);
}

TEST_F(CtrlrTest, AWidthInRangeSetsTheScale) {
  // 40 mm at 100 %: 60 mm is 150 %. The first answer is no number and is asked again.
  for (const host::Answer& a : {Type("nan"), Ok(), Ok(), Type(" 60"), Ok()}) app().user.Queue(a);
  // The queue runs: "nan" confirmed, its refusal dismissed, then " 60" confirmed; the leading
  // space does not stop the width from being read.
  EXPECT_TRUE(ctrlr().AskScaleFromWidth());
  EXPECT_DOUBLE_EQ(block().scale, 1.5);
}

// The dialog's field reads a width as every length field of the panels reads one: a length label is
// converted (never dropped: "4cm" is 40 mm, not 4), full-width digits are digits, and what is no
// width is refused with its own reason, never taken as a number it starts with.
TEST_F(CtrlrTest, TheWidthIsReadAsEveryLengthFieldReadsIt) {
  struct Row {
    const char* typed;
    double mm;            // the width taken (0: refused)
    const char* refusal;  // the alert's text, without its last line
  };
  const Row rows[] = {
      {"60", 60, ""},
      {"  12.5mm", 12.5, ""},
      {"4cm", 40, ""},
      {"1.5in", 38.1, ""},
      {"１２０", 120, ""},
      {"３ｍｍ", 3, ""},
      {"40,5", 0, "「幅」は mm で入力してください（入力は 40,5）"},
      {"5 %", 0, "「幅」は mm で入力してください（入力は 5 %）"},
      {"0.5abc", 0, "「幅」は mm で入力してください（入力は 0.5abc）"},
      {"abc", 0, "幅を数と単位で入力してください（入力は abc）"},
      {"", 0, "幅を mm で入力してください（入力がありません）"},
      {"0", 0, "幅は 0 より大きい長さで入力してください（入力は 0）"},
      {"-3", 0, "幅は 0 より大きい長さで入力してください（入力は -3）"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    // ReadWidthAnswer takes host text, so each UTF-8 row is converted first; the result holds
    // either a width in mm or a refusal.
    const WidthAnswer read = ReadWidthAnswer(ToHostText(r.typed));
    if (r.mm > 0) {
      ASSERT_TRUE(read.mm);
      EXPECT_NEAR(*read.mm, r.mm, 1e-9);
    } else {
      EXPECT_FALSE(read.mm);
      // Every refusal ends with a full stop and a bracketed line naming the plug-in, which the
      // rows leave out.
      EXPECT_EQ(read.refusal, std::string(r.refusal) + "。\n［バーコードQAVI7］");
    }
  }
}

TEST_F(CtrlrTest, AWidthRefusedIsToldAndAskedAgainAsTyped) {
  // "40,5" is refused with its reason and asked again as typed: confirmed unchanged, it is refused
  // again; cancelled, the scale stays. 40 mm at 100 %: "4cm" is 100 % then.
  block().scale = 2;
  // The third Ok confirms the dialog reopened on "40,5" unchanged, so the same reason is shown a
  // second time before the cancel.
  for (const host::Answer& a : {Type("40,5"), Ok(), Ok() /* the reason */, Ok(), Ok() /* the reason */, Cancel()})
    app().user.Queue(a);
  EXPECT_FALSE(ctrlr().AskScaleFromWidth());
  EXPECT_EQ(block().scale, 2);
  const std::vector<std::string> shown(app().user.Shown().begin(), app().user.Shown().end());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "message: 「幅」は mm で入力してください（入力は 40,5）。\n［バーコードQAVI7］"), 2);
  for (const host::Answer& a : {Type("4cm"), Ok()}) app().user.Queue(a);
  EXPECT_TRUE(ctrlr().AskScaleFromWidth());
  // The scale comes from the width alone (40 mm over 40 mm at 100 %), not relative to the earlier
  // 2.
  EXPECT_DOUBLE_EQ(block().scale, 1.0);
}

TEST_F(CtrlrTest, TheWidthDialogShowsTheWidthsAndIsNotOfferedWithoutAWidth) {
  block().scale = 2;
  app().user.Queue(Cancel());
  EXPECT_FALSE(ctrlr().AskScaleFromWidth());
  // The journal records the dialog's opening with its title, which shows the dialog was actually
  // shown before the cancel.
  const auto& j = app().journal.Entries();
  EXPECT_NE(std::find(j.begin(), j.end(), "dialog.open バーコードQAVI7"), j.end());
  // The width at 100 % is printed with four decimals: 37.29 becomes 37.2900mm.
  EXPECT_EQ(WidthDialogMessage(37.29),
            "現在表示の幅を指定することでバーコードシンボルの拡大縮小率を設定します。\n拡大縮小率 100% 時の幅は 37.2900mm");

  ctrlr().widthAt100mm = 0;  // no drawable data: the button does nothing
  // No answer is queued for this call, so it must return false without asking the user anything.
  EXPECT_FALSE(ctrlr().AskScaleFromWidth());
  EXPECT_EQ(block().scale, 2);
}

TEST_F(CtrlrTest, AltClickTakesTheDocumentFillOrBlackWithoutAUsableOne) {
  AIPathStyle style;
  style.fill.color.kind = kFourColor;
  style.fill.color.f = {0.1, 0.2, 0.3, 0.4};
  ASSERT_EQ(HostSuite<AIPathStyleSuite>()->SetCurrentPathStyle(style), kNoErr);
  ColorSlot& slot = block().head.colorSettings.slots[1];
  // With true, the fill of the current path style is taken directly; f {0.1, 0.2, 0.3, 0.4} is
  // cyan, magenta, yellow, black, so yellow is 0.3.
  ASSERT_TRUE(ctrlr().PickColor(slot, true));
  EXPECT_EQ(slot.color.kind, kFourColor);
  EXPECT_EQ(slot.color.f.yellow, 0.3);

  style.fillPaint = 0;
  ASSERT_EQ(HostSuite<AIPathStyleSuite>()->SetCurrentPathStyle(style), kNoErr);
  ASSERT_TRUE(ctrlr().PickColor(slot, true));
  EXPECT_EQ(slot.color.kind, kGrayColor) << "no fill";
  EXPECT_EQ(slot.color.g.gray, 1.0) << "K 100 %";

  // The fill is turned back on, so the next case is rejected only because of its negative green
  // component.
  style.fillPaint = 1;

  style.fill.color.kind = kThreeColor;
  style.fill.color.rgb = {0.5, -0.1, 0.5};
  ASSERT_EQ(HostSuite<AIPathStyleSuite>()->SetCurrentPathStyle(style), kNoErr);
  // The slot is set to a four-colour kind first, so a gray result can only come from the fallback.
  slot.color.kind = kFourColor;
  ASSERT_TRUE(ctrlr().PickColor(slot, true));
  EXPECT_EQ(slot.color.kind, kGrayColor) << "a negative component";
}

using test_colors::Cmyk;
using test_colors::Gray;
using test_colors::Named;
using test_colors::Rgb;

// One picker run: the document's colour model, the slot's colour and swatch name before the run,
// the user's answer, the colour the picker opened on (as text), whether the call reports a change,
// and the slot afterwards.
struct PickCase {
  const char* name;
  std::int16_t documentModel;
  AIColor start;
  const char* startName;  // the slot's swatch name
  host::Answer answer;
  const char* shown;      // the colour the picker opened on
  bool changed;
  AIColor result;
  const char* resultName;
};

// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class PickColorTest : public CtrlrTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickColorTest, OpensOnTheSlotInTheDocumentsModelAndStoresOnlyAConfirmedColour) {
  const PickCase& c = GetParam();
  // A process-CMYK spot colour named Brand, which the spot cases find by name and which opens as
  // cmyk 0 0.5 1 0.
  AICustomColor brand;
  brand.kind = kCustomFourColor;
  brand.f = {0, 0.5, 1, 0};
  AICustomColorHandle handle = nullptr;
  ASSERT_EQ(HostSuite<AICustomColorSuite>()->NewCustomColor(brand, "Brand", &handle), kNoErr);
  ASSERT_EQ(HostSuite<AIDocumentSuite>()->SetDocumentColorModel(c.documentModel), kNoErr);
  ColorSlot& slot = block().head.colorSettings.slots[2];
  slot.color = c.start;
  std::strcpy(slot.swatchName, c.startName);
  app().user.Queue(c.answer);

  EXPECT_EQ(ctrlr().PickColor(slot, false), c.changed);
  // The last thing shown is the picker itself, so this checks the colour it opened on in the
  // document's model.
  EXPECT_EQ(app().user.Shown().back(), std::string("color-picker: ") + c.shown);
  EXPECT_EQ(ColorValueText(slot.color), ColorValueText(c.result));
  EXPECT_STREQ(slot.swatchName, c.resultName);
  if (c.result.kind == kCustomColor) {
    // A chosen spot keeps the handle of the existing custom colour rather than a copy of its
    // values.
    EXPECT_EQ(slot.color.c.color, handle) << "the chosen spot colour itself";
  }
}

const host::Answer kOkAnswer{};
const host::Answer kCancelAnswer{host::Answer::Kind::kCancel, ""};
// A text answer in the picker's own syntax: a model name followed by its components, and a name
// for a spot.
host::Answer Pick(const char* text) { return {host::Answer::Kind::kText, text}; }

// The test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Picker, PickColorTest,
    ::testing::Values(
        PickCase{"ConfirmedAsShown", kDocCMYKColorModel, Cmyk(0.25, 0.5, 0, 0.75), "", kOkAnswer,
                 "cmyk 0.25 0.5 0 0.75", true, Cmyk(0.25, 0.5, 0, 0.75), ""},
        PickCase{"CancelledKeepsTheSlot", kDocCMYKColorModel, Cmyk(0.25, 0.5, 0, 0.75), "Old", kCancelAnswer,
                 "cmyk 0.25 0.5 0 0.75", false, Cmyk(0.25, 0.5, 0, 0.75), "Old"},
        PickCase{"GrayOpensAsCmykInACmykDocument", kDocCMYKColorModel, Gray(0.5), "", Pick("rgb 1 0 0.5"),
                 "cmyk 0 0 0 0.5", true, Rgb(1, 0, 0.5), ""},
        PickCase{"CmykOpensAsRgbInAnRgbDocument", kDocRGBColorModel, Cmyk(0, 0, 0, 1), "", Pick("gray 0.25"),
                 "rgb 0 0 0", true, Gray(0.25), ""},
        PickCase{"SpotOpensAsItsProcessColour", kDocCMYKColorModel, Named(kCustomColor, 0.4), "Brand", kOkAnswer,
                 "cmyk 0 0.5 1 0", true, Cmyk(0, 0.5, 1, 0), "Brand"},
        PickCase{"ChosenSpotIsNamed", kDocGrayColorModel, Gray(1), "Old", Pick("spot 0.25 Brand"), "gray 1", true,
                 Named(kCustomColor, 0.25), "Brand"},
        PickCase{"UnknownSpotOpensAsBlack", kDocCMYKColorModel, Named(kCustomColor, 0.4), "Gone", kOkAnswer, "cmyk 0 0 0 1", true,
                 Cmyk(0, 0, 0, 1), "Gone"},
        PickCase{"GradientOpensAsBlack", kDocRGBColorModel, Named(kGradient), "Sunset", Pick("cmyk 1 0 0 0"), "rgb 0 0 0",
                 true, Cmyk(1, 0, 0, 0), "Sunset"}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST_F(CtrlrTest, APickerAnswerThatIsNoColourIsAFailureAndChangesNothing) {
  ColorSlot& slot = block().head.colorSettings.slots[0];
  slot.color = Gray(0.5);
  // In order: an unknown word, a gray above 1, a missing component, a NaN, an unknown spot name,
  // and a spot with no name.
  for (const char* bad : {"purple", "gray 2", "cmyk 0 0 0", "rgb 0 0 nan", "spot 0.5 Nowhere", "spot 0.5"}) {
    app().user.Queue(Pick(bad));
    EXPECT_FALSE(ctrlr().PickColor(slot, false)) << bad;
    EXPECT_EQ(app().user.Failures().size(), 1u) << bad;
    // Clearing the user between answers lets each bad answer be counted as exactly one failure.
    app().user.Clear();
  }
  EXPECT_EQ(ColorValueText(slot.color), ColorValueText(Gray(0.5)));
}

// The copy takes the whole slot (colour, swatch name, kFraction and useColor), and the loop checks
// every slot, including the source.
TEST_F(CtrlrTest, ASlotIsCopiedWholeOverTheOtherThree) {
  auto& slots = block().head.colorSettings.slots;
  slots[2].color.kind = kThreeColor;
  std::strcpy(slots[2].swatchName, "Sky");
  slots[2].kFraction = 0.5;
  slots[2].useColor = 1;
  ctrlr().CopyColorToOtherSlots(2);
  for (const ColorSlot& s : slots) {
    EXPECT_EQ(s.color.kind, kThreeColor);
    EXPECT_STREQ(s.swatchName, "Sky");
    EXPECT_EQ(s.kFraction, 0.5);
    EXPECT_EQ(s.useColor, 1);
  }
  slots[0].useColor = 0;
  // 4 is not a slot index, so nothing is copied: slot 0 keeps its 0 and slot 1 keeps its 1.
  ctrlr().CopyColorToOtherSlots(4);
  EXPECT_EQ(slots[0].useColor, 0) << "no slot 4";
  EXPECT_EQ(slots[1].useColor, 1);
}

}  // namespace
