// The web page that hosts the module, for the page's own entry point.
//
// What a platform must provide: only the wasm platform, whose module a
// page's worker loads, provides these; no program of another platform
// calls them.
#pragma once

namespace dolmet::platform {

// Hands the running job's progress figure (0-100) to the page, which draws
// its bar while the job goes on in the worker.
void show_progress_on_page(int percent);

} // namespace dolmet::platform
