// The main of every test program. The tests go by a program identity of
// their own, so that no test touches the folders, preference keys or file
// attributes of the program itself, and so that platform code naming the
// program anywhere but through its identity shows up in a failing test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/program/identity.h"

extern const char qpTestFontsFile[];

int main(int argc, char** argv) {
  program::Identity tests = program::GetIdentity();
  tests.name = "quillplot-tests";
  tests.bundleIdentifier = "com.hollowmere.quillplot.tests";
  tests.folderName = "quillplot-tests";
  tests.attributePrefix = "user.quillplot-tests.";
  if (!program::SetIdentity(tests)) return 2;
  // The desktop tests run on a private display with no accessibility bus:
  // GTK is told not to start its bridge to one (nor do the programs the
  // tests start), which would only keep its strings to the end.
  setenv("NO_AT_BRIDGE", "1", 0);
  // The fonts of the build's font packages alone, whatever else the machine
  // or the user has (the programs the tests start inherit it), so that every
  // machine draws the same text.
  setenv("FONTCONFIG_FILE", qpTestFontsFile, 1);
  unsetenv("FONTCONFIG_PATH");
  unsetenv("FONTCONFIG_SYSROOT");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
