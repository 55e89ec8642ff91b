// A finish guard does its work once: on Done(), where the work's own
// failure reaches the caller, or when a failure leaves the step, where the
// first failure is the one the caller hears of.
#include "filelib/core/finish_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace QPIO;

namespace {

TEST(FinishGuard, DoneFinishesOnceAndReportsItsOwnFailure) {
  int runs = 0;
  {
    FinishGuard guard([&] { runs++; });
    guard.Done();
    guard.Done();
  }
  EXPECT_EQ(runs, 1) << "done once, and not again when the guard goes";

  runs = 0;
  auto finishFails = [&] {
    FinishGuard guard([&] {
      runs++;
      throw std::runtime_error("finish");
    });
    guard.Done();
  };
  EXPECT_THROW(finishFails(), std::runtime_error);
  EXPECT_EQ(runs, 1) << "a finish that failed is not tried again";
}

TEST(FinishGuard, AfterAFailureFinishesInReverseOrderAndReportsTheFirstFailure) {
  std::string order;
  std::string reported;
  try {
    FinishGuard first([&] { order += "1"; });
    FinishGuard second([&] {
      order += "2";
      throw std::runtime_error("second");
    });
    FinishGuard dismissed([&] { order += "x"; });
    dismissed.Dismiss();
    throw std::runtime_error("step");
  } catch (const std::runtime_error& e) {
    reported = e.what();
  }
  EXPECT_EQ(order, "21");
  EXPECT_EQ(reported, "step");
}

}  // namespace
