#pragma once
// The stack of open elements, as far as the link reader keeps it: each
// element's name and namespace, and the anchor an HTML a element stands
// for. Its bottom is the html element, which never closes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "html/element_kinds.h"
#include "html/html_tokenizer.h"
#include "html/tag_names.h"

namespace linkhaul {

class Anchor;

struct Element {
  Element() = default;
  Element(TagId tag, Namespace space, bool integration, bool text, std::uint32_t number, std::uint64_t hash,
          Anchor* a)
      : id(tag), ns(space), htmlIntegration(integration), mathText(text), serial(number), name(hash), anchor(a) {}

  TagId id = TagId::kHtml;
  Namespace ns = Namespace::kHtml;
  // SVG foreignObject, desc and title, and MathML annotation-xml holding
  // HTML: their content is HTML again.
  bool htmlIntegration = false;
  // MathML mi, mo, mn, ms and mtext.
  bool mathText = false;
  std::uint32_t serial = 0;  // tells elements apart
  std::uint64_t name = 0;    // a hash of the name, for names without a TagId
  Anchor* anchor = nullptr;  // an HTML a

  bool Is(TagId tag) const { return ns == Namespace::kHtml && id == tag; }
  bool IsSpecial() const { return linkhaul::IsSpecial(id, ns); }
};

// The hash that Element::name holds.
std::uint64_t NameHash(std::string_view name);

// The element has the tag's name (whatever its namespace).
bool NamesMatch(const Element& element, const TagToken& tag);

class OpenElements {
 public:
  // Deeper elements are not kept (a browser also stops nesting them).
  static constexpr std::size_t kMaxDepth = 1024;

  OpenElements()
      : elements_(std::allocator<Element>().allocate(kMaxDepth)), last_(elements_ + (kMaxDepth - 1)), top_(elements_) {
    new (top_) Element();
    Count(*top_, 1);
  }
  ~OpenElements() { std::allocator<Element>().deallocate(elements_, kMaxDepth); }
  OpenElements(const OpenElements&) = delete;
  OpenElements& operator=(const OpenElements&) = delete;

  std::size_t Size() const { return static_cast<std::size_t>(top_ - elements_) + 1; }
  const Element& Top() const { return *top_; }
  const Element& operator[](std::size_t index) const { return elements_[index]; }

  // False when the stack is full and the element is not kept.
  // Builds the element in place (a copy of one just built field by field
  // would read the fields back before their stores are done).
  bool Push(TagId id, Namespace ns, bool htmlIntegration, bool mathText, std::uint32_t serial, std::uint64_t name,
            Anchor* anchor) {
    if (top_ == last_) return false;
    ++top_;
    new (top_) Element(id, ns, htmlIntegration, mathText, serial, name, anchor);
    Count(*top_, 1);
    return true;
  }
  Element Pop() {
    const Element top = *top_;
    --top_;
    Count(top, -1);
    return top;
  }
  // Pop, for a caller that needs nothing of the element.
  void DropTop() {
    Count(*top_, -1);
    --top_;
  }
  Element Erase(std::size_t index);
  void Insert(std::size_t index, const Element& element);
  void SetSerial(std::size_t index, std::uint32_t serial) { elements_[index].serial = serial; }

  // An HTML element of that name is open, in scope or not.
  bool AnyOpen(TagId id) const { return htmlOpen_[static_cast<std::size_t>(id)] != 0; }
  // The index of the nearest HTML element of that name in the scope, or 0.
  std::size_t FindInScope(TagId id, Scope scope) const {
    // Most searches are for an element that is not open at all (a p, a
    // button): no need to walk a deep stack for it.
    return htmlOpen_[static_cast<std::size_t>(id)] == 0 ? 0 : WalkToInScope(id, scope);
  }
  std::size_t FindHeadingInScope() const;
  // No element between the top and index (exclusive) bounds the scope.
  bool IsInScope(std::size_t index) const;
  // The insertion mode is one of the table modes (not a cell or caption):
  // the nearest table part open is a table, row group or row.
  bool InTableMode() const;
  // The index of the element with this serial, or 0.
  std::size_t FindSerial(std::uint32_t serial) const;
  // The index of the element standing for anchor, or 0.
  std::size_t FindAnchor(const Anchor* anchor) const;

 private:
  std::size_t WalkToInScope(TagId id, Scope scope) const;
  void Count(const Element& element, int change) {
    if (element.ns == Namespace::kHtml) htmlOpen_[static_cast<std::size_t>(element.id)] += change;
  }

  // Room for the deepest stack, taken once, so that a push never grows it
  // (a call to grow would keep the push from being a leaf). Elements are
  // trivially destructible: none is destroyed.
  Element* const elements_;
  Element* const last_;  // the deepest place (a push compares with it, not with a sum)
  Element* top_;  // the current node; the bottom is always there
  // How many HTML elements of each name are open.
  std::array<int, kTagIdCount> htmlOpen_{};
};

}  // namespace linkhaul
