// The libFuzzer entry of one fuzz target, chosen when it is built.
#include "fuzz/fuzz_targets.h"

#ifndef DOLMET_FUZZ_TARGET
#error "DOLMET_FUZZ_TARGET names the target's function"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return dolmet::fuzz::DOLMET_FUZZ_TARGET(data, size);
}
