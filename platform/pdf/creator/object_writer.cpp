#include "platform/pdf/creator/object_writer.h"

#include <memory>

#include "platform/pdf/creator/creator_output.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/security/pdfium_security_handler.h"

namespace {

std::string ObjectHeader(uint32_t num, uint32_t gen) {
  return std::to_string(num) + " " + std::to_string(gen) + " obj\r\n";
}

// Writes header, dictionary (Length added before its closing ">>"), data
// and trailer of a stream object.
bool WriteStreamParts(std::string dictSyntax, const uint8_t* data, size_t size, uint32_t num, uint32_t gen,
                      CPdfiumCreatorOutput* out) {
  std::string length = "/Length " + std::to_string(size);
  if (dictSyntax.size() < 4 || dictSyntax.compare(dictSyntax.size() - 2, 2, ">>") != 0) return false;
  if (dictSyntax.size() > 4) length.insert(length.begin(), ' ');
  dictSyntax.insert(dictSyntax.size() - 2, length);
  std::string head = ObjectHeader(num, gen);
  head += dictSyntax;
  head += "\r\nstream\r\n";
  return out->Write(head) && out->Write(data, size) && out->Write("\r\nendstream\r\nendobj\r\n");
}

}  // namespace

bool CPdfiumObjectWriter::Write(const CPdfiumObject& object, uint32_t num, uint32_t gen, bool plain,
                                CPdfiumCreatorOutput* out) const {
  if (const CPdfiumStream* stream = object.AsStream()) {
    std::vector<uint8_t> data;
    if (!stream->GetRawData(&data)) return false;
    return WriteStream(*stream->GetDict(), data, num, gen, plain, out);
  }
  std::string text;
  if (!crypto_ || plain) {
    PdfiumSerializeIndirectObject(object, num, gen, &text);
    return out->Write(text);
  }
  // Strings are encrypted in a copy; the document's object stays as it is.
  std::unique_ptr<CPdfiumObject> copy = object.Clone();
  if (!copy || !crypto_->EncryptObject(copy.get(), num, gen)) return false;
  PdfiumSerializeIndirectObject(*copy, num, gen, &text);
  return out->Write(text);
}

bool CPdfiumObjectWriter::WriteStream(const CPdfiumDictionary& dict, const std::vector<uint8_t>& data, uint32_t num,
                                      uint32_t gen, bool plain, CPdfiumCreatorOutput* out) const {
  std::unique_ptr<CPdfiumObject> copy = dict.Clone();
  if (!copy) return false;
  copy->AsDictionary()->RemoveFor("Length");
  const bool encrypt = crypto_ && !plain;
  if (encrypt && !crypto_->EncryptObject(copy.get(), num, gen)) return false;
  std::string syntax;
  PdfiumSerializeObject(copy.get(), &syntax);
  if (!encrypt) return WriteStreamParts(std::move(syntax), data.data(), data.size(), num, gen, out);
  std::vector<uint8_t> encrypted;
  if (!crypto_->EncryptStreamData(dict, num, gen, data.data(), data.size(), &encrypted)) return false;
  return WriteStreamParts(std::move(syntax), encrypted.data(), encrypted.size(), num, gen, out);
}

bool CPdfiumObjectWriter::WritePlainStream(const std::string& dictSyntax, const std::vector<uint8_t>& data,
                                           uint32_t num, CPdfiumCreatorOutput* out) {
  return WriteStreamParts(dictSyntax, data.data(), data.size(), num, 0, out);
}
