// The program's pattern list, loaded for the length of a test that draws
// patterned fills when no one loaded it before, and disposed again as the
// holder goes, so that the tests after it meet the list as it was.
#pragma once

#include "drawkit/patterns.h"
#include "platform/memory/memory.h"

namespace testpatterns {

class LoadedPatterns {
 public:
  LoadedPatterns() : loaded_(!PatternList) {
    if (loaded_) InitPatterns();
  }
  ~LoadedPatterns() {
    if (!loaded_ || !PatternList) return;
    mem::DisposeHandle(PatternList);
    PatternList = nullptr;
  }
  LoadedPatterns(const LoadedPatterns&) = delete;
  LoadedPatterns& operator=(const LoadedPatterns&) = delete;

 private:
  bool loaded_;
};

}  // namespace testpatterns
