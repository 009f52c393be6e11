/*
 * Applies text-mode rules to a byte stream: the reader drops every CR and stops at Ctrl-Z, and the
 * writer puts a CR before each LF. Both work through a 64 KiB buffer. The view that Next returns
 * points into the reader's buffer, so it holds only until the next call; the writer's bytes reach
 * the sink when its buffer is full or on Flush.
 */
#include "refsweep/text_mode.h"

#include <algorithm>
#include <cstring>

namespace linkhaul {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kEndOfText = 26;  // Ctrl-Z

// Removes every CR from data in place; returns the new length.
std::size_t DropCarriageReturns(char* data, std::size_t size) {
  char* const end = data + size;
  char* cr = static_cast<char*>(std::memchr(data, '\r', size));
  if (cr == nullptr) return size;
  char* out = cr;
  for (const char* in = cr + 1; in < end;) {
    const char* next = static_cast<const char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
    const char* run_end = next != nullptr ? next : end;
    // The two ranges can overlap, hence memmove. For the six characters a, CR, LF, b, CR, c, the
    // runs "LF b" and "c" move down in turn and the new length is 4.
    std::memmove(out, in, static_cast<std::size_t>(run_end - in));
    out += run_end - in;
    in = run_end + 1;
  }
  return static_cast<std::size_t>(out - data);
}

}  // namespace

TextModeReader::TextModeReader(ByteSource& source) : source_(source), buffer_(kBlockSize) {}

std::string_view TextModeReader::Next() {
  while (!ended_) {
    std::size_t size = source_.Read(buffer_.data(), buffer_.size());
    if (size == 0) {
      ended_ = true;
      break;
    }
    if (const void* stop = std::memchr(buffer_.data(), kEndOfText, size)) {
      size = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data());
      ended_ = true;  // nothing after a Ctrl-Z is read
    }
    size = DropCarriageReturns(buffer_.data(), size);
    // A block of nothing but CRs shrinks to 0 and the loop reads on, since an empty view tells the
    // caller that the text has ended.
    if (size > 0) return {buffer_.data(), size};
  }
  return {};
}

TextModeWriter::TextModeWriter(ByteSink& sink) : sink_(sink), buffer_(kBlockSize) {}

void TextModeWriter::Write(std::string_view text) {
  if (text.size() <= 32) {  // names and short pieces: cheaper than a search
    for (const char c : text) Put(c);
    return;
  }
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    const std::size_t run = lf == std::string_view::npos ? text.size() : lf;
    Append(text.data(), run);
    if (lf == std::string_view::npos) return;
    Append("\r\n", 2);
    text.remove_prefix(run + 1);
  }
}

void TextModeWriter::Append(const char* data, std::size_t size) {
  while (size > 0) {
    // Emptying a full buffer first keeps part above 0, so each pass makes progress.
    if (used_ == buffer_.size()) Flush();
    const std::size_t part = std::min(size, buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, data, part);
    used_ += part;
    data += part;
    size -= part;
  }
}

void TextModeWriter::Flush() {
  if (used_ == 0) return;
  sink_.Write(buffer_.data(), used_);
  used_ = 0;
}

}  // namespace linkhaul
