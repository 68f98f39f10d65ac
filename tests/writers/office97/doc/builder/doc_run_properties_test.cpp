// Run properties collect their settings and write them into the run
// together: the run's list must read exactly as the same settings written
// one at a time make it, whatever the order, the repeats, the toggles
// switched off again and the number of settings, and runs given the same
// settings share one list.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "layout/export/text_targets.h"
#include "writers/office97/doc/builder/doc_layout_target.h"
#include "writers/office97/doc/builder/doc_run_properties.h"
#include "writers/office97/doc/builder/sprm_list.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/sprm/sprm_classes.h"

namespace {

using namespace doc97;

// One setter call with its arguments.
struct Call {
  int slot;
  int32_t value;
};

void Make(IRunProperties& properties, const Call& call) {
  switch (call.slot) {
    case 0: properties.SetBold(call.value); break;
    case 2: properties.SetColor(call.value & 1, static_cast<uint8_t>(call.value), 0, static_cast<uint8_t>(call.value >> 3)); break;
    case 3: properties.SetBackgroundColor(0, call.value ? 128 : 0, 0, 0); break;
    case 4: properties.SetItalic(call.value); break;
    case 7: properties.SetFontName(call.value ? L"Arial" : L"Courier New"); break;
    case 8: properties.SetSpacing(call.value); break;
    case 9: properties.SetFontSize(call.value); break;
    case 10: properties.SetUnderline(call.value); break;
    case 12: properties.SetVerticalAlign(call.value); break;
    case 13: properties.SetBaselineShift(call.value); break;
    case 14: properties.SetShadow(call.value); break;
    default: properties.SetScale(call.value); break;
  }
}

// A random call from few values, so that runs repeat each other's settings.
Call RandomCall(std::mt19937& random) {
  static const int kSlots[] = {0, 2, 3, 4, 7, 8, 9, 10, 12, 13, 14, 16};
  const int slot = kSlots[random() % std::size(kSlots)];
  const auto value = static_cast<int32_t>(random() % 3);
  switch (slot) {
    case 8: return {slot, value * 7 - 5};
    case 9: return {slot, 18 + 2 * value};
    case 13: return {slot, value == 2 ? 4000 : -value};
    case 16: return {slot, 80 + 10 * value};
    default: return {slot, value == 2 ? 1 : value};
  }
}

// Each modifier's code and operand bytes, in list order.
std::vector<std::pair<uint16_t, std::vector<uint8_t>>> Operands(const SprmList& list) {
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> operands;
  for (const auto& sprm : list) {
    RawSprm raw = sprm->GetOperand();
    operands.emplace_back(raw.code, std::move(raw.operand));
  }
  return operands;
}

// A run of the body given the calls: collected while the run has no text
// (its text set afterwards), or written one at a time.
std::shared_ptr<CChpxRun> RunGiven(IWriterParagraph& body, WordDocumentProperties& story, const std::vector<Call>& calls,
                                   bool oneAtATime) {
  auto run = body.NewRun(0);
  auto properties = run->NewProperties();
  EXPECT_NE(properties, nullptr);
  if (!properties) return nullptr;
  if (oneAtATime) static_cast<CDocRunProperties&>(*properties).Apply();
  for (const Call& call : calls) Make(*properties, call);
  auto record = story.GetCurrentCharacterRun();
  run->SetText(L"x", 1);
  return record;
}

// A paragraph of a text frame on the first page of a blank document, and
// the document's main story, which keeps the runs' records.
class DocRunProperties : public ::testing::Test {
 protected:
  std::shared_ptr<CDocLayoutTarget> target = CreateDocLayoutTarget();
  std::shared_ptr<ILayoutPage> page = target->StartPage();
  std::shared_ptr<ITextFrameTarget> frame = page->AddTextFrame();
  std::shared_ptr<IFrameParagraphTarget> section = frame->NewParagraph();
  std::shared_ptr<IWriterParagraph> body = section->NewLineBox()->NewParagraph();
  WordDocumentProperties& story = *target->GetFile()->mainStory;
};

TEST_F(DocRunProperties, CollectedSettingsWriteTheListSettingsOneAtATimeMake) {
  std::mt19937 random(75);
  for (int k = 0; k < 400; ++k) {
    // Up to 40 calls: past the most a run collects before it writes them.
    std::vector<Call> calls(1 + random() % (k % 10 == 0 ? 40 : 9));
    for (Call& call : calls) call = RandomCall(random);
    auto collected = RunGiven(*body, story, calls, false);
    auto single = RunGiven(*body, story, calls, true);
    ASSERT_NE(collected, nullptr);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(collected, single);
    EXPECT_EQ(Operands(collected->sprms), Operands(single->sprms)) << "run " << k;
  }
}

TEST_F(DocRunProperties, LaterSettingsAndReleasedPropertiesReachTheRun) {

  // Settings made through two handles of one run, in the order made.
  auto run = body->NewRun(0);
  auto first = run->NewProperties();
  auto second = run->NewProperties();
  first->SetFontSize(20);
  second->SetBaselineShift(3);
  first->SetScale(90);
  second->SetFontSize(24);
  auto record = story.GetCurrentCharacterRun();
  run->SetText(L"two", 1);
  std::vector<uint16_t> codes;
  for (const auto& sprm : record->sprms) {
    if (CDocRunProperties::IsFormattingSprm(*sprm)) codes.push_back(sprm->GetClassCode());
  }
  EXPECT_EQ(codes, (std::vector<uint16_t>{CSprmCHps::kCode, CSprmCHpsKern::kCode, CSprmCHpsPos::kCode,
                                          CSprmCCharScale::kCode}));
  // After the text, a setting is in the run at once.
  second->SetItalic(1);
  ASSERT_NE(FindSprm(record->sprms, CSprmCFItalic::kCode), nullptr);

  // A run whose properties are let go before its text keeps their settings.
  auto gap = body->NewRun(0);
  gap->NewProperties()->SetScale(120);
  auto gapRecord = story.GetCurrentCharacterRun();
  gap->SetText(L" ", 1);
  ASSERT_NE(FindSprm(gapRecord->sprms, CSprmCCharScale::kCode), nullptr);

  // Runs given the same settings hold one list.
  std::vector<std::shared_ptr<CChpxRun>> same;
  for (int k = 0; k < 3; ++k) same.push_back(RunGiven(*body, story, {{7, 1}, {9, 22}, {8, 3}, {16, 95}}, false));
  EXPECT_EQ(same[0]->sprms.Shared(), same[1]->sprms.Shared());
  EXPECT_EQ(same[1]->sprms.Shared(), same[2]->sprms.Shared());
  // One more setting of the same front gives another list.
  auto other = RunGiven(*body, story, {{7, 1}, {9, 22}, {8, 3}, {16, 96}}, false);
  EXPECT_NE(Operands(other->sprms), Operands(same[0]->sprms));
}

}  // namespace
