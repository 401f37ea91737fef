// The three standard descriptors, made safe before any file is opened.
#pragma once

namespace dolmet {

struct StandardFiles {
  bool ready = false;         // all three are open
  bool output_closed = false; // standard output was not open
};

// Opens each of standard input, output and error that is not open on
// /dev/null. A job's files are opened on the lowest free descriptors: with
// standard output closed, the target would take its place and the report
// would be written into it.
StandardFiles open_standard_files();

} // namespace dolmet
