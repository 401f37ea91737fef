// The French edition's program.
#include "ui/program.h"

int main(int argc, char **argv) {
  return dolmet::program_main(dolmet::french_edition(), argc, argv);
}
