#pragma once

// CBlockParagraphEnumerator: the enumerator over a block's paragraph array;
// GetCurrent writes a new paragraph object (IPdfTextEditor) for the
// paragraph it stands on (null with 0x8007000e when memory runs out).

#include <memory>

#include "hostapi/text/text_block_ids.h"
#include "hostapi/text/text_enumerator.h"
#include "hostapi/text/text_objects.h"

struct CBlockParagraphTraits {
  using Element = std::unique_ptr<textedit::CEditParagraph>;
  using Owner = void*;
  static constexpr PdfInterfaceId kId = kBlockParagraphEnumeratorId;
  static bool Write(const Element& element, Owner, void* out) {
    auto** editor = static_cast<IPdfTextEditor**>(out);
    return CreateTextEditor(editor, element.get()) != nullptr;
  }
  static void WriteNone(void* out) { *static_cast<IPdfTextEditor**>(out) = nullptr; }
};

using CBlockParagraphEnumerator = CTextEnumerator<CBlockParagraphTraits>;
