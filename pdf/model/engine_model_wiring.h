#pragma once

// The document model's wiring table. pdf/model sits below the layers that
// provide some companions of the engine document and page (the form model
// and the page annotation list of the annotation layer, the standard
// security handler and the portfolio of the security layer), so it cannot call them
// directly: the top of the stack (lib/) fills this table once, before the
// first document is loaded. An empty entry makes nothing: the companion
// stays null.

#include <cstdint>
#include <memory>

class CAnnotHandle;
class CEngineDocument;
class CEnginePage;
class CFormFieldRecord;
class CFormModel;
class CPageAnnotList;
class CPdfiumAnnot;
class CPdfiumDocument;
class CPdfiumFormControl;
class CPdfiumInterForm;
class CPdfiumObjectList;
class CPdfiumWideString;
class CPortfolio;
class CStandardSecurityHandler;

struct EngineModelWiring {
  // Makes and loads the interactive-form model of a document (flags 0);
  // null when it cannot be made.
  CFormModel* (*newFormModel)(CEngineDocument* document, int flags) = nullptr;
  // Destroys a form model made by newFormModel.
  void (*deleteFormModel)(CFormModel* model) = nullptr;
  // The platform interactive form of a form model (its first member); null
  // when it has none.
  CPdfiumInterForm* (*interFormOf)(CFormModel* model) = nullptr;
  // Finds the field that owns widget control `control` of `page` and, when
  // there is one, runs the form model's widget maintenance for it on the
  // page (called for each control of a page being removed).
  void (*addFieldWidgetOfControl)(CFormModel* model, CEnginePage* page, CPdfiumFormControl* control) = nullptr;
  // Makes the annotation list of a page; null when it cannot be made.
  CPageAnnotList* (*newAnnotList)(CEnginePage* page) = nullptr;
  // Destroys an annotation list made by newAnnotList.
  void (*deleteAnnotList)(CPageAnnotList* list) = nullptr;
  // The annotation layer's list and form operations that flattening runs
  // on: the number of annotations of a list; the annotation at an index
  // (checked against the page's Annots; null when none); the platform
  // annotation of a handle; the removal of an annotation with its popup and
  // replies (found by identity, else by object number; false when it is not
  // in the list); the field owning a widget control; the rebuild of a
  // field's widget list over the document's pages.
  int32_t (*getAnnotCount)(CPageAnnotList* list) = nullptr;
  CAnnotHandle* (*getAnnotAt)(CPageAnnotList* list, int32_t index) = nullptr;
  CPdfiumAnnot* (*platformAnnotOf)(CAnnotHandle* annot) = nullptr;
  bool (*removeAnnotByHandle)(CPageAnnotList* list, CAnnotHandle* annot, CPdfiumObjectList* objects) = nullptr;
  std::shared_ptr<CFormFieldRecord> (*findFieldOfControl)(CFormModel* model, CPdfiumFormControl* control) = nullptr;
  bool (*collectFieldWidgets)(CFormModel* model, const std::shared_ptr<CFormFieldRecord>& field,
                              const CPdfiumWideString& name) = nullptr;
  // Builds the standard security handler from the trailer's Encrypt and ID;
  // empty when the document is not encrypted.
  std::shared_ptr<CStandardSecurityHandler> (*makeSecurityHandler)(CPdfiumDocument* document) = nullptr;
  // Authenticates a password (user, then owner) with the handler.
  bool (*checkPassword)(CStandardSecurityHandler* handler, const char* password, int32_t length) = nullptr;
  // Makes the portfolio of a document and runs its Create (with `create`)
  // or its Load; the portfolio is returned whatever that answered (null
  // only when it cannot be made).
  CPortfolio* (*newPortfolio)(CEngineDocument* document, bool create) = nullptr;
  // Destroys a portfolio made by newPortfolio.
  void (*deletePortfolio)(CPortfolio* portfolio) = nullptr;
};

// Replaces the wiring table.
void SetEngineModelWiring(const EngineModelWiring& wiring);
// The wiring table (all entries empty until set).
const EngineModelWiring& GetEngineModelWiring();
