/*
 * Gives a preferences block its factory values: everything zeroed, plus the file name and "b".
 */
#include "plugin/prefs_data.h"

#include <cstring>

void SetDefaultPrefs(QAVIPrefsData* prefs) {
  std::memset(prefs, 0, sizeof *prefs);
  std::strcpy(prefs->header.presetFile, kPrefsPresetFile);
  prefs->jisX0213 = 1;
}
