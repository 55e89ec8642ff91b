// User functions: finding the script by its name (and refusing names that
// would lead out of the folder), the calls into the program, the value a
// script answers, its errors with the failing line, and the sandbox: no
// files, processes or other code, and runaway scripts stopped.
#include <gtest/gtest.h>
#include <lua.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formula/formula_messages.h"
#include "formula/user_functions.h"
#include "foundation/handles.h"
#include "foundation/maths.h"
#include "foundation/uitools.h"
#include "platform/files/files.h"
#include "formula_fixture.h"

namespace formula_test {
namespace {

class UserFunctions : public FormulaSheet {
 protected:
  void SetUp() override {
    FormulaSheet::SetUp();
    const char* tmp = std::getenv("TEST_TMPDIR");
    std::string base = tmp ? tmp : "/tmp/";
    if (base.back() != '/') base += '/';
    data_ = base + "uf_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(getpid());
    const char* old = std::getenv("XDG_DATA_HOME");
    if (old) saved_ = old;
    hadSaved_ = old != nullptr;
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    std::string ours;
    ASSERT_EQ(files::FindFolder(files::Folder::kApplicationSupport, true, &ours), 0);
    folder_ = ours + "/User Functions";
    ASSERT_EQ(std::system(("mkdir -p '" + folder_ + "'").c_str()), 0);
    SetColumn(A, {1, 2, 3});
    SetColumn(B, {10, 20});
    SetText(B, 3, "x");
  }
  void TearDown() override {
    SetUserFunctionLimits(0, 0);
    SetCommandPeriodTest(CommandPeriod);
    std::system(("rm -rf '" + data_ + "'").c_str());
    if (hadSaved_) setenv("XDG_DATA_HOME", saved_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    FormulaSheet::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ + "/" + name + ".lua", std::ios::binary) << text;
  }
  // Runs "name(args)" into column C with the script.
  int16_t Call(const std::string& script, const std::string& args = "A, B") {
    Write("uf", script);
    alerts_.clear();
    return Run("uf(" + args + ")", C);
  }
  std::string data_, folder_, saved_;
  bool hadSaved_ = false;
};

TEST_F(UserFunctions, AnUnknownNameOrARefusedNameIsMissing) {
  EXPECT_EQ(Run("nosuch(A)", C), kUFMissing);
  EXPECT_EQ(alerts_.size(), 1u);
  Handle script = nullptr;
  Write("fine", "return 1");
  EXPECT_EQ(GetUserFunctionScript("fine", &script), 0);
  DeleteHandle(script);
  // A file one folder up, reachable only through a name with '/', a leading
  // '.' or a NUL that would cut the name short.
  std::ofstream(folder_ + "/../outside.lua") << "return 1";
  std::ofstream(folder_ + "/.hidden.lua") << "return 1";
  for (const std::string& name : {std::string("../outside"), std::string(".hidden"), std::string("fine\0x", 6),
                                  std::string("sub/fine"), std::string()}) {
    EXPECT_FALSE(IsUserFunctionName(name)) << name;
    EXPECT_EQ(GetUserFunctionScript(name, &script), kUFMissing) << name;
    EXPECT_EQ(script, nullptr);
  }
  // Code keeps the name in the program's text encoding (a stored document
  // may hold any byte there); the file is found by the name's UTF-8 form.
  Write("\u00e9f", "return 3");
  Handle code = Compile("uf(A)");
  ASSERT_TRUE(code);
  char* bytes = *code;
  int32_t size = mem::GetSize(code);
  for (int32_t i = 0; i + 1 < size; i++)
    if (bytes[i] == 'u' && bytes[i + 1] == 'f') bytes[i] = char(0x8E);  // MacRoman e acute
  EXPECT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, C), 0);
  DeleteHandle(code);
  EXPECT_EQ(Column(C, 1), (std::vector<double>{3}));
  ASSERT_EQ(std::system(("mkdir '" + folder_ + "/folder.lua'").c_str()), 0);
  EXPECT_EQ(GetUserFunctionScript("folder", &script), kUFMissing);
}

TEST_F(UserFunctions, TheValueAScriptAnswers) {
  EXPECT_EQ(Call("return 5"), 0);
  EXPECT_EQ(Column(C, 2), (std::vector<double>{5, kEmpty}));  // a single value: row 1
  EXPECT_EQ(Call("return {1, 2.5, true, 'seven'}"), 0);
  EXPECT_EQ(Column(C, 3), (std::vector<double>{1, 2.5, kEmpty}));
  EXPECT_EQ(Get(C, 4).string, "seven");
  // qp.set rows stay the result when the script answers neither a number,
  // a text nor a table.
  EXPECT_EQ(Call("for r = 1, 3 do qp.set(r, r * 10) end return nil"), 0);
  EXPECT_EQ(Column(C, 4), (std::vector<double>{10, 20, 30, kEmpty}));
  // A number answered after qp.set makes the result that single number.
  EXPECT_EQ(Call("qp.set(1, 1) qp.set(2, 2) return 7"), 0);
  EXPECT_EQ(Column(C, 2), (std::vector<double>{7, kEmpty}));
}

TEST_F(UserFunctions, TheCallsIntoTheProgram) {
  // Parameter 1 is the last written: B.
  EXPECT_EQ(Call("local b = qp.param(1) return {b[1], b[2], b.n, qp.param(2, 3), qp.count(), qp.rows()}"), 0);
  EXPECT_EQ(Column(C, 6), (std::vector<double>{10, 20, 3, 3, 2, 3}));
  EXPECT_EQ(Call("return {qp.param(1, 3), qp.param(1, 9) == nil and 1 or 0}"), 0);
  EXPECT_EQ(Get(C, 1).string, "x");
  EXPECT_EQ(Get(C, 2).value, 1);
  // A single value answers itself for any row.
  EXPECT_EQ(Call("return qp.param(1, 7) + #qp.param(1)", "A, 4"), 0);
  EXPECT_EQ(Get(C, 1).value, 5);

  struct Case { const char* call; int16_t error; };
  const Case cases[] = {
      {"qp.param(3)", kUFBadParameter}, {"qp.param(0, 1)", kUFBadParameter}, {"qp.param('x')", kUFBadParameter},
      {"qp.param(1, 0)", kUFRowOutside}, {"qp.param(1, 40000)", kUFRowOutside}, {"qp.param(1, 'x')", kUFBadValue},
      {"qp.set(-1, 1)", kUFBadValue},    {"qp.set(1, 'x')", kUFBadValue},        {"qp.set(32768, 1)", kUFBadValue},
  };
  for (const Case& c : cases) {
    std::string script = std::string("local ok, e = pcall(function() ") + c.call +
                         " end) return {e.number, tostring(e) == [[" + UFErrorText(c.error) + "]] and 1 or 0}";
    EXPECT_EQ(Call(script), 0) << c.call << userFunctionErrorText;
    EXPECT_EQ(Column(C, 2), (std::vector<double>{double(c.error), 1})) << c.call;
  }
  // With no user function running every call answers error 1.
  UFValue v;
  int32_t n = 0;
  EXPECT_EQ(HandleGetUFParam(1, 1, &v), kUFNotRunning);
  EXPECT_EQ(HandleGetUFParamCount(&n), kUFNotRunning);
  EXPECT_EQ(HandleGetUFParamRows(&n), kUFNotRunning);
  EXPECT_EQ(HandleUFReturnOne(1, 1.0), kUFNotRunning);
}

TEST_F(UserFunctions, AnErrorNamesItsLine) {
  EXPECT_EQ(Call("local a = 1\nlocal b = 2\nlocal c = nil + a -- the third line\nreturn c"), kUFFailed);
  std::string text = userFunctionErrorText;
  const std::string line = "local c = nil + a -- the third line";
  ASSERT_GE(text.size(), line.size());
  EXPECT_EQ(text.substr(text.size() - line.size()), line);
  EXPECT_NE(text.find(":3:"), std::string::npos) << text;
  ASSERT_EQ(alerts_.size(), 1u);
  // A syntax error, and an uncaught error of a call, name their lines too.
  EXPECT_EQ(Call("return 1\n+"), kUFFailed);
  EXPECT_NE(std::string(userFunctionErrorText).find("\n+"), std::string::npos) << userFunctionErrorText;
  EXPECT_EQ(Call("\n\nreturn qp.param(9)"), kUFFailed);
  EXPECT_EQ(std::string(userFunctionErrorText), UFErrorText(kUFBadParameter) + "\nreturn qp.param(9)");
  // A long message keeps the whole line.
  EXPECT_EQ(Call("error(string.rep('m', 400))"), kUFFailed);
  text = userFunctionErrorText;
  const std::string longLine = "error(string.rep('m', 400))";
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(text.size() - longLine.size() - 1), "\n" + longLine);
}

TEST_F(UserFunctions, TheSandboxReachesNoFilesProcessesOrCode) {
  const std::string marker = data_ + "/touched";
  const std::vector<std::string> attempts = {
      "io.open('" + marker + "', 'w')",
      "os.execute('touch " + marker + "')",
      "require('os')",
      "dofile('" + marker + "')",
      "loadfile('" + marker + "')",
      "load('return 1')",
      "debug.getinfo(1)",
      "package.loadlib('libc.so.6', 'system')",
      "string.dump(function() end)",
      "print('x')",
      "setmetatable({}, {__gc = function() end})",
  };
  for (const std::string& attempt : attempts) {
    EXPECT_EQ(Call("return " + attempt), kUFFailed) << attempt;
    EXPECT_EQ(access(marker.c_str(), F_OK), -1) << attempt;
  }
  // A compiled chunk is never loaded, as a file or as text.
  Write("uf", std::string("\x1bLua\x54\x00", 6) + "rest");
  Handle script = nullptr;
  EXPECT_EQ(GetUserFunctionScript("uf", &script), kUFNoScript);
  EXPECT_EQ(Run("uf(A)", C), kUFNoScript);
}

TEST_F(UserFunctions, RunawayScriptsAreStopped) {
  SetUserFunctionLimits(2000000, 4 << 20);
  const std::vector<std::string> runaways = {
      "while true do end",
      "while true do pcall(function() while true do end end) end",
      "while true do xpcall(function() while true do end end, function(e) return e end) end",
      "local t = {} for i = 1, 1e9 do t[i] = i end",
      "local s = 'x' while true do s = s .. s end",
      "while true do pcall(string.rep, 'x', 1e9) end",
  };
  for (const std::string& script : runaways) {
    EXPECT_EQ(Call(script), kUFFailed) << script;
    EXPECT_NE(std::string(userFunctionErrorText), "") << script;
  }
  // Why each was stopped, with the line it was on.
  SetUserFunctionLimits(2000000, 0);
  EXPECT_EQ(Call("local n = 0\nwhile true do n = n + 1 end"), kUFFailed);
  std::string text = userFunctionErrorText;
  EXPECT_NE(text.find(UFErrorText(kUFTooLongItem)), std::string::npos) << text;
  EXPECT_NE(text.find("\nwhile true do n = n + 1 end"), std::string::npos) << text;
  SetUserFunctionLimits(2000000000, 1 << 20);
  EXPECT_EQ(Call("local t = {} for i = 1, 1e9 do t[i] = i end"), kUFFailed);
  EXPECT_EQ(std::string(userFunctionErrorText), UFErrorText(kUFTooMuchMemoryItem));
}

// The pattern functions run in C, outside the instruction count: theirs
// are counted step by step, so a pattern that backtracks without end is
// stopped as a long script is, and no pcall catches it.
TEST_F(UserFunctions, RunawayPatternsAreStopped) {
  const std::string text = "string.rep('a', 5000)";
  const std::string slow = "'.-.-.-.-.-.-.-.-b'";
  const std::vector<std::string> runaways = {
      "return string.find(string.rep(\"a\", 5000), \".-.-.-.-.-.-.-.-b\")",
      "return (" + text + "):match(" + slow + ")",
      "return string.gsub(" + text + ", " + slow + ", 'x')",
      "for m in string.gmatch(" + text + ", " + slow + ") do end",
      "while true do pcall(string.match, " + text + ", " + slow + ") end",
      "return string.find(" + text + ", '%w*%w*%w*%w*%w*%w*%w*%w*b')",
      "return string.find(string.rep('a', 1e7), string.rep('a', 1e5) .. 'b', 1, true)",
  };
  for (const std::string& script : runaways) {
    EXPECT_EQ(Call(script), kUFFailed) << script;
    EXPECT_NE(std::string(userFunctionErrorText).find(UFErrorText(kUFTooLongItem)), std::string::npos)
        << script << ": " << userFunctionErrorText;
  }
  // The program goes on: the next function runs as before.
  EXPECT_EQ(Call("return select(2, string.gsub('a b c', ' ', ''))"), 0);
  EXPECT_EQ(Get(C, 1).value, 2);
}

// The counted pattern functions answer as Lua's own: each case is run in
// the sandbox and in a plain Lua state, and their answers (or errors) must
// be the same text.
TEST_F(UserFunctions, CountedPatternsAnswerAsLuasOwn) {
  const std::vector<std::string> cases = {
      "string.find('hello world', 'o w')", "string.find('hello', 'l+')", "string.find('hello', '(l)(l)')",
      "string.find('a.b', '.', 1, true)", "('x'):find('')", "string.find('abc', '', 10)",
      "string.find('abc', 'b', -1)", "string.find('abc', 'c', -1)", "string.find(12345, 34)",
      "string.find('abc', '^b')", "string.find('a\\0b', '\\0')", "string.find('a+b', '+', 1, true)",
      "string.match('key = value', '(%w+)%s*=%s*(%w+)')", "string.match('  trim me  ', '^%s*(.-)%s*$')",
      "string.match('THE (quick) fox', '%((%a+)%)')", "string.match('hello', '()ll()')",
      "string.match('f(a(b)c)d', '%b()')", "string.match('THE quick', '%f[%a]%a+', 4)",
      "string.match('THE', '%f[%a]%a+$')", "string.match('aaa', 'a-b')", "string.match('aab', 'a-b')",
      "string.match('b', 'a?b')", "string.match('abcabc', '(abc)%1')", "string.match('x]', '[%]x]+')",
      "string.match('2024-01-05', '(%d+)-(%d+)-(%d+)')", "string.match('x', '[^%a]')",
      "string.match('hello', '[a-f]+')", "string.match('a1 B2', '[%u%d]+')", "string.match('-x-', '[x-]+')",
      "string.match('end$', 'd$')", "string.match('a$b', '$b')", "string.match('abc', '.-', 2)",
      "string.match('  x', '%S')", "string.match('x\\n', '%c')", "string.match('a.b', '%.')",
      "string.gsub('hello world', 'o', '0')", "string.gsub('hello', '', '-')", "string.gsub('abc', '%w', '%0%0')",
      "string.gsub('hello world', '(%w+)', '<%1>')", "string.gsub('abc', 'b', {b = 'B'})",
      "string.gsub('abc', '%w', function(c) return c:upper() end)",
      "string.gsub('abc', '%w', function() return false end)", "string.gsub('a b c', ' ', '', 1)",
      "string.gsub('abc', '^a', 'x')", "string.gsub('aaa', '^a', 'x')", "string.gsub('abc', '()', '%1')",
      "string.gsub('abc', 'x*', '-')", "string.gsub('a%b', '%%', '%%%%')", "string.gsub('ab', '(a)(b)', '%2%1')",
      "string.gsub('abc', 'b', 7)", "string.gsub('abc', '%w', {a = true})",
      "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
      "return table.concat(t, ',') end)()",
      "(function() local n = 0 for _ in string.gmatch('abc', '') do n = n + 1 end return n end)()",
      "(function() local t = {} for c in ('abcd'):gmatch('.', 3) do t[#t + 1] = c end return table.concat(t) end)()",
      "(function() local t = {} for c in string.gmatch('^a^b', '^.') do t[#t + 1] = c end "
      "return table.concat(t, ',') end)()",
      "(function() local t = {} for p in string.gmatch('abc', '()b') do t[#t + 1] = p end return t[1] end)()",
      // Errors, with their messages.
      "string.find('a', '%')", "string.match('a', '[a')", "string.match('a', '(a')", "string.match('a', 'a)')",
      "string.match('a', '%1')", "string.find('a', '%f')", "string.match('a', '%b')",
      "string.match('a', string.rep('(', 33) .. 'a' .. string.rep(')', 33))", "string.gsub('x', 'x', '%2')",
      "string.gsub('x', 'x', '%z')", "string.gsub('x', 'x', true)", "string.gsub('x', 'x', function() return {} end)",
      "string.find({}, 'x')", "string.gmatch('x')",
  };
  std::string script =
      "local function show(...) local t = table.pack(...) local out = {} "
      "for i = 1, t.n do out[i] = tostring(t[i]) end return table.concat(out, '|') end\n"
      "local cases = {\n";
  for (const std::string& c : cases) script += "function() return " + c + " end,\n";
  script += "}\nlocal rows = {} for i, f in ipairs(cases) do rows[i] = show(pcall(f)) end return rows\n";

  ASSERT_EQ(Call(script), 0) << userFunctionErrorText;
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  ASSERT_EQ(luaL_loadbuffer(L, script.data(), script.size(), "=user function"), LUA_OK) << lua_tostring(L, -1);
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  for (size_t i = 0; i < cases.size(); i++) {
    lua_rawgeti(L, -1, lua_Integer(i + 1));
    const std::string expected = lua_tostring(L, -1);
    lua_pop(L, 1);
    EXPECT_EQ(Get(C, int16_t(i + 1)).string, expected) << cases[i];
  }
  lua_close(L);
}

// Scripts that hid their work from the bound: a message handler that loops
// (Lua calls it again, with hooks off, for the stop raised inside it), and
// work done in coroutines too short to reach a look at the bound.
TEST_F(UserFunctions, HiddenWorkIsStoppedByTheBound) {
  SetUserFunctionLimits(20000000, 0);
  const std::vector<std::string> fixtures = {"lua-xpcall-looping-handler.lua",
                                             "lua-fresh-coroutines-two-deep.lua"};
  for (const std::string& name : fixtures) {
    std::ifstream in(std::string(QP_TEST_DATA) + "/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Call(script), kUFFailed) << name;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    RecordProperty(name, std::to_string(ms.count()) + " ms");
    EXPECT_NE(std::string(userFunctionErrorText).find(UFErrorText(kUFTooLongItem)), std::string::npos)
        << name << ": " << userFunctionErrorText;
  }
  const std::vector<std::string> runaways = {
      "xpcall(error, function(e) while true do end end)",
      "while true do xpcall(function() while true do end end, function(e) while true do end end) end",
      "error(setmetatable({}, {__tostring = function() while true do end end}))",
      "getmetatable('').__tostring = function() while true do end end while true do end",
      "while true do coroutine.resume(coroutine.create(function() end)) end",
      "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
      "local co = coroutine.wrap(function() while true do coroutine.yield() end end) while true do co() end",
      "local f f = function() coroutine.wrap(function() for i = 1, 50 do end end)() f() end "
      "while true do pcall(f) end",
  };
  for (const std::string& script : runaways) {
    EXPECT_EQ(Call(script), kUFFailed) << script;
    EXPECT_NE(std::string(userFunctionErrorText), "") << script;
  }
  // Coroutines still answer as Lua's own.
  EXPECT_EQ(Call("local g = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end) "
                 "local co = coroutine.create(function() error('no') end) "
                 "local ok, e = coroutine.resume(co) "
                 "local wok, we = pcall(coroutine.wrap(function() error('in') end)) "
                 "return {g(1), g(5), ok and 1 or 0, e, coroutine.status(co), we}"),
            0)
      << userFunctionErrorText;
  EXPECT_EQ(Get(C, 1).value, 2);
  EXPECT_EQ(Get(C, 2).value, 10);
  EXPECT_EQ(Get(C, 3).value, 0);
  EXPECT_EQ(Get(C, 4).string, "user function:1: no");
  EXPECT_EQ(Get(C, 5).string, "dead");
  EXPECT_EQ(Get(C, 6).string, "user function:1: in");
}

TEST_F(UserFunctions, CommandPeriodCancelsKeepingTheStoredRows) {
  SetUserFunctionLimits(int64_t(1) << 40, 0);  // only the cancel ends it
  SetCommandPeriodTest([] { return true; });
  EXPECT_EQ(Call("qp.set(1, 42) while true do end"), 0);
  EXPECT_EQ(Column(C, 1), (std::vector<double>{42}));
  // Seen in a looping message handler and in coroutines too.
  for (const char* name : {"lua-xpcall-looping-handler.lua", "lua-fresh-coroutines-two-deep.lua"}) {
    std::ifstream in(std::string(QP_TEST_DATA) + "/" + name, std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Call(script), 0) << name;
  }
}

TEST_F(UserFunctions, AScriptTestRunsInTheSandboxAndChangesNoColumn) {
  const std::string marker = data_ + "/touched";
  SetUserFunctionLimits(2000000, 0);
  EXPECT_EQ(ScriptTest(Text("qp.set(1, 5)")), 0);
  EXPECT_EQ(ScriptTest(Text("io.open('" + marker + "', 'w')")), 0);
  EXPECT_EQ(ScriptTest(Text("while true do end")), 0);
  EXPECT_EQ(access(marker.c_str(), F_OK), -1);
  EXPECT_EQ(Column(C, 1), (std::vector<double>{kEmpty}));
}

}  // namespace
}  // namespace formula_test
