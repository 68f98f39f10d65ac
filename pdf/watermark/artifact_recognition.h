#pragma once

// Recognising placed page artefacts: the private kind name a stamp's form
// carries in PieceInfo, and whether a platform page object is a form
// object marked as an artefact of any kind. Names compare exactly.

#include <cstdint>

class CPdfiumForm;
class CPdfiumPageObject;

// True when the form's PieceInfo/ADBE_CompoundType/Private names one of
// the element kind's names (background "Background", Bates "BatesN",
// header/footer "Header", "Footer" or "Waister", watermark "Watermark").
bool IsArtifactOfKind(const CPdfiumForm* form, uint32_t kind);

// True for a form object whose "Artifact" mark has one of the Subtypes
// the library places (its private tag included).
bool IsPageArtifactObject(const CPdfiumPageObject* object);
