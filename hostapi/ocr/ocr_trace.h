#pragma once

// One OCR trace line, written under the logger's lock to its warning or
// error stream and flushed as one message.

#include <string>

// `level` is nsUtility::kLogWarning or nsUtility::kLogError.
void OcrTrace(int level, const std::string& text);
// The engine's description of its last error, in UTF-8.
std::string OcrEngineErrorUtf8();
