/*
 * Makes the PowerPoint writer through the shared Office 97 writer template.
 */
#include "writers/office97/ppt_writer.h"

namespace office97 {

CPptWriter::CPptWriter() = default;

IDocumentObject* NewPptWriter() { return NewOffice97Writer<CPptWriter>(); }

}  // namespace office97
