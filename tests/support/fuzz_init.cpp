// The start of every fuzz target, under libFuzzer and in the replay program
// alike: the tests' own program identity, so that no input read touches the
// folders, preference keys or file attributes of the program itself.
#include <cstdlib>

#include "platform/program/identity.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  program::Identity fuzz = program::GetIdentity();
  fuzz.name = "quillplot-tests";
  fuzz.bundleIdentifier = "com.hollowmere.quillplot.tests";
  fuzz.folderName = "quillplot-tests";
  fuzz.attributePrefix = "user.quillplot-tests.";
  if (!program::SetIdentity(fuzz)) std::abort();
  setenv("NO_AT_BRIDGE", "1", 0);
  return 0;
}
