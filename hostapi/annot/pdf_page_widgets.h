#pragma once

// CPdfPageWidgets: the form widgets of one page, over the document's form
// model and the engine page (neither owned).

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_page_widgets.h"

class CEngineDocument;
class CEnginePage;
class CFormModel;
class CPageAnnotList;

class CPdfPageWidgets final : public CPdfRefCounted<IPdfPageWidgets> {
 public:
  CPdfPageWidgets(CFormModel* model, CEnginePage* page) : model_(model), page_(page) {}

  bool QueryInterface(const PdfInterfaceId&, void**) override { return false; }
  bool IsEmpty() override;
  IPdfWidgetEnumerator* CreateEnumerator() override;
  IPdfWidgetEnumerator* CreateEnumeratorAtEnd() override;
  IPdfWidgetEnumerator* CreateWidget(uint32_t fieldType, IPdfWideString* fullName) override;
  IPdfWidgetEnumerator* InsertWidget(IPdfWidgetEntry* entry, bool duplicate) override;
  IPdfWidgetEnumerator* InsertWidgetAt(IPdfWidgetEnumerator* at, IPdfWidgetEntry* entry, bool duplicate) override;
  bool AddWidgetOfEntry(IPdfWidgetEnumerator* at) override;
  bool RemoveAllWidgets() override;
  IPdfWidgetEnumerator* PasteWidget(IPdfWidgetEnumerator* at, IPdfBuffer* buffer) override;
  IPdfWidgetEnumerator* CreateWidgetUniqueName(uint32_t fieldType, IPdfWideString* fullName) override;

 private:
  ~CPdfPageWidgets() override = default;

  // The page's annotation list after clearing the last error; null with
  // 0x80131509 without page, list or form model.
  CPageAnnotList* Start();
  IPdfWidgetEnumerator* Create(uint32_t fieldType, IPdfWideString* fullName, bool makeUnique);
  IPdfWidgetEnumerator* Insert(int32_t position, IPdfWidgetEntry* entry, bool duplicate);

  CFormModel* model_;
  CEnginePage* page_;
};

// The page's widget list (after the document's form model is made); null
// with 0x80131501 without page or form model, 0x8007000e without memory.
IPdfPageWidgets* NewPageWidgets(CEngineDocument* document, CEnginePage* page);
