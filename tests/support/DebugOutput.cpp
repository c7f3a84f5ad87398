/*
 * Takes the debugger's side of the DBWIN exchange: the constructor sets up two events and a shared
 * page, and a thread copies this process's texts into m_lines. Flush sends a numbered marker down
 * the same path and waits on m_changed until the reader has stored it. m_mutex guards m_lines and
 * m_stop, and the thread starts last because it reads through m_view.
 */
#include "tests/support/DebugOutput.h"

#include <cstring>

namespace zelk::test {

namespace {
constexpr DWORD kBufferSize = 4096;
constexpr char kMarker[] = "--debug-output-marker-";

// The layout that OutputDebugStringA fills: 4 bytes of process id, then 4092 bytes of text, 4096
// in all.
struct DbwinBuffer {
    DWORD processId;
    char text[kBufferSize - sizeof(DWORD)];
};
}  // namespace

DebugOutput::DebugOutput()
    : m_bufferReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY")),
      m_dataReady(CreateEventW(nullptr, FALSE, FALSE, L"DBWIN_DATA_READY")),
      m_mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBufferSize,
                                   L"DBWIN_BUFFER")) {
    if (!m_bufferReady || !m_dataReady || !m_mapping) return;
    m_view = MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, kBufferSize);
    if (!m_view) return;
    m_ready = true;
    m_reader = std::thread([this] { Read(); });
}

DebugOutput::~DebugOutput() {
    if (m_reader.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        // Ends the reader's infinite wait; m_stop is already set, so it returns without taking a
        // text.
        SetEvent(m_dataReady);
        m_reader.join();
    }
    if (m_view) UnmapViewOfFile(m_view);
}

void DebugOutput::Read() {
    const auto* buffer = static_cast<const DbwinBuffer*>(m_view);
    for (;;) {
        SetEvent(m_bufferReady);
        WaitForSingleObject(m_dataReady, INFINITE);
        std::lock_guard lock(m_mutex);
        if (m_stop) return;
        // Other processes write to the same buffer; their texts are dropped.
        if (buffer->processId == GetCurrentProcessId())
            m_lines.emplace_back(buffer->text, strnlen(buffer->text, sizeof(buffer->text)));
        m_changed.notify_all();
    }
}

std::vector<std::string> DebugOutput::Flush(std::chrono::milliseconds timeout) {
    // A new number each time keeps a late marker from an earlier flush from ending this one.
    const std::string marker = kMarker + std::to_string(++m_markers);
    OutputDebugStringA(marker.c_str());
    std::unique_lock lock(m_mutex);
    std::vector<std::string> before;
    m_changed.wait_for(lock, timeout, [&] {
        for (size_t i = 0; i < m_lines.size(); ++i) {
            if (m_lines[i] != marker) continue;
            before.assign(m_lines.begin(), m_lines.begin() + static_cast<ptrdiff_t>(i));
            m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<ptrdiff_t>(i) + 1);
            return true;
        }
        return false;
    });
    return before;
}

}  // namespace zelk::test
