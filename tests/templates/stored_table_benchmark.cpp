// Rebuilding a stored table of 100,100 elements with data (1,000 groups of
// 100 elements, each element with a 16-byte data handle) with
// MakeTableFromHandle, against the floor of copying the same stored bytes
// into as many new handles. Goal: at most twice the floor.
//
// Adding one item to a library of 500 items, against the floor of one whole
// write of the new file's bytes. Goal: at most 1.5 times the floor.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "drawkit/element_table.h"
#include "platform/files/files.h"
#include "platform/memory/fourcc.h"
#include "templates/library_record.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"

namespace {

constexpr int kGroups = 1000, kMembers = 100;

Handle Stored() {
  static Handle stored = [] {
    Handle top = nullptr;
    MakeNewElemTable(&top);
    for (int g = 0; g < kGroups; g++) {
      Handle members = nullptr;
      MakeNewElemTable(&members);
      for (int m = 0; m < kMembers; m++) {
        const int16_t n = MakeNewElement(0, &members, kKindRect, 0);
        const uint32_t bytes[4] = {uint32_t(m), 1, 2, 3};
        ElementAt(members, n)->data = mem::HandleFromBytes(bytes, sizeof bytes);
      }
      const int16_t n = MakeNewElement(0, &top, kKindGroup, 0);
      ElementAt(top, n)->flags |= kElemDataIsTable;
      ElementAt(top, n)->data = members;
    }
    Handle s = StoreTable(top);
    DisposeElemTable(top);
    return s;
  }();
  return stored;
}

void BM_RebuildStoredTable(benchmark::State& state) {
  Handle stored = Stored();
  for (auto _ : state) {
    Handle stream = mem::Duplicate(stored);
    Handle table = MakeTableFromHandle(stream, 0, 0);
    benchmark::DoNotOptimize(table);
    state.PauseTiming();
    DisposeElemTable(table);
    mem::DisposeHandle(stream);
    state.ResumeTiming();
  }
}

// The floor: the stream's handles copied into new handles, nothing checked.
void BM_CopyIntoHandles(benchmark::State& state) {
  Handle stored = Stored();
  std::vector<Handle> made;
  for (auto _ : state) {
    Handle stream = mem::Duplicate(stored);
    const int32_t size = mem::GetSize(stream);
    for (int32_t at = 0; at + 4 <= size;) {
      uint32_t n;
      std::memcpy(&n, *stream + at, 4);
      made.push_back(mem::HandleFromBytes(*stream + at + 4, int32_t(n)));
      at += 4 + int32_t(n);
    }
    benchmark::DoNotOptimize(made.data());
    state.PauseTiming();
    for (Handle h : made) mem::DisposeHandle(h);
    made.clear();
    mem::DisposeHandle(stream);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_RebuildStoredTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyIntoHandles)->Unit(benchmark::kMillisecond);

struct Library {
  std::string path = "/tmp/bench-library-" + std::to_string(getpid()) + ".lb7";
  Handle record = nullptr;
  Library() {
    MakeNewV7Library(path);
    record = NewLibraryRecord(0, OpenLibraryFile(path));
    BuildNewLibraryStuff(record);
    for (int i = 0; i < 500; i++) {
      std::string picture(2000, char(i));
      NewStuffIntoLibrary(record, 9999, nullptr, mem::HandleFromBytes(picture.data(), int32_t(picture.size())),
                          nullptr, nullptr, nullptr, nullptr, "Item " + std::to_string(i), 0);
    }
  }
  ~Library() {
    CloseV7LibFile(record);
    std::remove(path.c_str());
  }
};
Library& Lib() {
  static Library library;
  return library;
}

void BM_AddOneItemTo500(benchmark::State& state) {
  Library& l = Lib();
  const std::string picture(2000, 'p');
  for (auto _ : state) {
    NewStuffIntoLibrary(l.record, 9999, nullptr, mem::HandleFromBytes(picture.data(), int32_t(picture.size())),
                        nullptr, nullptr, nullptr, nullptr, "Added", 0);
    state.PauseTiming();
    DeleteItemInNewLib(l.record, int16_t(LibHeader(l.record)->itemCount - 1));
    state.ResumeTiming();
  }
}

// The floor: one whole write of the bytes of the library with the item.
void BM_WriteTheFileOnce(benchmark::State& state) {
  Library& l = Lib();
  std::string image;
  BuildV7LibraryImage(l.record, &image);
  image.append(2000 + 128 + 24, 'x');
  for (auto _ : state)
    benchmark::DoNotOptimize(
        files::WriteWholeFile(l.path + ".floor", image.data(), image.size(), FourCC("QPM7"), FourCC("LBR7")));
  std::remove((l.path + ".floor").c_str());
}

BENCHMARK(BM_AddOneItemTo500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTheFileOnce)->Unit(benchmark::kMillisecond);

}  // namespace
