#pragma once
// Owners for the automation values handed to components: BSTRs, VARIANT
// strings, the link SAFEARRAY, interface pointers and the COM apartment.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>
#include <vector>

namespace linkhaul {

// A BSTR holding UTF-8 text's characters. Empty text gives a zero-length
// string, never a null one.
class Bstr {
 public:
  explicit Bstr(std::string_view text);
  Bstr(Bstr&& other) noexcept : value_(other.value_) { other.value_ = nullptr; }
  Bstr& operator=(Bstr&&) = delete;
  ~Bstr() { SysFreeString(value_); }

  BSTR Get() const { return value_; }
  // Hands the string to a new owner (a VARIANT that clears it).
  BSTR Release() {
    BSTR value = value_;
    value_ = nullptr;
    return value;
  }

 private:
  BSTR value_;
};

// n VARIANT strings lying one after the other, followed by one VT_EMPTY
// VARIANT that marks the end for a callee that walks the array.
class VariantStrings {
 public:
  explicit VariantStrings(const std::vector<std::string>& items);
  VariantStrings(VariantStrings&&) noexcept = default;
  VariantStrings& operator=(VariantStrings&&) = delete;
  ~VariantStrings();

  VARIANT* First() { return values_.data(); }

 private:
  std::vector<VARIANT> values_;
};

// A one-dimensional SAFEARRAY of VARIANT strings, lower bound 0.
class StringSafeArray {
 public:
  explicit StringSafeArray(const std::vector<std::string_view>& entries);
  StringSafeArray(const StringSafeArray&) = delete;
  StringSafeArray& operator=(const StringSafeArray&) = delete;
  ~StringSafeArray() { SafeArrayDestroy(array_); }

  SAFEARRAY* Get() const { return array_; }
  // The variable that holds the array, for a VT_BYREF VARIANT.
  SAFEARRAY** Holder() { return &array_; }

 private:
  SAFEARRAY* array_;
};

// A two-dimensional SAFEARRAY of BSTRs, lower bounds 0: dimension 1 the
// rows, dimension 2 the columns (index order as SafeArrayCreate's bounds).
class BstrTable {
 public:
  BstrTable(std::size_t rows, long columns);
  BstrTable(const BstrTable&) = delete;
  BstrTable& operator=(const BstrTable&) = delete;
  ~BstrTable() { SafeArrayDestroy(array_); }

  // Copies text into the cell.
  void Put(std::size_t row, long column, std::string_view text);
  SAFEARRAY* Get() const { return array_; }

 private:
  SAFEARRAY* array_;
};

// One reference to an interface, released at the end of its life.
class InterfacePtr {
 public:
  explicit InterfacePtr(IUnknown* pointer) : pointer_(pointer) {}
  InterfacePtr(InterfacePtr&& other) noexcept : pointer_(other.pointer_) { other.pointer_ = nullptr; }
  InterfacePtr& operator=(InterfacePtr&&) = delete;
  ~InterfacePtr() {
    if (pointer_) pointer_->Release();
  }

  IUnknown* Get() const { return pointer_; }

 private:
  IUnknown* pointer_;
};

// COM initialised on this thread (single-threaded apartment) for the
// owner's lifetime; a thread already in COM is used as it is.
class ComApartment {
 public:
  ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (initialised_) CoUninitialize();
  }

 private:
  bool initialised_ = false;
};

}  // namespace linkhaul
