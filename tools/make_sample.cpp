// Writes the sample worksheet to the file named on the command line.
#include <cstdio>

#include "support/files.h"
#include "support/sample_worksheet.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fputs("usage: make_sample file.wk1\n", stderr);
    return 2;
  }
  dolmet::testing::write_file(argv[1], dolmet::testing::sample_worksheet());
  return 0;
}
