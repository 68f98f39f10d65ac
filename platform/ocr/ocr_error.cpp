#include "platform/ocr/ocr_engine.h"

namespace ocr {

namespace {

thread_local std::wstring t_errorText;

}  // namespace

void SetOcrErrorText(const std::wstring& text) { t_errorText = text; }

std::wstring GetOcrErrorText() { return t_errorText; }

}  // namespace ocr
