// The filling steps hand back codes, never exceptions: what a host call raises becomes its code.
#pragma once
#include <new>

#include "plugin/ai_error.h"

// Runs step (returning AIErr); a host exception gives its code, exhausted memory -108, anything
// else kCantHappenErr.
template <class Step>
AIErr RunFillStep(Step&& step) noexcept {
  try {
    return step();
  } catch (const ai::Error& e) {
    return e.code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  } catch (...) {
    return kCantHappenErr;
  }
}
