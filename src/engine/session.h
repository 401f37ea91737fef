// The program-wide records of one run, owned by the entry point and passed
// by reference: settings, selections, console, the job's state and tables,
// and the translator's state. Two sessions can run side by side in a test.
#pragma once

#include <cstdio>

#include "base/dialogue.h"
#include "base/settings.h"
#include "console/con_output.h"
#include "editions/edition.h"
#include "engine/translator.h"
#include "national/national_tables.h"
#include "worksheet/job_state.h"
#include "worksheet/tables.h"

namespace dolmet {

struct Session {
  explicit Session(const Edition &e) : edition(e) {
    job.report = [this](std::string_view text) { con_fputs(console, text, console.report); };
    job.messages = &e.messages;
  }
  Session(const Session &) = delete;
  Session &operator=(const Session &) = delete;

  const MessageTable &messages() const { return edition.messages; }

  const Edition &edition;
  RunSettings settings;
  Selections selections;
  Console console;
  JobState job;
  JobTables tables;
  Translator translator;
  // The interactive flag; dialogue is the front end while it is set.
  bool interactive = false;
  Dialogue *dialogue = nullptr;
  // Where the pause after a warning reads its key in command-line mode.
  std::FILE *keyboard = stdin;
  // Whether a job may read its source from a mapping of the file.
  bool map_source = true;
};

} // namespace dolmet
