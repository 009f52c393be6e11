/*
 * Creates COM objects for a capture and calls their methods by number. A session starts COM at the
 * first Create, keeps the objects and the shared link array, and gives out indexes in place of
 * pointers. For a call, the arguments are turned into machine arguments held by a PreparedCall,
 * which CallMethod then passes to the object. SetList must come before a call with a list
 * argument. Failures become Errors that name the component and the status.
 */
#include <windows.h>
#include <oleauto.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/components.h"
#include "base/error.h"
#include "platform/win32/com_values.h"
#include "platform/win32/method_call.h"
#include "platform/win32/status_text.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

// IIDFromString accepts only the braced form, so text must come without braces; anything malformed
// throws.
GUID ParseGuid(const std::string& text) {
  const std::string braced = "{" + text + "}";
  GUID guid{};
  if (FAILED(IIDFromString(Widen(braced).c_str(), &guid))) throw Error("Not a class or interface identifier: " + braced);
  return guid;
}

// An unregistered class is worded as a component that is not installed; other failures keep the
// general wording, and both carry the class and status.
std::string CreationFailure(const ComponentClass& componentClass, HRESULT status) {
  const std::string where = " (class {" + componentClass.ClassId + "}, status " + StatusText(status) + ")";
  if (status == REGDB_E_CLASSNOTREG) return componentClass.Manager + " is not installed" + where;
  return componentClass.Manager + " could not be created" + where;
}

// What one call passes: the owned values and the machine arguments that
// point into them. Lives for the duration of the call.
class PreparedCall {
 public:
  PreparedCall(const std::vector<CallArg>& args, std::optional<StringSafeArray>& list,
               const std::vector<InterfacePtr>& objects) {
    // An argument adds at most one element to one of these vectors, so args.size() is room enough.
    // Without it, a second by-reference list argument could reallocate listRefs_ and leave the
    // first one's pointer dangling.
    strings_.reserve(args.size());
    arrays_.reserve(args.size());
    listRefs_.reserve(args.size());
    // std::visit picks the Prepare overload for the argument's type; the machine arguments keep
    // the order of args.
    for (const CallArg& arg : args) machine_.push_back(std::visit([&](const auto& a) { return Prepare(a, list, objects); }, arg));
  }

  const std::vector<MachineArg>& Machine() const { return machine_; }

 private:
  static MachineArg PointerArg(void* pointer) {
    MachineArg arg;
    arg.Pointer = pointer;
    return arg;
  }
  static StringSafeArray& ListOf(std::optional<StringSafeArray>& list) {
    if (!list) throw Error("No link array was given for a list argument");
    return *list;
  }

  MachineArg Prepare(const StringArg& a, std::optional<StringSafeArray>&, const std::vector<InterfacePtr>&) {
    strings_.emplace_back(a.Text);
    return PointerArg(strings_.back().Get());
  }
  // The callee gets a VARIANT that points at the session's own array variable, not at a copy. If
  // it stores another array there, later calls and the session's cleanup use that one.
  MachineArg Prepare(const ListByRefArg&, std::optional<StringSafeArray>& list, const std::vector<InterfacePtr>&) {
    VARIANT ref;
    VariantInit(&ref);
    ref.vt = VT_BYREF | VT_ARRAY | VT_VARIANT;
    ref.pparray = ListOf(list).Holder();
    listRefs_.push_back(ref);
    // The address must be that of the stored element, since ref ends with this function.
    return PointerArg(&listRefs_.back());
  }
  MachineArg Prepare(const ListByValueArg&, std::optional<StringSafeArray>& list, const std::vector<InterfacePtr>&) {
    MachineArg arg;
    arg.ByValue = true;
    VariantInit(&arg.Value);
    arg.Value.vt = VT_ARRAY | VT_VARIANT;
    arg.Value.parray = ListOf(list).Get();  // lent, not copied: the session keeps it
    return arg;
  }
  MachineArg Prepare(const VariantArrayArg& a, std::optional<StringSafeArray>&, const std::vector<InterfacePtr>&) {
    arrays_.emplace_back(a.Items);
    return PointerArg(arrays_.back().First());
  }
  MachineArg Prepare(const ObjectArg& a, std::optional<StringSafeArray>&, const std::vector<InterfacePtr>& objects) {
    // Objects are named by their index in the session, so an index never given out by Create is
    // caught here before it is used.
    if (a.Object.Index >= objects.size()) throw Error("An object argument names no object of this capture");
    return PointerArg(objects[a.Object.Index].Get());
  }

  // Reserved up front: the machine arguments point into these vectors.
  std::vector<Bstr> strings_;
  std::vector<VariantStrings> arrays_;
  std::vector<VARIANT> listRefs_;
  std::vector<MachineArg> machine_;
};

class ComSession final : public ComponentSession {
 public:
  ComSession() = default;
  ComSession(const ComSession&) = delete;
  ComSession& operator=(const ComSession&) = delete;
  // The objects are popped one by one because the order in which a vector destroys its elements is
  // not specified.
  ~ComSession() override {
    while (!objects_.empty()) objects_.pop_back();  // newest first, before the array and COM go
    list_.reset();
  }

  ComponentObject Create(const ComponentClass& componentClass) override {
    // Both identifiers are parsed before COM is started, so a malformed one fails without any
    // effect on the session.
    const GUID classId = ParseGuid(componentClass.ClassId);
    const GUID interfaceId = ParseGuid(componentClass.InterfaceId);
    if (!apartment_) apartment_.emplace();
    void* pointer = nullptr;
    const HRESULT status =
        CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, interfaceId, &pointer);
    // Success with a null pointer counts as failure too and is reported as E_POINTER, since the
    // status itself would show no error.
    if (FAILED(status) || !pointer) throw Error(CreationFailure(componentClass, FAILED(status) ? status : E_POINTER));
    // The object and its class go in at the same index, which Call relies on to name the component
    // in its errors. The first object created gets index 0.
    objects_.emplace_back(static_cast<IUnknown*>(pointer));
    classes_.push_back(componentClass);
    return ComponentObject{objects_.size() - 1};
  }

  void SetList(const std::vector<std::string_view>& entries) override {
    // The old array goes first, so if building the new one throws, the session has no list and a
    // later list argument throws as well.
    list_.reset();
    list_.emplace(entries);
  }

  void Call(ComponentObject object, int method, const std::vector<CallArg>& args) override {
    if (object.Index >= objects_.size()) throw Error("No such object in this capture");
    // Must outlive CallMethod: it owns the strings and arrays that the machine arguments point to.
    // They are freed when Call returns or throws.
    const PreparedCall call(args, list_, objects_);
    const HRESULT status = CallMethod(objects_[object.Index].Get(), method, call.Machine());
    // Only failure codes throw; other success codes, such as S_FALSE, pass without notice to the
    // caller.
    if (FAILED(status)) {
      const ComponentClass& componentClass = classes_[object.Index];
      throw Error(componentClass.Manager + ": method " + std::to_string(method) + " of {" +
                  componentClass.InterfaceId + "} failed with status " + StatusText(status));
    }
  }

 private:
  // Declared in the order they must be set up; torn down the other way.
  std::optional<ComApartment> apartment_;
  std::optional<StringSafeArray> list_;
  std::vector<ComponentClass> classes_;
  std::vector<InterfacePtr> objects_;
};

}  // namespace

// The registry's class entry, as COM finds it for this program (a 32-bit
// program sees the 32-bit view).
bool IsClassRegistered(const std::string& classId) {
  HKEY key = nullptr;
  const std::wstring name = Widen("CLSID\\{" + classId + "}");
  // Any failure to open the key gives false, a refused access as well as a missing class.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// Opening a session does not touch COM yet; that waits for the first Create.
std::unique_ptr<ComponentSession> OpenComponentSession() { return std::make_unique<ComSession>(); }

}  // namespace linkhaul
