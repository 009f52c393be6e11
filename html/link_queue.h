#pragma once
// Puts links out in document order although some are known only later: an
// anchor's text is complete at its end, while an area inside it is complete
// at once. Each link takes a ticket when its start tag is read; a link is
// passed to the sink as soon as every ticket before it is settled. A link
// whose tickets before it are all settled goes out at once, without being
// copied.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "html/found_link.h"

namespace linkhaul {

class LinkQueue {
 public:
  using Ticket = std::uint64_t;

  explicit LinkQueue(LinkSink& sink) : sink_(sink) {}

  // Every anchor takes one: kept in line.
  Ticket Reserve() {
    if (count_ == slots_) Grow();
    const Ticket ticket = first_ + count_;
    ++count_;
    At(ticket).slot = Slot::kPending;
    return ticket;
  }
  void Fill(Ticket ticket, const FoundLink& link) {
    if (count_ == 1 && !held_) {
      // The usual anchor, alone in the queue: out at once, and nothing
      // after it waits (a ticket alone is the front one). Its place is the
      // next ticket's: the ring does not turn.
      sink_.OnLink(link);
      ++first_;
      count_ = 0;
      return;
    }
    FillInTurn(ticket, link);
  }
  // The ticket stands for no link after all.
  void Drop(Ticket ticket);
  // A link complete when its start tag is read.
  void Add(const FoundLink& link);

  // While held, nothing is passed on: what is found may still be taken back
  // (a frameset replaces the body, links and all).
  void Hold() { held_ = true; }
  void Release();
  // Forgets every link held; all tickets must be settled.
  void DiscardAll();

  // Tickets taken and not yet passed on, and the bytes of the links held.
  std::size_t Waiting() const { return count_; }
  std::size_t WaitingBytes() const { return bytes_; }
  // The oldest ticket not yet passed on (meaningful while Waiting() > 0).
  Ticket Front() const { return first_; }

 private:
  enum class Slot : std::uint8_t { kPending, kFilled, kDropped };
  struct Entry {
    Slot slot = Slot::kPending;
    LinkKind kind = LinkKind::kAnchor;
    bool hrefCut = false;
    std::string href;
    std::string text;
  };

  // The ring's size is a power of two: a place in it is masked, not divided.
  std::size_t Wrap(std::size_t index) const { return index & (slots_ - 1); }
  Entry& At(Ticket ticket) { return ring_[Wrap(head_ + static_cast<std::size_t>(ticket - first_))]; }
  void FillInTurn(Ticket ticket, const FoundLink& link);
  void Grow();
  void PassOnSettled();

  LinkSink& sink_;
  std::vector<Entry> ring_;  // entries keep their strings' room for reuse; 16 << n of them
  std::size_t slots_ = 0;    // ring_.size(), kept apart: a vector's size is a division
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;
  Ticket first_ = 0;  // the ticket at head_
  bool held_ = false;
};

}  // namespace linkhaul
