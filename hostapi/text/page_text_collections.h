#pragma once

// The text page's snapshots of its blocks and of its paragraphs: the
// engine pointers of the moment they are made, direction groups, blocks
// and paragraphs in model order. Their enumerators give out a new block
// (or paragraph) object per element and carry a stamp of the model, so
// that after an edit (which may free what the pointers point at) they
// refuse with 0x80131509. None of the four slots touches the last error;
// QueryInterface answers no id.

#include <climits>
#include <new>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_text_collections.h"
#include "hostapi/text/model_stamp.h"
#include "hostapi/text/text_enumerator.h"

namespace textedit {
class CBaseBlock;
class CEditParagraph;
class CTextEditPage;
}  // namespace textedit

template <class Interface, class Traits>
class CPageTextCollection final : public CPdfRefCounted<Interface> {
 public:
  using Element = typename Traits::Element;

  CPageTextCollection(std::vector<Element> elements, textedit::CTextEditPage* model)
      : elements_(std::move(elements)), stamp_(model) {}

  bool IsEmpty() override { return elements_.empty(); }
  IPdfTextEnumerator* GetForwardEnumerator() override { return Make(false); }
  IPdfTextEnumerator* GetReverseEnumerator() override { return Make(true); }
  int32_t GetCount() override {
    return elements_.size() > static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(elements_.size());
  }

 private:
  ~CPageTextCollection() override = default;

  IPdfTextEnumerator* Make(bool reverse) {
    return CTextEnumerator<Traits>::Create(elements_.data(), elements_.data() + elements_.size(), nullptr, reverse,
                                           stamp_);
  }

  std::vector<Element> elements_;
  CModelStamp stamp_;
};

// The snapshots of all blocks and all paragraphs of `model`; null with
// 0x8007000e when memory runs out.
IPdfPageBlockCollection* CreatePageBlockCollection(textedit::CTextEditPage* model);
IPdfPageParagraphCollection* CreatePageParagraphCollection(textedit::CTextEditPage* model);
