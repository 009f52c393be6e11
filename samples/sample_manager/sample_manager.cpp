// A sample download manager: an in-process automation component that takes
// Linkhaul's hand-off under FlashGet's class and writes what it receives to
// "received.txt" beside this DLL, so that the hand-off can be watched
// without a real download manager installed.
//
// It serves FlashGet's interface: method 3 receives one link (URL, text,
// referrer); method 4 receives the whole link list by reference, a VARIANT
// array whose position 0 is the referrer and whose positions 2k-1 and 2k
// hold the URL and the text of link k.
//
// Register it with "regsvr32 sample_manager.dll" and name FlashGet in
// linkhaul.ini ("DLManager=FlashGet").
#include <windows.h>
#include <oleauto.h>
#include <olectl.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t kClassId[] = L"{FB5DA724-162B-11D3-8B9B-AA70B4B0B524}";
const wchar_t kInterfaceId[] = L"{FB5DA723-162B-11D3-8B9B-AA70B4B0B524}";

HMODULE g_module = nullptr;
LONG g_objects = 0;

std::string Utf8(const wchar_t* text, int length) {
  if (!text || length <= 0) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], size, nullptr, nullptr);
  return out;
}

std::string Utf8(BSTR text) { return text ? Utf8(text, static_cast<int>(SysStringLen(text))) : std::string(); }

// The DLL's own path, wide: a folder outside the ANSI code page keeps its name.
std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(g_module, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

std::wstring ModuleFolder() {
  const std::wstring path = ModulePath();
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Appends lines to received.txt; each hand-off call opens and closes it.
class Report {
 public:
  Report() : file_(_wfopen((ModuleFolder() + L"received.txt").c_str(), L"ab")) {}
  ~Report() {
    if (file_) std::fclose(file_);
  }
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  void Line(const std::string& text) {
    if (file_) std::fprintf(file_, "%s\r\n", text.c_str());
  }

 private:
  std::FILE* file_;
};

std::string StringAt(SAFEARRAY* array, LONG index) {
  VARIANT item;
  VariantInit(&item);
  std::string text;
  if (SUCCEEDED(SafeArrayGetElement(array, &index, &item)) && item.vt == VT_BSTR) text = Utf8(item.bstrVal);
  VariantClear(&item);
  return text;
}

// The automation interface: IDispatch's seven methods, then the manager's
// own methods in their order. The destructor is not virtual: a virtual one
// would take places in the method table between Invoke and method 1.
class SampleManager final : public IDispatch {
 public:
  SampleManager() { InterlockedIncrement(&g_objects); }
  ~SampleManager() { InterlockedDecrement(&g_objects); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
    IID own{};
    IIDFromString(kInterfaceId, &own);
    if (!result) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, own)) {
      *result = this;
      AddRef();
      return S_OK;
    }
    *result = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  virtual HRESULT STDMETHODCALLTYPE Method1() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE Method2() { return E_NOTIMPL; }
  // One link: URL, text, referrer.
  virtual HRESULT STDMETHODCALLTYPE AddUrl(BSTR url, BSTR text, BSTR referrer) {
    Report report;
    report.Line("referrer: " + Utf8(referrer));
    report.Line("1. " + Utf8(url) + "  \"" + Utf8(text) + "\"");
    return S_OK;
  }
  // The whole list, by reference.
  virtual HRESULT STDMETHODCALLTYPE AddList(VARIANT* list) {
    if (!list || list->vt != (VT_BYREF | VT_ARRAY | VT_VARIANT) || !list->pparray || !*list->pparray) {
      return E_INVALIDARG;
    }
    SAFEARRAY* array = *list->pparray;
    LONG low = 0, high = -1;
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &high);
    Report report;
    report.Line("referrer: " + StringAt(array, low));
    for (LONG k = 1; low + 2 * k <= high; ++k) {
      report.Line(std::to_string(k) + ". " + StringAt(array, low + 2 * k - 1) + "  \"" +
                  StringAt(array, low + 2 * k) + "\"");
    }
    return S_OK;
  }

 private:
  LONG references_ = 1;
};

class Factory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** result) override {
    if (!result) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
      *result = this;
      return S_OK;
    }
    *result = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** result) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    SampleManager* manager = new SampleManager;
    const HRESULT status = manager->QueryInterface(iid, result);
    manager->Release();
    return status;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) InterlockedIncrement(&g_objects); else InterlockedDecrement(&g_objects);
    return S_OK;
  }
};

Factory g_factory;

std::wstring ClassKey() { return std::wstring(L"CLSID\\") + kClassId; }

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  return TRUE;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID classId, REFIID iid, void** result) {
  CLSID own{};
  CLSIDFromString(kClassId, &own);
  if (!IsEqualCLSID(classId, own)) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(iid, result);
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() { return g_objects == 0 ? S_OK : S_FALSE; }

__declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
  const std::wstring path = ModulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  HKEY key = nullptr;
  const std::wstring name = ClassKey() + L"\\InprocServer32";
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return SELFREG_E_CLASS;
  }
  const wchar_t model[] = L"Apartment";
  const DWORD pathBytes = static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t));
  const bool written =
      RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), pathBytes) ==
          ERROR_SUCCESS &&
      RegSetValueExW(key, L"ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model) ==
          ERROR_SUCCESS;
  RegCloseKey(key);
  return written ? S_OK : SELFREG_E_CLASS;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
  RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str());
  return S_OK;
}

}  // extern "C"
