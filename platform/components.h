#pragma once
// Automation components of the download managers: objects created by class
// and interface identifier and called by their place in the interface's
// method table. A session holds every object of one capture and the link
// array handed to them; destroying it releases all of them.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace linkhaul {

// One class of a manager. The identifiers are GUID texts without braces.
struct ComponentClass {
  std::string Manager;  // the manager's name, for messages
  std::string ClassId;
  std::string InterfaceId;
};

// An object made earlier in the same session (its place in creation order).
struct ComponentObject {
  std::size_t Index = 0;
};

// The argument forms a method can take.
struct StringArg {  // BSTR by value; empty text is a zero-length string
  std::string Text;
};
struct ListByRefArg {};    // VARIANT* of type VT_BYREF|VT_ARRAY|VT_VARIANT over the session's list
struct ListByValueArg {};  // VARIANT of type VT_ARRAY|VT_VARIANT over the session's list, by value
struct VariantArrayArg {   // pointer to the first of Items.size() VARIANT strings
  std::vector<std::string> Items;
};
struct ObjectArg {  // the interface pointer of an object of this session
  ComponentObject Object;
};
using CallArg = std::variant<StringArg, ListByRefArg, ListByValueArg, VariantArrayArg, ObjectArg>;

class ComponentSession {
 public:
  virtual ~ComponentSession() = default;

  // Creates a new object; throws linkhaul::Error naming the manager when the
  // class cannot be created (not installed, or no components on this system).
  virtual ComponentObject Create(const ComponentClass& componentClass) = 0;

  // The array that list arguments refer to: one dimension, lower bound 0,
  // one VARIANT string per entry. It stays the session's until the end.
  virtual void SetList(const std::vector<std::string_view>& entries) = 0;

  // Calls method (1 = the first after IUnknown's and IDispatch's seven) of
  // object; throws linkhaul::Error naming the manager, the method and the
  // status when it fails.
  virtual void Call(ComponentObject object, int method, const std::vector<CallArg>& args) = 0;
};

// Whether the class (a GUID text without braces) is registered with the
// system; never on a system without components.
bool IsClassRegistered(const std::string& classId);

// The system's components: COM on Windows; elsewhere no class can be created.
std::unique_ptr<ComponentSession> OpenComponentSession();

}  // namespace linkhaul
