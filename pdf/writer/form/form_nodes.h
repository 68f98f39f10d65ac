#pragma once

// The form layer's typed views of a handle: CWriterForm on the AcroForm
// dictionary, CWriterField on a field dictionary (group, terminal field or
// terminal field merged with its widget). A view is a copy of the same
// handle; converting between views and plain handles changes nothing.

#include "pdf/writer/writer_object.h"

class CWriterForm : public CWriterObject {
 public:
  CWriterForm() = default;
  explicit CWriterForm(const CWriterObject& handle) : CWriterObject(handle) {}
};

class CWriterField : public CWriterObject {
 public:
  CWriterField() = default;
  explicit CWriterField(const CWriterObject& handle) : CWriterObject(handle) {}
};
