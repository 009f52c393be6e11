/*
 * Edits and searches the stack of open elements, an array whose top is its last entry. The
 * searches that return an index walk down from the top and stop before index 0, so 0 means "not
 * found". They need at least one element, since Size() - 1 would wrap on an empty stack. Erase and
 * Insert report each change to Count, which must stay in step with the array.
 */
#include "html/open_elements.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace linkhaul {

std::uint64_t NameHash(std::string_view name) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;  // FNV-1a
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

bool NamesMatch(const Element& element, const TagToken& tag) {
  if (element.id != tag.Id()) return false;
  // A known id settles the match; names under kOther share one id, so their hashes are compared
  // instead.
  return tag.Id() != TagId::kOther || element.name == NameHash(tag.Name());
}

// Elements are trivially copyable, and the room above the top is raw.
static_assert(std::is_trivially_copyable_v<Element>);

Element OpenElements::Erase(std::size_t index) {
  // Copied first, because the move overwrites its place. With 5 elements and index 2, the 2 above
  // it slide down.
  const Element erased = elements_[index];
  std::memmove(elements_ + index, elements_ + index + 1, (Size() - index - 1) * sizeof(Element));
  --top_;
  Count(erased, -1);
  return erased;
}

void OpenElements::Insert(std::size_t index, const Element& element) {
  // Checked before anything moves, so a throw leaves the stack as it was. An index equal to Size()
  // moves nothing and puts the element on top.
  if (Size() == kMaxDepth) throw std::logic_error("insert into a full stack of open elements");
  std::memmove(elements_ + index + 1, elements_ + index, (Size() - index) * sizeof(Element));
  ++top_;
  new (elements_ + index) Element(element);
  Count(element, 1);
}

std::size_t OpenElements::WalkToInScope(TagId id, Scope scope) const {
  for (std::size_t i = Size() - 1; i > 0; --i) {
    const Element& element = elements_[i];
    // The id is tested before the boundary, so an element that itself bounds the scope can still
    // be found.
    if (element.Is(id)) return i;
    if (BoundsScope(element.id, element.ns, scope)) return 0;
  }
  return 0;
}

std::size_t OpenElements::FindHeadingInScope() const {
  for (std::size_t i = Size() - 1; i > 0; --i) {
    const Element& element = elements_[i];
    if (element.ns == Namespace::kHtml && IsHeading(element.id)) return i;
    if (BoundsScope(element.id, element.ns, Scope::kDefault)) return 0;
  }
  return 0;
}

// Looks only at the elements above index; the one at index does not count as its own boundary.
bool OpenElements::IsInScope(std::size_t index) const {
  for (std::size_t i = Size() - 1; i > index; --i) {
    if (BoundsScope(elements_[i].id, elements_[i].ns, Scope::kDefault)) return false;
  }
  return true;
}

// The nearest deciding HTML element wins: a td above a tr gives false, and a table opened inside
// that td gives true again. Elements of other namespaces are passed over.
bool OpenElements::InTableMode() const {
  for (std::size_t i = Size() - 1; i > 0; --i) {
    const Element& element = elements_[i];
    if (element.ns != Namespace::kHtml) continue;
    switch (element.id) {
      case TagId::kTable: case TagId::kTbody: case TagId::kThead: case TagId::kTfoot: case TagId::kTr: return true;
      case TagId::kTd: case TagId::kTh: case TagId::kCaption: case TagId::kTemplate: return false;
      default: break;
    }
  }
  return false;
}

std::size_t OpenElements::FindSerial(std::uint32_t serial) const {
  for (std::size_t i = Size() - 1; i > 0; --i) {
    if (elements_[i].serial == serial) return i;
  }
  return 0;
}

std::size_t OpenElements::FindAnchor(const Anchor* anchor) const {
  for (std::size_t i = Size() - 1; i > 0; --i) {
    if (elements_[i].anchor == anchor) return i;
  }
  return 0;
}

}  // namespace linkhaul
