#include "sim/Service.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/driver/Service.h"
#include "platform/Owner.h"
#include "sim/Computer.h"
#include "sim/SimControl.h"

namespace zelk::sim {
namespace {

constexpr DWORD kPipeBuffer = driver::kPipeReplySize;
constexpr DWORD kHangUpWait = 1000;  // ms for a client to take its reply and close
constexpr DWORD kHideTrayLocation = 8;
constexpr DWORD kHideTrayKind = 7;
constexpr wchar_t kHideTrayName[] = L"HideTrayIcon";
constexpr char kPlugCommand[] = "PLUG";
constexpr char kJacksCommand[] = "JACKS";

using Answering = std::string (*)(std::string_view);

// Waits for one overlapped operation, or for the stop signal; false when stopped or broken.
bool Await(HANDLE pipe, OVERLAPPED& overlapped, BOOL started, HANDLE stop, DWORD timeout, DWORD* bytes) {
    if (!started && GetLastError() != ERROR_IO_PENDING) return GetLastError() == ERROR_PIPE_CONNECTED;
    const HANDLE waits[] = {stop, overlapped.hEvent};
    if (WaitForMultipleObjects(2, waits, FALSE, timeout) != WAIT_OBJECT_0 + 1) {
        CancelIo(pipe);
        GetOverlappedResult(pipe, &overlapped, bytes, TRUE);
        return false;
    }
    return GetOverlappedResult(pipe, &overlapped, bytes, FALSE) != FALSE;
}

// One message-mode pipe, one client at a time: a command in, a reply out.
class PipeServer {
  public:
    // Returns once the pipe can be opened, so that a client right after this finds it.
    PipeServer(const wchar_t* name, Answering answer)
        : m_name(name),
          m_answer(answer),
          m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_ready(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        m_thread = std::thread([this] { Serve(); });
        WaitForSingleObject(m_ready, INFINITE);
    }
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;
    ~PipeServer() {
        SetEvent(m_stop);
        if (m_thread.joinable()) m_thread.join();
    }

  private:
    KernelHandle NewInstance() const {
        return KernelHandle(CreateNamedPipeW(m_name, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                             PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                             PIPE_UNLIMITED_INSTANCES, kPipeBuffer, kPipeBuffer, 0, nullptr));
    }

    // One instance always listens: the next is made before the current client is served.
    void Serve() {
        KernelHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        KernelHandle pipe = NewInstance();
        SetEvent(m_ready);
        while (pipe && WaitForSingleObject(m_stop, 0) == WAIT_TIMEOUT) {
            OVERLAPPED overlapped{};
            overlapped.hEvent = event;
            DWORD bytes = 0;
            ResetEvent(event);
            if (!Await(pipe, overlapped, ConnectNamedPipe(pipe, &overlapped), m_stop, INFINITE, &bytes)) {
                pipe = NewInstance();
                continue;
            }
            KernelHandle next = NewInstance();
            Answer(pipe, overlapped);
            DisconnectNamedPipe(pipe);
            pipe = std::move(next);
        }
    }

    void Answer(HANDLE pipe, OVERLAPPED& overlapped) {
        std::vector<char> command(kPipeBuffer);
        DWORD bytes = 0;
        ResetEvent(overlapped.hEvent);
        const BOOL reading = ReadFile(pipe, command.data(), kPipeBuffer, nullptr, &overlapped);
        if (!Await(pipe, overlapped, reading, m_stop, kHangUpWait, &bytes)) return;
        std::string_view text(command.data(), bytes);
        while (!text.empty() && text.back() == '\0')
            text.remove_suffix(1);
        const std::string reply = m_answer(text);
        ResetEvent(overlapped.hEvent);
        const BOOL writing =
            WriteFile(pipe, reply.c_str(), static_cast<DWORD>(reply.size() + 1), nullptr, &overlapped);
        if (!Await(pipe, overlapped, writing, m_stop, kHangUpWait, &bytes)) return;
        // The client closes once it has read the reply; that ends this read.
        ResetEvent(overlapped.hEvent);
        const BOOL waiting = ReadFile(pipe, command.data(), kPipeBuffer, nullptr, &overlapped);
        Await(pipe, overlapped, waiting, m_stop, kHangUpWait, &bytes);
    }

    const wchar_t* m_name;
    Answering m_answer;
    KernelHandle m_stop;
    KernelHandle m_ready;
    std::thread m_thread;
};

std::mutex g_serviceMutex;
int g_serviceUsers = 0;
std::unique_ptr<PipeServer> g_commandPipe;
std::unique_ptr<PipeServer> g_plugPipe;

std::wstring Widen(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

}  // namespace

void AcquireService() {
    std::lock_guard lock(g_serviceMutex);
    if (g_serviceUsers++ > 0) return;
    // A test may remove the service itself: then nothing listens on its pipe.
    if (!Computer::Get().IsRemoved(driver::kServiceName))
        g_commandPipe = std::make_unique<PipeServer>(driver::kServicePipe, AnswerServiceCommand);
    g_plugPipe = std::make_unique<PipeServer>(kPlugPipe, AnswerPlugCommand);
}

void ReleaseService() {
    std::lock_guard lock(g_serviceMutex);
    if (--g_serviceUsers > 0) return;
    g_commandPipe.reset();
    g_plugPipe.reset();
}

// "SETTRAYICON 0" shows the service's notification-area icon, "SETTRAYICON 1" hides it.
std::string AnswerServiceCommand(std::string_view command) {
    Computer& computer = Computer::Get();
    computer.Log(L"VexaSV " + Widen(command));
    const std::string_view word = driver::kTrayIconCommand;
    if (command.size() != word.size() + 2 || command.substr(0, word.size()) != word ||
        command[word.size()] != ' ')
        return "ERROR unknown command";
    const char choice = command.back();
    if (choice != '0' && choice != '1') return "ERROR bad value";
    computer.Store(kHideTrayLocation, kHideTrayKind, nullptr, kHideTrayName,
                   static_cast<DWORD>(choice - '0'));
    return "OK";
}

// The machine's jacks, one a line after "OK": the name and what is plugged into it, or none.
std::string AnswerJacks() {
    Computer& computer = Computer::Get();
    std::lock_guard lock(computer.Mutex());
    std::string reply = "OK";
    for (const Port& port : computer.GetMachine().ports) {
        const std::wstring plugged = computer.PluggedInto(port.id);
        reply.append("\n").append(Narrow(port.name)).append(" ");
        reply.append(plugged.empty() ? std::string("none") : Narrow(plugged));
    }
    return reply;
}

// "PLUG JACK DEVICE", DEVICE being none to unplug; "JACKS" lists them.
std::string AnswerPlugCommand(std::string_view command) {
    if (command == kJacksCommand) return AnswerJacks();
    const std::string_view word = kPlugCommand;
    if (command.substr(0, word.size() + 1) != std::string(word) + " ") return "ERROR unknown command";
    command.remove_prefix(word.size() + 1);
    const size_t space = command.find(' ');
    if (space == std::string_view::npos) return "ERROR expected JACK DEVICE";
    Computer& computer = Computer::Get();
    std::lock_guard lock(computer.Mutex());
    const Port* port = computer.FindPortByName(Widen(command.substr(0, space)));
    if (!port) return "ERROR unknown jack";
    if (!computer.Plug(port->id, Widen(command.substr(space + 1)))) return "ERROR unknown device";
    return "OK";
}

}  // namespace zelk::sim
