// The English edition's program.
#include "ui/program.h"

int main(int argc, char **argv) {
  return dolmet::program_main(dolmet::english_edition(), argc, argv);
}
