// The journeys' watch on the program's standard error: a child writing there
// as the program does, its lines collected in the file the harness reads,
// and only the toolkit's complaints picked out of them.
#include <fstream>
#include <iterator>

#include "tests/journeys/journey.h"

namespace {

TEST(JourneyHarness, FindsTheToolkitsComplaintsAmongAProgramsStandardError) {
  const std::string path = ::testing::TempDir() + "harness_stderr_" + std::to_string(getpid()) + ".txt";
  std::remove(path.c_str());
  xtest::Child child;
  child.errorsPath = path;
  ASSERT_TRUE(child.Start({"/bin/sh", "-c",
                           "echo 'quillplot: running on the desktop' >&2;"
                           "echo '(quillplot:7): Gtk-CRITICAL **: gtk_widget_event: assertion failed' >&2;"
                           "echo 'a word on standard output';"
                           "echo '(quillplot:7): Gtk-WARNING **: no such thing' >&2"},
                          {}));
  ASSERT_TRUE(xtest::WaitFor([&] { return child.Ended(); }, 10));
  std::ifstream in(path);
  const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  EXPECT_EQ(child.output, "a word on standard output\n");
  const std::vector<std::string> found = journey::ToolkitComplaints(errors);
  ASSERT_EQ(found.size(), 2u) << errors;
  EXPECT_NE(found[0].find("gtk_widget_event"), std::string::npos);
  EXPECT_NE(found[1].find("no such thing"), std::string::npos);
  EXPECT_TRUE(journey::ToolkitComplaints("quillplot: running on the desktop\n").empty());
}

}  // namespace
