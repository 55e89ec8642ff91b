// An owned handle is disposed of exactly once: when its last holder goes,
// never after it was released, and through the disposer it was given.
#include "platform/memory/owned_handle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

std::vector<Handle> gDisposed;
void CountingDispose(Handle h) {
  gDisposed.push_back(h);
  mem::DisposeHandle(h);
}

TEST(OwnedHandle, DisposedWhenItsHolderGoesEvenByAnException) {
  Handle h = mem::NewHandle(8);
  try {
    mem::OwnedHandle owned(h);
    EXPECT_EQ(owned.Get(), h);
    throw std::runtime_error("a step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(mem::IsHandle(h));
}

TEST(OwnedHandle, ReleasedHandlesStayAndMovesHandOwnershipOn) {
  Handle kept = mem::NewHandle(4);
  {
    mem::OwnedHandle owned(kept);
    EXPECT_EQ(owned.Release(), kept);
    EXPECT_FALSE(owned);
  }
  EXPECT_TRUE(mem::IsHandle(kept));
  mem::DisposeHandle(kept);

  gDisposed.clear();
  Handle a = mem::NewHandle(4), b = mem::NewHandle(4);
  {
    mem::OwnedHandle first(a, &CountingDispose);
    mem::OwnedHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), a);
    mem::OwnedHandle third(b, &CountingDispose);
    third = std::move(second);  // b goes now, a when third goes
    EXPECT_EQ(gDisposed, std::vector<Handle>{b});
  }
  EXPECT_EQ(gDisposed, (std::vector<Handle>{b, a}));
  EXPECT_FALSE(mem::IsHandle(a));

  // An empty holder disposes of nothing, and what it is given by Reset
  // goes when it goes.
  Handle later = mem::NewHandle(4);
  {
    mem::OwnedHandle none;
    EXPECT_FALSE(none);
    none.Reset(later);
  }
  EXPECT_FALSE(mem::IsHandle(later));
}

// Any reference with a null value can be owned: here a made-up table of
// references that records what was disposed of.
std::vector<int> gGone;
struct Ref {
  int n = 0;
  explicit operator bool() const { return n != 0; }
};
void Forget(Ref r) { gGone.push_back(r.n); }

TEST(OwnedHandle, AnyReferenceGoesOnceThroughItsDisposerAndResetSwapsIt) {
  gGone.clear();
  {
    mem::Owned<Ref> owned(Ref{1}, &Forget);
    owned.Reset(Ref{2});  // 1 goes now
    EXPECT_EQ(gGone, std::vector<int>{1});
    mem::Owned<Ref> kept(Ref{3}, &Forget);
    EXPECT_EQ(kept.Release().n, 3);
    mem::Owned<Ref> moved(std::move(owned));
    EXPECT_FALSE(owned);
    EXPECT_EQ(moved.Get().n, 2);
  }
  EXPECT_EQ(gGone, (std::vector<int>{1, 2}));
}

// A holder always knows how to free what it holds: one made empty names its
// disposer, so what Reset gives it later goes through that disposer when
// the holder goes, rather than being dropped unfreed.
static_assert(!std::is_default_constructible_v<mem::Owned<Ref>>, "an Owned needs its disposer");
static_assert(std::is_default_constructible_v<mem::OwnedHandle>, "an OwnedHandle frees with DisposeHandle");

TEST(OwnedHandle, AnEmptyHolderFreesWhatResetGivesItThroughItsDisposer) {
  gGone.clear();
  {
    mem::Owned<Ref> empty(&Forget);
    EXPECT_FALSE(empty);
    empty.Reset(Ref{4});
  }
  EXPECT_EQ(gGone, std::vector<int>{4});
}

}  // namespace
