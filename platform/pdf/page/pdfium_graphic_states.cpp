#include "platform/pdf/page/pdfium_graphic_states.h"

CPdfiumGraphicStates::CPdfiumGraphicStates() = default;
CPdfiumGraphicStates::CPdfiumGraphicStates(const CPdfiumGraphicStates& other) = default;
CPdfiumGraphicStates& CPdfiumGraphicStates::operator=(const CPdfiumGraphicStates& other) = default;
CPdfiumGraphicStates::~CPdfiumGraphicStates() = default;

void CPdfiumGraphicStates::DefaultStates() {
  clipPath.SetNull();
  graphState.Emplace();
  colorState = CPdfiumColorState::MakeDefault();
  textState.Emplace();
  generalState.Emplace();
}

void CPdfiumGraphicStates::CopyStates(const CPdfiumGraphicStates& other) { *this = other; }
