// Quorvel, a word-list dictionary: English with ten other languages.
#include "app/program.h"

int main(int argc, char** argv) { return quorvel::RunProgram(argc, argv); }
