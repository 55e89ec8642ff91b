// A linked import: File > Import of a text file with the link box ticked in
// the import question, the notebook saved; the file changes, and opening the
// notebook again brings the new cells into the sheet (the notebook saved
// anew and read back). Data > Remove Import Link then ends the link, and the
// next change of the file no longer reaches the sheet.
#include <sys/time.h>

#include <cstdio>

#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;

constexpr int kRemoveLinkItem = 13, kRemoveLinkSeparators = 3;

void WriteSource(const std::string& path, const char* text, time_t when) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fputs(text, f);
    std::fclose(f);
  }
  struct timeval times[2] = {{when, 0}, {when, 0}};
  ::utimes(path.c_str(), times);
}

TEST_F(Journey, ALinkedImportFollowsItsFileWhenTheNotebookOpensAgain) {
  ASSERT_TRUE(Start());
  const std::string data = home_ + "/cities.txt";
  WriteSource(data, "Name\tCity\r\nAnn\tParis\r\nBob\tRome\r\n", 1700000000);
  ASSERT_TRUE(ImportThroughDialog(data));
  const std::string ask = WaitForWindow("Place Imported Data");
  ASSERT_FALSE(ask.empty());
  Focus(ask);
  ASSERT_EQ(Click(ask, {30, 65}), 0);  // Keep the sheet linked to the file
  EXPECT_TRUE(LooksLike("import_link_question.png", ask, {0, 0}, 400, 140));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Place Imported Data"));
  const std::string path = home_ + "/linked.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));

  // The file changes; the notebook opens with the new cells.
  WriteSource(data, "Name\tCity\r\nAnn\tOslo\r\nBob\tLima\r\n", 1700000600);
  // The refreshed sheet marks the notebook changed ("*" before the title).
  ASSERT_TRUE(Start({path}, "\\*linked.qp7:Data"));
  const std::string followed = home_ + "/followed.qp7";
  ASSERT_TRUE(SaveAsAndQuit(followed));
  journey::SavedSheet saved = journey::ReadSavedSheet(followed, 3, 2);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[0][1], "City");
  EXPECT_EQ(saved.cells[1][1], "Oslo");
  EXPECT_EQ(saved.cells[2][1], "Lima");

  // Remove Import Link: the next change stays out of the sheet.
  ASSERT_TRUE(Start({followed}, "followed.qp7:Data"));
  ASSERT_EQ(ChooseFromMenu(window_, "Data", kRemoveLinkItem, kRemoveLinkSeparators), 0);
  const std::string unlinked = home_ + "/unlinked.qp7";
  ASSERT_TRUE(SaveAsAndQuit(unlinked));
  WriteSource(data, "Name\tCity\r\nAnn\tKiev\r\nBob\tBern\r\n", 1700001200);
  ASSERT_TRUE(Start({unlinked}, "unlinked.qp7:Data"));
  const std::string last = home_ + "/last.qp7";
  ASSERT_TRUE(SaveAsAndQuit(last));
  saved = journey::ReadSavedSheet(last, 3, 2);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][1], "Oslo");
}

}  // namespace
