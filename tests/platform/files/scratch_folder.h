// A fresh folder for each test, removed with everything in it afterwards,
// and small helpers to make and read whole files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <algorithm>

#include "platform/files/files.h"
#include "platform/program/identity.h"

struct ScratchFolder : ::testing::Test {
  std::string dir;

  void SetUp() override {
    char pattern[] = "/tmp/qpfiles-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    files::SetExtendedAttributesForTesting(true);
    files::SetExchangeModeForTesting(0);
    files::FailExchangeStepForTesting(0);
    std::filesystem::remove_all(dir);
  }

  std::string At(const std::string& name) const { return dir + "/" + name; }
  // The full name of one of the program's extended attributes ("type", ...).
  static std::string AttrName(const char* what) { return program::GetIdentity().attributePrefix + what; }

  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Names in the folder, sorted, so that a leftover temporary name shows.
  std::string Listing() const {
    std::string names;
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    for (const auto& n : all) names += n + " ";
    return names;
  }
};
