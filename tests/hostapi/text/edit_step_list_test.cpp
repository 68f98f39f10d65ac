// The composite step: members redone first to last and undone last to
// first, the rollback when a member fails (false or an exception), the
// references it holds; and a recorded step whose one command the step
// takes over from its group.

#include "hostapi/text/edit_step_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "hostapi/text/edit_step.h"
#include "textedit/layout/engine/undo_group.h"

namespace {

// A host's step: logs "+name" on Redo and "-name" on Undo; fails (false,
// or by throwing) when told to.
class HostStep final : public IPdfEditStep {
 public:
  // kRedo and kUndo fail in one direction only, so a step told to fail on Undo still redoes. Both
  // checks, and the throw, come before the log entry, so a failed call leaves no trace in the log.
  enum class Fail { kNever, kRedo, kUndo, kThrowOnRedo };
  HostStep(std::string name, std::vector<std::string>* log, Fail fail = Fail::kNever)
      : name_(std::move(name)), log_(log), fail_(fail) {}
  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  // Only counts: reaching 0 deletes nothing, so a step can live on the stack or in a unique_ptr.
  int64_t AddRef() override { return ++count; }
  int64_t Release() override { return --count; }
  bool Redo(IPdfProgress*) override {
    if (fail_ == Fail::kThrowOnRedo) throw std::runtime_error("host");
    if (fail_ == Fail::kRedo) return false;
    log_->push_back("+" + name_);
    return true;
  }
  bool Undo(IPdfProgress*) override {
    if (fail_ == Fail::kUndo) return false;
    log_->push_back("-" + name_);
    return true;
  }
  // Starts at 1 for the test's own reference; a value of 1 at the end means the list gave back
  // what it took.
  int64_t count = 1;

 private:
  std::string name_;
  std::vector<std::string>* log_;
  Fail fail_;
};

using Log = std::vector<std::string>;

// Five members with the third failing leave two on either side, so a call in either direction has
// finished two members when it fails. For Redo, +1 and +2 run, 3 fails, and the rollback takes
// back the latest first: -2, then -1.
TEST(EditStepList, AFailingMemberIsRolledBackOverTheMembersDoneInTheCall) {
  struct Case {
    const char* name;
    HostStep::Fail fail;
    bool redo;
    Log expected;
  };
  const Case cases[] = {
      {"third fails to redo", HostStep::Fail::kRedo, true, {"+1", "+2", "-2", "-1"}},
      {"third throws on redo", HostStep::Fail::kThrowOnRedo, true, {"+1", "+2", "-2", "-1"}},
      {"third fails to undo", HostStep::Fail::kUndo, false, {"-5", "-4", "+5", "+4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    // Declared before the list and therefore destroyed after it, also when an ASSERT leaves the
    // loop early; the list can still release its members then.
    std::vector<std::unique_ptr<HostStep>> members;
    PdfRef<CEditStepList> list(CreateEditStepList());
    ASSERT_TRUE(list);
    for (int i = 1; i <= 5; ++i) {
      members.push_back(std::make_unique<HostStep>(std::to_string(i), &log,
                                                   i == 3 ? c.fail : HostStep::Fail::kNever));
      ASSERT_TRUE(list->Add(members.back().get()));
    }
    // The throwing case expects false as well: a member's exception has to end inside the list and
    // not reach the caller.
    EXPECT_FALSE(c.redo ? list->Redo(nullptr) : list->Undo(nullptr));
    EXPECT_EQ(log, c.expected);
    // Drops the test's reference to the list while the members are still alive, so their counts
    // can be read afterwards.
    list = PdfRef<CEditStepList>();
    for (const auto& member : members) EXPECT_EQ(member->count, 1) << "released with the list";
  }
}

TEST(EditStepList, MembersRunInOrderAndAnEmptyListSucceeds) {
  Log log;
  HostStep a("a", &log), b("b", &log);
  PdfRef<CEditStepList> list(CreateEditStepList());
  EXPECT_TRUE(list->Redo(nullptr));
  EXPECT_TRUE(list->Undo(nullptr));
  EXPECT_FALSE(list->Add(nullptr));
  ASSERT_TRUE(list->Add(&a));
  ASSERT_TRUE(list->Add(&b));
  // One reference is the test's own and one was taken by Add.
  EXPECT_EQ(a.count, 2);
  // Undo has already answered true on the empty list, and it still runs the members here: unlike
  // CEditStep, the list does not refuse a second Undo in a row.
  EXPECT_TRUE(list->Undo(nullptr));
  EXPECT_TRUE(list->Redo(nullptr));
  EXPECT_EQ(log, (Log{"-b", "-a", "+a", "+b"}));
  EXPECT_FALSE(list->QueryInterface(PdfInterfaceId{}, nullptr));
}

// Counts its deletions; Apply and Revert log.
class CountedCommand final : public CUndoCommand {
 public:
  CountedCommand(int* deleted, Log* log) : deleted_(deleted), log_(log) {}
  // Shows both ways ownership can go wrong: 0 after the step is gone would be a leak, 2 a double
  // deletion.
  ~CountedCommand() override { ++*deleted_; }
  int32_t Apply() override {
    log_->push_back("+");
    return 1;
  }
  int32_t Revert() override {
    log_->push_back("-");
    return 1;
  }

 private:
  int* deleted_;
  Log* log_;
};

TEST(EditStepList, AFinishedStepOfOneCommandHoldsItWithoutItsGroup) {
  int deleted = 0;
  Log log;
  {
    PdfRef<CEditStep> step(CreateEditStep());
    // The group belongs to the step, and this raw pointer is good only until FinishEditStep, which
    // leaves the step without a group when it holds one command.
    textedit::CUndoGroup* group = InitUndoGroup(step.Get());
    group->Add(std::make_unique<CountedCommand>(&deleted, &log));
    FinishEditStep(step.Get());
    EXPECT_EQ(step->GetUndoGroup(), nullptr);
    ASSERT_NE(step->GetCurrentCommand(), nullptr);
    // A recorded command counts as in effect, so Undo comes first. The second Undo is refused
    // without reaching Revert, which is why the log ends as one "-" and one "+".
    EXPECT_TRUE(step->Undo(nullptr));
    EXPECT_FALSE(step->Undo(nullptr));
    EXPECT_TRUE(step->Redo(nullptr));
    // Taking the command out of the group moves it; it must survive until the step itself goes.
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1) << "deleted once, with the step";
  EXPECT_EQ(log, (Log{"-", "+"}));

  // Two commands stay in the group; none leaves an empty group.
  PdfRef<CEditStep> two(CreateEditStep());
  InitUndoGroup(two.Get())->Add(std::make_unique<CountedCommand>(&deleted, &log));
  two->GetUndoGroup()->Add(std::make_unique<CountedCommand>(&deleted, &log));
  FinishEditStep(two.Get());
  EXPECT_NE(two->GetUndoGroup(), nullptr);
  PdfRef<CEditStep> none(CreateEditStep());
  InitUndoGroup(none.Get());
  FinishEditStep(none.Get());
  EXPECT_NE(none->GetUndoGroup(), nullptr);
  // With no command to take over, the step keeps its empty group, and undoing nothing counts as
  // success.
  EXPECT_TRUE(none->Undo(nullptr));
  FinishEditStep(nullptr);
}

}  // namespace
