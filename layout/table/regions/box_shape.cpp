/*
 * Carries a grid box's rectangle and id into a region shape.
 */
#include "layout/table/regions/box_shape.h"

CBoxShape::CBoxShape(const CGridBox& box) {
  rect = box.rect;
  level = box.id;
}
