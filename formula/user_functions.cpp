// User functions in a Lua sandbox (see user_functions.h).
#include "formula/user_functions.h"

#include <lua.hpp>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "formula/formula_messages.h"
#include "formula/lua_patterns.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/maths.h"
#include "foundation/resstrings.h"
#include "platform/files/files.h"

namespace {

constexpr int64_t kDefaultInstructions = 200000000;
constexpr int64_t kDefaultBytes = 64 << 20;
constexpr int64_t kLeastBytes = 512 << 10;
constexpr int kHookEvery = 1000;           // instructions between two looks at the bounds
// A coroutine's count starts afresh and what it runs after its last look is
// never counted: each is charged that much when made, and looks more often.
constexpr int kThreadHookEvery = 100;
constexpr int64_t kLargestScript = 4 << 20;
constexpr int32_t kLargestRow = 32767;
constexpr int32_t kLargestList = 32000;
constexpr char kBytecodeMark = '\x1b';     // how every Lua binary chunk begins

int64_t gInstructionLimit = kDefaultInstructions;
int64_t gByteLimit = kDefaultBytes;

// The call a script runs for; null while none runs (a script test has none).
struct UFCall {
  tFValue* arguments;  // entry 0 the end marker (column: the count)
  int16_t lastRow;
  tFValue* result;
};
UFCall* gCall = nullptr;

// The bounds and outcome of one state's run.
struct Sandbox {
  int64_t bytes = 0;
  int64_t instructions = 0;
  bool tooLong = false;
  bool cancelled = false;
  int errorLine = 0;  // the script's line where the error arose, 0 unknown
};

void* BoundedAlloc(void* ud, void* block, size_t oldSize, size_t newSize) {
  Sandbox* box = static_cast<Sandbox*>(ud);
  if (!block) oldSize = 0;  // oldSize then tells the kind of object
  if (newSize == 0) {
    std::free(block);
    box->bytes -= int64_t(oldSize);
    return nullptr;
  }
  if (newSize > oldSize && box->bytes + int64_t(newSize - oldSize) > gByteLimit) return nullptr;
  void* grown = std::realloc(block, newSize);
  if (grown) box->bytes += int64_t(newSize) - int64_t(oldSize);
  return grown;
}

Sandbox* BoxOf(lua_State* L) {
  void* ud = nullptr;
  lua_getallocf(L, &ud);
  return static_cast<Sandbox*>(ud);
}

// Lua ends its errors with a long jump, past C++ destructors: the functions
// that Lua calls keep no object with one alive while they call into Lua.

const char* ItemText(int16_t item) {
  const char* text = GetCString(kUserFunctionStrings, item);
  return text ? text : "";
}

// Counts work towards the run's bound: Lua instructions, and the steps of
// the pattern functions, which run in C outside Lua's count.
void ChargeWork(lua_State* L, int64_t work) {
  Sandbox* box = BoxOf(L);
  box->instructions += work;
  if (TermCheck()) {
    box->cancelled = true;
    luaL_error(L, "cancelled");
  }
  if (box->instructions > gInstructionLimit) {
    box->tooLong = true;
    luaL_error(L, "%s", ItemText(kUFTooLongItem));
  }
}

void CountHook(lua_State* L, lua_Debug*) { ChargeWork(L, kHookEvery); }

// --- the calls into the program -----------------------------------------------------------

// Raises the error of a call: a table {number = e} whose text is item e.
int RaiseUFError(lua_State* L, int16_t error) {
  lua_createtable(L, 0, 1);
  lua_pushinteger(L, error);
  lua_setfield(L, -2, "number");
  luaL_getmetatable(L, "qp.error");
  lua_setmetatable(L, -2);
  return lua_error(L);
}

int ErrorToString(lua_State* L) {
  lua_getfield(L, 1, "number");
  lua_pushstring(L, ItemText(int16_t(lua_tointeger(L, -1))));
  return 1;
}

void PushCell(lua_State* L, Handle grid, int16_t row, int16_t column) {
  tCell cell;
  if (CellGet(grid, &cell, row, column) != 0) lua_pushnil(L);
  else if (cell.flags & kCellText) lua_pushlstring(L, cell.text, strnlen(cell.text, 255));
  else if (cell.flags & kCellValue) lua_pushnumber(L, cell.number.value);
  else lua_pushnil(L);
}

// The argument entry k of the call, or an error.
int16_t Argument(int32_t k, const tFValue** out) {
  if (!gCall) return kUFNotRunning;
  if (k < 1 || k > gCall->arguments[0].column) return kUFBadParameter;
  *out = &gCall->arguments[k];
  return 0;
}

bool WholeNumber(lua_State* L, int index, int32_t* out) {
  int isNumber = 0;
  lua_Number n = lua_tonumberx(L, index, &isNumber);
  if (!isNumber || n != n || n < -2147483648.0 || n > 2147483647.0) return false;
  *out = int32_t(n);
  return double(*out) == n;
}

int LuaParam(lua_State* L) {
  int32_t k = 0;
  if (!WholeNumber(L, 1, &k)) k = 0;  // a missing or unreadable number counts as 0
  if (!lua_isnoneornil(L, 2)) {
    int32_t row = 0;
    if (!WholeNumber(L, 2, &row)) return RaiseUFError(L, kUFBadValue);
    UFValue value;
    if (int16_t err = HandleGetUFParam(k, row, &value)) return RaiseUFError(L, err);
    if (value.kind == UFValue::kText) lua_pushlstring(L, value.text.data(), value.text.size());
    else if (value.kind == UFValue::kNumber) lua_pushnumber(L, value.number);
    else lua_pushnil(L);
    return 1;
  }
  const tFValue* arg = nullptr;
  if (int16_t err = Argument(k, &arg)) return RaiseUFError(L, err);
  Handle grid(arg->grid);
  int16_t last = (arg->flags & kValueSingle)
                     ? int16_t(1)
                     : CellLastInColumn(grid, arg->column, kCellValue | kCellText, 1, kLargestRow);
  if (last < 0) last = 0;
  lua_createtable(L, last, 1);
  for (int16_t r = 1; r <= last; r++) {
    PushCell(L, grid, (arg->flags & kValueSingle) ? int16_t(0) : r, arg->column);
    lua_rawseti(L, -2, r);
  }
  lua_pushinteger(L, last);
  lua_setfield(L, -2, "n");
  return 1;
}

int LuaCount(lua_State* L) {
  int32_t count = 0;
  if (int16_t err = HandleGetUFParamCount(&count)) return RaiseUFError(L, err);
  lua_pushinteger(L, count);
  return 1;
}

int LuaRows(lua_State* L) {
  int32_t rows = 0;
  if (int16_t err = HandleGetUFParamRows(&rows)) return RaiseUFError(L, err);
  lua_pushinteger(L, rows);
  return 1;
}

int LuaSet(lua_State* L) {
  if (!gCall) return RaiseUFError(L, kUFNotRunning);
  int32_t row = 0;
  int isNumber = 0;
  lua_Number value = lua_tonumberx(L, 2, &isNumber);
  if (!WholeNumber(L, 1, &row) || !isNumber) return RaiseUFError(L, kUFBadValue);
  if (int16_t err = HandleUFReturnOne(row, value)) return RaiseUFError(L, err);
  return 0;
}

// --- protected calls --------------------------------------------------------------------------

// A script that was stopped (too long, out of its memory, cancelled) must
// not catch its own stop: the protected calls pass those errors on.
bool Stopped(lua_State* L, int status) {
  Sandbox* box = BoxOf(L);
  return box->tooLong || box->cancelled || status == LUA_ERRMEM;
}

int SafePcall(lua_State* L) {
  luaL_checkany(L, 1);
  int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
  if (status != LUA_OK && Stopped(L, status)) return lua_error(L);
  lua_pushboolean(L, status == LUA_OK);
  lua_insert(L, 1);
  return lua_gettop(L);
}

// The script's message handler, called through this: once the run is
// stopped the error passes through untouched. Lua calls a handler again for
// the error raised inside it, and from the count hook with hooks off, so the
// script's handler would then run with nothing counting it.
int GuardedHandler(lua_State* L) {
  if (BoxOf(L)->tooLong || BoxOf(L)->cancelled) return 1;
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

int SafeXpcall(lua_State* L) {
  int n = lua_gettop(L);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  lua_pushvalue(L, 1);  // the function, above the handler
  lua_pushvalue(L, 2);
  lua_pushcclosure(L, GuardedHandler, 1);
  lua_replace(L, 1);    // the guarded handler at 1
  lua_replace(L, 2);
  int status = lua_pcall(L, n - 2, LUA_MULTRET, 1);
  if (status != LUA_OK && Stopped(L, status)) return lua_error(L);
  lua_pushboolean(L, status == LUA_OK);
  lua_replace(L, 1);  // over the handler
  return lua_gettop(L);
}

// --- coroutines -------------------------------------------------------------------------------

// A coroutine shares the run's one budget: it counts with the hook of the
// run, looks at the bounds more often, and is charged when made for what it
// may run after its last look.
int SafeCreate(lua_State* L) {
  luaL_checktype(L, 1, LUA_TFUNCTION);
  ChargeWork(L, kThreadHookEvery);
  lua_State* co = lua_newthread(L);
  lua_sethook(co, CountHook, LUA_MASKCOUNT, kThreadHookEvery);
  lua_pushvalue(L, 1);
  lua_xmove(L, co, 1);
  return 1;
}

// coroutine.resume, passing a stopped run's error on as pcall does.
int SafeResume(lua_State* L) {
  int n = lua_gettop(L);
  lua_getfield(L, LUA_REGISTRYINDEX, "qp.resume");
  lua_insert(L, 1);
  lua_call(L, n, LUA_MULTRET);
  if (!lua_toboolean(L, 1) && Stopped(L, LUA_OK)) {
    lua_settop(L, 2);
    return lua_error(L);
  }
  return lua_gettop(L);
}

int WrappedCall(lua_State* L) {
  int n = lua_gettop(L);
  lua_pushcfunction(L, SafeResume);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_rotate(L, 1, 2);
  lua_call(L, n + 1, LUA_MULTRET);
  if (lua_toboolean(L, 1)) return lua_gettop(L) - 1;
  lua_settop(L, 2);
  if (lua_type(L, 2) == LUA_TSTRING) {  // the place of the call first, as Lua's own wrap does
    luaL_where(L, 1);
    lua_insert(L, 2);
    lua_concat(L, 2);
  }
  return lua_error(L);
}

int SafeWrap(lua_State* L) {
  lua_settop(L, 1);
  SafeCreate(L);
  lua_pushcclosure(L, WrappedCall, 1);
  return 1;
}

// Finalizers run with the instruction count off, so a script may not set one.
int SafeSetmetatable(lua_State* L) {
  if (lua_type(L, 2) == LUA_TTABLE && lua_getfield(L, 2, "__gc") != LUA_TNIL)
    return luaL_error(L, "finalizers (__gc) are not available to user functions");
  lua_settop(L, 2);
  lua_getfield(L, LUA_REGISTRYINDEX, "qp.setmetatable");
  lua_insert(L, 1);
  lua_call(L, 2, 1);
  return 1;
}

// --- the state ------------------------------------------------------------------------------

// A state holding only what a script may use, or null.
lua_State* NewSandbox(Sandbox* box) {
  lua_State* L = lua_newstate(BoundedAlloc, box);
  if (!L) return nullptr;
  static const luaL_Reg kLibraries[] = {
      {LUA_GNAME, luaopen_base},         {LUA_STRLIBNAME, luaopen_string},
      {LUA_TABLIBNAME, luaopen_table},   {LUA_MATHLIBNAME, luaopen_math},
      {LUA_UTF8LIBNAME, luaopen_utf8},   {LUA_COLIBNAME, luaopen_coroutine},
  };
  for (const luaL_Reg& lib : kLibraries) {
    luaL_requiref(L, lib.name, lib.func, 1);
    lua_pop(L, 1);
  }
  // What reaches files or loads other code goes; print would write to the
  // program's own output.
  for (const char* name : {"dofile", "loadfile", "load", "require", "print"}) {
    lua_pushnil(L);
    lua_setglobal(L, name);
  }
  lua_getglobal(L, LUA_STRLIBNAME);
  lua_pushnil(L);
  lua_setfield(L, -2, "dump");
  lua_pop(L, 1);
  InstallCountedPatterns(L, ChargeWork);
  lua_pushcfunction(L, SafePcall);
  lua_setglobal(L, "pcall");
  lua_pushcfunction(L, SafeXpcall);
  lua_setglobal(L, "xpcall");
  lua_getglobal(L, LUA_COLIBNAME);
  lua_getfield(L, -1, "resume");
  lua_setfield(L, LUA_REGISTRYINDEX, "qp.resume");
  static const luaL_Reg kCoroutines[] = {
      {"create", SafeCreate}, {"resume", SafeResume}, {"wrap", SafeWrap}, {nullptr, nullptr}};
  luaL_setfuncs(L, kCoroutines, 0);
  lua_pop(L, 1);
  lua_getglobal(L, "setmetatable");
  lua_setfield(L, LUA_REGISTRYINDEX, "qp.setmetatable");
  lua_pushcfunction(L, SafeSetmetatable);
  lua_setglobal(L, "setmetatable");

  luaL_newmetatable(L, "qp.error");
  lua_pushcfunction(L, ErrorToString);
  lua_setfield(L, -2, "__tostring");
  lua_pop(L, 1);
  static const luaL_Reg kCalls[] = {
      {"param", LuaParam}, {"count", LuaCount}, {"rows", LuaRows}, {"set", LuaSet}, {nullptr, nullptr}};
  luaL_newlib(L, kCalls);
  lua_setglobal(L, "qp");

  lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookEvery);
  return L;
}

// The message handler of a run: the error as text, and the line of the
// script where it arose.
int MessageHandler(lua_State* L) {
  // Once stopped the error is the stop's own text, and no script code runs
  // (a __tostring would run with nothing counting it).
  if (!BoxOf(L)->tooLong && !BoxOf(L)->cancelled) luaL_tolstring(L, 1, nullptr);
  lua_Debug ar;
  for (int level = 1; lua_getstack(L, level, &ar); level++) {
    if (lua_getinfo(L, "Sl", &ar) && ar.currentline > 0 && ar.what[0] != 'C') {
      BoxOf(L)->errorLine = ar.currentline;
      break;
    }
  }
  return 1;
}

// The line of a message "chunk:line: text" of a syntax error; 0 when none.
int MessageLine(const std::string& message, const std::string& chunk) {
  if (message.compare(0, chunk.size(), chunk) != 0 || message.size() <= chunk.size() + 1) return 0;
  size_t at = chunk.size();
  if (message[at] != ':') return 0;
  int line = 0;
  for (at++; at < message.size() && message[at] >= '0' && message[at] <= '9'; at++)
    line = line * 10 + (message[at] - '0');
  return at < message.size() && message[at] == ':' ? line : 0;
}

std::string SourceLine(const char* source, size_t size, int line) {
  size_t start = 0;
  for (int n = 1; n < line && start < size; start++)
    if (source[start] == '\n') n++;
  size_t end = start;
  while (end < size && source[end] != '\n' && source[end] != '\r') end++;
  return std::string(source + start, end - start);
}

// At most n bytes of s, never ending inside a character.
std::string Cut(const std::string& s, size_t n) {
  if (s.size() <= n) return s;
  while (n > 0 && (uint8_t(s[n]) & 0xC0) == 0x80) n--;
  return s.substr(0, n);
}

// The error text of a failed run: the message, then the failing line, the
// message cut so that the line stays whole where it fits.
void SetErrorText(const std::string& message, const std::string& line) {
  const size_t room = sizeof userFunctionErrorText - 1;
  std::string tail = line.empty() ? std::string() : Cut("\n" + line, room);
  std::string text = Cut(message, room - tail.size()) + tail;
  std::memcpy(userFunctionErrorText, text.data(), text.size());
  userFunctionErrorText[text.size()] = 0;
}

enum class RunOutcome { kDone, kCancelled, kFailed, kNotLoaded };

// Loads and runs a text chunk; on success its first result is on the stack.
RunOutcome RunChunk(lua_State* L, Sandbox* box, const char* source, size_t size, const std::string& name) {
  if (size > 0 && source[0] == kBytecodeMark) return RunOutcome::kNotLoaded;
  const std::string chunk = name;
  lua_pushcfunction(L, MessageHandler);
  int status = luaL_loadbufferx(L, source, size, ("=" + chunk).c_str(), "t");
  if (status == LUA_OK) status = lua_pcall(L, 0, 1, -2);
  if (status == LUA_OK) return RunOutcome::kDone;
  if (box->cancelled) return RunOutcome::kCancelled;
  std::string message;
  if (status == LUA_ERRMEM) {
    message = UFErrorText(kUFTooMuchMemoryItem);
  } else {
    size_t n = 0;
    const char* text = lua_tolstring(L, -1, &n);
    message = text ? std::string(text, n) : std::string();
    if (!box->errorLine) box->errorLine = MessageLine(message, chunk);
  }
  SetErrorText(message, box->errorLine ? SourceLine(source, size, box->errorLine) : std::string());
  return RunOutcome::kFailed;
}

int16_t StoreCell(tFValue* result, int16_t row, lua_State* L, int index) {
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  if (lua_type(L, index) == LUA_TNUMBER) {
    cell.flags = kCellValue;
    cell.number.value = lua_tonumber(L, index);
  } else if (lua_type(L, index) == LUA_TSTRING) {
    size_t n = 0;
    const char* text = lua_tolstring(L, index, &n);
    cell.flags = kCellText;
    std::memcpy(cell.text, text, n < 255 ? n : 255);
  } else {
    return 0;  // skipped
  }
  return CellBufferSet(Handle(result->grid), &cell, row, 0);
}

// The script's value (argument 1) as the function's result; run protected,
// since reading a table may run the script's own code. Answers the store's
// error as an integer.
int CopyResult(lua_State* L) {
  tFValue* result = gCall->result;
  int type = lua_type(L, 1);
  int16_t err = 0;
  if (type == LUA_TNUMBER || type == LUA_TSTRING) {
    err = StoreCell(result, 0, L, 1);
    if (!err) result->flags |= kValueSingle;
  } else if (type == LUA_TTABLE) {
    lua_Integer count = luaL_len(L, 1);
    if (count > kLargestList) count = kLargestList;
    for (lua_Integer i = 1; i <= count && !err; i++) {
      lua_rawgeti(L, 1, i);
      err = StoreCell(result, int16_t(i), L, -1);
      lua_pop(L, 1);
    }
  }  // anything else: the rows stored by qp.set stay the result
  lua_pushinteger(L, err);
  return 1;
}

}  // namespace

// --- loading --------------------------------------------------------------------------------

bool IsUserFunctionName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string UserFunctionPath(const std::string& name) {
  std::string folder;
  if (files::FindFolder(files::Folder::kApplicationSupport, false, &folder) != 0) return std::string();
  return folder + "/User Functions/" + name + ".lua";
}

int16_t GetUserFunctionScript(const std::string& name, Handle* script) {
  *script = nullptr;
  if (!IsUserFunctionName(name)) return kUFMissing;
  std::string path = UserFunctionPath(name);
  struct stat info;
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return kUFMissing;
  if (info.st_size > kLargestScript) return kUFNoScript;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kUFMissing;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!text.empty() && text[0] == kBytecodeMark) return kUFNoScript;
  Handle h = mem::NewHandle(int32_t(text.size()));
  if (!h) return 2000;
  std::memcpy(*h, text.data(), text.size());
  *script = h;
  return 0;
}

// --- running --------------------------------------------------------------------------------

void SetUserFunctionLimits(int64_t instructions, int64_t bytes) {
  gInstructionLimit = instructions > 0 ? instructions : kDefaultInstructions;
  // Setting up a state takes memory outside any protected call: below the
  // floor a failure there would end the program.
  gByteLimit = bytes > 0 ? (bytes < kLeastBytes ? kLeastBytes : bytes) : kDefaultBytes;
}

int16_t ExecuteUserFunction(Handle script, tFValue* result) {
  userFunctionErrorText[0] = 0;
  if (!IsValidHdl(script) || !result || !pFunctionSpecArray) return kUFNotLoaded;
  Sandbox box;
  lua_State* L = NewSandbox(&box);
  if (!L) return kUFNotLoaded;
  UFCall call{pFunctionSpecArray, sourceMax, result};
  gCall = &call;
  // The script's text is copied out: nothing the script does can move it,
  // but the copy keeps the handle the caller's alone.
  std::string source(*script, size_t(mem::GetSize(script)));
  RunOutcome outcome = RunChunk(L, &box, source.data(), source.size(), "user function");
  int16_t answer = 0;
  if (outcome == RunOutcome::kDone) {
    lua_pushcfunction(L, CopyResult);
    lua_insert(L, -2);
    bool stored = lua_pcall(L, 1, 1, 0) == LUA_OK && lua_tointeger(L, -1) == 0;
    answer = stored ? 0 : kUFBadResult;
  }
  else if (outcome == RunOutcome::kFailed) answer = kUFFailed;
  else if (outcome == RunOutcome::kNotLoaded) answer = kUFNotLoaded;
  gCall = nullptr;
  lua_close(L);
  return answer;
}

int16_t ScriptTest(Handle text) {
  if (!IsValidHdl(text)) return 0;
  Sandbox box;
  lua_State* L = NewSandbox(&box);
  if (!L) return 0;
  UFCall* saved = gCall;
  gCall = nullptr;
  std::string source(*text, size_t(mem::GetSize(text)));
  char savedError[sizeof userFunctionErrorText];
  std::memcpy(savedError, userFunctionErrorText, sizeof savedError);
  RunChunk(L, &box, source.data(), source.size(), "script");
  std::memcpy(userFunctionErrorText, savedError, sizeof savedError);
  gCall = saved;
  lua_close(L);
  return 0;
}

// --- the handlers ---------------------------------------------------------------------------

int16_t HandleGetUFParam(int32_t parameter, int32_t row, UFValue* out) {
  *out = UFValue();
  const tFValue* arg = nullptr;
  if (int16_t err = Argument(parameter, &arg)) return err;
  if (row < 1 || row > kLargestRow) return kUFRowOutside;
  tCell cell;
  int16_t at = (arg->flags & kValueSingle) ? int16_t(0) : int16_t(row);
  if (CellGet(Handle(arg->grid), &cell, at, arg->column) != 0) return 0;
  if (cell.flags & kCellText) {
    out->kind = UFValue::kText;
    out->text.assign(cell.text, strnlen(cell.text, 255));
  } else if (cell.flags & kCellValue) {
    out->kind = UFValue::kNumber;
    out->number = cell.number.value;
  }
  return 0;
}

int16_t HandleGetUFParamCount(int32_t* count) {
  if (!gCall) return kUFNotRunning;
  *count = gCall->arguments[0].column;
  return 0;
}

int16_t HandleGetUFParamRows(int32_t* rows) {
  if (!gCall) return kUFNotRunning;
  *rows = gCall->lastRow;
  return 0;
}

int16_t HandleUFReturnOne(int32_t row, double value) {
  if (!gCall) return kUFNotRunning;
  if (row < 0 || row > kLargestRow) return kUFBadValue;
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue;
  cell.number.value = value;
  return CellBufferSet(Handle(gCall->result->grid), &cell, int16_t(row), 0) == 0 ? 0 : kUFBadValue;
}

std::string UFErrorText(int16_t error) { return ItemText(error); }
