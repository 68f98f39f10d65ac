#pragma once

// Flattening: annotations and form-field widgets of a page turned into
// page content. Each annotation's normal appearance goes onto the page as
// a form object placed so that its box fills the annotation's rectangle,
// and the annotation leaves the page (with its popup and replies). Modes:
// 1 what shows on screen (Invisible, Hidden and NoView annotations are
// removed without being drawn), 2 what prints (only Print without Hidden
// is drawn, the rest removed), any other value everything. An annotation
// without appearance is drawn from the appearance maker when there is
// one; else one of a kind that viewers draw all the same (notes, shapes,
// text markup, widgets, ...) stays on the page unchanged, any other is
// removed. The page's content is not written here (the caller
// regenerates it).
//
// The annotation list and the form model come from the annotation layer
// through EngineModelWiring.

#include <cstdint>
#include <functional>
#include <memory>

class CAnnotHandle;
class CEnginePage;
class CFormModel;
class CPageAnnotList;
class CPdfiumForm;
class IEngineProgress;

inline constexpr uint32_t kFlattenView = 1;
inline constexpr uint32_t kFlattenPrint = 2;

struct CFlattenContext {
  CEnginePage* page = nullptr;
  // Makes a normal appearance for an annotation that has none; null when
  // it cannot.
  std::function<std::unique_ptr<CPdfiumForm>(CAnnotHandle* annot)> appearanceMaker;
};

// Sets the page and empties the appearance maker.
void InitPageRecord(CFlattenContext* record, CEnginePage* page);

// Every annotation but widgets and popups; false when the page has no
// annotation list or one of them fails (those before it stay flattened).
bool FlattenAnnotations(CFlattenContext* context, uint32_t mode, IEngineProgress* progress);
// Every widget, then the widget lists of their fields are rebuilt; false
// without a form model, as FlattenAnnotations otherwise.
bool FlattenFormFields(CFlattenContext* context, uint32_t mode, IEngineProgress* progress);
// One annotation that is not a widget.
bool FlattenAnnotation(CFlattenContext* context, uint32_t mode, CAnnotHandle* annot);
// One widget, and its field's widget list rebuilt.
bool FlattenWidget(CFlattenContext* context, uint32_t mode, CAnnotHandle* annot);

CPageAnnotList* GetFlattenAnnotList(CFlattenContext* context);
CFormModel* GetFlattenFormModel(CFlattenContext* context);
