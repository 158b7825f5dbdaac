#include "stand_in_player/win32/tests/client_double.h"

#include "net/listening.h"
#include "player/player_contract.h"
#include "win32kit/bounded_send.h"

#include <future>
#include <stdexcept>

namespace stand_in_testing {

namespace {

using stand_in::check::Cue;

constexpr char kCaption[] = "Client double of the client check";
// Posted to the double's own window: register, from its own thread, as a
// client's button does.
constexpr UINT kRegisterNow = WM_APP + 1;
// How much the reader takes before it stops, with the fault that it stops.
constexpr std::size_t kReadBeforeStopping = 65536;
constexpr std::size_t kFloodBytes = 1 << 20;

bool IsAtomCode(WPARAM code) {
  using namespace player;
  for (const std::int32_t atomCode :
       {NOTIFY_TIMELINE, NOTIFY_OSD_SHOW, NOTIFY_DVD_AUDIO, NOTIFY_DVD_SUBTITLE,
        NOTIFY_NEW_MEDIA_FILE, NOTIFY_PLAYLIST_TRACK, NOTIFY_VIDEO_RESOLUTION, NOTIFY_VIDEO_FPS,
        NOTIFY_ASPECT_RATIO}) {
    if (code == static_cast<WPARAM>(atomCode)) return true;
  }
  return false;
}

}  // namespace

// One connection to the player's port, with a reader that takes what the
// player sends and closes this side when the player closes its own.
class ClientDouble::Link {
 public:
  Link(Fault fault, bool flood)
      : fault_(fault), flood_(flood), socket_(net::OpenTcpSocket()), wake_(net::OpenWakeSocket()) {
    if (!socket_ || !wake_ ||
        net::ConnectIpv4(socket_.Handle(), net::kLoopback, player::TCP_CONTROL_PORT) != 0) {
      throw std::runtime_error("the client double cannot connect to the player");
    }
    net::SetSendTimeout(socket_.Handle(), 5000);
    flooded_ = flooding_.get_future();
    reader_ = std::thread([this] { Run(); });
  }
  ~Link() {
    net::SendWake(wake_.Handle());
    reader_.join();
  }

  // After the flood, if any.
  void Send(const std::string& bytes) {
    flooded_.wait();
    SendNow(bytes);
  }

 private:
  void SendNow(const std::string& bytes) {
    net::Send(socket_.Handle(), bytes.data(), bytes.size());
  }

  void Run() {
    // From this thread: the check takes the connection only after the cue.
    if (flood_) SendNow(std::string(kFloodBytes, 'x'));
    flooding_.set_value();
    std::size_t received = 0;
    char buffer[65536];
    for (;;) {
      const bool stopped = fault_ == Fault::StopsReading && received >= kReadBeforeStopping;
      // A reader that has stopped waits for nothing but the end of the test.
      const net::WaitResult wait = stopped
                                       ? net::WaitReadable(wake_.Handle(), net::kNoSocket, -1)
                                       : net::WaitReadable(socket_.Handle(), wake_.Handle(), -1);
      if (stopped || wait.woken || wait.error != 0) return;
      const net::IoResult read = net::Receive(socket_.Handle(), buffer, sizeof buffer);
      if (read.error != 0 || read.count == 0) break;
      received += read.count;
    }
    if (fault_ != Fault::NoCloseAfterPlayer) net::ShutdownSend(socket_.Handle());
  }

  Fault fault_;
  bool flood_;
  std::promise<void> flooding_;
  std::future<void> flooded_;
  net::Socket socket_;
  net::Socket wake_;
  std::thread reader_;
};

ClientDouble::ClientDouble(Fault fault)
    : fault_(fault), ending_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  std::promise<HWND> made;
  windowThread_ = std::thread([this, &made] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &ClientDouble::WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ClientDoubleWindow";
    RegisterClassA(&windowClass);
    const HWND window =
        CreateWindowExA(0, windowClass.lpszClassName, kCaption, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                        nullptr, nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    made.set_value(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  });
  window_ = made.get_future().get();
  if (window_ == nullptr) throw std::runtime_error("the client double has no window");
}

ClientDouble::~ClientDouble() {
  link_.reset();
  SetEvent(ending_.Get());
  PostMessageA(window_, WM_CLOSE, 0, 0);
  windowThread_.join();
}

LRESULT CALLBACK ClientDouble::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ClientDouble*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self != nullptr) {
    switch (message) {
      case player::WM_PLAYER_NOTIFY:
        self->OnNotify(wParam, lParam);
        return 0;
      case kRegisterNow:
        self->Register();
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void ClientDouble::OnNotify(WPARAM code, LPARAM argument) {
  if (fault_ == Fault::WindowHangs) WaitForSingleObject(ending_.Get(), INFINITE);
  // Destroyed here, on its own thread, before the send returns: the check's
  // next send finds it gone whatever the machine's load.
  if (fault_ == Fault::WindowDies && registrations_ == 2) {
    DestroyWindow(window_);
    return;
  }
  const bool kept = fault_ == Fault::KeepsAtomsOf1800 && code == player::NOTIFY_NEW_MEDIA_FILE;
  if (IsAtomCode(code) && !kept) {
    char text[256];
    GlobalGetAtomNameA(LOWORD(argument), text, sizeof text);
    GlobalDeleteAtom(LOWORD(argument));
  }
}

void ClientDouble::Register() {
  const HWND player = FindWindowA(nullptr, player::PLAYER_WINDOW_TITLE);
  const WPARAM atom = GlobalAddAtomA(kCaption);
  const LPARAM argument = fault_ == Fault::WrongRegisterArgument ? 100 : player::REGISTER_ARGUMENT;
  // Counted before the send: the check may send its notifications before the
  // registering send returns, and they come to this thread meanwhile.
  ++registrations_;
  if (fault_ == Fault::PostedRegistration) {
    PostMessageA(player, player::WM_PLAYER_REGISTER, atom, argument);
  } else {
    win32kit::SendBounded(player, player::WM_PLAYER_REGISTER, atom, argument);
  }
}

void ClientDouble::SendCommand(const std::string& text) {
  if (link_) link_->Send(text + (fault_ == Fault::LfOnlyLines ? "\n" : "\r\n"));
}

void ClientDouble::Act(Cue cue) {
  switch (cue) {
    case Cue::Register:
    case Cue::RegisterAgain:
      PostMessageA(window_, kRegisterNow, 0, 0);
      break;
    case Cue::Connect:
      link_ = std::make_unique<Link>(fault_, fault_ == Fault::FloodsOneLine);
      break;
    case Cue::ConnectAgain:
      link_ = std::make_unique<Link>(fault_, false);
      break;
    case Cue::TypeCommand:
      SendCommand(std::string(stand_in::check::kTypedCommand));
      break;
    case Cue::MoveSeekBar:
      SendCommand("5000 1");
      SendCommand(fault_ == Fault::SeekPast300 ? "5000 301" : "5000 300");
      break;
    case Cue::Disconnect:
      link_.reset();
      break;
  }
}

}  // namespace stand_in_testing
