#include "platform/file_replacement.h"

#include <cstring>
#include <utility>

namespace linkhaul {
namespace {

// Lines are gathered into writes of this size; larger pieces go through whole.
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

void FileReplacement::Write(std::string_view bytes) {
  if (bytes.size() >= kBufferSize) {
    Flush();
    WriteThrough(bytes.data(), bytes.size());
    return;
  }
  if (buffer_.empty()) buffer_.resize(kBufferSize);
  if (buffer_.size() - used_ < bytes.size()) Flush();
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void FileReplacement::Flush() {
  if (used_ == 0) return;
  WriteThrough(buffer_.data(), std::exchange(used_, 0));
}

}  // namespace linkhaul
