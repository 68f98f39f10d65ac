#pragma once

// Recognising placed page artefacts: the private kind name a stamp's form
// carries in PieceInfo, and whether a platform page object is a form
// object marked as an artefact of any kind. Names compare exactly.

#include <cstdint>

class CPdfiumForm;
class CPdfiumPage;
class CPdfiumPageObject;

// True when the form's PieceInfo/ADBE_CompoundType/Private names one of
// the element kind's names (background "Background", Bates "BatesN",
// header/footer "Header", "Footer" or "Waister", watermark "Watermark").
bool IsArtifactOfKind(const CPdfiumForm* form, uint32_t kind);

// False when the page's resources name no XObject but images: a stamp is
// always a form XObject drawn by the page's content, so such a page holds
// none and a scan need not parse its content. True otherwise, and for a
// null page.
bool PageMayHoldArtifacts(const CPdfiumPage* page);

// True for a form object whose "Artifact" mark has one of the Subtypes
// the library places (its private tag included).
bool IsPageArtifactObject(const CPdfiumPageObject* object);
