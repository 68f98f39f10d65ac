#include "platform/sysbase/pooled_thread.h"

#include <mutex>
#include <thread>
#include <utility>

namespace sysbase {

CPooledThread::CPooledThread(std::function<void()> job) : worker_(CThreadCache::Get().Run(std::move(job))) {}

CPooledThread::CPooledThread(CPooledThread&& other) noexcept : worker_(std::exchange(other.worker_, nullptr)) {}

CPooledThread& CPooledThread::operator=(CPooledThread&& other) noexcept {
  if (this != &other) {
    Join();
    worker_ = std::exchange(other.worker_, nullptr);
  }
  return *this;
}

CPooledThread::~CPooledThread() { Join(); }

void CPooledThread::Join() {
  if (CThreadCache::Worker* worker = std::exchange(worker_, nullptr)) CThreadCache::Get().Join(worker);
}

void CPooledThread::Detach() {
  if (CThreadCache::Worker* worker = std::exchange(worker_, nullptr)) CThreadCache::Get().Detach(worker);
}

bool CPooledThread::RunsHere() const {
  if (!worker_) return false;
  std::lock_guard<std::mutex> lock(worker_->mutex);
  return worker_->id == std::this_thread::get_id();
}

}  // namespace sysbase
