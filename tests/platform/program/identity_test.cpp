// The program's identity: the tests run under their own, and a record that
// could not serve (a name that would leave its folder, attributes outside the
// user namespace) is refused and the one there is kept.
#include "platform/program/identity.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgramIdentity, TheTestsGoByTheirOwn) {
  const program::Identity& id = program::GetIdentity();
  EXPECT_EQ(id.folderName, "quillplot-tests");
  EXPECT_EQ(id.attributePrefix, "user.quillplot-tests.");
  EXPECT_EQ(id.creator, FourCC("QPM7"));   // the program's kinds of document stay
  ASSERT_FALSE(id.documents.empty());
  EXPECT_EQ(id.documents[0].extension, "qp7");
}

TEST(ProgramIdentity, ARecordThatCannotServeIsRefusedAndTheOldOneKept) {
  const program::Identity saved = program::GetIdentity();
  const struct {
    const char* why;
    void (*spoil)(program::Identity*);
  } cases[] = {
      {"no name", [](program::Identity* i) { i->name.clear(); }},
      {"no folder", [](program::Identity* i) { i->folderName.clear(); }},
      {"folder up", [](program::Identity* i) { i->folderName = ".."; }},
      {"folder path", [](program::Identity* i) { i->folderName = "a/b"; }},
      {"identifier path", [](program::Identity* i) { i->bundleIdentifier = "../keys"; }},
      {"no identifier", [](program::Identity* i) { i->bundleIdentifier.clear(); }},
      {"bare prefix", [](program::Identity* i) { i->attributePrefix = "user."; }},
      {"other namespace", [](program::Identity* i) { i->attributePrefix = "trusted.x."; }},
      {"zero byte", [](program::Identity* i) { i->attributePrefix = std::string("user.a\0b", 8); }},
  };
  for (const auto& c : cases) {
    program::Identity bad = saved;
    c.spoil(&bad);
    EXPECT_FALSE(program::SetIdentity(bad)) << c.why;
    EXPECT_EQ(program::GetIdentity().folderName, saved.folderName) << c.why;
    EXPECT_EQ(program::GetIdentity().name, saved.name) << c.why;
  }
  program::Identity good = saved;
  good.folderName = "other";
  ASSERT_TRUE(program::SetIdentity(good));
  EXPECT_EQ(program::GetIdentity().folderName, "other");
  ASSERT_TRUE(program::SetIdentity(saved));
}

}  // namespace
