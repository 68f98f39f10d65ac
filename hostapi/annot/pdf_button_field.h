#pragma once

// The control-index operations check boxes and radio buttons share:
// checking a control by index and choosing the default control (-1 for
// none). An index outside the field's controls is refused (0x80004003).

#include "hostapi/annot/pdf_field.h"

bool SetFieldControlChecked(const CPdfFieldCore& core, int32_t index, bool checked);
bool SetFieldDefaultCheckedControl(const CPdfFieldCore& core, int32_t index);
