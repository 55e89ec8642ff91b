// Runs part of a test as the Japanese edition: while a JapaneseEdition lives,
// the bundle is a scratch one whose strings name Japanese as the language,
// and the start-up script is found again on entry and on leaving.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/unitext.h"
#include "platform/cf/bundle.h"

namespace fixture {

class JapaneseEdition {
 public:
  JapaneseEdition() {
    folder_ = ::testing::TempDir() + "japanese_edition_" + std::to_string(getpid());
    mkdir(folder_.c_str(), 0700);
    mkdir((folder_ + "/Resources").c_str(), 0700);
    FILE* f = std::fopen(Strings().c_str(), "w");
    EXPECT_TRUE(f);
    if (f) {
      std::fputs("Language = Japanese\n", f);
      std::fclose(f);
    }
    bundle::SetFolderForTesting(folder_);
    FindStartupScript();
  }
  ~JapaneseEdition() {
    bundle::SetFolderForTesting("");
    std::remove(Strings().c_str());
    rmdir((folder_ + "/Resources").c_str());
    rmdir(folder_.c_str());
    FindStartupScript();
  }
  JapaneseEdition(const JapaneseEdition&) = delete;
  JapaneseEdition& operator=(const JapaneseEdition&) = delete;

 private:
  std::string Strings() const { return folder_ + "/Resources/en.strings"; }
  std::string folder_;
};

}  // namespace fixture
