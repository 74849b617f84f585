#include "merge/modes/serial_run_start.h"

#include "merge/kumihan_ctrlr.h"
#include "plugin/errors.h"

// The mode's preparation around its run, until the data-merge run takes the runs over.
AIErr StartSerialRun(KumihanCtrlr& ctrlr, std::int16_t kind, bool, std::int16_t*) {
  RunPreparation preparation(ctrlr, false);
  if (preparation.Result() != kNoErr) {
    ShowErrorAlert(preparation.Result());
    return preparation.Result();
  }
  const AIErr err = ctrlr.Run(kind);
  if (err != kNoErr) ShowErrorAlert(err);
  return err;
}
