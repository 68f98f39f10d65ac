/*
 * Defines the out-of-line destructor of the frame with a stored angle.
 */
#include "layout/model/rotated_text_frame.h"

CRotatedTextFrame::~CRotatedTextFrame() = default;
