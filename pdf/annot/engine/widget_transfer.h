#pragma once

// Transfer of one form widget between documents through a byte buffer: a
// copy of the widget, with its field's full name under "FIELD_NAME_PROXY",
// serialised by the object archive; read back into a form, the widget
// joins the field of that name or a new field is made for it.

#include <cstdint>
#include <memory>
#include <vector>

class CFormControlRecord;
class CFormModel;

// Largest buffer read back; a host hands it in.
inline constexpr size_t kMaxWidgetBufferBytes = size_t{64} << 20;

// Appends the widget record to `buffer`; the widget itself is not changed.
// False without platform control or widget, or when the archive fails.
bool SaveWidgetToBuffer(const CFormControlRecord* control, std::vector<uint8_t>* buffer);
// The control of the widget read from `buffer` into `model`'s document;
// null for an empty, oversized or damaged buffer, a record without name,
// or a name that more than one field carries. The widget is on no page.
std::shared_ptr<CFormControlRecord> LoadWidgetFromBuffer(const std::vector<uint8_t>& buffer, CFormModel* model);
