// Placeholder until the macro translator lands: its state and the entry
// point the job calls.
#pragma once

namespace dolmet {

struct Session;

struct Translator {};

// Translates every queued macro whose state is not 0.
void translate_queue(Session& session);

}  // namespace dolmet
