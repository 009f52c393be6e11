/*
 * Builds the string and array values that automation calls take and clears them again, along with
 * the apartment those calls run in. Each string passes through Allocate, which turns UTF-8 into a
 * BSTR; SetString then hands that BSTR to a VARIANT, which owns it from there. The constructors
 * that fill several elements undo their partial work before rethrowing, because a destructor does
 * not run for an object whose constructor threw.
 */
#include "platform/win32/com_values.h"

#include <climits>
#include <new>

#include "base/error.h"
#include "platform/win32/status_text.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

BSTR Allocate(std::string_view text) {
  const std::wstring wide = Widen(text);
  // Keeps the length within UINT and the byte count, two per character, within a signed 32-bit
  // range.
  if (wide.size() > INT_MAX / 2) throw Error("Text too long for an automation string");
  BSTR value = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (!value) throw std::bad_alloc();
  return value;
}

void SetString(VARIANT& variant, std::string_view text) {
  // The type is set only after the string exists: if the allocation throws, the VARIANT stays
  // VT_EMPTY and clearing it is harmless.
  variant.bstrVal = Bstr(text).Release();
  variant.vt = VT_BSTR;
}

// SafeArrayAccessData for a scope.
class ArrayData {
 public:
  explicit ArrayData(SAFEARRAY* array) : array_(array) {
    const HRESULT status = SafeArrayAccessData(array_, reinterpret_cast<void**>(&data_));
    if (FAILED(status)) throw Error("Cannot fill the link array (status " + StatusText(status) + ")");
  }
  ArrayData(const ArrayData&) = delete;
  ArrayData& operator=(const ArrayData&) = delete;
  ~ArrayData() { SafeArrayUnaccessData(array_); }

  VARIANT* Data() const { return data_; }

 private:
  SAFEARRAY* array_;
  VARIANT* data_ = nullptr;
};

}  // namespace

Bstr::Bstr(std::string_view text) : value_(Allocate(text)) {}

// Three items give four VARIANTs; the last is initialised but never set, so it stays VT_EMPTY as
// the end mark.
VariantStrings::VariantStrings(const std::vector<std::string>& items) : values_(items.size() + 1) {
  for (VARIANT& value : values_) VariantInit(&value);
  try {
    for (std::size_t i = 0; i < items.size(); ++i) SetString(values_[i], items[i]);
  } catch (...) {
    for (VARIANT& value : values_) VariantClear(&value);
    throw;
  }
}

VariantStrings::~VariantStrings() {
  for (VARIANT& value : values_) VariantClear(&value);
}

StringSafeArray::StringSafeArray(const std::vector<std::string_view>& entries)
    : array_(SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(entries.size()))) {
  if (!array_) throw std::bad_alloc();
  try {
    // Declared inside the try so that the access lock is gone before the handler destroys the
    // array; SafeArrayDestroy refuses a locked one.
    const ArrayData data(array_);
    for (std::size_t i = 0; i < entries.size(); ++i) SetString(data.Data()[i], entries[i]);
  } catch (...) {
    SafeArrayDestroy(array_);  // clears the strings set so far
    throw;
  }
}

BstrTable::BstrTable(std::size_t rows, long columns) {
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows), 0}, {static_cast<ULONG>(columns), 0}};
  array_ = SafeArrayCreate(VT_BSTR, 2, bounds);
  if (!array_) throw std::bad_alloc();
}

void BstrTable::Put(std::size_t row, long column, std::string_view text) {
  const Bstr value(text);
  LONG index[2] = {static_cast<LONG>(row), column};
  const HRESULT status = SafeArrayPutElement(array_, index, value.Get());  // copies the string
  if (FAILED(status)) throw Error("Cannot fill the link array (status " + StatusText(status) + ")");
}

ComApartment::ComApartment() {
  const HRESULT status = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Tested before FAILED because this is a failure code too. initialised_ stays false, so the
  // destructor does not undo an initialisation made elsewhere.
  if (status == RPC_E_CHANGED_MODE) return;  // COM is usable as the thread set it up
  if (FAILED(status)) throw Error("Cannot initialise COM (status " + StatusText(status) + ")");
  initialised_ = true;
}

}  // namespace linkhaul
