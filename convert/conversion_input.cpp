#include "convert/conversion_input.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "api/convert_file_stream.h"
#include "api/utf8_conversion.h"

IPdfStream* CreateConvertFileStream(const char* path, bool write) {
  if (!path) return nullptr;
  CConvertFileStream* stream = nullptr;
  try {
    stream = new CConvertFileStream();
    if (stream->Open(path, write ? "w+b" : "rb")) return stream;
    stream->Release();
    return nullptr;
  } catch (const std::exception& e) {
    if (stream) stream->Release();
    std::fprintf(stderr, "open file failed with exception thrown. msg : %s\n", e.what());
  } catch (...) {
    if (stream) stream->Release();
    std::fprintf(stderr, "open file failed with exception thrown.\n");
  }
  return nullptr;
}

IPdfStream* OpenConversionSource(std::wstring_view path, std::wstring_view password,
                                 std::string* passwordUtf8) {
  std::string pathUtf8;
  WideToUtf8(path.data(), path.size(), &pathUtf8);
  passwordUtf8->clear();
  if (!password.empty()) WideToUtf8(password.data(), password.size(), passwordUtf8);
  IPdfStream* stream = CreateConvertFileStream(pathUtf8.c_str(), false);
  if (!stream) std::fprintf(stderr, "create file failed.\n");
  return stream;
}

void FilterPageList(std::vector<int32_t>& pages, int32_t count, int32_t first) {
  if (count < 1) return;
  // 64-bit bounds, so that a first page near the top of the range cannot wrap.
  int64_t low = first;
  int64_t high = static_cast<int64_t>(first) + count - 1;
  std::erase_if(pages, [&](int32_t page) { return page < low || page > high; });
}
