// The undo text of the module's actions.
#include <gtest/gtest.h>

#include "plugin/ai_error.h"
#include "plugin/undo_text.h"
#include "tests/plugin/module_fixture.h"

namespace {

using module_test::ModuleTest;

// The journal records each undo text after the kind of action and the product name: true gives the
// barcode prefix, false the typesetting one.
TEST_F(ModuleTest, UndoTextCarriesTheProductName) {
  Start();
  SetUndoText("JAN13 (EAN13), アドオン", true);
  SetUndoText("任意取り込み", false);
  EXPECT_GE(app().journal.Find("undo.text バーコードQAVI7: JAN13 (EAN13), アドオン"), 0);
  EXPECT_GE(app().journal.Find("undo.text 組版QAVI7: 任意取り込み"), 0);
  EXPECT_THROW(SetUndoText("\xE9", true), ai::Error) << "a text that is not UTF-8";
}

}  // namespace
