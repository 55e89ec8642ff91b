// The program's entry.
#include "app/program_main.h"

int main(int argc, char** argv) { return RunQuillplot(ParseArguments(argc, argv)); }
