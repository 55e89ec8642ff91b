// The fonts and the shared Pango context made ahead, on a thread of their own.
#include "platform/text/fonts_ahead.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/text/fonts.h"
#include "platform/text/pango_support.h"

namespace txt {

namespace {

// The whole of the work begun ahead; invalid when none was begun.
std::shared_future<void>& Ahead() {
  static std::shared_future<void> ahead;
  return ahead;
}

}  // namespace

void ReadInstalledFontsAhead() {
  if (Ahead().valid()) return;
  auto fontsRead = std::make_shared<std::promise<void>>();
  std::shared_future<void> fonts = fontsRead->get_future().share();
  std::packaged_task<void()> work([fontsRead] {
    FcInit();
    fontsRead->set_value();
    SharedPangoContext();
  });
  std::shared_future<void> all = work.get_future().share();
  try {
    std::thread(std::move(work)).detach();
  } catch (const std::system_error&) {
    return;  // no thread to be had: the fonts are read when first needed
  }
  ExpectFontsReadAhead(fonts);
  Ahead() = all;
}

void FinishFontsAhead() {
  if (Ahead().valid()) Ahead().wait();
}

}  // namespace txt
