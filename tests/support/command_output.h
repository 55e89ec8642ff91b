// What a shell command prints, for tests that check a file with another
// program (pdftotext, pdfinfo, ImageMagick's identify).
#pragma once

#include <cstdio>
#include <string>

namespace commandoutput {

// The command's standard output ("" when it cannot be run).
inline std::string Of(const std::string& command) {
  std::string text;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    pclose(p);
  }
  return text;
}

}  // namespace commandoutput
