// The program's pattern list, loaded for the length of a test that draws
// patterned fills, as the program's start-up loads it, and disposed again
// as the holder goes when there was none before, so that the tests after it
// meet the list as it was.
#pragma once

#include "drawkit/patterns.h"
#include "platform/memory/memory.h"

namespace testpatterns {

class LoadedPatterns {
 public:
  LoadedPatterns() = default;
  ~LoadedPatterns() {
    if (!loaded_ || hadOne_ || !PatternList) return;
    mem::DisposeHandle(PatternList);
    PatternList = nullptr;
  }
  LoadedPatterns(const LoadedPatterns&) = delete;
  LoadedPatterns& operator=(const LoadedPatterns&) = delete;

  // Loads the list afresh from the open resources ('PAT#').
  void Load() {
    if (!loaded_) hadOne_ = PatternList != nullptr;
    loaded_ = true;
    InitPatterns();
  }

 private:
  bool loaded_ = false;
  bool hadOne_ = false;
};

}  // namespace testpatterns
