#include "logpane/win32/uia_provider.h"

#include <algorithm>
#include <new>
#include <string>

#include "logpane/win32/ansi_text.h"
#include "logpane/win32/log_pane.h"
#include "logpane/win32/uia_core_dll.h"
#include "logpane/win32/uia_text_range.h"
#include "logpane/win32/uia_values.h"

namespace logpane {
namespace {

// A call that another thread sent to the pane's window (kAutomationCall).
struct SentCall {
  const PaneProvider::Work& work;
  HRESULT answer = uia::kElementNotAvailable;
};

void SetBool(VARIANT* value, bool yes) {
  value->vt = VT_BOOL;
  value->boolVal = yes ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace

PaneProvider::PaneProvider(AutomationPane& pane)
    : window_(pane.AutomationWindow()),
      thread_(GetWindowThreadProcessId(window_, nullptr)),
      pane_(&pane) {}

HRESULT PaneProvider::Run(const Work& work) noexcept {
  if (pane_ == nullptr) return uia::kElementNotAvailable;
  try {
    return work(*pane_);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT PaneProvider::OnPaneThread(const Work& work) {
  if (GetCurrentThreadId() == thread_) return Run(work);
  SentCall call{work};
  {
    const std::lock_guard lock(sentLock_);
    sent_.push_back(&call);
  }
  SendMessageA(window_, kAutomationCall, 0, reinterpret_cast<LPARAM>(&call));
  // Still waiting: the window was gone and never ran it.
  const std::lock_guard lock(sentLock_);
  const auto waiting = std::find(sent_.begin(), sent_.end(), &call);
  if (waiting == sent_.end()) return call.answer;
  sent_.erase(waiting);
  return uia::kElementNotAvailable;
}

void PaneProvider::RunSentCall(LPARAM sent) {
  // Only a call that a thread of this process sent and waits for: the
  // message's number is open to any program.
  auto* call = reinterpret_cast<SentCall*>(sent);
  {
    const std::lock_guard lock(sentLock_);
    const auto waiting = std::find(sent_.begin(), sent_.end(), call);
    if (waiting == sent_.end()) return;
    sent_.erase(waiting);
  }
  call->answer = Run(call->work);
}

HRESULT STDMETHODCALLTYPE PaneProvider::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == uia::kIidRawElementProviderSimple)
    *object = static_cast<uia::IRawElementProviderSimple*>(this);
  else if (iid == uia::kIidValueProvider)
    *object = static_cast<uia::IValueProvider*>(this);
  else if (iid == uia::kIidTextProvider)
    *object = static_cast<uia::ITextProvider*>(this);
  if (*object == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG STDMETHODCALLTYPE PaneProvider::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE PaneProvider::Release() {
  const LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE PaneProvider::get_ProviderOptions(uia::ProviderOptions* options) {
  if (options == nullptr) return E_POINTER;
  *options = uia::ProviderOptions_ServerSideProvider;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PaneProvider::GetPatternProvider(uia::PATTERNID pattern,
                                                           IUnknown** provider) {
  if (provider == nullptr) return E_POINTER;
  *provider = nullptr;
  return OnPaneThread([&](AutomationPane&) {
    if (pattern == uia::kValuePattern) *provider = static_cast<uia::IValueProvider*>(this);
    if (pattern == uia::kTextPattern) *provider = static_cast<uia::ITextProvider*>(this);
    if (*provider != nullptr) AddRef();
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneProvider::GetPropertyValue(uia::PROPERTYID property, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  VariantInit(value);
  return OnPaneThread([&](AutomationPane& pane) {
    const HWND window = pane.AutomationWindow();
    switch (property) {
      case uia::kControlTypeProperty:
        value->vt = VT_I4;
        value->lVal = uia::kEditControlType;
        break;
      case uia::kNameProperty:
        value->vt = VT_BSTR;
        value->bstrVal = uia::AnsiToBstr(AccessibleName(window));
        break;
      case uia::kHasKeyboardFocusProperty:
        SetBool(value, GetFocus() == window);
        break;
      case uia::kIsKeyboardFocusableProperty:
        SetBool(value, IsWindowEnabled(window) != FALSE);
        break;
      case uia::kIsPasswordProperty:
        SetBool(value, false);
        break;
    }
    // Any other property: the hosting window's provider answers it.
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE
PaneProvider::get_HostRawElementProvider(uia::IRawElementProviderSimple** host) {
  if (host == nullptr) return E_POINTER;
  *host = nullptr;
  const auto hostProvider = uia::Core().hostProviderFromHwnd;
  return OnPaneThread([&](AutomationPane& pane) {
    return hostProvider != nullptr ? hostProvider(pane.AutomationWindow(), host) : S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneProvider::SetValue(LPCWSTR value) {
  if (value == nullptr) return E_INVALIDARG;
  return OnPaneThread([&](AutomationPane& pane) {
    if (pane.ReadOnly()) return uia::kElementNotEnabled;
    const std::string text = Narrowed(value);
    SendMessageA(pane.AutomationWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneProvider::get_Value(BSTR* value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  return OnPaneThread([&](AutomationPane& pane) {
    *value = uia::AnsiToBstr(pane.AutomationView().Text().Text());
    return S_OK;
  });
}

HRESULT STDMETHODCALLTYPE PaneProvider::get_IsReadOnly(BOOL* readOnly) {
  if (readOnly == nullptr) return E_POINTER;
  return OnPaneThread([&](AutomationPane& pane) {
    *readOnly = pane.ReadOnly();
    return S_OK;
  });
}

HRESULT PaneProvider::NewRange(std::size_t start, std::size_t end,
                               uia::ITextRangeProvider** range) {
  *range = new (std::nothrow) PaneTextRange(*this, {start, end});
  return *range != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT PaneProvider::RangeArray(std::size_t start, std::size_t end, SAFEARRAY** ranges) {
  uia::ITextRangeProvider* range = nullptr;
  const HRESULT made = NewRange(start, end, &range);
  if (FAILED(made)) return made;
  try {
    *ranges = uia::ArrayOf(range);
  } catch (const std::bad_alloc&) {
    range->Release();
    throw;
  }
  range->Release();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PaneProvider::GetSelection(SAFEARRAY** ranges) {
  if (ranges == nullptr) return E_POINTER;
  *ranges = nullptr;
  return OnPaneThread([&](AutomationPane& pane) {
    // The selection, or an empty range at the caret.
    const LogView& view = pane.AutomationView();
    return RangeArray(view.SelectionStart(), view.SelectionEnd(), ranges);
  });
}

HRESULT STDMETHODCALLTYPE PaneProvider::GetVisibleRanges(SAFEARRAY** ranges) {
  if (ranges == nullptr) return E_POINTER;
  *ranges = nullptr;
  return OnPaneThread([&](AutomationPane& pane) {
    // The rows in view, the one cut by the bottom edge among them.
    const std::vector<RowSpan> rows = pane.AutomationView().VisibleRows();
    return RangeArray(rows.front().begin, rows.back().end, ranges);
  });
}

HRESULT STDMETHODCALLTYPE PaneProvider::RangeFromChild(uia::IRawElementProviderSimple*,
                                                       uia::ITextRangeProvider** range) {
  if (range == nullptr) return E_POINTER;
  *range = nullptr;
  // The pane's text has no embedded objects.
  return E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE PaneProvider::RangeFromPoint(uia::UiaPoint point,
                                                       uia::ITextRangeProvider** range) {
  if (range == nullptr) return E_POINTER;
  *range = nullptr;
  return OnPaneThread([&](AutomationPane& pane) {
    // An empty range at the character boundary nearest the point, which
    // must be on the pane.
    POINT at{static_cast<LONG>(point.x), static_cast<LONG>(point.y)};
    ScreenToClient(pane.AutomationWindow(), &at);
    RECT client{};
    GetClientRect(pane.AutomationWindow(), &client);
    if (!PtInRect(&client, at)) return E_INVALIDARG;
    const POINT origin = pane.RowsOrigin();
    const int height = pane.RowHeight();
    const int down = at.y - origin.y;
    const int row = down >= 0 ? down / height : (down - height + 1) / height;
    const std::size_t offset = pane.AutomationView().OffsetAt(row, at.x - origin.x);
    return NewRange(offset, offset, range);
  });
}

HRESULT STDMETHODCALLTYPE PaneProvider::get_DocumentRange(uia::ITextRangeProvider** range) {
  if (range == nullptr) return E_POINTER;
  *range = nullptr;
  return OnPaneThread([&](AutomationPane& pane) {
    return NewRange(0, pane.AutomationView().Text().Size(), range);
  });
}

HRESULT STDMETHODCALLTYPE
PaneProvider::get_SupportedTextSelection(uia::SupportedTextSelection* selection) {
  if (selection == nullptr) return E_POINTER;
  *selection = uia::SupportedTextSelection_Single;
  return S_OK;
}

std::optional<LRESULT> PaneAutomation::Answer(WPARAM flags, LPARAM objectId) {
  const auto returnProvider = uia::Core().returnRawElementProvider;
  if (static_cast<LONG>(objectId) != uia::kRootObjectId || returnProvider == nullptr)
    return std::nullopt;
  uia::IRawElementProviderSimple* provider = Provider();
  if (provider == nullptr) return std::nullopt;
  const LRESULT answer = returnProvider(window_, flags, objectId, provider);
  provider->Release();
  return answer;
}

uia::IRawElementProviderSimple* PaneAutomation::Provider() {
  // After WM_DESTROY (a child's destruction may still ask): nothing new.
  if (gone_) return nullptr;
  if (provider_ == nullptr) {
    provider_ = new PaneProvider(pane_);
    window_ = pane_.AutomationWindow();
    textChanged_ = false;
    anchor_ = pane_.AutomationView().Anchor();
    caret_ = pane_.AutomationView().Caret();
  }
  provider_->AddRef();
  return provider_;
}

void PaneAutomation::Raise(uia::EVENTID event) {
  const auto raise = uia::Core().raiseAutomationEvent;
  if (raise != nullptr) raise(provider_, event);
}

void PaneAutomation::Flush(std::size_t anchor, std::size_t caret) {
  // No provider yet: no one has asked, so no one listens.
  if (provider_ == nullptr) return;
  if (textChanged_) Raise(uia::kTextChangedEvent);
  if (anchor != anchor_ || caret != caret_) Raise(uia::kTextSelectionChangedEvent);
  textChanged_ = false;
  anchor_ = anchor;
  caret_ = caret;
}

void PaneAutomation::Disconnect() {
  gone_ = true;
  if (provider_ == nullptr) return;
  provider_->Disconnect();
  const uia::CoreFunctions& core = uia::Core();
  // UI Automation lets go of the window's providers, and of this one.
  if (core.returnRawElementProvider != nullptr)
    core.returnRawElementProvider(window_, 0, 0, nullptr);
  if (core.disconnectProvider != nullptr) core.disconnectProvider(provider_);
  provider_->Release();
  provider_ = nullptr;
}

}  // namespace logpane
