#pragma once

// CPdfTextPageRef: a weak reference to a page model. It never keeps the
// model alive; GetTextPage makes a new text page that does, while the
// model lives. Its slots clear the last error first; QueryInterface
// answers no id.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_page.h"

namespace textedit {
class CTextEditPage;
}

class CPdfTextPageRef final : public CPdfRefCounted<IPdfTextPageRef> {
 public:
  explicit CPdfTextPageRef(std::weak_ptr<textedit::CTextEditPage> model) : model_(std::move(model)) {}

  IPdfTextPageRef* Clone() override;
  IPdfTextPage* GetTextPage() override;
  bool IsExpired() override;

 private:
  ~CPdfTextPageRef() override = default;

  std::weak_ptr<textedit::CTextEditPage> model_;
};

// A new reference to `model` (empty for null); null with 0x8007000e. Its
// text pages are made over the model's own document and page.
IPdfTextPageRef* CreateTextPageRef(const std::shared_ptr<textedit::CTextEditPage>& model);
