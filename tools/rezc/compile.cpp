// Type declarations and the encoding of resource values (see compile.h).

#include "tools/rezc/compile.h"

#include <cstdint>
#include <map>
#include <memory>

#include "platform/bytes/big_endian.h"
#include "platform/encoding/encoding.h"
#include "platform/resources/resource_format.h"
#include "tools/rezc/dialog_items.h"
#include "tools/rezc/layouts.h"

namespace rez {
namespace {

struct TypeNode;
typedef std::shared_ptr<const TypeNode> TypeRef;

struct Field {
  std::string name;
  TypeRef type;
  const Value* defaultValue = nullptr;  // points into the parsed sources
};

struct TypeNode {
  enum Kind { kInt, kOSType, kPString, kCString, kBytes, kArray, kList, kBlock } kind;
  int width = 0;         // kInt: bytes
  bool isSigned = false;  // kInt
  int count = 0;         // kArray: elements; kList: room (0: none)
  TypeRef countType;     // kList
  TypeRef element;       // kArray, kList
  std::vector<Field> fields;  // kBlock
};

std::string Where(const std::string& path, int line) {
  return path + ":" + std::to_string(line) + ": ";
}

std::string CodeText(int64_t code) {
  std::string s = "'";
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(char((code >> shift) & 0xFF));
  return s + "'";
}

// The stored size of a type of fixed size, or -1.
int FixedSize(const TypeNode& t) {
  switch (t.kind) {
    case TypeNode::kInt: return t.width;
    case TypeNode::kOSType: return 4;
    case TypeNode::kArray: {
      int e = FixedSize(*t.element);
      return e < 0 ? -1 : e * t.count;
    }
    case TypeNode::kList: {
      int e = FixedSize(*t.element);
      return t.count == 0 || e < 0 ? -1 : t.countType->width + e * t.count;
    }
    case TypeNode::kBlock: {
      int total = 0;
      for (const Field& f : t.fields) {
        int s = FixedSize(*f.type);
        if (s < 0) return -1;
        total += s;
      }
      return total;
    }
    default: return -1;
  }
}

class Compiler {
 public:
  std::string errors;

  // --- type declarations ---
  void DeclareType(const std::string& path, const Declaration& d) {
    if (d.arguments.size() != 1 || d.arguments[0].kind != Value::kCode) {
      Error(path, d.line, "write a type as: type 'CODE' { fields }");
      return;
    }
    int64_t code = d.arguments[0].number;
    if (types_.count(code)) {
      Error(path, d.line, "type " + CodeText(code) + " is declared twice");
      return;
    }
    if (TypeRef t = ParseBlock(path, d.body)) types_[code] = t;
  }

  // --- resource declarations ---
  void CompileResource(const std::string& path, const Declaration& d) {
    const std::vector<Value>& a = d.arguments;
    if (a.size() < 2 || a.size() > 3 || a[0].kind != Value::kCode || a[1].kind != Value::kNumber ||
        (a.size() == 3 && a[2].kind != Value::kString)) {
      Error(path, d.line, "write a resource as: resource 'CODE' id [\"name\"] { values }");
      return;
    }
    auto type = types_.find(a[0].number);
    if (type == types_.end()) {
      Error(path, d.line, "type " + CodeText(a[0].number) + " is not declared");
      return;
    }
    if (a[1].number < -32768 || a[1].number > 32767) {
      Error(path, d.line, "a resource id lies in -32768..32767");
      return;
    }
    res::ResourceToWrite r;
    r.type = uint32_t(a[0].number);
    r.id = int16_t(a[1].number);
    if (a.size() == 3 && !StoreText(path, a[2], 255, &r.name)) return;
    std::string key = CodeText(r.type) + " " + std::to_string(r.id);
    if (seen_.count(key)) {
      Error(path, d.line, "resource " + key + " is defined twice (first at " + seen_[key] + ")");
      return;
    }
    seen_[key] = path + ":" + std::to_string(d.line);
    if (!Encode(path, d.body, *type->second, &r.data)) return;
    resources_.push_back(std::move(r));
  }

  void AddResources(std::vector<res::ResourceToWrite> more) {
    for (res::ResourceToWrite& r : more) resources_.push_back(std::move(r));
  }

  bool Finish(std::string* out) {
    if (!errors.empty()) return false;
    std::string reason;
    if (!res::BuildResourceFile(resources_, out, &reason)) {
      errors += reason + "\n";
      return false;
    }
    return true;
  }

 private:
  void Error(const std::string& path, int line, const std::string& message) {
    errors += Where(path, line) + message + "\n";
  }

  static bool IsWord(const Value& v, const char* w) { return v.kind == Value::kWord && v.text == w; }

  TypeRef IntType(const std::string& name) {
    static const struct {
      const char* name;
      int width;
      bool isSigned;
    } kInts[] = {{"int8", 1, true},   {"uint8", 1, false},  {"int16", 2, true},
                 {"uint16", 2, false}, {"int32", 4, true},  {"uint32", 4, false}};
    for (const auto& i : kInts) {
      if (name == i.name) {
        auto t = std::make_shared<TypeNode>();
        t->kind = TypeNode::kInt;
        t->width = i.width;
        t->isSigned = i.isSigned;
        return t;
      }
    }
    return nullptr;
  }

  bool ParseCount(const std::string& path, const std::vector<Value>& seq, size_t* at, int* n) {
    if (*at >= seq.size() || seq[*at].kind != Value::kNumber || seq[*at].number < 1 ||
        seq[*at].number > 65535) {
      Error(path, *at < seq.size() ? seq[*at].line : seq.back().line,
            "expected an element count from 1 to 65535");
      return false;
    }
    *n = int(seq[(*at)++].number);
    return true;
  }

  // Parses a block of field declarations; null after reporting an error.
  // Defaults are kept as pointers into the parsed sources.
  TypeRef ParseBlock(const std::string& path, const Value& v) {
    auto t = std::make_shared<TypeNode>();
    t->kind = TypeNode::kBlock;
    for (const auto& entry : v.entries) {
      Field f;
      f.name = entry.first;
      for (const Field& other : t->fields) {
        if (other.name == f.name) {
          Error(path, entry.second[0].line, "field '" + f.name + "' is declared twice");
          return nullptr;
        }
      }
      size_t p = 0;
      f.type = ParseType(path, entry.second, &p);
      if (!f.type) return nullptr;
      if (p < entry.second.size() && IsWord(entry.second[p], "=")) {
        if (p + 2 != entry.second.size()) {
          Error(path, entry.second[p].line, "a default is one value after '='");
          return nullptr;
        }
        f.defaultValue = &entry.second[p + 1];
        std::string scratch;
        if (!Encode(path, *f.defaultValue, *f.type, &scratch)) return nullptr;
        p += 2;
      }
      if (p != entry.second.size()) {
        Error(path, entry.second[p].line, "unexpected words after the type of '" + f.name + "'");
        return nullptr;
      }
      t->fields.push_back(std::move(f));
    }
    return t;
  }

  // Parses one type from seq[*at...]; null after reporting an error.
  TypeRef ParseType(const std::string& path, const std::vector<Value>& seq, size_t* at) {
    if (*at >= seq.size()) {
      Error(path, seq.empty() ? 0 : seq.back().line, "expected a type");
      return nullptr;
    }
    const Value& v = seq[(*at)++];
    if (v.kind == Value::kBlock) return ParseBlock(path, v);
    auto t = std::make_shared<TypeNode>();
    if (v.kind != Value::kWord) {
      Error(path, v.line, "expected a type");
      return nullptr;
    }
    if (TypeRef i = IntType(v.text)) return i;
    if (v.text == "ostype") t->kind = TypeNode::kOSType;
    else if (v.text == "pstring") t->kind = TypeNode::kPString;
    else if (v.text == "cstring") t->kind = TypeNode::kCString;
    else if (v.text == "bytes") t->kind = TypeNode::kBytes;
    else if (v.text == "array" || v.text == "list") {
      bool array = v.text == "array";
      t->kind = array ? TypeNode::kArray : TypeNode::kList;
      if (array) {
        if (!ParseCount(path, seq, at, &t->count)) return nullptr;
      } else {
        if (*at >= seq.size() || seq[*at].kind != Value::kWord || !(t->countType = IntType(seq[*at].text))) {
          Error(path, v.line, "a list starts with the integer type of its count: list int16 ...");
          return nullptr;
        }
        (*at)++;
        if (*at < seq.size() && IsWord(seq[*at], "room")) {
          (*at)++;
          if (!ParseCount(path, seq, at, &t->count)) return nullptr;
        }
      }
      t->element = ParseType(path, seq, at);
      if (!t->element) return nullptr;
      if (t->count > 0 && !array && FixedSize(*t->element) < 0) {
        Error(path, v.line, "the elements of a list with room must have a fixed size");
        return nullptr;
      }
    } else {
      Error(path, v.line, "unknown type '" + v.text + "'");
      return nullptr;
    }
    return t;
  }

  // --- encoding ---
  // A number of 1, 2 or 4 bytes, already checked to fit.
  static void PutInt(std::string* out, int64_t v, int width) {
    be::Writer w(out);
    if (width == 1) w.U8(uint8_t(v));
    else if (width == 2) w.U16(uint16_t(v));
    else w.U32(uint32_t(v));
  }

  bool EncodeInt(const std::string& path, const Value& v, int width, bool isSigned, std::string* out) {
    if (v.kind != Value::kNumber && !(v.kind == Value::kCode && width == 4)) {
      Error(path, v.line, "expected a number");
      return false;
    }
    int64_t bits = int64_t(width) * 8;
    int64_t low = isSigned ? -(int64_t(1) << (bits - 1)) : 0;
    int64_t high = (int64_t(1) << (bits - (isSigned ? 1 : 0))) - 1;
    if (isSigned && (v.hex || v.kind == Value::kCode) && v.number >= 0) high = (int64_t(1) << bits) - 1;
    if (v.number < low || v.number > high) {
      Error(path, v.line, std::to_string(v.number) + " does not fit in " + (isSigned ? "" : "u") +
                              "int" + std::to_string(bits));
      return false;
    }
    PutInt(out, v.number, width);
    return true;
  }

  // Stores UTF-8 text as MacRoman, at most maxBytes bytes.
  bool StoreText(const std::string& path, const Value& v, size_t maxBytes, std::string* out) {
    if (v.kind != Value::kString) {
      Error(path, v.line, "expected a string");
      return false;
    }
    size_t bad = 0;
    if (!enc::FromUTF8(v.text, enc::Encoding::kMacRoman, out, &bad)) {
      size_t end = bad + 1;
      while (end < v.text.size() && (static_cast<unsigned char>(v.text[end]) & 0xC0) == 0x80) end++;
      Error(path, v.line, "\"" + v.text.substr(bad, end - bad) + "\" at byte " + std::to_string(bad) +
                              " of the text has no MacRoman form");
      return false;
    }
    if (out->size() > maxBytes) {
      Error(path, v.line, "text is " + std::to_string(out->size()) + " bytes in MacRoman, more than " +
                              std::to_string(maxBytes));
      return false;
    }
    return true;
  }

  bool Encode(const std::string& path, const Value& v, const TypeNode& t, std::string* out) {
    switch (t.kind) {
      case TypeNode::kInt: return EncodeInt(path, v, t.width, t.isSigned, out);
      case TypeNode::kOSType:
        if (v.kind != Value::kCode) {
          Error(path, v.line, "expected a four-character code like 'TEXT'");
          return false;
        }
        PutInt(out, v.number, 4);
        return true;
      case TypeNode::kPString: {
        std::string text;
        if (!StoreText(path, v, 255, &text)) return false;
        out->push_back(char(text.size()));
        out->append(text);
        return true;
      }
      case TypeNode::kCString: {
        std::string text;
        if (!StoreText(path, v, SIZE_MAX, &text)) return false;
        if (text.find('\0') != std::string::npos) {
          Error(path, v.line, "a cstring cannot hold a zero character");
          return false;
        }
        out->append(text);
        out->push_back('\0');
        return true;
      }
      case TypeNode::kBytes:
        if (v.kind != Value::kBytes) {
          Error(path, v.line, "expected hex bytes like $\"0A0B\"");
          return false;
        }
        out->append(v.text);
        return true;
      case TypeNode::kArray:
      case TypeNode::kList: return EncodeList(path, v, t, out);
      case TypeNode::kBlock: return EncodeBlock(path, v, t, out);
    }
    return false;
  }

  // An array of its fixed count, or a list with its count before it (and,
  // with a greatest count, filled with zeros up to it).
  bool EncodeList(const std::string& path, const Value& v, const TypeNode& t, std::string* out) {
    if (v.kind != Value::kList) {
      Error(path, v.line, "expected a list [ ... ]");
      return false;
    }
    size_t n = v.items.size();
    if (t.kind == TypeNode::kArray && n != size_t(t.count)) {
      Error(path, v.line, "expected exactly " + std::to_string(t.count) + " elements, not " +
                              std::to_string(n));
      return false;
    }
    if (t.kind == TypeNode::kList) {
      if (t.count > 0 && n > size_t(t.count)) {
        Error(path, v.line, "at most " + std::to_string(t.count) + " elements fit, not " +
                                std::to_string(n));
        return false;
      }
      Value count;
      count.kind = Value::kNumber;
      count.line = v.line;
      count.number = int64_t(n);
      if (!EncodeInt(path, count, t.countType->width, t.countType->isSigned, out)) return false;
    }
    for (const Value& item : v.items)
      if (!Encode(path, item, *t.element, out)) return false;
    if (t.kind == TypeNode::kList && t.count > 0)
      out->append(size_t(FixedSize(*t.element)) * (size_t(t.count) - n), '\0');
    return true;
  }

  // A block: every field it gives is one the type names, once and with one
  // value; the type's fields in their order, a field not given taking its
  // default.
  bool EncodeBlock(const std::string& path, const Value& v, const TypeNode& t, std::string* out) {
    if (v.kind != Value::kBlock) {
      Error(path, v.line, "expected a block { ... }");
      return false;
    }
    for (size_t i = 0; i < v.entries.size(); i++) {
      const auto& e = v.entries[i];
      bool known = false;
      for (const Field& f : t.fields) known = known || f.name == e.first;
      if (!known) {
        Error(path, e.second[0].line, "no field named '" + e.first + "'");
        return false;
      }
      for (size_t j = 0; j < i; j++) {
        if (v.entries[j].first == e.first) {
          Error(path, e.second[0].line, "field '" + e.first + "' is given twice");
          return false;
        }
      }
      if (e.second.size() != 1) {
        Error(path, e.second[1].line, "field '" + e.first + "' takes one value");
        return false;
      }
    }
    for (const Field& f : t.fields) {
      const Value* given = f.defaultValue;
      for (const auto& e : v.entries)
        if (e.first == f.name) given = &e.second[0];
      if (!given) {
        Error(path, v.line, "field '" + f.name + "' is missing");
        return false;
      }
      if (!Encode(path, *given, *f.type, out)) return false;
    }
    return true;
  }

  std::map<int64_t, TypeRef> types_;
  std::map<std::string, std::string> seen_;
  std::vector<res::ResourceToWrite> resources_;
};

}  // namespace

bool CompileResources(const std::vector<SourceFile>& files, std::string* out, std::string* errors) {
  Compiler c;
  for (const SourceFile& f : files) {
    for (const Declaration& d : f.declarations) {
      if (d.keyword == "type") c.DeclareType(f.path, d);
      else if (d.keyword != "resource" && !IsLayoutKeyword(d.keyword) && !IsDialogItemsKeyword(d.keyword))
        c.errors += Where(f.path, d.line) + "unknown declaration '" + d.keyword + "'\n";
    }
  }
  for (const SourceFile& f : files)
    for (const Declaration& d : f.declarations)
      if (d.keyword == "resource") c.CompileResource(f.path, d);
  std::vector<res::ResourceToWrite> nibs;
  CompileLayouts(files, &nibs, &c.errors);
  std::vector<res::ResourceToWrite> dialogs;
  CompileDialogItems(files, nibs, &dialogs, &c.errors);
  c.AddResources(std::move(nibs));
  c.AddResources(std::move(dialogs));
  bool ok = c.Finish(out);
  *errors = c.errors;
  return ok;
}

}  // namespace rez
