#include "html/open_elements.h"

#include <gtest/gtest.h>

namespace linkhaul {
namespace {

// Whether an element is open at all is kept by count beside the stack: the
// search must still find what every way of changing the stack leaves there.
TEST(OpenElements, FindsInScopeWhatEachChangeLeavesOpen) {
  OpenElements stack;
  EXPECT_EQ(stack.FindInScope(TagId::kP, Scope::kButton), 0u);
  stack.Push(TagId::kP, Namespace::kHtml, false, false, 1, 0, nullptr);
  stack.Push(TagId::kP, Namespace::kSvg, false, false, 2, 0, nullptr);
  stack.Push(TagId::kDiv, Namespace::kHtml, false, false, 3, 0, nullptr);
  EXPECT_EQ(stack.FindInScope(TagId::kP, Scope::kButton), 1u);
  EXPECT_EQ(stack.Erase(1).ns, Namespace::kHtml);
  EXPECT_EQ(stack.FindInScope(TagId::kP, Scope::kButton), 0u);  // an SVG p is none
  stack.Insert(1, Element(TagId::kP, Namespace::kHtml, false, false, 4, 0, nullptr));
  EXPECT_EQ(stack.FindInScope(TagId::kP, Scope::kButton), 1u);
  stack.Pop();
  stack.Pop();
  EXPECT_EQ(stack.FindInScope(TagId::kP, Scope::kButton), 1u);
  stack.Pop();
  EXPECT_EQ(stack.FindInScope(TagId::kP, Scope::kButton), 0u);
  EXPECT_EQ(stack.Size(), 1u);
}

}  // namespace
}  // namespace linkhaul
