// A notebook is bound to one file, the one its title names: after Save As
// b.qp7 (an earlier Save As a.qp7 before it), every road that reads or
// writes another file (imports of data, outlines and pictures, a library
// opened, a layout file or a curve file saved and loaded, a colour palette
// loaded, an Open or Open a Library cancelled) and every view the Save is
// made in leave it bound to b.qp7: the next Save writes b.qp7, a.qp7 stays
// byte for byte as it was, and the title names b.qp7.
#include "app/sheet_commands.h"
#include "ui/windows/notebook_file.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/curve_files.h"
#include "docfiles/required_events.h"
#include "foundation/handles.h"
#include "docfiles/template_file.h"
#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "drawing/tools/colour_conversions.h"
#include "drawing/tools/colour_palette_file.h"
#include "file_commands_fixture.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_selection.h"
#include "templates/library_window.h"
#include "templates/v7_library.h"

namespace {

using filetest::Command;
using filetest::Contents;

class NotebookFile : public filetest::Files {
 protected:
  void TearDown() override {
    for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
    filetest::answers.clear();
    Files::TearDown();
  }
  static std::string Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The Import dialog's choice that shows files of this type.
  static int ChoiceOf(uint32_t bits, OSType type) {
    SetImportMenu(bits);
    int choice = -1, seen = 0;
    for (int16_t k = 1; k <= NavMenuItemCount() && choice < 0; k++) {
      const NavMenuItemSpec* item = NavMenuItem(k);
      if (item->menuType == 0) continue;
      if (item->menuType == type) choice = seen;
      seen++;
    }
    DisposeNavMenu();
    return choice;
  }
  // File > Import of the file, the dialog's choice given; any question that
  // follows takes its default.
  static void Import(const std::string& path, int choice) {
    nav::PushHeadlessReply({true, {path}, choice, -1, {}, {}});
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
    Command(FourCC("IMPT"));
    ev::FlushEvents(ev::kEveryEvent);
  }
  static void Cancel() { nav::PushHeadlessReply({false, {}, 0, -1, {}, {}}); }
  // Closes every notebook by the command, whichever view is in front.
  static void CloseNotebooks() {
    for (int tries = 0; tries < 8 && NextDocIndex(-1) >= 0; ++tries) {
      SwitchToDoc(NextDocIndex(-1));
      SetDirty(0);
      Command(FourCC("clos"));
    }
  }
};

struct Road {
  const char* name;
  // Runs the road with the other files in folder.
  std::function<void(const std::string& folder)> run;
};

// Open Library and New Library are on only while a page is in front, where
// a library's items can be dropped; a library open already is not opened a
// second time: the user is told so.
TEST_F(NotebookFile, LibrariesOpenOverAPageOnlyAndOnce) {
  EXPECT_FALSE(Enabled(FourCC("OPLB"))) << "no document";
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  for (MenuCommand c : {FourCC("OPLB"), FourCC("NWLB")}) EXPECT_FALSE(Enabled(c)) << " over the data sheet";
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  for (MenuCommand c : {FourCC("OPLB"), FourCC("NWLB")}) EXPECT_TRUE(Enabled(c)) << " over a drawing page";

  const std::string library = home_ + "/Twice.lb7";
  ASSERT_EQ(MakeNewV7Library(library), 1);
  ChooseInDialog(library);
  EXPECT_EQ(Command(FourCC("OPLB")), ev::kNoErr);
  ASSERT_EQ(LibraryWindows().size(), 1u);
  for (MenuCommand c : {FourCC("OPLB"), FourCC("NWLB")}) {
    filetest::asked.clear();
    ChooseInDialog(library);
    Command(c);
    EXPECT_EQ(LibraryWindows().size(), 1u);
    ASSERT_EQ(filetest::asked.size(), 1u);
    EXPECT_EQ(filetest::asked[0], "The library \u201CTwice.lb7\u201D is open already.");
  }
  filetest::answers = {2};  // Don't Save
  EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr);
  std::remove(library.c_str());
}

TEST_F(NotebookFile, SaveAfterEveryOtherFileRoadWritesTheFileTheTitleNames) {
  const Road roads[] = {
      {"data import",
       [](const std::string& folder) {
         const std::string text = Write(folder, "sales.txt", "Region\tSales\nNorth\t10\nSouth\t12\n");
         Import(text, ChoiceOf(kDataImportBits, FourCC("TEXT")));
         EXPECT_EQ(Text(1, 0), "North") << "imported";
       }},
      {"outline import",
       [](const std::string& folder) {
         ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
         ASSERT_EQ(Command(FourCC("GOTH")), ev::kNoErr);  // the slide view
         Import(Write(folder, "plans.txt", "Plans\n\tOne\nCosts\n"), -1);
       }},
      {"picture import",
       [](const std::string& folder) {
         ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
         const std::string png = Write(folder, "dots.png", "");
         cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
         ASSERT_EQ(cairo_surface_write_to_png(image, png.c_str()), CAIRO_STATUS_SUCCESS);
         cairo_surface_destroy(image);
         Import(png, ChoiceOf(kPictureImportBits | kMovieImportBit | kImageImportBit, FourCC("PNG ")));
       }},
      {"open library",
       [](const std::string& folder) {
         const std::string library = Write(folder, "Shapes.lb7", "");
         std::remove(library.c_str());
         ASSERT_EQ(MakeNewV7Library(library), 1);
         ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);  // libraries open over a page
         ChooseInDialog(library);
         EXPECT_EQ(Command(FourCC("OPLB")), ev::kNoErr);
         EXPECT_FALSE(LibraryWindows().empty());
         // The next road opens a library of the same name from its own folder.
         for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
       }},
      {"layout file loaded",
       [](const std::string& folder) {
         ASSERT_EQ(LayoutsMenuGoTo(kMenuKindTemplate, 1, 5), 1);  // a new layout
         const std::string layouts = folder + "/Woods.qlo";
         ASSERT_TRUE(SaveThem(layouts));
         ChooseInDialog(layouts);
         ASSERT_EQ(LayoutsMenuGoTo(kMenuKindTemplate, 2, 5), 1);  // Load Layouts
       }},
      {"palette loaded",
       [](const std::string& folder) {
         FileRec saved{};
         const std::string palette = folder + "/Mine.qpl";
         Write(folder, "Mine.qpl", "");
         ASSERT_EQ(files::SpecFromPath(palette, &saved.spec), kNoErr);
         ASSERT_EQ(SaveColors(&saved, pAColor, pExtendedColorData, pExtendedPantoneColorData), 0);
         // The editor's Load button: the palette Open dialog, then the file read.
         FileRec file{};
         file.window = GetCurrentDocumentWindow();
         file.typeCount = 1;
         file.typeList[0] = file.fileType = kPaletteFileType;
         ChooseInDialog(palette);
         ASSERT_NE(FileClass(kMsgGetFile, 0, reinterpret_cast<intptr_t>(&file)), 0);
         ASSERT_EQ(LoadColors(&file, pAColor, pExtendedColorData, pExtendedPantoneColorData), 0);
       }},
      {"curve file saved and loaded",
       [](const std::string& folder) {
         const std::string curve = folder + "/Fit.qcf";
         Handle bytes = mem::NewHandle(16);
         ASSERT_TRUE(bytes);
         std::memset(*bytes, 7, 16);
         ChooseInDialog(curve);
         SaveCurve(bytes);
         DeleteHandle(bytes);
         uint32_t bits = 0;
         ChooseInDialog(curve);
         Handle loaded = LoadCurve(&bits);
         EXPECT_TRUE(IsValidHdl(loaded) && mem::GetSize(loaded) == 16);
         DeleteHandle(loaded);
       }},
      {"cancelled Open",
       [](const std::string&) {
         Cancel();
         EXPECT_EQ(Command(FourCC("open")), ev::kEventNotHandledErr);
       }},
      {"cancelled Open a Library",
       [](const std::string&) {
         ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
         Cancel();
         Command(FourCC("OPLB"));
       }},
      {"Save made on a drawing page", [](const std::string&) { ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr); }},
  };
  // Save As b.qp7 made in the data sheet, or on a drawing page with the
  // data sheet in front again before the road.
  for (bool onPage : {false, true})
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(road.name) + (onPage ? ", Save As on a page" : ""));
      const std::string folder = home_ + "/" + std::to_string(&road - roads) + (onPage ? "p" : "");
      // A failed step ends this road only.
      [&] {
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
        const std::string a = folder + "/a.qp7", b = folder + "/b.qp7";
        MakeSaved(a, {"first"});
        const std::string first = Contents(a);
        Type(30, 0, "second");
        if (onPage) {
          ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
        }
        ChooseInDialog(b);
        ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
        const std::string second = Contents(b);
        if (onPage) {
          ASSERT_EQ(DisplaySheet(GetCurrentDocumentWindow(), FirstSheet(GetCurrentNoteBook()), 0), 1);
        }
        Type(31, 0, "changed");
        const std::string others = folder + "/files";
        ASSERT_EQ(std::system(("mkdir -p '" + others + "'").c_str()), 0);
        road.run(others);
        ASSERT_EQ(NotebookFilePath(GetCurrentNoteBook()), b);
        filetest::asked.clear();
        ASSERT_EQ(Command(FourCC("save")), ev::kNoErr);
        EXPECT_TRUE(filetest::asked.empty()) << filetest::asked.front();
        EXPECT_FALSE(Dirty());
        EXPECT_TRUE(Contents(a) == first) << "a.qp7 is as it was";
        EXPECT_FALSE(Contents(b) == second) << "b.qp7 was written";
        EXPECT_EQ(win::GetWindowTitle(GetCurrentDocumentWindow()).rfind("b.qp7:", 0), 0u)
            << win::GetWindowTitle(GetCurrentDocumentWindow());
        // Opened again, b.qp7 holds the change.
        CloseNotebooks();
        ASSERT_EQ(OpenDocuments({b}), 0);
        DisplaySheet(GetCurrentDocumentWindow(), FirstSheet(GetCurrentNoteBook()), 0);
        EXPECT_EQ(Text(30, 0), "second");
        EXPECT_EQ(Text(31, 0), "changed");
      }();
      CloseNotebooks();
    }
}

// A notebook whose binding is lost (no file name kept) is saved through
// Save As, never to a folder.
TEST_F(NotebookFile, ANotebookWithoutAFileNameIsSavedThroughSaveAs) {
  const std::string a = home_ + "/a.qp7", b = home_ + "/b.qp7";
  MakeSaved(a, {"first"});
  files::Spec folderOnly = NotebookFileSpec(GetCurrentNoteBook());
  folderOnly.name[0] = 0;
  SetNotebookFileSpec(GetCurrentNoteBook(), folderOnly);
  Type(0, 0, "again");
  ChooseInDialog(b);
  ASSERT_EQ(Command(FourCC("save")), ev::kNoErr);
  EXPECT_EQ(NotebookFilePath(GetCurrentNoteBook()), b);
  EXPECT_EQ(win::GetWindowTitle(GetCurrentDocumentWindow()), "b.qp7:Data");
}

// A notebook is written with its first data sheet in front: it saves to the
// same bytes whichever data sheet the user looks at, by Save and by Save
// As. The view the user looked at (a data sheet or a page) is in front
// again afterwards, its name in the title.
TEST_F(NotebookFile, EveryViewSavesTheSameNotebookAndComesBackInFront) {
  const std::string a = home_ + "/a.qp7";
  MakeSaved(a, {"first"});
  WindowRef window = GetCurrentDocumentWindow();
  const int16_t first = FirstSheet(GetCurrentNoteBook());
  ASSERT_EQ(Command(FourCC("DVNS")), ev::kNoErr);
  ASheetToken second{-1, -1};
  GetFrontSheet(window, &second);
  ASSERT_EQ(second.kind, kTokenDataSheet);
  ASSERT_NE(second.id, first);
  Type(1, 1, "other");
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  ASheetToken page{-1, -1};
  GetFrontSheet(window, &page);
  ASSERT_EQ(page.kind, kTokenDrawing);
  // The view in front as the user puts it there (1 when it is).
  const auto show = [window](ASheetToken token) {
    ASheetToken front{-1, -1};
    GetFrontSheet(window, &front);
    if (front.kind == token.kind && front.id == token.id) return int16_t(1);
    return DisplaySheet(window, token.id, token.kind == kTokenDrawing ? -1 : 0);
  };
  // Only the view in front differs between the saves: the notebook's
  // memory of the sheet and the page shown last is the same for each.
  const auto save = [&](bool saveAs) {
    NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
    nb->lastDataSheetId = second.id;
    nb->lastPageId = page.id;
    SetDirty(1);  // Save is offered for a changed notebook
    if (saveAs) ChooseInDialog(a);
    return Command(FourCC(saveAs ? "svas" : "save"));
  };

  ASSERT_EQ(show(ASheetToken{first, kTokenDataSheet}), 1);
  ASSERT_EQ(save(false), ev::kNoErr);
  const std::string saved = Contents(a);
  ASSERT_FALSE(saved.empty());
  for (const ASheetToken& view : {second, page, ASheetToken{first, kTokenDataSheet}})
    for (bool saveAs : {false, true}) {
      SCOPED_TRACE(std::string(view.kind == kTokenDrawing ? "page" : view.id == first ? "first sheet" : "second sheet") +
                   (saveAs ? ", Save As" : ", Save"));
      ASSERT_EQ(show(view), 1);
      const std::string title = win::GetWindowTitle(window);
      ASSERT_EQ(save(saveAs), ev::kNoErr);
      // A page keeps its own view's state in its record, which is written
      // as it stands.
      if (view.kind != kTokenDrawing) {
        EXPECT_TRUE(Contents(a) == saved) << "saved as from the first data sheet";
      }
      ASheetToken front{-1, -1};
      GetFrontSheet(window, &front);
      EXPECT_EQ(front.kind, view.kind);
      EXPECT_EQ(front.id, view.id);
      EXPECT_EQ(win::GetWindowTitle(window), title);
    }
}

}  // namespace
