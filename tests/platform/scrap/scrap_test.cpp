// The scrap: tokens, flavours, reads with short buffers, and the backend's
// observer and outside contents.
#include "platform/scrap/scrap.h"

#include <gtest/gtest.h>

namespace {

constexpr scrap::FlavorType kOwnFlavor = 0x51505248;  // 'QPRH'

TEST(Scrap, ClearMovesTheTokenOnAndEmptiesTheScrap) {
  scrap::Clear();
  scrap::ScrapRef before = scrap::Current();
  ASSERT_EQ(scrap::Put(before, scrap::kTextFlavor, "abc", 3), kNoErr);
  EXPECT_EQ(scrap::Current(), before) << "a put is not a new generation";

  scrap::Clear();
  EXPECT_NE(scrap::Current(), before);
  EXPECT_NE(scrap::Current(), 0u);
  EXPECT_FALSE(scrap::Has(scrap::kTextFlavor));
  EXPECT_TRUE(scrap::Flavors().empty());
}

TEST(Scrap, FlavoursKeepTheirBytesAndOrder) {
  scrap::Clear();
  scrap::ScrapRef ref = scrap::Current();
  const char pdf[] = {'%', 'P', 'D', 'F', '\0', '\x01'};  // binary bytes survive, NUL included
  ASSERT_EQ(scrap::Put(ref, scrap::kPDFFlavor, pdf, sizeof pdf), kNoErr);
  ASSERT_EQ(scrap::Put(ref, scrap::kPictureFlavor, "pict", 4), kNoErr);
  ASSERT_EQ(scrap::Put(ref, kOwnFlavor, nullptr, 0), kNoErr);  // an empty flavour is still there

  int32_t size = -1;
  EXPECT_EQ(scrap::GetSize(scrap::kPDFFlavor, &size), kNoErr);
  EXPECT_EQ(size, 6);
  std::string data;
  EXPECT_EQ(scrap::Get(scrap::kPDFFlavor, &data), kNoErr);
  EXPECT_EQ(data, std::string(pdf, sizeof pdf));
  EXPECT_TRUE(scrap::Has(kOwnFlavor));
  EXPECT_EQ(scrap::GetSize(kOwnFlavor, &size), kNoErr);
  EXPECT_EQ(size, 0);

  std::vector<scrap::Flavor> all = scrap::Flavors();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].type, scrap::kPDFFlavor);
  EXPECT_EQ(all[1].type, scrap::kPictureFlavor);
  EXPECT_EQ(all[2].type, kOwnFlavor);
}

TEST(Scrap, PuttingATypeAgainReplacesIt) {
  scrap::Clear();
  scrap::ScrapRef ref = scrap::Current();
  scrap::Put(ref, scrap::kTextFlavor, "first", 5);
  scrap::Put(ref, scrap::kTextFlavor, "2nd", 3);
  std::string data;
  scrap::Get(scrap::kTextFlavor, &data);
  EXPECT_EQ(data, "2nd");
  EXPECT_EQ(scrap::Flavors().size(), 1u);
}

TEST(Scrap, MissingFlavoursAndBadArgumentsAreErrors) {
  scrap::Clear();
  scrap::ScrapRef ref = scrap::Current();
  scrap::Put(ref, scrap::kTextFlavor, "abc", 3);

  int32_t size = 77;
  EXPECT_EQ(scrap::GetSize(scrap::kUnicodeTextFlavor, &size), scrap::kNoTypeErr);
  EXPECT_EQ(size, 77) << "a failed call leaves the size alone";
  char buffer[8];
  size = sizeof buffer;
  EXPECT_EQ(scrap::GetData(scrap::kPictureFlavor, &size, buffer), scrap::kNoTypeErr);
  std::string data = "old";
  EXPECT_EQ(scrap::Get(scrap::kPDFFlavor, &data), scrap::kNoTypeErr);
  EXPECT_TRUE(data.empty());

  EXPECT_EQ(scrap::Put(ref, scrap::kPDFFlavor, nullptr, 4), kParamErr);
  EXPECT_EQ(scrap::Put(ref, scrap::kPDFFlavor, "x", -1), kParamErr);
  EXPECT_EQ(scrap::GetSize(scrap::kTextFlavor, nullptr), kParamErr);
  EXPECT_FALSE(scrap::Has(scrap::kPDFFlavor));
}

TEST(Scrap, PutWithAnOldTokenIsRefused) {
  scrap::Clear();
  scrap::ScrapRef old = scrap::Current();
  scrap::Clear();
  EXPECT_EQ(scrap::Put(old, scrap::kTextFlavor, "late", 4), scrap::kStaleScrapErr);
  EXPECT_FALSE(scrap::Has(scrap::kTextFlavor));
}

TEST(Scrap, GetDataCopiesAtMostTheRoomGiven) {
  scrap::Clear();
  scrap::Put(scrap::Current(), scrap::kTextFlavor, "abcdef", 6);
  char buffer[8] = {};
  int32_t size = 4;
  EXPECT_EQ(scrap::GetData(scrap::kTextFlavor, &size, buffer), kNoErr);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(std::string(buffer, 5), std::string("abcd\0", 5)) << "nothing written past the room";
  size = sizeof buffer;
  EXPECT_EQ(scrap::GetData(scrap::kTextFlavor, &size, buffer), kNoErr);
  EXPECT_EQ(size, 6);
}

struct Seen {
  int changed = 0;
  int fulfilled = 0;
  std::vector<scrap::Flavor> arriving;  // another program's clipboard on its way
};

void BringIn(void* u) {
  Seen* seen = static_cast<Seen*>(u);
  if (seen->arriving.empty()) return;
  std::vector<scrap::Flavor> flavors;
  flavors.swap(seen->arriving);
  scrap::TakeExternal(flavors);
}

TEST(Scrap, TheObserverFollowsTheProgramsWritesButNotOutsideOnes) {
  Seen seen;
  scrap::Observer observer{[](void* u) { static_cast<Seen*>(u)->changed++; },
                           [](void* u) { static_cast<Seen*>(u)->fulfilled++; }, BringIn, &seen};
  scrap::SetObserver(&observer);
  scrap::Clear();
  scrap::Put(scrap::Current(), scrap::kTextFlavor, "a", 1);
  EXPECT_EQ(seen.changed, 2);

  scrap::ScrapRef ours = scrap::Current();
  scrap::TakeExternal({{scrap::kUnicodeTextFlavor, std::string("a\0", 2)}, {kOwnFlavor, "req"}});
  EXPECT_EQ(seen.changed, 2) << "outside contents are not published back";
  EXPECT_NE(scrap::Current(), ours) << "outside contents are a new generation";
  EXPECT_FALSE(scrap::Has(scrap::kTextFlavor)) << "outside contents replace ours";
  std::string data;
  scrap::Get(kOwnFlavor, &data);
  EXPECT_EQ(data, "req");

  scrap::FulfilPromises();
  EXPECT_EQ(seen.fulfilled, 1);

  // Contents still on their way are brought in before the scrap answers:
  // the token and the flavours are the newest, and a write goes on top.
  ours = scrap::Current();
  seen.arriving = {{scrap::kTextFlavor, "late"}};
  EXPECT_TRUE(scrap::Has(scrap::kTextFlavor));
  EXPECT_NE(scrap::Current(), ours);
  seen.arriving = {{scrap::kTextFlavor, "later"}};
  scrap::Clear();
  EXPECT_FALSE(scrap::Has(scrap::kTextFlavor)) << "the clear came after the outside contents";

  scrap::SetObserver(nullptr);
  scrap::Clear();
  scrap::FulfilPromises();  // no backend: nothing to do, nothing called
  EXPECT_EQ(seen.changed, 3);
  EXPECT_EQ(seen.fulfilled, 1);
}

}  // namespace
