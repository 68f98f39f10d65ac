#pragma once

// XFDF export and import of a form model's field values and its pages'
// annotations (free functions over the model, so the engine layer below
// needs nothing of XFDF).

#include <string>
#include <vector>

#include "pdf/annot/engine/form_model.h"
#include "pdf/annot/xfdf/xfdf_document.h"

// The entry of one field: no values for a push button, the export value of
// each selected option for a list box, the current value otherwise;
// nothing for a signature field or a null record.
void CollectXfdfFieldEntry(const CFormFieldRecord* field, std::vector<XfdfFieldValues>* out);

// Writes `path`: with `onlyListed`, the entries of `fields`; without, of
// every other live field (compared by full name); with `includeAnnots`,
// every annotation of every page but widgets and pop-ups (pop-ups travel
// inside their parents). False without platform form or document, or when
// the file cannot be written. The document is not changed.
bool ExportXfdf(CFormModel* model, const std::wstring& path, const std::wstring& href, bool includeAnnots,
                const CFormModel::FieldList& fields, bool onlyListed, bool flag);

// Reads `path`: inserts its annotations on their pages, then applies each
// field entry to the one live field of that full name (names matching
// none or several fields are skipped). False without platform form, or
// when the reader fails.
bool ImportXfdf(CFormModel* model, const std::wstring& path);
