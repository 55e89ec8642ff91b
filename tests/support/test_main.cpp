// The main of every test program. The tests go by a program identity of
// their own, so that no test touches the folders, preference keys or file
// attributes of the program itself, and so that platform code naming the
// program anywhere but through its identity shows up in a failing test.
#include <gtest/gtest.h>

#include "platform/program/identity.h"

int main(int argc, char** argv) {
  program::Identity tests = program::GetIdentity();
  tests.name = "quillplot-tests";
  tests.bundleIdentifier = "com.hollowmere.quillplot.tests";
  tests.folderName = "quillplot-tests";
  tests.attributePrefix = "user.quillplot-tests.";
  if (!program::SetIdentity(tests)) return 2;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
