#include "platform/win32/method_call.h"

#include <algorithm>

#include "base/error.h"

namespace linkhaul {
namespace {

// The methods are declared with the system's calling convention so that
// both the 32-bit (callee pops) and the 64-bit ABI are met.
using Slot = void (*)();
using Method0 = HRESULT(STDMETHODCALLTYPE*)(IUnknown*);
using Method1 = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, void*);
using Method2 = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, void*, void*);
using Method3 = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, void*, void*, void*);
using Method4 = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, void*, void*, void*, void*);
using MethodVariant = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, VARIANT);

constexpr int kDispatchMethods = 6;  // entries 0 to 6: IUnknown and IDispatch

Slot SlotOf(IUnknown* object, int method) {
  Slot const* table = *reinterpret_cast<Slot const* const*>(object);
  return table[kDispatchMethods + method];
}

}  // namespace

HRESULT CallMethod(IUnknown* object, int method, const std::vector<MachineArg>& args) {
  if (method < 1) throw Error("Method " + std::to_string(method) + " does not exist");
  const Slot slot = SlotOf(object, method);
  const bool anyByValue = std::any_of(args.begin(), args.end(), [](const MachineArg& arg) { return arg.ByValue; });
  if (anyByValue) {
    if (args.size() != 1) throw Error("A VARIANT by value is passed only as the single argument");
    return reinterpret_cast<MethodVariant>(slot)(object, args[0].Value);
  }
  switch (args.size()) {
    case 0:
      return reinterpret_cast<Method0>(slot)(object);
    case 1:
      return reinterpret_cast<Method1>(slot)(object, args[0].Pointer);
    case 2:
      return reinterpret_cast<Method2>(slot)(object, args[0].Pointer, args[1].Pointer);
    case 3:
      return reinterpret_cast<Method3>(slot)(object, args[0].Pointer, args[1].Pointer, args[2].Pointer);
    case 4:
      return reinterpret_cast<Method4>(slot)(object, args[0].Pointer, args[1].Pointer, args[2].Pointer,
                                             args[3].Pointer);
    default:
      throw Error("Too many arguments for a method call");
  }
}

}  // namespace linkhaul
