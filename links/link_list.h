#pragma once
// The captured links: position 0 holds the referrer (the page address, set
// just before a hand-off), positions 2k-1 and 2k the absolute URL and the
// text of link k. The entries lie one after the other exactly as the
// automation array handed to the download managers lays them out.
#include <cstddef>
#include <string>
#include <vector>

namespace linkhaul {

class LinkList {
 public:
  LinkList() : entries_(1) {}

  std::size_t LinkCount() const { return (entries_.size() - 1) / 2; }
  const std::string& Referrer() const { return entries_[0]; }
  void SetReferrer(std::string referrer) { entries_[0] = std::move(referrer); }
  // k from 1 to LinkCount().
  const std::string& Url(std::size_t k) const { return entries_[2 * k - 1]; }
  const std::string& Text(std::size_t k) const { return entries_[2 * k]; }

  void Append(std::string url, std::string text) {
    entries_.push_back(std::move(url));
    entries_.push_back(std::move(text));
  }
  // Back to the single empty position 0.
  void Reset() { entries_.assign(1, std::string()); }
  void Reserve(std::size_t links) { entries_.reserve(2 * links + 1); }
  void ShrinkToFit() { entries_.shrink_to_fit(); }

  // Positions 0 to 2n.
  const std::vector<std::string>& Entries() const { return entries_; }
  std::vector<std::string>& Entries() { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace linkhaul
