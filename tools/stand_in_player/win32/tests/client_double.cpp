#include "stand_in_player/win32/tests/client_double.h"

#include "net/listening.h"
#include "net/socket.h"
#include "player/player_contract.h"
#include "stand_in_player/check/session_clock.h"
#include "win32kit/base_window.h"
#include "win32kit/bounded_send.h"
#include "winmsg/win32/atom_text.h"

#include <future>
#include <stdexcept>

namespace stand_in_testing {

namespace {

using stand_in::check::Clock;
using stand_in::check::Cue;

constexpr char kCaption[] = "Client double of the client check";
// Posted to the double's own window: register, from its own thread, as a
// client's button does.
constexpr UINT kRegisterNow = WM_APP + 1;
// How much the reader takes before it stops, with the faults that it stops.
constexpr std::size_t kReadBeforeStopping = 65536;
constexpr std::size_t kReadBeforeStoppingLate = 1 << 20;
constexpr std::size_t kFloodBytes = 1 << 20;
// How long a disconnect reads what the player still sends, at most.
constexpr auto kDrainLimit = std::chrono::seconds(5);

}  // namespace

class ClientDouble::MainWindow : public win32kit::BaseWindow<ClientDouble::MainWindow> {
 public:
  explicit MainWindow(ClientDouble& client) : client_(client) {
    CreateBaseWindow({"ClientDoubleWindow"}, 0, kCaption, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
  }

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case player::WM_PLAYER_NOTIFY:
        return client_.OnNotify(wParam, lParam);
      case kRegisterNow:
        client_.Register();
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(message, wParam, lParam);
  }

  LRESULT HandleFailure(UINT message, std::exception_ptr) noexcept {
    return message == WM_NCCREATE ? FALSE : 0;
  }

 private:
  ClientDouble& client_;
};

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

  // The user's disconnect: the reader stops, this side ends its direction,
  // reads and drops what the player still sends until its end, and closes.
  ~Link() {
    net::SendWake(wake_.Handle());
    reader_.join();
    if (fault_ == Fault::ClosesWithUnreadData) {
      // Closed once a line of the player's waits unread: the close resets.
      net::WaitReadable(socket_.Handle(), net::kNoSocket, 5000);
      return;
    }
    net::ShutdownSend(socket_.Handle());
    const Clock::time_point deadline = Clock::now() + kDrainLimit;
    char buffer[65536];
    while (Clock::now() < deadline) {
      const net::WaitResult wait = net::WaitReadable(socket_.Handle(), net::kNoSocket, 100);
      if (wait.error != 0) break;
      if (!wait.readable) continue;
      const net::IoResult read = net::Receive(socket_.Handle(), buffer, sizeof buffer);
      if (read.error != 0 || read.count == 0) break;
    }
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
      const bool stopped =
          (fault_ == Fault::StopsReading && received >= kReadBeforeStopping) ||
          (fault_ == Fault::StopsReadingLate && received >= kReadBeforeStoppingLate);
      // A reader that has stopped waits for nothing but the end of the link.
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
    MainWindow window(*this);
    made.set_value(window.Window());
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  });
  window_ = made.get_future().get();
  if (window_ == nullptr) {
    windowThread_.join();
    throw std::runtime_error("the client double has no window");
  }
}

ClientDouble::~ClientDouble() {
  link_.reset();
  if (disconnecting_.joinable()) disconnecting_.join();
  SetEvent(ending_.Get());
  PostMessageA(window_, WM_CLOSE, 0, 0);
  windowThread_.join();
}

std::int64_t ClientDouble::CodeOf(WPARAM wParam) const {
  if (fault_ == Fault::ComparesLow16Bits) return LOWORD(wParam);
  return static_cast<std::int32_t>(wParam);
}

void ClientDouble::DropAtom(std::int64_t code, LPARAM lParam) const {
  const player::Notification* known = player::FindNotification(code);
  const auto atom = static_cast<std::uint16_t>(lParam & 0xFFFF);
  if (known == nullptr) {
    if (fault_ == Fault::DeletesUnknownAtoms) GlobalDeleteAtom(atom);
    return;
  }
  if (known->kind != player::ArgumentKind::Atom) return;
  if (fault_ == Fault::KeepsAtomsOf1800 && code == player::NOTIFY_NEW_MEDIA_FILE) return;
  winmsg::ReadAtomText(atom);
  if (fault_ == Fault::DeletesAtomsTwice) GlobalDeleteAtom(atom);
}

LRESULT ClientDouble::NotifyResult() const { return fault_ == Fault::ReturnsOne ? 1 : 0; }

void ClientDouble::RegisterMessage(HWND player, WPARAM atom) const {
  const LPARAM argument = fault_ == Fault::WrongRegisterArgument ? 100 : player::REGISTER_ARGUMENT;
  if (fault_ == Fault::PostedRegistration) {
    PostMessageA(player, player::WM_PLAYER_REGISTER, atom, argument);
  } else if (fault_ == Fault::BlockingRegistration) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(player, player::WM_PLAYER_REGISTER, atom, argument, SMTO_BLOCK,
                        win32kit::kSendTimeoutMs, &result);
  } else {
    win32kit::SendBounded(player, player::WM_PLAYER_REGISTER, atom, argument);
  }
}

std::string ClientDouble::LineEnd() const {
  return fault_ == Fault::LfOnlyLines ? "\n" : std::string(player::kLineEnd);
}

LRESULT ClientDouble::OnNotify(WPARAM wParam, LPARAM lParam) {
  // A window that hangs or dies does so at the first code of the player's
  // table, which the check sends first after the registrations (while a
  // registration waits it sends another).
  const bool first = static_cast<std::int32_t>(wParam) == player::kNotifications.front().code;
  if (fault_ == Fault::WindowHangs && first) WaitForSingleObject(ending_.Get(), INFINITE);
  // Destroyed here, on its own thread, before the send returns: the check's
  // next send finds it gone whatever the machine's load.
  if (fault_ == Fault::WindowDies && first && registrations_ == 2) {
    DestroyWindow(window_);
    return 0;
  }
  DropAtom(CodeOf(wParam), lParam);
  return NotifyResult();
}

void ClientDouble::Register() {
  const HWND player = FindWindowA(nullptr, player::PLAYER_WINDOW_TITLE);
  // Counted before the send: the check may send its notifications before the
  // registering send returns, and they come to this thread meanwhile.
  ++registrations_;
  RegisterMessage(player, GlobalAddAtomA(kCaption));
}

void ClientDouble::SendCommand(const std::string& text) {
  if (link_) link_->Send(text + LineEnd());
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
      if (fault_ == Fault::SendsTypedTwice)
        SendCommand(std::string(stand_in::check::kTypedCommand));
      break;
    case Cue::MoveSeekBar:
      SendCommand(player::SEEK_COMMAND_PREFIX + std::to_string(player::kSeekMin + 1));
      SendCommand(player::SEEK_COMMAND_PREFIX +
                  std::to_string(player::kSeekMax + (fault_ == Fault::SeekPast300 ? 1 : 0)));
      break;
    case Cue::Disconnect:
      // The link ends on a thread of its own, as a client's reader would end
      // it: its close waits for the player's end of the stream.
      if (disconnecting_.joinable()) disconnecting_.join();
      disconnecting_ = std::thread([link = std::move(link_)]() mutable { link.reset(); });
      break;
  }
}

}  // namespace stand_in_testing
