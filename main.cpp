// Tremvik: creates the calculator window and runs it until it is closed.

#include "window/run_window.h"

int main(int argc, char *argv[]) {
  return tremvik::run_window(argc, argv);
}
