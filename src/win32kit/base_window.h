// A window whose messages go to a C++ object: the object's pointer is stored
// when the window is created (WM_NCCREATE) and cleared after the window's
// last message (WM_NCDESTROY, which the object still gets), so no message
// reaches an object that is gone, and no failure leaves the window procedure.
//
// Two ways to make one: the object creates its window (CreateBaseWindow), or
// a class registered with ControlWindowProc and cbWndExtra >= sizeof(void*)
// is created by name, like a control, and each window makes its own object
// (default-constructed), which it deletes when it is destroyed. A control keeps
// the object in its extra bytes, leaving GWLP_USERDATA to its creator.
//
// Derived provides:
//   LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
//       DefaultHandling for what it does not handle;
//   LRESULT HandleFailure(UINT message, std::exception_ptr failure) noexcept;
//       what the window does with a failure that escaped HandleMessage
//       (report it, keep it for later, ...) and the message's result then.
#pragma once

#include <windows.h>

#include <exception>

#include "win32kit/window_class.h"

namespace win32kit {

struct WindowClassLook {
  const char* name;
  HBRUSH background = nullptr;
};

template <typename Derived>
class BaseWindow {
 public:
  HWND Window() const { return window_; }

 protected:
  BaseWindow() = default;
  ~BaseWindow() = default;
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;

  // Registers the class once and creates the window for this object; null
  // when the window could not be created.
  HWND CreateBaseWindow(const WindowClassLook& look, DWORD exStyle, const char* title, DWORD style,
                        int x, int y, int width, int height, HWND parent = nullptr) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &BaseWindow::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = look.background;
    windowClass.lpszClassName = look.name;
    RegisterClassOnce(windowClass);
    CreateWindowExA(exStyle, look.name, title, style, x, y, width, height, parent, nullptr,
                    instance, static_cast<Derived*>(this));
    return window_;
  }

  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window_, message, wParam, lParam);
  }

  static LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
      Derived* self = nullptr;
      try {
        self = new Derived();
      } catch (...) {
        return FALSE;
      }
      static_cast<BaseWindow*>(self)->window_ = window;
      SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Derived*>(GetWindowLongPtrA(window, 0));
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(window, 0, 0);
      delete self;
      return DefWindowProcA(window, message, wParam, lParam);
    }
    return Dispatch(self, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<Derived*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
      static_cast<BaseWindow*>(self)->window_ = window;
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Derived*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    const LRESULT result = Dispatch(self, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      static_cast<BaseWindow*>(self)->window_ = nullptr;
    }
    return result;
  }

  static LRESULT Dispatch(Derived* self, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
      return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
      return self->HandleFailure(message, std::current_exception());
    }
  }

  HWND window_ = nullptr;
};

}  // namespace win32kit
