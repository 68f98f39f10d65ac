// The emitting operations of a story: text, new character runs, paragraph
// marks, anchors, field characters, cell and row marks, page, section and
// column breaks. Each builds one request for the emitter and, when the
// text was placed, takes the receiving entries as the current ones and
// gives the new runs the properties their character needs. When the
// emitter fails the story and its current entries are left unchanged.

#include <utility>

#include "writers/office97/doc/file/story_entry_helpers.h"
#include "writers/office97/doc/file/word_document_properties.h"

namespace doc97 {

namespace {

const WideText kParagraph(1, kParagraphMark);

// The pool's number of a new run's fixed sprms, set at once.
struct CNewRunChange {};

}  // namespace

// Only a closing text of exactly one paragraph mark is expanded, to cell mark, cell mark,
// paragraph mark; any other closing, an empty one included, stays the story's own.
CEmitRequest WordDocumentProperties::MakeRequest(bool expandRowEnd) const {
  CEmitRequest request;
  request.closingText = text;
  if (expandRowEnd && request.closingText == kParagraph) request.closingText = WideText{kCellMark, kCellMark, kParagraphMark};
  return request;
}

// Tries EmitAtEnd with empty text first and builds a splitting request only when that returns
// false. On either path the run that is then current gets the fixed sprms.
bool WordDocumentProperties::StartCharacterRun(bool expandRowEnd, SprmFilter dropInherited) {
  if (!EmitAtEnd(WideText(), 0, true, dropInherited)) {
    CEmitRequest request = MakeRequest(expandRowEnd);
    request.splitCharacter = 1;
    request.dropInheritedCharacter = dropInherited;
    if (!EmitText(request, WideText(), 0, 0)) return false;
    SetCurrentEntries(request);
  }
  if (currentCharacter) {
    CSprmPool* pool = runSprms.get();
    CRunSprmList& sprms = currentCharacter->sprms;
    // The number comes from a type that is no sprm class, so it cannot collide with the change of
    // a single sprm. The value can be 0 because both sprms set here are constant: for a shared
    // list the pool can then replay the pair as one step.
    ChangeRunSprms(sprms, pool, CSprmPool::ChangeOf<CNewRunChange>(), 0, [&] {
      AssignSprmValue<CSprmCRsidText>(sprms, kRsidText, pool);
      AssignSprmValue<CSprmCIdctHint>(sprms, 1, pool);
    });
  }
  return true;
}

bool WordDocumentProperties::StartParagraphRun() {
  CEmitRequest request = MakeRequest(false);
  request.splitParagraph = 1;
  request.splitCharacter = 1;
  if (!EmitText(request, WideText(), 0, 0)) return false;
  if (auto last = LastParagraphRun()) {
    // Clearing first makes the line spacing the run's only property, whatever the split carried
    // over from the run before.
    last->sprms.Edit().clear();
    EnsureDyaLineSprm(*last)->value = Lspd{144, 1};
  }
  SetCurrentEntries(request);
  return true;
}

bool WordDocumentProperties::AppendText(const WideText& added, bool expandRowEnd, uint32_t fieldKind) {
  if (EmitAtEnd(added, fieldKind, false, nullptr)) return true;
  CEmitRequest request = MakeRequest(expandRowEnd);
  request.characterPredicate = [](const std::shared_ptr<CChpxRun>&) { return true; };
  if (!EmitText(request, added, 0, fieldKind)) return false;
  SetCurrentEntries(request);
  return true;
}

bool WordDocumentProperties::AppendParagraphEnd(bool expandRowEnd) {
  // Both paths must leave the same properties: the last paragraph run reduced to its line spacing,
  // and the two fixed sprms on the current character run. A change to one path belongs in the
  // other as well.
  if (EmitParagraphEndAtEnd()) {
    FinishParagraphEnd();
    return true;
  }
  CEmitRequest request = MakeRequest(expandRowEnd);
  request.splitParagraph = 1;
  request.splitCharacter = 1;
  // This is the story's own closing text, not request.closingText, which may have been expanded
  // for a row end.
  const WideText closing = text;
  // The empty run a split leaves behind the paragraph hands the mark back
  // to the paragraph it was split from. A story that ends in an empty
  // paragraph run (a paragraph without text yet) ends that one: the run
  // the split puts in front of it, with its properties, takes the mark.
  request.paragraphPredicate = [this, closing](const std::shared_ptr<CPapxRun>& run) {
    // With a closing of one paragraph mark, a run of just that mark passes and a run of "abc" plus
    // the mark does not. With an empty closing every empty run would match, so only the last run
    // of the last group is let through.
    if (!run || run->text != closing) return false;
    if (!closing.empty()) return true;
    return !paragraphGroups.empty() && paragraphGroups.back() && !paragraphGroups.back()->runs.empty() &&
           paragraphGroups.back()->runs.back() == run;
  };
  if (!EmitText(request, kParagraph, 0, 0)) return false;
  if (auto last = LastParagraphRun()) {
    last->sprms.Edit().clear();
    EnsureDyaLineSprm(*last)->value = Lspd{144, 1};
  }
  SetCurrentEntries(request);
  SetParagraphEndRunSprms();
  return true;
}

void WordDocumentProperties::FinishParagraphEnd() {
  if (auto last = LastParagraphRun()) {
    last->sprms.Edit().clear();
    EnsureDyaLineSprm(*last)->value = Lspd{144, 1};
  }
  SetParagraphEndRunSprms();
}

void WordDocumentProperties::SetParagraphEndRunSprms() {
  if (currentCharacter) {
    AssignSprmValue<CSprmCRsidText>(currentCharacter->sprms, kRsidText, runSprms.get());
    AssignSprmValue<CSprmCIdctHint>(currentCharacter->sprms, 1, runSprms.get());
  }
}

bool WordDocumentProperties::AppendShapeAnchor(bool expandRowEnd) {
  CEmitRequest request = MakeRequest(expandRowEnd);
  request.splitCharacter = 1;
  request.newAnchor = 1;
  if (!EmitText(request, WideText(1, kAnchorMark), 0, 0)) return false;
  SetCurrentEntries(request);
  if (currentCharacter) {
    currentCharacter->runKind = kRunAnchor;
    NoteGroupsChanged();
    EnsurePicLocationSprm(*currentCharacter)->value = 0;
    AssignSprmValue<CSprmCFSpec>(currentCharacter->sprms, 1, runSprms.get());
    AssignSprmValue<CSprmCRgLid0_80>(currentCharacter->sprms, 0x0400, runSprms.get());
    AssignSprmValue<CSprmCRgLid1_80>(currentCharacter->sprms, 0x0400, runSprms.get());
    AssignSprmValue<CSprmCIdctHint>(currentCharacter->sprms, 1, runSprms.get());
    AssignSprmValue<CSprmCFNoProof>(currentCharacter->sprms, 1, runSprms.get());
  }
  return true;
}

bool WordDocumentProperties::AppendFieldBegin(bool expandRowEnd) {
  CEmitRequest request = MakeRequest(expandRowEnd);
  request.splitCharacter = 1;
  // The predicate shares this holder, so the run can still be read after the emit; when several
  // runs are offered, the last one stays recorded.
  auto recorded = std::make_shared<std::shared_ptr<CChpxRun>>();
  request.characterPredicate = [recorded](const std::shared_ptr<CChpxRun>& run) {
    *recorded = run;
    return true;
  };
  if (!EmitText(request, WideText(1, kFieldBegin), 0, 19)) return false;
  SetCurrentEntries(request);
  std::shared_ptr<CChpxRun> next = *recorded;
  // Without a recorded run there is no run to exchange properties with.
  if (!next || !currentCharacter || next == currentCharacter) return true;
  // Edit gives each run a list of its own before the contents are exchanged, so other holders of a
  // shared list see no change. The mark's run then gets its two sprms on top of what it took over,
  // and the recorded run, now with the mark's former properties, becomes current.
  std::swap(next->sprms.Edit(), currentCharacter->sprms.Edit());
  EnsurePicLocationSprm(*currentCharacter)->value = 0;
  AssignSprmValue<CSprmCFSpec>(currentCharacter->sprms, 1, runSprms.get());
  currentCharacter = next;
  return true;
}

bool WordDocumentProperties::AppendFieldEnd(bool expandRowEnd) {
  CEmitRequest request = MakeRequest(expandRowEnd);
  request.splitCharacter = 1;
  if (!EmitText(request, WideText(1, kFieldEnd), 0, 21)) return false;
  SetCurrentEntries(request);
  if (currentCharacter) {
    // Unlike at a field begin nothing is exchanged: the end mark's run loses what it inherited,
    // holds just the two sprms set here and stays current.
    currentCharacter->sprms.Edit().clear();
    EnsurePicLocationSprm(*currentCharacter)->value = 0;
    AssignSprmValue<CSprmCFSpec>(currentCharacter->sprms, 1, runSprms.get());
  }
  return true;
}

bool WordDocumentProperties::AppendCellEnd() { return AppendCellMark(nullptr); }

bool WordDocumentProperties::AppendRowEnd() {
  const WideText closing{kCellMark, kParagraphMark};
  return AppendCellMark(&closing);
}

// A null closingText keeps the story's own closing, as for a cell end.
bool WordDocumentProperties::AppendCellMark(const WideText* closingText) {
  CEmitRequest request = MakeRequest(false);
  if (closingText) request.closingText = *closingText;
  request.splitParagraph = 1;
  request.splitCharacter = 1;
  request.inheritParagraph = 0;
  if (!EmitText(request, WideText(1, kCellMark), 0, 0)) return false;
  SetCurrentEntries(request);
  return true;
}

bool WordDocumentProperties::AppendBreak(bool newSection) {
  CEmitRequest request = MakeRequest(false);
  request.splitParagraph = 1;
  request.splitCharacter = 1;
  request.splitSection = newSection ? 1 : 0;
  std::shared_ptr<CTextSection> recorded;
  request.sectionPredicate = [this, newSection, &recorded](const std::shared_ptr<CTextSection>& candidate) {
    // Recorded before any test, so that a break without a new section, for which every candidate
    // is refused, still learns the last section offered and uses it as the section result.
    recorded = candidate;
    if (!newSection) return false;
    for (size_t k = 1; k < sections.size(); ++k) {
      if (sections[k] != candidate) continue;
      WideText before = sections[k - 1] ? sections[k - 1]->text : WideText();
      while (!before.empty() && before.back() == kParagraphMark) before.pop_back();
      return before.empty() || before.back() != kBreakMark;
    }
    return false;
  };
  request.paragraphPredicate = [this](const std::shared_ptr<CPapxRun>& candidate) {
    if (paragraphGroups.empty() || !paragraphGroups.back()) return false;
    const auto& runs = paragraphGroups.back()->runs;
    for (size_t k = 1; k < runs.size(); ++k) {
      if (runs[k] != candidate) continue;
      // No marks are skipped here: a break or a paragraph mark at the end of the run before
      // refuses the candidate. The conditional yields a copy, which the reference keeps alive.
      const WideText& before = runs[k - 1] ? runs[k - 1]->text : WideText();
      return before.empty() || (before.back() != kBreakMark && before.back() != kParagraphMark);
    }
    return false;
  };
  if (!EmitText(request, WideText(1, kBreakMark), 0, 0)) return false;
  // The results are set before SetCurrentEntries gets the request; a later change to them would
  // not reach the story's current entries.
  if (recorded) request.sectionResult = recorded;
  request.paragraphResult = LastParagraphRun();
  if (newSection && request.sectionResult) ResetSectionBreakKind(*request.sectionResult, true);
  SetCurrentEntries(request);
  return true;
}

bool WordDocumentProperties::AppendColumnBreak() {
  CEmitRequest request = MakeRequest(false);
  // Only the character run is split, so the column break stays inside its paragraph.
  request.splitCharacter = 1;
  if (!EmitText(request, WideText(1, kColumnBreak), 0, 0)) return false;
  SetCurrentEntries(request);
  if (currentCharacter) AssignSprmValue<CSprmCRsidText>(currentCharacter->sprms, kRsidColumnBreak, runSprms.get());
  return true;
}

}  // namespace doc97
