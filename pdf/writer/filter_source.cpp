/*
 * Takes over the upstream handle and registers the object's own array as its read window.
 */
#include "pdf/writer/filter_source.h"

#include <utility>

CFilterSource::CFilterSource(DataSourceHandle upstream) : m_upstream(std::move(upstream)) {
  SetWindowStorage(m_window, sizeof(m_window));
}
