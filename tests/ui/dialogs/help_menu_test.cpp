// The Help menu's items and the documents its commands and the help event
// open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cf/bundle.h"
#include "tests/support/alert_texts.h"
#include "tests/support/scratch_folder.h"
#include "platform/cf/launch.h"
#include "platform/events/events.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "foundation/messages.h"
#include "ui/dialogs/help_menu.h"
#include "ui/windows/float_window.h"

namespace {

// The addresses in the order they were opened. It is global because the recorder is a plain
// function, and it outlives a test, so it is cleared at each start.
std::vector<std::string> gOpened;

// Answers 0, success, so the code under test takes the document as shown.
int32_t RecordOpen(const std::string& url) {
  gOpened.push_back(url);
  return 0;
}

// Both routes by which an address can leave the program, the opener behind cf::OpenURL and the URL
// launcher, end in RecordOpen, so no test starts a real viewer. A test sets up its update check or
// bundle first, then calls InstallHelpProc, then reads the menu or sends commands and checks
// gOpened.
struct HelpMenu : ::testing::Test {
  void SetUp() override {
    gOpened.clear();
    cf::SetURLOpenerForTesting(RecordOpen);
    SetURLLauncher([](const std::string& url) -> OSErr { return OSErr(RecordOpen(url)); });
  }
  void TearDown() override {
    RemoveHelpProc();
    SetUpdateCheckProc(nullptr);
    SetURLLauncher(nullptr);
    cf::SetURLOpenerForTesting(nullptr);
    menus::ResetMenus();
    bundle::SetFolderForTesting("");
  }
  // Reads the menu from item 1 to its count, inclusive, and shows a separator as "-", so one list
  // comparison covers texts, order and separators.
  static std::vector<std::string> Items() {
    // The system puts no items of its own here: the program's start at 1.
    MenuRef menu = menus::GetHelpMenu(nullptr);
    std::vector<std::string> items;
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
      items.push_back(menus::IsSeparator(menu, i) ? "-" : menus::GetMenuItemText(menu, i));
    return items;
  }
  // Sends a bare event when the command is null, since the help event has no parameter to carry.
  // The event made here is released here, after the handler has answered.
  static OSStatus Send(OSType eventClass, uint32_t kind, const OSType* command) {
    ev::EventRef e = nullptr;
    ev::CreateEvent(eventClass, kind, 0, &e);
    if (command) {
      ev::Command c{};
      c.commandID = *command;
      ev::SetEventParameter(e, ev::kParamCommand, ev::kTypeCommand, sizeof c, &c);
    }
    OSStatus status = ev::SendEventToTarget(e, ev::GetApplicationTarget());
    ev::ReleaseEvent(e);
    return status;
  }
  // The array type takes exactly four characters and the terminator, so a code of another length
  // does not compile.
  static OSStatus SendCommand(const char (&code)[5]) {
    OSType command = ev::Code(code);
    return Send(ev::kClassCommand, ev::kCommandProcess, &command);
  }
  // A bundle of its own whose strings file holds the given lines.
  void UseBundleWithStrings(const std::string& lines) {
    ASSERT_FALSE(bundleFolder.Path().empty());
    std::string resources = bundleFolder.File("Resources");
    ASSERT_EQ(std::system(("mkdir -p '" + resources + "'").c_str()), 0);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the bundle folder is switched to it.
    std::ofstream(resources + "/en.strings") << lines;
    std::ofstream(resources + "/Guide.pdf") << "%PDF-1.4\n";
    bundle::SetFolderForTesting(bundleFolder.Path());
  }
  testscratch::Folder bundleFolder{"help-bundle"};
};

TEST_F(HelpMenu, TheProgramsItemsFollowTheSystemsWithoutTheUnavailableAddendum) {
  ASSERT_EQ(InstallHelpProc(), 0);
  // Without an update check the menu does not offer one.
  EXPECT_EQ(Items(), (std::vector<std::string>{"Quillplot User Guide", "Open Read Me"}));
  EXPECT_EQ(menus::GetItemCommandKey(menus::GetHelpMenu(nullptr), 1), '/');
  RemoveHelpProc();
  menus::ResetMenus();
  // Set before the install, because the menu's items are settled there. The removal and the menu
  // reset above keep the first round's items from appearing twice.
  SetUpdateCheckProc([](bool) {});
  ASSERT_EQ(InstallHelpProc(), 0);
  EXPECT_EQ(Items(), (std::vector<std::string>{"Quillplot User Guide", "Open Read Me", "-", "Check for Updates"}));
}

TEST_F(HelpMenu, TheAddendumIsListedUnlessItsTitleReadsNotAvailableInAnyWidth) {
  // Width is folded before the title is compared but case is not: the full-width form counts as
  // "Not Available", while "Not available" with a small a is an ordinary title.
  const struct { const char* title; bool listed; } cases[] = {
      {"Open the Addendum", true},
      {"Not Available", false},
      {"\xEF\xBC\xAE\xEF\xBD\x8F\xEF\xBD\x94\xE3\x80\x80\xEF\xBC\xA1vailable", false},  // full-width letters
      {"Not available", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    UseBundleWithStrings(std::string("Quillplot User Guide = Guide\nOpen Quillplot 7 User Guide Addendum = ") +
                         c.title + "\n");
    ASSERT_EQ(InstallHelpProc(), 0);
    // The Read Me is not expected: this bundle has neither its string nor its document.
    std::vector<std::string> expected{"Guide"};
    if (c.listed) expected.push_back(c.title);
    EXPECT_EQ(Items(), expected);
    // Done for each case, so that the next install starts from an empty menu.
    RemoveHelpProc();
    menus::ResetMenus();
  }
}

TEST_F(HelpMenu, TheGuideOpensByItsCommandByCommandSlashAndByADialogsHelpButton) {
  ASSERT_EQ(InstallHelpProc(), 0);
  std::string guide = cf::FileURL(bundle::ResourcePath("Quillplot Users Guide.pdf"));
  // Makes sure the bundle has the guide and that its spaces are escaped; otherwise the comparison
  // at the end could match three equally useless addresses.
  ASSERT_NE(guide.find("Quillplot%20Users%20Guide.pdf"), std::string::npos) << guide;

  EXPECT_EQ(SendCommand("help"), 0);
  EXPECT_EQ(Send(kHelpEventClass, kHelpEventKind, nullptr), 0);  // the help event carries no command

  // The bar holds no menus of its own, so the key can be found only in the Help menu.
  ASSERT_TRUE(menus::SetMenuBar(menus::NewMenuBar(nullptr, 0)));
  // 0x100 is the Command key's modifier bit. The result has the menu's ID in the high word and the
  // item in the low word, and 0 means no item has the key.
  int32_t choice = menus::MenuKey('/', 0x100);
  ASSERT_NE(choice, 0);
  EXPECT_EQ(menus::SendMenuCommand(choice), 0);
  EXPECT_EQ(gOpened, (std::vector<std::string>{guide, guide, guide}));
}

TEST_F(HelpMenu, TheReadMeAndTheUpdateCheckHaveTheirCommandsOthersAreLeftAlone) {
  // Static so that the lambda below can reach it without a capture, and cleared because it keeps
  // its contents if the test is repeated in one run.
  static std::vector<bool> checks;
  checks.clear();
  ASSERT_EQ(InstallHelpProc(), 0);
  EXPECT_EQ(SendCommand("orme"), 0);
  EXPECT_EQ(gOpened, (std::vector<std::string>{cf::FileURL(bundle::ResourcePath("QPReadme.pdf"))}));

  EXPECT_EQ(SendCommand("ckup"), ev::kEventNotHandledErr);  // no update checker yet
  SetUpdateCheckProc([](bool automatic) { checks.push_back(automatic); });
  EXPECT_EQ(SendCommand("ckup"), 0);
  // False tells the checker that the user asked for the check, as opposed to an automatic one.
  EXPECT_EQ(checks, std::vector<bool>{false});

  EXPECT_EQ(SendCommand("quit"), ev::kEventNotHandledErr);
  // Unlike "quit", the command is the handler's own, so it counts as handled even though there is
  // nothing to open.
  EXPECT_EQ(SendCommand("o6am"), 0);  // no addendum in the bundle: nothing opens
  EXPECT_EQ(gOpened.size(), 1u);

  // A command chosen from a menu, which carries it as the direct object, is
  // left alone too.
  MenuRef file = menus::NewMenu(129, "File");
  menus::AppendMenuItem(file, "Quit", ev::Code("quit"));
  ASSERT_TRUE(menus::SetMenuBar(menus::NewMenuBar(&file, 1)));
  // Menu 129 in the high word and item 1 in the low word, the same form MenuKey returns.
  EXPECT_EQ(menus::SendMenuCommand(int32_t(129) << 16 | 1), ev::kEventNotHandledErr);
  EXPECT_EQ(gOpened.size(), 1u);
}

// On a desktop with no PDF viewer, or with the document missing, the user is
// told so in an alert that names the document's path.
TEST_F(HelpMenu, ADocumentThatCannotBeShownIsNamedInAnAlert) {
  static int32_t answer;
  // Closes the resource file when the test ends, also when an ASSERT leaves it early.
  struct Resources {
    ResFileRef file = res::OpenApplicationResources(QP_TEST_RSRC);
    ~Resources() { res::Close(file); }
  } resources;
  ASSERT_NE(resources.file, 0);
  const bool wasHeadless = ShowNoWindows;
  ShowNoWindows = false;
  // The comma records the address and then returns the answer the current case has set.
  cf::SetURLOpenerForTesting([](const std::string& url) { return RecordOpen(url), answer; });
  // Replaces the fixture's launcher, which reports success, so that the opener's error reaches the
  // help code.
  SetURLLauncher([](const std::string& url) -> OSErr { return OSErr(cf::OpenURL(url)); });
  ASSERT_EQ(InstallHelpProc(), 0);
  const std::string guide = bundle::ResourcePath("Quillplot Users Guide.pdf");
  const std::string readMe = bundle::ResourcePath("QPReadme.pdf");
  // -10814 is the system's code for no application found and has a text of its own; another error,
  // such as -5000, gets the general one.
  struct Case {
    char command[5];
    int32_t answer;
    std::string path;
    const char* told;  // empty: no alert
  } cases[] = {
      {"help", 0, guide, ""},
      {"help", -10814, guide, "No application on this desktop shows PDF documents"},
      {"orme", -10814, readMe, "No application on this desktop shows PDF documents"},
      {"orme", -5000, readMe, "The desktop could not show the document. Open this file yourself:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.answer));
    answer = c.answer;
    ShowNoWindows = false;
    alerttexts::Start();
    // The command counts as handled even if the document could not be opened, since the alert has
    // already told the user.
    EXPECT_EQ(SendCommand(c.command), 0);
    alerttexts::Stop();
    // Put back before the checks, so that a failing ASSERT does not leave windows switched on for
    // later tests.
    ShowNoWindows = wasHeadless;
    if (!*c.told) {
      EXPECT_TRUE(alerttexts::shown.empty());
      continue;
    }
    ASSERT_EQ(alerttexts::shown.size(), 1u);
    EXPECT_NE(alerttexts::shown[0].find(c.told), std::string::npos) << alerttexts::shown[0];
    EXPECT_NE(alerttexts::shown[0].find("\u201C" + c.path + "\u201D"), std::string::npos) << alerttexts::shown[0];
  }
  // A document the bundle lacks is named where it belongs.
  ShowNoWindows = false;
  alerttexts::Start();
  // -43 is the file-not-found error. The alert still gives a full path, the one the file would
  // have in the resources folder.
  EXPECT_EQ(DisplayBundleDocument("Missing Guide.pdf"), -43);
  alerttexts::Stop();
  ShowNoWindows = wasHeadless;
  ASSERT_EQ(alerttexts::shown.size(), 1u);
  EXPECT_NE(alerttexts::shown[0].find(bundle::ResourcesFolder() + "/Missing Guide.pdf"), std::string::npos)
      << alerttexts::shown[0];
}

TEST_F(HelpMenu, TheBundleHoldsTheHelpDocumentsAsPDF) {
  for (const char* name : {"Quillplot Users Guide.pdf", "QPReadme.pdf"}) {
    std::string path = bundle::ResourcePath(name);
    ASSERT_FALSE(path.empty()) << name;
    std::ifstream in(path, std::ios::binary);
    // Starts as five zero bytes, so a file that is unreadable or too short fails the comparison.
    std::string head(5, '\0');
    in.read(&head[0], 5);
    EXPECT_EQ(head, "%PDF-") << name;
  }
}

TEST(OpeningAddresses, OnlyExistingFilesAndWebAddressesGoToTheDesktop) {
  gOpened.clear();
  cf::SetURLOpenerForTesting(RecordOpen);
  // -50 is the parameter error, given for a scheme that is not accepted. The list checked below
  // shows that neither these nor the missing file reached the opener.
  EXPECT_EQ(cf::OpenURL("ftp://example.org/x"), -50);
  EXPECT_EQ(cf::OpenURL("javascript:alert(1)"), -50);
  EXPECT_EQ(cf::OpenURL(cf::FileURL("/nonexistent/quillplot/guide.pdf")), -43);
  // A folder will do: what counts for a file address is that its path exists.
  std::string here = cf::FileURL(::testing::TempDir());
  EXPECT_EQ(cf::OpenURL(here), 0);
  EXPECT_EQ(cf::OpenURL("https://example.org/"), 0);
  EXPECT_EQ(gOpened, (std::vector<std::string>{here, "https://example.org/"}));
  // An unescaped # would begin a fragment and cut the path short; the slashes stay as they are.
  EXPECT_EQ(cf::FileURL("/tmp/a b#c.pdf"), "file:///tmp/a%20b%23c.pdf");
  // No fixture stands behind this test, so it has to remove its own opener.
  cf::SetURLOpenerForTesting(nullptr);
}

}  // namespace
