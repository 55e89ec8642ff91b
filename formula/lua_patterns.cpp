// Lua's pattern functions with a step count (see lua_patterns.h).
//
// The matcher follows Lua 5.4's rules item by item: classes (%a %c %d %g %l
// %p %s %u %w %x and their capitals), sets, the quantifiers * + - ?,
// captures and position captures, back references %1-%9, %b and %f, the
// anchors ^ and $. A step is one entry into the matcher, one character
// tried by a quantifier or by %b, one byte compared by a back reference or
// by a plain search. They are charged to the sandbox in the units of its
// instruction count.
//
// Lua ends its errors with a long jump: nothing here holds an object with a
// destructor while it can raise one.
#include "formula/lua_patterns.h"

#include <lua.hpp>

#include <cctype>
#include <cstddef>
#include <cstring>

namespace {

constexpr char kEscape = '%';
constexpr const char* kSpecials = "^$*+?.([%-";
constexpr int kMaxCaptures = 32;
constexpr ptrdiff_t kCapUnfinished = -1;
constexpr ptrdiff_t kCapPosition = -2;
constexpr int kMaxDepth = 200;
// A step of the matcher costs about what three Lua instructions do; a byte
// compared costs one.
constexpr int64_t kStepCost = 3;

PatternStepCharge gCharge = nullptr;

struct MatchState {
  const char* srcInit;
  const char* srcEnd;
  const char* patEnd;
  lua_State* L;
  int depth;
  int level;
  int64_t steps;
  struct {
    const char* init;
    ptrdiff_t len;
  } capture[kMaxCaptures];
};

int UChar(char c) { return static_cast<unsigned char>(c); }

void Charge(MatchState* ms, int64_t n) {
  ms->steps += n;
  if (ms->steps >= kPatternStepsPerCharge) {
    int64_t taken = ms->steps;
    ms->steps = 0;
    gCharge(ms->L, taken);
  }
}

// What is left of a call's steps, charged as it ends.
void ChargeRest(MatchState* ms) {
  int64_t taken = ms->steps;
  ms->steps = 0;
  if (taken > 0) gCharge(ms->L, taken);
}

void Prepare(MatchState* ms, lua_State* L, const char* s, size_t ls, const char* p, size_t lp) {
  ms->L = L;
  ms->depth = kMaxDepth;
  ms->srcInit = s;
  ms->srcEnd = s + ls;
  ms->patEnd = p + lp;
  ms->level = 0;
  ms->steps = 0;
}

void Reprepare(MatchState* ms) {
  ms->level = 0;
  ms->depth = kMaxDepth;
}

const char* Match(MatchState* ms, const char* s, const char* p);

int CheckCapture(MatchState* ms, int l) {
  l -= '1';
  if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished)
    return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
  return l;
}

int CaptureToClose(MatchState* ms) {
  for (int level = ms->level - 1; level >= 0; level--)
    if (ms->capture[level].len == kCapUnfinished) return level;
  return luaL_error(ms->L, "invalid pattern capture");
}

const char* ClassEnd(MatchState* ms, const char* p) {
  switch (*p++) {
    case kEscape:
      if (p == ms->patEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
      return p + 1;
    case '[':
      if (*p == '^') p++;
      do {  // up to the closing ']'
        if (p == ms->patEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
        if (*(p++) == kEscape && p < ms->patEnd) p++;  // an escape such as '%]'
      } while (*p != ']');
      return p + 1;
    default:
      return p;
  }
}

bool MatchClass(int c, int cl) {
  bool res;
  switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    default: return cl == c;
  }
  return std::isupper(cl) ? !res : res;
}

// p at the '[' of a set, ec at its ']'.
bool MatchBracketClass(int c, const char* p, const char* ec) {
  bool sig = true;
  if (*(p + 1) == '^') {
    sig = false;
    p++;
  }
  while (++p < ec) {
    if (*p == kEscape) {
      p++;
      if (MatchClass(c, UChar(*p))) return sig;
    } else if (*(p + 1) == '-' && p + 2 < ec) {
      p += 2;
      if (UChar(*(p - 2)) <= c && c <= UChar(*p)) return sig;
    } else if (UChar(*p) == c) {
      return sig;
    }
  }
  return !sig;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep) {
  if (s >= ms->srcEnd) return false;
  int c = UChar(*s);
  switch (*p) {
    case '.': return true;
    case kEscape: return MatchClass(c, UChar(*(p + 1)));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return UChar(*p) == c;
  }
}

const char* MatchBalance(MatchState* ms, const char* s, const char* p) {
  if (p >= ms->patEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
  if (s >= ms->srcEnd || *s != *p) return nullptr;
  const char b = *p, e = *(p + 1);
  int open = 1;
  while (++s < ms->srcEnd) {
    Charge(ms, kStepCost);
    if (*s == e) {
      if (--open == 0) return s + 1;
    } else if (*s == b) {
      open++;
    }
  }
  return nullptr;
}

const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  ptrdiff_t i = 0;
  while (SingleMatch(ms, s + i, p, ep)) {
    Charge(ms, kStepCost);
    i++;
  }
  for (; i >= 0; i--) {  // the longest first
    if (const char* res = Match(ms, s + i, ep + 1)) return res;
  }
  return nullptr;
}

const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep) {
  for (;;) {
    if (const char* res = Match(ms, s, ep + 1)) return res;
    if (!SingleMatch(ms, s, p, ep)) return nullptr;
    s++;  // one more, then the rest again
  }
}

const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what) {
  int level = ms->level;
  if (level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
  ms->capture[level].init = s;
  ms->capture[level].len = what;
  ms->level = level + 1;
  const char* res = Match(ms, s, p);
  if (!res) ms->level--;
  return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p) {
  int l = CaptureToClose(ms);
  ms->capture[l].len = s - ms->capture[l].init;
  const char* res = Match(ms, s, p);
  if (!res) ms->capture[l].len = kCapUnfinished;
  return res;
}

const char* MatchCapture(MatchState* ms, const char* s, int l) {
  l = CheckCapture(ms, l);
  size_t len = size_t(ms->capture[l].len);
  Charge(ms, int64_t(len));
  if (size_t(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
  return nullptr;
}

const char* Match(MatchState* ms, const char* s, const char* p) {
  if (ms->depth-- == 0) luaL_error(ms->L, "pattern too complex");
  Charge(ms, kStepCost);
  for (;;) {  // each pass takes the next item of the pattern
    if (p == ms->patEnd) break;
    bool literal = false;
    switch (*p) {
      case '(':
        if (*(p + 1) == ')') s = StartCapture(ms, s, p + 2, kCapPosition);
        else s = StartCapture(ms, s, p + 1, kCapUnfinished);
        break;
      case ')':
        s = EndCapture(ms, s, p + 1);
        break;
      case '$':
        if (p + 1 != ms->patEnd) {
          literal = true;
          break;
        }
        s = (s == ms->srcEnd) ? s : nullptr;
        break;
      case kEscape:
        switch (*(p + 1)) {
          case 'b':
            s = MatchBalance(ms, s, p + 2);
            if (s) {
              p += 4;
              continue;
            }
            break;
          case 'f': {
            p += 2;
            if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
            const char* ep = ClassEnd(ms, p);
            char previous = (s == ms->srcInit) ? '\0' : *(s - 1);
            char current = (s < ms->srcEnd) ? *s : '\0';
            if (!MatchBracketClass(UChar(previous), p, ep - 1) && MatchBracketClass(UChar(current), p, ep - 1)) {
              p = ep;
              continue;
            }
            s = nullptr;
            break;
          }
          case '0': case '1': case '2': case '3': case '4':
          case '5': case '6': case '7': case '8': case '9':
            s = MatchCapture(ms, s, UChar(*(p + 1)));
            if (s) {
              p += 2;
              continue;
            }
            break;
          default:
            literal = true;
            break;
        }
        break;
      default:
        literal = true;
        break;
    }
    if (!literal) break;
    // A single character class, perhaps with a quantifier.
    const char* ep = ClassEnd(ms, p);
    if (!SingleMatch(ms, s, p, ep)) {
      if (*ep == '*' || *ep == '?' || *ep == '-') {  // may match none
        p = ep + 1;
        continue;
      }
      s = nullptr;
      break;
    }
    if (*ep == '?') {
      if (const char* res = Match(ms, s + 1, ep + 1)) {
        s = res;
        break;
      }
      p = ep + 1;
      continue;
    }
    if (*ep == '+') {
      s = MaxExpand(ms, s + 1, p, ep);  // one already matched
      break;
    }
    if (*ep == '*') {
      s = MaxExpand(ms, s, p, ep);
      break;
    }
    if (*ep == '-') {
      s = MinExpand(ms, s, p, ep);
      break;
    }
    s++;
    p = ep;
  }
  ms->depth++;
  return s;
}

// Capture i of a match from s to e; pushes a position capture, answers the
// length of a text one (its start in *cap).
ptrdiff_t GetOneCapture(MatchState* ms, int i, const char* s, const char* e, const char** cap) {
  if (i >= ms->level) {
    if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
    *cap = s;  // no captures: the whole match
    return e - s;
  }
  ptrdiff_t len = ms->capture[i].len;
  *cap = ms->capture[i].init;
  if (len == kCapUnfinished) luaL_error(ms->L, "unfinished capture");
  else if (len == kCapPosition) lua_pushinteger(ms->L, (ms->capture[i].init - ms->srcInit) + 1);
  return len;
}

void PushOneCapture(MatchState* ms, int i, const char* s, const char* e) {
  const char* cap;
  ptrdiff_t len = GetOneCapture(ms, i, s, e, &cap);
  if (len != kCapPosition) lua_pushlstring(ms->L, cap, size_t(len));
}

int PushCaptures(MatchState* ms, const char* s, const char* e) {
  int levels = (ms->level == 0 && s) ? 1 : ms->level;
  luaL_checkstack(ms->L, levels, "too many captures");
  for (int i = 0; i < levels; i++) PushOneCapture(ms, i, s, e);
  return levels;
}

bool NoSpecials(const char* p, size_t lp) {
  size_t upto = 0;
  do {  // the pattern may hold zeros
    if (std::strpbrk(p + upto, kSpecials)) return false;
    upto += std::strlen(p + upto) + 1;
  } while (upto <= lp);
  return true;
}

size_t StartIndex(lua_Integer pos, size_t len) {
  if (pos > 0) return size_t(pos);
  if (pos == 0) return 1;
  if (pos < -lua_Integer(len)) return 1;
  return len + size_t(pos) + 1;
}

// The first occurrence of p in s, each candidate charged at p's length.
const char* PlainFind(MatchState* ms, const char* s, size_t ls, const char* p, size_t lp) {
  if (lp == 0) return s;
  if (lp > ls) return nullptr;
  const char* end = s + (ls - lp) + 1;
  while (s < end) {
    const char* at = static_cast<const char*>(std::memchr(s, *p, size_t(end - s)));
    if (!at) return nullptr;
    Charge(ms, int64_t(lp));
    if (std::memcmp(at + 1, p + 1, lp - 1) == 0) return at;
    s = at + 1;
  }
  return nullptr;
}

int FindAux(lua_State* L, bool find) {
  size_t ls, lp;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
  if (init > ls) {
    luaL_pushfail(L);
    return 1;
  }
  MatchState ms;
  if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
    Prepare(&ms, L, s, ls, p, lp);
    const char* at = PlainFind(&ms, s + init, ls - init, p, lp);
    ChargeRest(&ms);
    if (at) {
      lua_pushinteger(L, (at - s) + 1);
      lua_pushinteger(L, lua_Integer(at - s) + lua_Integer(lp));
      return 2;
    }
  } else {
    const char* s1 = s + init;
    bool anchor = *p == '^';
    if (anchor) p++, lp--;
    Prepare(&ms, L, s, ls, p, lp);
    do {
      Reprepare(&ms);
      if (const char* res = Match(&ms, s1, p)) {
        ChargeRest(&ms);
        if (find) {
          lua_pushinteger(L, (s1 - s) + 1);
          lua_pushinteger(L, res - s);
          return PushCaptures(&ms, nullptr, nullptr) + 2;
        }
        return PushCaptures(&ms, s1, res);
      }
    } while (s1++ < ms.srcEnd && !anchor);
    ChargeRest(&ms);
  }
  luaL_pushfail(L);
  return 1;
}

int Find(lua_State* L) { return FindAux(L, true); }
int MatchFn(lua_State* L) { return FindAux(L, false); }

struct GMatchState {
  const char* src;
  const char* p;
  const char* lastMatch;
  MatchState ms;
};

int GMatchNext(lua_State* L) {
  GMatchState* gm = static_cast<GMatchState*>(lua_touserdata(L, lua_upvalueindex(3)));
  gm->ms.L = L;
  for (const char* src = gm->src; src <= gm->ms.srcEnd; src++) {
    Reprepare(&gm->ms);
    const char* e = Match(&gm->ms, src, gm->p);
    if (e && e != gm->lastMatch) {
      gm->src = gm->lastMatch = e;
      ChargeRest(&gm->ms);
      return PushCaptures(&gm->ms, src, e);
    }
  }
  ChargeRest(&gm->ms);
  return 0;
}

int GMatch(lua_State* L) {
  size_t ls, lp;
  const char* s = luaL_checklstring(L, 1, &ls);
  const char* p = luaL_checklstring(L, 2, &lp);
  size_t init = StartIndex(luaL_optinteger(L, 3, 1), ls) - 1;
  lua_settop(L, 2);  // the strings stay with the closure
  GMatchState* gm = static_cast<GMatchState*>(lua_newuserdatauv(L, sizeof(GMatchState), 0));
  if (init > ls) init = ls + 1;  // the first call finds nothing
  Prepare(&gm->ms, L, s, ls, p, lp);
  gm->src = s + init;
  gm->p = p;
  gm->lastMatch = nullptr;
  lua_pushcclosure(L, GMatchNext, 3);
  return 1;
}

void AddString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e) {
  lua_State* L = ms->L;
  size_t l;
  const char* news = lua_tolstring(L, 3, &l);
  const char* p;
  while ((p = static_cast<const char*>(std::memchr(news, kEscape, l))) != nullptr) {
    luaL_addlstring(b, news, size_t(p - news));
    p++;  // past the escape
    if (*p == kEscape) {
      luaL_addchar(b, *p);
    } else if (*p == '0') {
      luaL_addlstring(b, s, size_t(e - s));
    } else if (std::isdigit(UChar(*p))) {
      const char* cap;
      ptrdiff_t len = GetOneCapture(ms, *p - '1', s, e, &cap);
      if (len == kCapPosition) luaL_addvalue(b);
      else luaL_addlstring(b, cap, size_t(len));
    } else {
      luaL_error(L, "invalid use of '%c' in replacement string", kEscape);
    }
    l -= size_t(p + 1 - news);
    news = p + 1;
  }
  luaL_addlstring(b, news, l);
}

// Adds the replacement of the match from s to e; false when the match
// itself was kept (a false or nil replacement value).
bool AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int tr) {
  lua_State* L = ms->L;
  switch (tr) {
    case LUA_TFUNCTION: {
      lua_pushvalue(L, 3);
      int n = PushCaptures(ms, s, e);
      lua_call(L, n, 1);
      break;
    }
    case LUA_TTABLE:
      PushOneCapture(ms, 0, s, e);
      lua_gettable(L, 3);
      break;
    default:
      AddString(ms, b, s, e);
      return true;
  }
  if (!lua_toboolean(L, -1)) {
    lua_pop(L, 1);
    luaL_addlstring(b, s, size_t(e - s));
    return false;
  }
  if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
  luaL_addvalue(b);
  return true;
}

int GSub(lua_State* L) {
  size_t srcl, lp;
  const char* src = luaL_checklstring(L, 1, &srcl);
  const char* p = luaL_checklstring(L, 2, &lp);
  const char* lastMatch = nullptr;
  int tr = lua_type(L, 3);
  lua_Integer maxN = luaL_optinteger(L, 4, lua_Integer(srcl) + 1);
  bool anchor = *p == '^';
  lua_Integer n = 0;
  bool changed = false;
  luaL_argexpected(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                   "string/function/table");
  MatchState ms;
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  if (anchor) p++, lp--;
  Prepare(&ms, L, src, srcl, p, lp);
  while (n < maxN) {
    Reprepare(&ms);
    const char* e = Match(&ms, src, p);
    if (e && e != lastMatch) {
      n++;
      // A replacement function runs under the sandbox's own count: the
      // steps so far are charged before it.
      ChargeRest(&ms);
      changed = AddValue(&ms, &b, src, e, tr) || changed;
      src = lastMatch = e;
    } else if (src < ms.srcEnd) {
      luaL_addchar(&b, *src++);
    } else {
      break;
    }
    if (anchor) break;
  }
  ChargeRest(&ms);
  if (!changed) {
    lua_pushvalue(L, 1);
  } else {
    luaL_addlstring(&b, src, size_t(ms.srcEnd - src));
    luaL_pushresult(&b);
  }
  lua_pushinteger(L, n);
  return 2;
}

}  // namespace

void InstallCountedPatterns(lua_State* L, PatternStepCharge charge) {
  gCharge = charge;
  static const luaL_Reg kFunctions[] = {
      {"find", Find}, {"match", MatchFn}, {"gmatch", GMatch}, {"gsub", GSub}, {nullptr, nullptr}};
  lua_getglobal(L, LUA_STRLIBNAME);
  luaL_setfuncs(L, kFunctions, 0);
  lua_pop(L, 1);
}
