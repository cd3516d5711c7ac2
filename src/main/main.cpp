// The qorvath program: everything it does is in the program library, so that tests boot the
// app the same way.
#include "src/main/app_boot.h"

int main(int argc, char** argv) {
    return qv::program::runProgram(argc, argv);
}
