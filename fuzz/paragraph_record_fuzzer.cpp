// Fuzzes the paragraph blob reader of the text-editing engine: the input
// is read as a paragraph record against a small text page and, when it
// reads, rebuilt into a paragraph of the page and written again. Undoing
// must give the page's objects back. Nothing may crash, hang or allocate
// without bound.
//
//   ./build.sh fuzz [SECONDS]   (or fuzz/run.sh build-fuzz SECONDS paragraph_record_fuzzer)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/text_edit_page_fuzz.h"
#include "textedit/layout/engine/paragraph_record.h"
#include "textedit/layout/engine/undo_group.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzTextPage text;
  if (!text.Open()) return 0;
  const size_t objects = text.Platform()->GetCount();
  textedit::CUndoGroup group;
  textedit::CParagraphRecord record;
  if (record.Read(text.Platform(), data, size, &group)) {
    if (textedit::CEditParagraph* pasted = text.model->PasteParagraph(data, size, &group)) {
      std::vector<uint8_t> again;
      textedit::CopyParagraphByStream(pasted, &again);
    }
  }
  group.Revert();
  if (text.Platform()->GetCount() != objects) std::abort();
  return 0;
}
