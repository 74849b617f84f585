// Error alerts: the message table, the code text and the alert the user sees.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

#include "plugin/ai_error.h"
#include "plugin/errors.h"
#include "plugin/strings.h"
#include "tests/plugin/module_fixture.h"

namespace {

using module_test::ModuleTest;

// Accepts the bytes only when host::Utf8ToUtf16 converts them; the converted text is thrown away,
// so only the result of that check counts.
bool IsStrictUtf8(const std::string& s) {
  std::u16string wide;
  return host::Utf8ToUtf16(s, &wide);
}

// The walk stops at the first row whose code is 0, so the 57 counts only the message rows; back()
// then checks that the array's last element is that zero row.
TEST(ErrorMessageTable, HasFiftySevenRowsOfValidTextAndAnEndRow) {
  int rows = 0;
  for (const ErrorMessage* row = ErrorMessageTable.data(); row->code != 0; ++row) {
    ++rows;
    ASSERT_NE(row->message, nullptr);
    EXPECT_TRUE(IsStrictUtf8(row->message)) << ErrorCodeText(row->code);
    // The alert text (message, newline, code) is checked as well, so any cutting that
    // ErrorAlertText does must also leave whole characters.
    EXPECT_TRUE(IsStrictUtf8(ErrorAlertText(row->code))) << ErrorCodeText(row->code);
  }
  EXPECT_EQ(rows, 57);
  EXPECT_EQ(ErrorMessageTable.back().code, 0);
}

TEST(ErrorAlertText, LongMessageIsCutAtACharacterBoundary) {
  // The '!rSc' message is longer than 239 bytes and byte 239 falls inside a character.
  const std::string text = ErrorAlertText(FourCC("!rSc"));
  ASSERT_TRUE(IsStrictUtf8(text));
  // The message is everything before the first newline; the code text follows it.
  const std::string message = text.substr(0, text.find('\n'));
  EXPECT_LE(message.size(), 239u);
  // Together with the bound above, this allows the cut to back off at most two bytes from 239, so
  // a character can be dropped but the message is not cut short by more than that.
  EXPECT_GT(message.size(), 236u);
  // rfind(x, 0) == 0 is a prefix test: the message's first 30 bytes, which are ten three-byte
  // characters, must begin the expected sentence.
  EXPECT_EQ(std::string("コードのすべてまたは一部だけ復元できませんでした。").rfind(message.substr(0, 30), 0), 0u);
  // Cutting the message leaves the newline and the code line complete.
  EXPECT_EQ(text.substr(text.find('\n')), "\n!rSc");
}

// One parameter: the code passed to ShowErrorAlert and the text expected after "error: ".
struct AlertCase {
  AIErr code;
  const char* text;  // null: no alert
};

// A case's name: its four characters when they are printable ('_' for the others), else its number.
std::string AlertCaseName(const AlertCase& c) {
  // Reads the bytes from high to low. 'DOC?' gives D, O, C and '?', which becomes '_', giving
  // "code_DOC_". -108 begins with byte 0xFF, so it falls back to a number.
  const auto u = static_cast<std::uint32_t>(c.code);
  std::string chars;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto b = static_cast<unsigned char>(u >> shift);
    if (b < 0x20 || b > 0x7E) {
      chars.clear();
      break;
    }
    chars.push_back(std::isalnum(b) ? static_cast<char>(b) : '_');
  }
  if (!chars.empty()) return "code_" + chars;
  // The code is negated in 64 bits so that the most negative 32-bit value cannot overflow. The
  // "minus_" form is used because a '-' is not allowed in a test name.
  return c.code < 0 ? "minus_" + std::to_string(-static_cast<std::int64_t>(c.code)) : std::to_string(c.code);
}

// gtest finds this through argument-dependent lookup, so failure messages name a case the same way
// the test names do.
void PrintTo(const AlertCase& c, std::ostream* os) { *os << AlertCaseName(c); }

class ShowErrorAlertTest : public ModuleTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(ShowErrorAlertTest, ShowsTheMessageAndTheCode) {
  Start();
  const AlertCase c = GetParam();
  // An answer is queued only when a dialog is expected, so the scripted user dismisses exactly
  // that one alert.
  if (c.text) app().user.Queue({});
  ShowErrorAlert(c.code);
  if (!c.text) {
    EXPECT_TRUE(app().user.Shown().empty());
    return;
  }
  ASSERT_EQ(app().user.Shown().size(), 1u);
  // The "error: " prefix is how the host records the kind of dialog shown.
  EXPECT_EQ(app().user.Shown()[0], std::string("error: ") + c.text);
  EXPECT_TRUE(IsStrictUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ShowErrorAlertTest,
    ::testing::Values(AlertCase{FourCC("DOC?"), "ドキュメントがありません。\nDOC?"},
                      AlertCase{-108, "十分なメモリがないので実行できません。\n-108"},
                      AlertCase{271, "十分なメモリがないので実行できません。\n271"},
                      AlertCase{FourCC("!EnC"), "QRコードにエンコードできませんでした。\n!EnC"},
                      AlertCase{FourCC("doPp"),
                                "Illustratorの「変形」パネルのメニューで「新規オブジェクトをピクセルグリッドに整合」"
                                "オプションを外してから実行してください。\n［バーコードQAVI7］\ndoPp"},
                      AlertCase{FourCC("xxxx"), "不明のエラーです。\nxxxx"},
                      // Codes without a row.
                      AlertCase{FourCC("EPN "), "その他のエラーです。\nEPN "},
                      AlertCase{0x00014142, "その他のエラーです。\n??AB"},  // high 16 bits 0x0001
                      AlertCase{static_cast<AIErr>(0xFF00E541), "その他のエラーです。\n???A"},  // unprintable bytes
                      AlertCase{65535, "その他のエラーです。\n65535"},
                      AlertCase{-1, "その他のエラーです。\n-1"},
                      AlertCase{-39, "その他のエラーです。\n-39"},
                      // Nothing is shown.
                      AlertCase{0, nullptr}, AlertCase{FourCC("STOP"), nullptr}),
    [](const ::testing::TestParamInfo<AlertCase>& info) { return AlertCaseName(info.param); });

}  // namespace

namespace {

// A handler the host calls directly lets nothing it raises leave the module: the error alert shows
// the host's code, -108 for exhausted memory, 'CANT' for anything else.
class GuardHostHandlerTest : public ModuleTest {};

TEST_F(GuardHostHandlerTest, WhatAHandlerRaisesShowsTheErrorAlert) {
  Start();
  // A handler that returns normally gives true and shows nothing.
  EXPECT_TRUE(GuardHostHandler([] {}));
  EXPECT_TRUE(app().user.Shown().empty());
  struct Case {
    // The captureless lambdas below convert to this plain function pointer.
    void (*raise)();
    const char* shown;
  };
  const Case cases[] = {
      {[] { throw ai::Error(FourCC("DOC?")); }, "error: ドキュメントがありません。\nDOC?"},
      {[] { throw std::bad_alloc(); }, "error: 十分なメモリがないので実行できません。\n-108"},
      {[] { throw std::runtime_error("anything"); }, "error: その他のエラーです。\nCANT"},
  };
  for (const Case& c : cases) {
    // Each thrown case shows one alert, so one answer is queued for each before the call.
    app().user.Queue({});
    EXPECT_FALSE(GuardHostHandler(c.raise));
    ASSERT_FALSE(app().user.Shown().empty());
    // Alerts pile up across the loop, so only the last one belongs to this case.
    EXPECT_EQ(app().user.Shown().back(), c.shown);
  }
}

}  // namespace
