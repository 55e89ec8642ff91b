// The reserve blocks, the memory check and GutsInit.
#include "foundation/memreserve.h"

#include <initializer_list>

#include "foundation/keywords.h"
#include "platform/graphics/port.h"
#include "platform/text/port_text.h"

Handle ReserveOne = nullptr;
Handle ReserveTwo = nullptr;
Handle ReserveThree = nullptr;
int16_t MemState = 0;

namespace {

bool Held(Handle h) { return h && mem::IsHandle(h) && *h != nullptr; }

// Regrows one reserve; a reserve never made is made now.
bool Regrow(Handle* reserve) {
  if (Held(*reserve)) return true;
  if (*reserve && mem::IsHandle(*reserve)) return mem::Reallocate(*reserve, kReserveSize) == kNoErr;
  *reserve = mem::NewHandle(kReserveSize);
  return *reserve != nullptr;
}

bool Obtainable(int32_t bytes) { return mem::Compact(bytes) >= bytes; }

}  // namespace

int16_t BarUpdate() { return 0; }

int16_t MemBoot() {
  // A start-up after the first keeps the reserves it finds and regrows them.
  // A reserve that cannot be made now is left empty; MemInit makes it later.
  for (Handle* reserve : {&ReserveOne, &ReserveTwo, &ReserveThree}) Regrow(reserve);
  MemState = 0;
  return 0;
}

int16_t MemInit() {
  struct { Handle* reserve; int16_t number; } order[] = {
      {&ReserveThree, 3}, {&ReserveTwo, 2}, {&ReserveOne, 1}};
  for (auto& r : order) {
    if (!Regrow(r.reserve)) {
      MemState = r.number;
      BarUpdate();
      return r.number;
    }
  }
  BarUpdate();
  MemState = 0;
  return 0;
}

int16_t MemCheck(int32_t bytes) {
  for (;;) {
    if (bytes < 1) return 0;
    if (MemState > 1) {
      MemInit();
      if (MemState > 1) return -1;
    }
    if (Obtainable(bytes)) return 0;
    mem::Purge(bytes);
    if (mem::LastError() == kNoErr || Obtainable(bytes)) return 0;
    if (!Held(ReserveOne)) {
      BarUpdate();
      return -1;
    }
    mem::Empty(ReserveOne);
    MemState = 1;
    BarUpdate();
  }
}

int16_t MemOK() { return MemState == 0 ? 0 : MemInit(); }

int16_t MemStatus() { return MemState; }

int16_t GutsIdle() {
  if (MemOK() != 0) MemInit();
  return 0;
}

int16_t RunGutsSteps(const GutsStep* steps, int count) {
  for (int i = 0; i < count; i++) {
    if (steps[i].start && steps[i].start() != 0) return steps[i].error;
  }
  return 0;
}

namespace {
GutsStep gGutsSteps[] = {
    {nullptr, 6005},  // MyFormatInit: number formats and the 'itl0'/'itl1' copies
    {MemBoot, 6006},
    {nullptr, 6007},  // StrDataInit: the text-to-value scanner
    {nullptr, 6008},  // InitGetAToken: the lexer's keyword table
    {SKeyInit, 6009},  // the keyword tables' token strings
    {nullptr, 6010},  // NPartsInit: the number-parts table
    {nullptr, 6011},  // InitDirt: chart data dirt (InstallChartDirtStartup)
    {nullptr, 6012},  // GetCoreCanon(0): the built-in format strings
};
}  // namespace

void SetGutsStart(int16_t error, int16_t (*start)()) {
  for (GutsStep& step : gGutsSteps)
    if (step.error == error) step.start = start;
}

int16_t GutsInit() {
  gfx::TextFont(0);  // the current port's, in the system font
  txt::InstallPictureText();  // recorded pictures replay their text
  // User functions need nothing here: each script's state is given its
  // calls into the program when it runs (formulas). The chart engine
  // installs the chart data dirt (6011).
  return RunGutsSteps(gGutsSteps, int(sizeof gGutsSteps / sizeof gGutsSteps[0]));
}
