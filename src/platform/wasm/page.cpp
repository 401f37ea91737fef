// The page's side of a job run in its worker: the module's host gives an
// onProgress function, and the worker posts each figure to the page.
#include "platform/page.h"

#include <emscripten.h>

namespace {

EM_JS(void, post_progress_to_page, (int percent), {
  if (Module["onProgress"])
    Module["onProgress"](percent);
});

} // namespace

namespace dolmet::platform {

void show_progress_on_page(int percent) { post_progress_to_page(percent); }

} // namespace dolmet::platform
