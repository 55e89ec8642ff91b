// A fixture for the text engine's tests: the engine started and shut down
// around every test, with a check that the test left no handle behind, and
// helpers that make a TX of given text, runs and ruler.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/port.h"
#include "platform/memory/memory.h"
#include "text/bullet_ruler.h"
#include "text/styled_text.h"
#include "text/text_layout.h"

class TextEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TXInit();
    MakeUtilityTX();
    handlesBefore_ = mem::LiveHandles();
  }
  void TearDown() override {
    EXPECT_EQ(mem::LiveHandles(), handlesBefore_) << "the test left handles behind";
    TXShutdown();
  }

  // The record of a TX, copied out of its handle.
  static TxRecord Record(TxHandle tx) { return **tx; }

  static std::string Text(TxHandle tx) {
    TxRecord rec = **tx;
    return std::string(*Handle(rec.text), rec.length);
  }

  static std::vector<FmtRecord> Runs(TxHandle tx) {
    TxRecord rec = **tx;
    const FmtRecord* runs = TXFormats(rec);
    return std::vector<FmtRecord>(runs, runs + rec.formatCount);
  }

  // The levels of a bullet text's paragraph entries.
  static std::vector<int> Levels(TxHandle tx) {
    TxRecord rec = **tx;
    std::vector<int> out;
    for (int i = 0; i < BulletData(rec)->count; i++) out.push_back(BulletEntries(rec)[i].level);
    return out;
  }

  // Replaces the runs of a TX by these, keeping its text (the closing run is
  // moved to the text's end by TXSet with a negative length).
  static void SetRuns(TxHandle tx, const std::vector<FmtRecord>& runs) {
    TxRecord rec = **tx;
    Handle formats(rec.formats);
    mem::SetSize(formats, int32_t(runs.size() * sizeof(FmtRecord)));
    std::memcpy(*formats, runs.data(), runs.size() * sizeof(FmtRecord));
    (*tx)->formatCount = int16_t(runs.size());
  }

  static FmtRecord Run(int32_t start, int16_t font, int16_t size, uint8_t style) {
    FmtRecord run = DefaultFmt;
    run.start = start;
    run.font = font;
    run.size = size;
    run.style = style;
    return run;
  }

 private:
  size_t handlesBefore_ = 0;
};

// The engine's tests that measure text: a small port of their own is current.
class TextInPortTest : public TextEngineTest {
 protected:
  void SetUp() override {
    port_ = gfx::NewPort(64, 64);
    gfx::SetPort(port_);
    TextEngineTest::SetUp();
  }
  void TearDown() override {
    TextEngineTest::TearDown();
    gfx::SetPort(nullptr);
    gfx::DisposePort(port_);
  }

 private:
  gfx::Port port_ = nullptr;
};
