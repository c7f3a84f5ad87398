// Reads what this process writes to the debugger output, through the system-wide DBWIN buffer, so a
// test can see the panel's log lines.
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Owner.h"

namespace zelk::test {

class DebugOutput {
  public:
    DebugOutput();
    ~DebugOutput();
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;

    bool Ready() const { return m_ready; }
    // Writes a marker through the debugger output and waits until it has come back, so that every
    // text written before it has been read. The lines before the marker are returned.
    std::vector<std::string> Flush(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    void Read();

    KernelHandle m_bufferReady, m_dataReady, m_mapping;
    void* m_view = nullptr;
    bool m_ready = false;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
    std::thread m_reader;
    unsigned m_markers = 0;
};

}  // namespace zelk::test
