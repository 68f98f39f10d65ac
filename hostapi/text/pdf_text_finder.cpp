/*
 * Runs text searches over a page and turns the matches found into edit steps. Find puts a new
 * search into search_, and the stepping, quad, match text and replace calls work on that search,
 * so before a Find they answer false, 0, an empty rect or null. Replacements come back as one step
 * list the caller owns. Where running out of memory is caught, it becomes a failure result.
 */
#include "hostapi/text/pdf_text_finder.h"

#include <cwchar>
#include <new>
#include <string>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_page.h"
#include "api/std_wide_string.h"
#include "hostapi/text/edit_step_list.h"
#include "hostapi/text/text_search.h"

namespace {

// The text of a wide-string argument: null or null characters give none;
// a length of kPdfLengthToNul runs to the NUL.
std::u32string ReadText(IPdfWideString* text) {
  if (!text) return {};
  const wchar_t* chars = text->GetString();
  if (!chars) return {};
  const uint32_t length = text->GetLength();
  // An explicit length is taken as it is, so NULs inside the text are copied too. Each wchar_t
  // becomes one element, and the replacement limit counts these elements.
  const size_t count = length == kPdfLengthToNul ? std::wcslen(chars) : length;
  std::u32string out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(static_cast<char32_t>(chars[i]));
  return out;
}

}  // namespace

CPdfTextFinder::CPdfTextFinder(IPdfTextPageRef* page) : page_(page) {
  if (page_) page_->AddRef();
}

CPdfTextFinder::~CPdfTextFinder() {
  // Left to the member's own destruction, the search would go only after the body, when page_ has
  // already been released.
  search_.reset();
  if (page_) page_->Release();
}

bool CPdfTextFinder::QueryInterface(const PdfInterfaceId& id, void**) { return id == kPdfTextFinderId; }

bool CPdfTextFinder::Find(IPdfWideString* text, uint32_t matchCase, uint32_t wholeWord, int32_t direction) {
  // The old search goes first, so a Find that fails early leaves no stale matches for the other
  // calls.
  search_.reset();
  if (!text || !page_) return false;
  try {
    // The reference to the model is weak, so the text page can be gone by now; Find then answers
    // false.
    PdfRef<IPdfTextPage> page(page_->GetTextPage());
    if (!page) return false;
    // Only the low byte of each flag counts: 0x100 reads as false, 0x101 as true.
    auto search = std::make_shared<CTextSearch>(std::move(page), ReadText(text), (matchCase & 0xFF) != 0,
                                                (wholeWord & 0xFF) != 0, direction);
    // Stored before Run, so a search whose Run answers false is still held; running out of memory
    // drops it.
    search_ = search;
    return search->Run();
  } catch (const std::bad_alloc&) {
    search_.reset();
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
}

bool CPdfTextFinder::FindNext() { return search_ && search_->FindNext(); }

bool CPdfTextFinder::FindPrevious() { return search_ && search_->FindPrevious(); }

uint32_t CPdfTextFinder::GetMatchQuadCount() {
  try {
    return search_ ? search_->ComputeQuads() : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

PdfRect CPdfTextFinder::GetMatchQuadRect(int32_t index) { return search_ ? search_->QuadRect(index) : PdfRect{}; }

IPdfWideString* CPdfTextFinder::GetMatchText(int32_t startShift, int32_t endShift) {
  if (!search_) return nullptr;
  try {
    const std::u32string text = search_->MatchText(startShift, endShift);
    // Null stands both for no search and for a match text that is empty.
    if (text.empty()) return nullptr;
    return NewWideStringFromCString(std::wstring(text.begin(), text.end()));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

IPdfEditStep* CPdfTextFinder::Replace(IPdfWideString* text) {
  if (!text || !search_) return nullptr;
  try {
    const std::u32string replacement = ReadText(text);
    // 32768 elements still pass, 32769 are refused. An empty replacement is accepted here, unlike
    // in ReplaceAll.
    if (replacement.size() > kMaxReplacementChars) {
      SetPdfLastError(PdfErrorCode::kNotSupported);
      return nullptr;
    }
    PdfRef<CEditStepList> steps(CreateEditStepList());
    if (!steps) return nullptr;
    PdfRef<IPdfEditStep> step(search_->ReplaceMatch(search_->Current(), replacement));
    // Without a step the caller still gets a list, just an empty one.
    if (step) {
      steps->Add(step.Get());
      search_->FinishBlocks(steps.Get());
    }
    return steps.Detach();
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
}

IPdfEditStep* CPdfTextFinder::ReplaceAll(IPdfWideString* text) {
  if (!text || !search_) return nullptr;
  try {
    const std::u32string replacement = ReadText(text);
    if (replacement.empty()) return nullptr;
    if (replacement.size() > kMaxReplacementChars) {
      SetPdfLastError(PdfErrorCode::kNotSupported);
      return nullptr;
    }
    PdfRef<CEditStepList> steps(CreateEditStepList());
    if (!steps) return nullptr;
    // Counts down without the unsigned index wrapping: 3 results give 2, 1, 0, and no results skip
    // the loop. The size is read once, before the first replacement.
    for (size_t i = search_->Results().size(); i-- > 0;) {
      PdfRef<IPdfEditStep> step(search_->ReplaceMatch(static_cast<int32_t>(i), replacement));
      if (step) steps->Add(step.Get());
    }
    // Runs once, after the steps of all matches are in the list, and not at all for an empty list.
    if (steps->GetCount() > 0) search_->FinishBlocks(steps.Get());
    return steps.Detach();
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
}

IPdfTextFinder* CreateTextFinder(IPdfTextFinder** out, IPdfTextPageRef* page) {
  IPdfTextFinder* finder = new (std::nothrow) CPdfTextFinder(page);
  if (!finder) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  // Both the out slot and the result carry the same pointer with no extra AddRef, so they stand
  // for one reference. On failure both are null.
  if (out) *out = finder;
  return finder;
}
