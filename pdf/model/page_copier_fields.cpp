// CPageCopier: the form-field side of page copies.

#include "pdf/model/page_copier.h"

CPdfiumInterForm* CPageCopier::GetSourceForm() { return sourceForm_; }

void CPageCopier::CopyPageFields(CPdfiumInterForm* destinationForm, int destinationIndex, CPdfiumInterForm* sourceForm,
                                 int sourceIndex) {}

void CPageCopier::DeletePageControls(int index) {}

bool CPageCopier::IsSignedSignatureWidget(const CPdfiumDictionary* dict) { return false; }

bool CPageCopier::CollectConflictingFields(CEngineDocument* source) { return false; }

void CPageCopier::CollectConflictingControls(CPdfiumDictionary* sourcePage, uint64_t pageValue) {}

void CPageCopier::DetachConflictingWidget(CPdfiumDictionary* widgetCopy, const CPdfiumDictionary* sourceWidget) {}
