// Renaming a library item from the window's small menu (headless, in the
// program's own start-up): a name another item bears, or the item's own,
// is refused with an alert and the same dialog asks again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "file_commands_fixture.h"
#include "foundation/handles.h"
#include "platform/events/timers.h"
#include "templates/library_item_menu.h"
#include "templates/library_open.h"
#include "templates/library_record.h"
#include "templates/library_window.h"
#include "templates/v7_library.h"
#include "tests/drawing/tools/dialog_answer.h"
#include "ui/dialogs/text_items.h"

namespace {

// The name dialog answered once each time it runs, in order: a name typed
// and OK, or (nullptr) Cancel. Answer k waits until k alerts were shown, so
// that each answer meets a new run of the dialog.
struct NameAnswers {
  std::vector<const char*> names;
  size_t given = 0;
  std::vector<WindowRef> dialogs;

  static void Fire(EventLoopTimerRef, void* data) {
    auto* self = static_cast<NameAnswers*>(data);
    WindowRef dialog = win::GetModalWindow();
    if (!dialog || self->given >= self->names.size() || filetest::asked.size() < self->given) return;
    ev::RunUntilIdle();
    const char* name = self->names[self->given++];
    self->dialogs.push_back(dialog);
    if (!name) {
      dialoganswer::Cancel();
      return;
    }
    uint8_t text[256] = {uint8_t(std::strlen(name))};
    std::memcpy(text + 1, name, text[0]);
    SetNewText(DialogItemsOf(dialog), 4, text);
    dialoganswer::Ok();
  }
  void Run(WindowRef window) {
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0.01, Fire, this, &timer);
    DoLibMenuChoice(window, kLibMenuRename);
    ev::RemoveEventLoopTimer(timer);
  }
};

class LibraryRename : public filetest::Files {
 protected:
  void TearDown() override {
    for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
    std::remove(path.c_str());
    Files::TearDown();
  }
  // A library of picture items, one a name, opened in its window.
  WindowRef Open(const std::vector<std::string>& names) {
    for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
    EXPECT_EQ(MakeNewV7Library(path), 1);
    Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
    EXPECT_TRUE(BuildNewLibraryStuff(library));
    for (const std::string& name : names)
      EXPECT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, mem::HandleFromBytes(name.data(), int32_t(name.size())),
                                    nullptr, nullptr, nullptr, nullptr, name, 0),
                1);
    CloseV7LibFile(library);
    EXPECT_EQ(OpenALibrary(path), 1);
    return LibraryWindows().empty() ? WindowRef(0) : LibraryWindows().back();
  }
  static std::string Names(WindowRef w) {
    std::string out;
    Handle library = LibraryOfWindow(w);
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++) out += DescName(*LibDesc(library, i)) + ";";
    return out;
  }
  std::string path = ::testing::TempDir() + "Rename-" + std::to_string(getpid()) + ".lb7";
};

TEST_F(LibraryRename, ANameAnItemBearsIsRefusedAndTheDialogAsksAgain) {
  struct Case {
    const char* what;
    std::vector<const char*> answers;
    const char* names;
    size_t alerts;
  } cases[] = {
      {"a new name", {"Square"}, "Circle;Square;Star;", 0},
      {"its own name, then a new one", {"Box", "Square"}, "Circle;Square;Star;", 1},
      {"another item's name, then Cancel", {"Star", nullptr}, "Circle;Box;Star;", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    filetest::asked.clear();
    WindowRef w = Open({"Circle", "Box", "Star"});
    ASSERT_TRUE(w);
    SelectLibItem(w, 1);
    const std::string before = filetest::Contents(path);

    NameAnswers answers;
    answers.names = c.answers;
    answers.Run(w);
    EXPECT_EQ(answers.given, c.answers.size()) << "the dialog ran once for each answer";
    for (WindowRef d : answers.dialogs) EXPECT_EQ(d, answers.dialogs[0]) << "the dialog stayed open";
    EXPECT_EQ(Names(w), c.names);
    ASSERT_EQ(filetest::asked.size(), c.alerts);
    if (c.alerts) {
      const std::string refused = std::string("\u201C") + c.answers[0] + "\u201D";
      EXPECT_NE(filetest::asked[0].find(refused), std::string::npos) << filetest::asked[0];
      EXPECT_NE(filetest::asked[0].find("Choose another name"), std::string::npos) << filetest::asked[0];
    }
    if (std::string(c.names).find("Box") != std::string::npos) {
      EXPECT_EQ(filetest::Contents(path), before) << "nothing written";
    }
  }
}

}  // namespace
