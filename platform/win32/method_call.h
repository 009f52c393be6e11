#pragma once
// Calling a method of an interface by its place in the method table.
#include <windows.h>
#include <oleauto.h>

#include <vector>

namespace linkhaul {

// One argument as the machine passes it: a pointer (BSTR, VARIANT*,
// interface pointer) or a whole VARIANT by value.
struct MachineArg {
  void* Pointer = nullptr;
  bool ByValue = false;
  VARIANT Value{};
};

// Calls method (1 = the first after IUnknown's three and IDispatch's four,
// table entry 6 + method) of object with args; returns its status. Takes up
// to four pointers, or one VARIANT by value alone.
HRESULT CallMethod(IUnknown* object, int method, const std::vector<MachineArg>& args);

}  // namespace linkhaul
