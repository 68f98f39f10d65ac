#include "convert/iterator_callback.h"

#include <cstdio>
#include <string>

#include "api/utf8_conversion.h"

void PrintIteratorLine(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void CIteratorCallback::OnMessage(const wchar_t* text, uint64_t length) {
  if (!driver_ || !text) return;
  // A message longer than this is cut.
  constexpr uint64_t kMaxMessage = 1u << 16;
  std::string line;
  WideToUtf8(text, static_cast<size_t>(length < kMaxMessage ? length : kMaxMessage), &line);
  PrintIteratorLine(line);
}
