/*
 * Reads the text of an IPv6 host into eight 16-bit pieces and writes such pieces back in
 * compressed form. Ipv6Reader makes one pass over the text, filling address_ from the front while
 * piece_ counts the slots used and compress_ remembers where "::" stood; once the text is read,
 * the pieces after that mark move to the back. A reader holds its position and pieces as state, so
 * ParseIpv6 makes a new one for each text. SerializeIpv6 first picks the zero run to shorten, then
 * prints around it.
 */
#include <utility>

#include "base/ascii.h"
#include "url/url_ip_address.h"

namespace linkhaul::url_internal {
namespace {

// Reads text piece by piece; End() stands for the position past the text.
class Ipv6Reader {
 public:
  explicit Ipv6Reader(std::string_view text) : text_(text) {}

  std::optional<Ipv6Address> Read() {
    if (At() == ':') {
      if (Next() != ':') return std::nullopt;
      pos_ += 2;
      // "::" uses up a slot that stays zero, so it stands for at least one piece, and after eight
      // written pieces it is refused.
      compress_ = ++piece_;
    }
    while (!End()) {
      if (piece_ == 8) return std::nullopt;
      if (At() == ':') {
        if (compress_) return std::nullopt;
        ++pos_;
        compress_ = ++piece_;
        continue;
      }
      unsigned value = 0;
      std::size_t length = 0;
      while (length < 4 && !End() && HexDigitValue(At()) >= 0) {
        value = value * 16 + static_cast<unsigned>(HexDigitValue(At()));
        ++pos_;
        ++length;
      }
      if (!End() && At() == '.') {
        if (length == 0) return std::nullopt;
        // The digits just read as hexadecimal begin a decimal number, so they are read again.
        pos_ -= length;
        if (!ReadIpv4Tail()) return std::nullopt;
        break;
      }
      if (!End() && At() == ':') {
        ++pos_;
        // A single ":" must have a piece after it: "1:" fails here, while "1::" goes round the
        // loop again.
        if (End()) return std::nullopt;
      } else if (!End()) {
        return std::nullopt;
      }
      address_[piece_++] = static_cast<std::uint16_t>(value);
    }
    if (compress_) {
      // The pieces after "::" move to the end.
      std::size_t swaps = piece_ - *compress_;
      piece_ = 7;
      while (piece_ != 0 && swaps > 0) {
        std::swap(address_[piece_], address_[*compress_ + swaps - 1]);
        --piece_;
        --swaps;
      }
    } else if (piece_ != 8) {
      return std::nullopt;
    }
    return address_;
  }

 private:
  bool End() const { return pos_ >= text_.size(); }
  char At() const { return End() ? '\0' : text_[pos_]; }
  char Next() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0'; }

  // The last two pieces written as a dotted IPv4 address.
  bool ReadIpv4Tail() {
    if (piece_ > 6) return false;
    int numbersSeen = 0;
    while (!End()) {
      if (numbersSeen > 0) {
        if (At() != '.' || numbersSeen >= 4) return false;
        ++pos_;
      }
      if (End() || !IsAsciiDigit(At())) return false;
      int number = -1;
      while (!End() && IsAsciiDigit(At())) {
        const int digit = At() - '0';
        if (number == 0) return false;  // no leading zeros
        number = number < 0 ? digit : number * 10 + digit;
        if (number > 255) return false;
        ++pos_;
      }
      address_[piece_] = static_cast<std::uint16_t>(address_[piece_] * 0x100 + number);
      ++numbersSeen;
      if (numbersSeen == 2 || numbersSeen == 4) ++piece_;
    }
    return numbersSeen == 4;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  Ipv6Address address_{};
  std::size_t piece_ = 0;
  std::optional<std::size_t> compress_;
};

// The first longest run of zero pieces, when it is two pieces or more.
std::optional<std::pair<std::size_t, std::size_t>> CompressedRun(const Ipv6Address& address) {
  std::optional<std::pair<std::size_t, std::size_t>> best;
  std::size_t i = 0;
  while (i < address.size()) {
    if (address[i] != 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < address.size() && address[end] == 0) ++end;
    // Only a strictly longer run replaces the best, so the first of equal runs wins.
    if (end - i >= 2 && (!best || end - i > best->second - best->first)) best = std::make_pair(i, end);
    i = end;
  }
  return best;
}

}  // namespace

std::optional<Ipv6Address> ParseIpv6(std::string_view text) { return Ipv6Reader(text).Read(); }

std::string SerializeIpv6(const Ipv6Address& address) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto run = CompressedRun(address);
  std::string out;
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (run && i == run->first) {
      // A piece before the run has already written one ":", so only a run at the start needs both.
      out += i == 0 ? "::" : ":";
      i = run->second - 1;
      continue;
    }
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
      const int digit = (address[i] >> shift) & 0xF;
      if (digit == 0 && !started && shift > 0) continue;
      started = true;
      out.push_back(kHex[digit]);
    }
    if (i + 1 < address.size()) out.push_back(':');
  }
  return out;
}

}  // namespace linkhaul::url_internal
