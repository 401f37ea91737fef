// The system starts a console program at wmain with its arguments in
// UTF-16 (a name outside the ANSI code page comes through whole); the
// program's own main takes them in UTF-8, as every name inside is held.
// Linked into the programs only (with -municode), not into the tests.
#include <string>
#include <vector>

#include "platform/win32/system.h"

// The program's main under its own symbol: C++ code may not name main.
extern "C" int dolmet_main(int argc, char **argv) __asm__("main");

int wmain(int argc, wchar_t **argv) {
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<size_t>(argc > 0 ? argc : 0));
  for (int i = 0; i < argc; ++i)
    arguments.push_back(dolmet::platform::win32::narrow(argv[i]));
  std::vector<char *> pointers;
  for (std::string &argument : arguments)
    pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return dolmet_main(argc, pointers.data());
}
