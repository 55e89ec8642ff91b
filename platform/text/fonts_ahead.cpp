// The fonts and the shared Pango context made ahead, on a thread of their own.
#include "platform/text/fonts_ahead.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/text/fonts.h"
#include "platform/text/pango_support.h"

namespace txt {

namespace {

// The whole of the work begun ahead; invalid when none was begun.
std::shared_future<void>& Ahead() {
  static std::shared_future<void> ahead;
  return ahead;
}

// Set when the program ends before the work does: the fonts not yet read
// are left for their first use.
std::atomic<bool> gStopAhead{false};

}  // namespace

void ReadInstalledFontsAhead(std::vector<FontToRead> first) {
  if (Ahead().valid()) return;
  auto fontsRead = std::make_shared<std::promise<void>>();
  std::shared_future<void> fonts = fontsRead->get_future().share();
  auto contextTaken = std::make_shared<bool>(false);
  std::packaged_task<void()> work([fontsRead, contextTaken, first = std::move(first)] {
    FcInit();
    BuildFontRegistryAhead();
    fontsRead->set_value();
    if (!*contextTaken) return;
    AheadPangoContext();
    for (const FontToRead& f : first) {
      if (gStopAhead.load(std::memory_order_relaxed)) break;
      ReadFontMetricsAhead(f.family, f.size, f.style);
    }
  });
  std::shared_future<void> all = work.get_future().share();
  // Both handed over before the thread starts, so that it never sees them change.
  ExpectFontsReadAhead(fonts);
  *contextTaken = HandContextAhead(all);
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the fonts are read when first needed.
    ExpectFontsReadAhead({});
    if (*contextTaken) HandContextAhead({});
    return;
  }
  Ahead() = all;
}

void FinishFontsAhead() {
  gStopAhead.store(true, std::memory_order_relaxed);
  if (Ahead().valid()) Ahead().wait();
}

}  // namespace txt
