// The edit step of recorded commands: the order its commands run in, the
// host's progress reaching them, the rollback of a failing command, and
// the guard that keeps a step from being undone or redone twice.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "hostapi/base/progress_adapter.h"
#include "hostapi/text/edit_step.h"

namespace {

// Writes "+name" on Apply and "-name" on Revert; fails Apply while told
// to, and reports a position to the context it was given.
class LoggingCommand final : public CUndoCommand {
 public:
  LoggingCommand(std::string name, std::vector<std::string>* log, bool* failApply = nullptr)
      : name_(std::move(name)), log_(log), failApply_(failApply) {}
  void SetContext(void* context) override { context_ = context; }
  int32_t Apply() override {
    if (failApply_ && *failApply_) return 0;
    if (context_) static_cast<CProgressAdapter*>(context_)->SetPosition(50.0f);
    log_->push_back("+" + name_);
    return 1;
  }
  int32_t Revert() override {
    log_->push_back("-" + name_);
    return 1;
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
  bool* failApply_;
  void* context_ = nullptr;
};

class Positions final : public IPdfProgress {
 public:
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  int64_t AddRef() override { return 1; }
  int64_t Release() override { return 1; }
  bool IsStopRequested() override { return false; }
  void SetRange(float, float) override {}
  void SetPosition(float position) override { positions.push_back(position); }
  std::vector<float> positions;
};

TEST(EditStep, RunsItsCommandsInOrderAndBackwardsWithTheHostsProgress) {
  std::vector<std::string> log;
  PdfRef<CEditStep> step(CreateEditStep());
  ASSERT_TRUE(step);
  EXPECT_FALSE(step->Redo(nullptr)) << "not set up";
  textedit::CUndoGroup* group = InitUndoGroup(step.Get());
  ASSERT_TRUE(group);
  group->Add(std::make_unique<LoggingCommand>("a", &log));
  group->Add(std::make_unique<LoggingCommand>("b", &log));

  // Recorded commands are in effect: Undo first.
  EXPECT_FALSE(step->Redo(nullptr)) << "in effect already";
  Positions progress;
  EXPECT_TRUE(step->Undo(&progress));
  EXPECT_FALSE(step->Undo(&progress)) << "undone already";
  EXPECT_TRUE(step->Redo(&progress));
  EXPECT_EQ(log, (std::vector<std::string>{"-b", "-a", "+a", "+b"}));
  EXPECT_EQ(progress.positions, (std::vector<float>{50.0f, 50.0f}));
  EXPECT_EQ(step->QueryInterface(PdfInterfaceId{}, nullptr), false);
}

TEST(EditStep, APendingStepMakesItsEditOnTheFirstRedoAndRollsBackAFailure) {
  std::vector<std::string> log;
  bool fail = true;
  PdfRef<CEditStep> step(CreateEditStep());
  textedit::CUndoGroup* group = InitUndoGroup(step.Get());
  step->SetPending();
  group->Add(std::make_unique<LoggingCommand>("a", &log));
  group->Add(std::make_unique<LoggingCommand>("b", &log, &fail));

  EXPECT_FALSE(step->Undo(nullptr)) << "nothing done yet";
  EXPECT_FALSE(step->Redo(nullptr)) << "b fails";
  EXPECT_FALSE(step->IsApplied());
  EXPECT_EQ(log.front(), "+a");
  EXPECT_EQ(log.back(), "-a") << "a is taken back";
  log.clear();
  fail = false;
  EXPECT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"+a", "+b"}));
}

TEST(EditStep, AStepWithoutCommandsAnswersTrueAndChangesNothing) {
  PdfRef<CEditStep> step(CreateEditStep());
  InitUndoGroup(step.Get());
  EXPECT_TRUE(step->Undo(nullptr));
  EXPECT_TRUE(step->Redo(nullptr));
  EXPECT_EQ(InitUndoGroup(nullptr), nullptr);
}

}  // namespace
