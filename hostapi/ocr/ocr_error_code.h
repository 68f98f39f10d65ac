#pragma once

// OcrErrorCode: the results of the form-field recogniser, shared by host
// and library (declared with the recogniser's public interface). 0 is
// success; the names are the ones its traces spell.

#include "api/public/ocr_field_recognizer.h"
