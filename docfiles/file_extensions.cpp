// Name extensions of documents, libraries and palettes (see file_extensions.h).
#include "docfiles/file_extensions.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

bool EndsWith(const std::string& name, const char* ext) {
  const size_t n = std::strlen(ext);
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; i++)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ext[i]) return false;
  return true;
}

bool WriteBack(unsigned char* name, const std::string& text) {
  if (text.size() > 255) return false;
  name[0] = static_cast<unsigned char>(text.size());
  std::memcpy(name + 1, text.data(), text.size());
  return true;
}

// Drops the other version's extension (when there is one) and appends the wanted one unless the
// name has it already.
void Versioned(std::string* text, const char* wanted, const char* other) {
  if (other && EndsWith(*text, other)) text->resize(text->size() - std::strlen(other));
  if (!EndsWith(*text, wanted)) *text += wanted;
}

bool Versioned(unsigned char* name, const char* wanted, const char* other) {
  if (!name) return false;
  std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
  Versioned(&text, wanted, other);
  return WriteBack(name, text);
}

}  // namespace

bool AddDocumentExtension(unsigned char* name, bool version6) {
  return version6 ? Versioned(name, ".qp6", ".qp7") : Versioned(name, ".qp7", ".qp6");
}

bool AddLibraryExtension(unsigned char* name, bool version6) {
  return version6 ? Versioned(name, ".lb6", ".lb7") : Versioned(name, ".lb7", ".lb6");
}

bool AddColorPaletteExtension(unsigned char* name) { return Versioned(name, ".qpl", nullptr); }

void ChangeDocumentExtension(std::string* name, bool version6) {
  if (name) version6 ? Versioned(name, ".qp6", ".qp7") : Versioned(name, ".qp7", ".qp6");
}

void ChangeLibraryExtension(std::string* name, bool version6) {
  if (name) version6 ? Versioned(name, ".lb6", ".lb7") : Versioned(name, ".lb7", ".lb6");
}
