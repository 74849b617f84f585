/*
 * Registers the four merge modes, then the data-merge part, whose text-adjust controller is
 * created and deleted through the two factory functions given.
 */
#include "merge/merge_registration.h"

#include "merge/fit/text_adjust_ctrlr.h"
#include "merge/modes/layout_ctrlr.h"
#include "merge/modes/one_by_one_ctrlr.h"
#include "merge/modes/page_ctrlr.h"
#include "merge/modes/serial_ctrlr.h"
#include "plugin/data_merge_part.h"

void RegisterDataMerge() {
  RegisterLayoutMode();
  RegisterSerialMode();
  RegisterOneByOneMode();
  RegisterPageMode();
  RegisterDataMergePart({
      .createTextAdjust = CreateTextAdjustCtrlr,
      .deleteTextAdjust = DeleteTextAdjustCtrlr,
  });
}
