/*
 * Adapts the string-object interface to the engine converter and keeps half-written results away
 * from the output path. Each conversion passes a lambda to Staged, which prepares a staged file,
 * runs the lambda with that file's path and then settles the file according to the answer. Inside
 * the lambda CallTexts holds the source and password as wide strings while the engine converter
 * works. Page selection and caller-made export parameters are not reachable from here, since
 * ConvertTo is not forwarded.
 */
#include "ocr/whole_file/ocr_file_converter.h"

#include <memory>
#include <string>

#include "api/engine_staging.h"

#include "api/std_wide_string.h"

namespace {

// The texts of one call: source and the optional password.
struct CallTexts {
  std::wstring source;
  std::wstring password;
  // Tells a missing password object from an empty one, which the text alone cannot do. An empty
  // one gives a valid pointer with length 0, which the engine converter treats like no password.
  bool hasPassword = false;

  CallTexts(IPdfWideString* s, IPdfWideString* p)
      : source(ReadWideArgument(s)), password(ReadWideArgument(p)), hasPassword(p != nullptr) {}
  // The pointer belongs to this object, so the object must live until the engine call returns; the
  // conversions keep it as a local beside the call.
  const wchar_t* Password() const { return hasPassword ? password.c_str() : nullptr; }
  uint32_t PasswordLength() const { return hasPassword ? static_cast<uint32_t>(password.size()) : 0; }
};

// Runs `call` with a staged path beside `output` to write to; what it wrote
// is put in place only when it answers true. False when the staging cannot
// be made (the engine is not called) and for an exception.
template <class Call>
bool Staged(IPdfWideString* output, Call call) {
  // Covers the reading of the arguments as well as the engine's work, because the lambdas build
  // their texts inside `call`.
  try {
    std::unique_ptr<CStagedOutput> staged = StageEngineFile(ReadWideArgument(output));
    if (!staged) return false;
    // Runs before Staged returns, which is why the lambdas can capture their arguments by
    // reference.
    bool ok = call(EngineStagingPath(*staged));
    // Reached for a false answer too, so that the settling step decides what becomes of the staged
    // file. Its result is the final one: a successful engine run still answers false if settling
    // does. When `call` throws, this step is skipped and unwinding destroys the staged object.
    return SettleEngineOutput(std::move(staged), ok);
  } catch (...) {
    return false;
  }
}

}  // namespace

// Needs no staging and may arrive from another thread while a conversion runs. Here as in the
// conversions converter_ is used without a test, so it must not be null.
void COcrFileConverter::Cancel() { converter_->Cancel(); }

bool COcrFileConverter::ConvertToDocx(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                                      IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    return converter_->ConvertToDocx(t.source.c_str(), staged.c_str(), t.Password(), t.PasswordLength(),
                                     progress);
  });
}

bool COcrFileConverter::ConvertToPptx(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                                      IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    return converter_->ConvertToPptx(t.source.c_str(), staged.c_str(), t.Password(), t.PasswordLength(),
                                     progress);
  });
}

bool COcrFileConverter::ConvertToSpreadsheet(IPdfWideString* source, IPdfWideString* output, uint8_t flagA,
                                             uint8_t flagB, uint8_t flagC, IPdfWideString* password,
                                             IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    // The order changes on the way: flag A picks the file format, flag B becomes option A and flag
    // C option B. Flags 1, 0, 1 thus write xlsx with only option B on. A is passed as a number,
    // the others as truth values.
    return converter_->ConvertToSpreadsheet(t.source.c_str(), staged.c_str(), flagB != 0, flagC != 0, flagA,
                                            t.Password(), t.PasswordLength(), progress);
  });
}

bool COcrFileConverter::ConvertToRtf(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                                     IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    return converter_->ConvertToRtf(t.source.c_str(), staged.c_str(), t.Password(), t.PasswordLength(),
                                    progress);
  });
}

bool COcrFileConverter::ConvertToHtml(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                                      IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    return converter_->ConvertToHtml(t.source.c_str(), staged.c_str(), t.Password(), t.PasswordLength(),
                                     progress);
  });
}

bool COcrFileConverter::ConvertToText(IPdfWideString* source, IPdfWideString* output, uint8_t flagA,
                                      uint8_t flagB, IPdfWideString* password, IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    // Here the flags keep their order. With both set, flag B wins and the text is UTF-16.
    return converter_->ConvertToText(t.source.c_str(), staged.c_str(), flagA != 0, flagB != 0, t.Password(),
                                     t.PasswordLength(), progress);
  });
}

bool COcrFileConverter::ConvertToKind12(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                                        IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    return converter_->ConvertToKind12(t.source.c_str(), staged.c_str(), t.Password(), t.PasswordLength(),
                                       progress);
  });
}

bool COcrFileConverter::ConvertToKind14(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                                        IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    return converter_->ConvertToKind14(t.source.c_str(), staged.c_str(), t.Password(), t.PasswordLength(),
                                       progress);
  });
}

bool COcrFileConverter::ConvertToKind15(IPdfWideString* source, IPdfWideString* output, uint32_t value,
                                        IPdfWideString* password, IOcrConversionProgress* progress) {
  return Staged(output, [&](const std::wstring& staged) {
    CallTexts t(source, password);
    // The value goes on unchanged; 0 and 1 are written to the export parameters, while 2, for
    // example, leaves the engine's default and still converts.
    return converter_->ConvertToKind15(t.source.c_str(), staged.c_str(), value, t.Password(),
                                       t.PasswordLength(), progress);
  });
}
