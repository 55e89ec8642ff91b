// Extensions of document, library and palette names.
#include <gtest/gtest.h>

#include <string>

#include "docfiles/file_extensions.h"

namespace {

// Builds a length-prefixed name, with the count in buf[0] and the text from buf[1], so name may
// hold at most 255 bytes. The result of mend is dropped; only the name it leaves is returned.
std::string Mended(bool (*mend)(unsigned char*, bool), const std::string& name, bool version6) {
  unsigned char buf[256];
  buf[0] = static_cast<unsigned char>(name.size());
  name.copy(reinterpret_cast<char*>(buf + 1), name.size());
  mend(buf, version6);
  return std::string(reinterpret_cast<char*>(buf + 1), buf[0]);
}

TEST(FileExtensions, VersionsSwitchTheEndingOnly) {
  struct Case {
    const char* name;
    bool version6;
    const char* document;
    const char* library;
  };
  // Each row goes through both rules, and a rule replaces only endings of its own kind, in either
  // case: "Report.QP7" for version 6 becomes "Report.qp6" as a document but "Report.QP7.lb6" as a
  // library.
  const Case cases[] = {
      {"Report", false, "Report.qp7", "Report.lb7"},
      {"Report.QP7", true, "Report.qp6", "Report.QP7.lb6"},
      {"Report.qp6", true, "Report.qp6", "Report.qp6.lb6"},
      {"Plan.qp7.txt", true, "Plan.qp7.txt.qp6", "Plan.qp7.txt.lb6"},
      {"Set.LB6", false, "Set.LB6.qp7", "Set.lb7"},
      {"", true, ".qp6", ".lb6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mended(AddDocumentExtension, c.name, c.version6), c.document) << c.name;
    EXPECT_EQ(Mended(AddLibraryExtension, c.name, c.version6), c.library) << c.name;
    // The same rule on an editable name.
    std::string document = c.name, library = c.name;
    ChangeDocumentExtension(&document, c.version6);
    ChangeLibraryExtension(&library, c.version6);
    EXPECT_EQ(document, c.document);
    EXPECT_EQ(library, c.library);
  }
}

TEST(FileExtensions, PalettesAndNamesThatNoLongerFit) {
  // Captures nothing, so it converts to the function pointer Mended takes; the version flag is
  // ignored.
  auto palette = [](unsigned char* n, bool) { return AddColorPaletteExtension(n); };
  EXPECT_EQ(Mended(palette, "Warm.QPL", false), "Warm.QPL");
  EXPECT_EQ(Mended(palette, "Warm", false), "Warm.qpl");

  const std::string full(253, 'x');
  EXPECT_EQ(Mended(AddDocumentExtension, full, false), full);  // 257 bytes would not fit
  // Built by hand because Mended hides the false that reports a name left without its ending.
  unsigned char buf[256];
  buf[0] = 253;
  full.copy(reinterpret_cast<char*>(buf + 1), 253);
  EXPECT_FALSE(AddDocumentExtension(buf, false));
}

}  // namespace
