/*
 * Holds links that cannot go out yet and passes them to the sink in ticket order. Each ticket's
 * slot is pending until it is filled or dropped; PassOnSettled then empties the ring from the
 * front up to the first pending slot, unless the queue is held.
 */
#include "html/link_queue.h"

#include <utility>

namespace linkhaul {
namespace {

constexpr std::size_t kKeptRoom = 4096;

}  // namespace

void LinkQueue::FillInTurn(Ticket ticket, const FoundLink& link) {
  if (ticket == first_ && !held_) {
    sink_.OnLink(link);
    At(ticket).slot = Slot::kDropped;
    PassOnSettled();
    return;
  }
  Entry& entry = At(ticket);
  entry.slot = Slot::kFilled;
  entry.kind = link.kind;
  entry.hrefCut = link.hrefCut;
  entry.href.assign(link.href);
  entry.text.assign(link.text);
  bytes_ += entry.href.size() + entry.text.size();
}

// Behind the front, a dropped ticket is only marked; PassOnSettled skips it when its turn comes.
void LinkQueue::Drop(Ticket ticket) {
  At(ticket).slot = Slot::kDropped;
  if (ticket == first_) PassOnSettled();
}

void LinkQueue::Add(const FoundLink& link) {
  if (count_ == 0 && !held_) {
    sink_.OnLink(link);
    return;
  }
  // Something is waiting or the queue is held, so the link takes a ticket to keep its place.
  Fill(Reserve(), link);
}

void LinkQueue::Release() {
  held_ = false;
  PassOnSettled();
}

void LinkQueue::DiscardAll() {
  for (; count_ > 0; --count_) {
    Entry& entry = ring_[head_];
    if (entry.slot == Slot::kFilled) bytes_ -= entry.href.size() + entry.text.size();
    entry.slot = Slot::kDropped;
    head_ = Wrap(head_ + 1);
    // The count of tickets goes on, so numbers already given out do not come back.
    ++first_;
  }
}

void LinkQueue::PassOnSettled() {
  while (count_ > 0 && !held_) {
    Entry& entry = ring_[head_];
    // With ticket 5 pending and 6 and 7 filled, nothing moves; once 5 is settled, the loop passes
    // on 6 and 7 as well.
    if (entry.slot == Slot::kPending) return;
    if (entry.slot == Slot::kFilled) {
      bytes_ -= entry.href.size() + entry.text.size();
      entry.slot = Slot::kDropped;  // settled before the sink may add more
      FoundLink link;
      link.kind = entry.kind;
      link.href = entry.href;
      link.hrefCut = entry.hrefCut;
      link.text = entry.text;
      sink_.OnLink(link);
      // A rare long address keeps no memory in the ring once passed on.
      if (entry.href.capacity() > kKeptRoom) std::string().swap(entry.href);
    }
    head_ = Wrap(head_ + 1);
    ++first_;
    --count_;
  }
}

void LinkQueue::Grow() {
  std::vector<Entry> grown(ring_.empty() ? 16 : ring_.size() * 2);
  // Unrolls the ring so that the front lands at 0: with 16 entries and head_ at 5, entry 5 moves
  // to 0 and entry 0 to 11. Wrap needs the old slots_ here, so slots_ changes only afterwards.
  // Tickets stay valid, as At counts from first_.
  for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(ring_[Wrap(head_ + i)]);
  ring_ = std::move(grown);
  slots_ = ring_.size();
  head_ = 0;
}

}  // namespace linkhaul
