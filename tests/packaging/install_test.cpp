// `cmake --install` puts the desktop entry and the notebook type where the
// desktop looks, and they agree: the entry opens the type's documents, and
// the MIME database built from the type knows both extensions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Install, TheDesktopEntryAndTheNotebookTypeAreInstalledAndAgree) {
  const std::string prefix = ::testing::TempDir() + "install-" + std::to_string(getpid());
  ASSERT_EQ(std::system(("rm -rf '" + prefix + "' && env -u DESTDIR cmake --install '" + std::string(QP_BUILD_DIR) + "' --prefix '" +
                         prefix + "' >/dev/null")
                            .c_str()),
            0);
  const std::string entry = Read(prefix + "/share/applications/com.hollowmere.quillplot.desktop");
  EXPECT_NE(entry.find("\nExec=quillplot %F\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nMimeType=application/x-quillplot-notebook;\n"), std::string::npos) << entry;
  const std::string type = Read(prefix + "/share/mime/packages/quillplot-notebook.xml");
  EXPECT_NE(type.find("type=\"application/x-quillplot-notebook\""), std::string::npos);
  EXPECT_EQ(access((prefix + "/bin/quillplot").c_str(), X_OK), 0);
  if (std::system("command -v update-mime-database >/dev/null 2>&1") == 0) {
    const std::string globs = Read(prefix + "/share/mime/globs2");
    EXPECT_NE(globs.find("application/x-quillplot-notebook:*.qp7"), std::string::npos) << globs;
    EXPECT_NE(globs.find("application/x-quillplot-notebook:*.qp6"), std::string::npos) << globs;
  }
  std::system(("rm -rf '" + prefix + "'").c_str());
}

}  // namespace
