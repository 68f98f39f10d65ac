#pragma once

// The look operations every widget property class shares (slots 14 to
// 25): MK colours, BS, the field's DS, the widget's own DA and the font
// DA names; and FindWidgetControl. Each clears the last error first; a
// null handle answers 0x80131509 with the failure value.

#include <memory>

#include "api/public/pdf_annotation_properties.h"

class CAnnotHandle;
class CEngineDocument;
class CFormControlRecord;
class CFormFieldRecord;

namespace widget_slots {

// The widget's control in `field`: the attached one whose widget is the
// handle's dictionary, else the detached one of that dictionary; empty
// when there is none.
std::shared_ptr<CFormControlRecord> FindWidgetControl(CFormFieldRecord* field, CAnnotHandle* handle);

IPdfColor* GetMKColor(CAnnotHandle* handle, bool background);
bool SetMKColor(CEngineDocument* document, CAnnotHandle* handle, bool background, IPdfColor* color);
IPdfBorderStyle* GetBorderStyle(CEngineDocument* document, CAnnotHandle* handle);
bool SetBorderStyle(CEngineDocument* document, CAnnotHandle* handle, IPdfBorderStyle* style);
IPdfWideString* GetDefaultStyle(CAnnotHandle* handle, CFormFieldRecord* field);
bool SetDefaultStyle(CAnnotHandle* handle, CFormFieldRecord* field, IPdfWideString* style);
IPdfDefaultAppearance* GetDefaultAppearance(CAnnotHandle* handle);
bool SetDefaultAppearance(CAnnotHandle* handle, IPdfDefaultAppearance* appearance);
IPdfFontObject* GetFont(CEngineDocument* document, CAnnotHandle* handle, CFormFieldRecord* field);
bool SetFont(CEngineDocument* document, CAnnotHandle* handle, CFormFieldRecord* field, IPdfFontObject* font);

}  // namespace widget_slots
