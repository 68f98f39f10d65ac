/*
 * Supplies the Word 97 writer's constructor and its factory function.
 */
#include "writers/office97/doc_writer.h"

namespace office97 {

CDocWriter::CDocWriter() = default;

IDocumentObject* NewDocWriter() { return NewOffice97Writer<CDocWriter>(); }

}  // namespace office97
