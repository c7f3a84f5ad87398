// A folder of its own under the system's temporary folder, removed with what it holds.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace zelk::test {

class TempFolder {
  public:
    TempFolder() {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        m_path = std::wstring(base) + L"zelk-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(++s_count) + L"\\";
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        for (const auto& file : m_files)
            DeleteFileW(file.c_str());
        RemoveDirectoryW(m_path.c_str());
    }

    const std::wstring& Path() const { return m_path; }

    // Writes the bytes as a file of the folder and answers its full path.
    std::wstring Write(const std::wstring& name, std::string_view bytes) {
        std::wstring file = m_path + name;
        const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(handle);
        m_files.push_back(file);
        return file;
    }

  private:
    static inline int s_count = 0;
    std::wstring m_path;
    std::vector<std::wstring> m_files;
};

}  // namespace zelk::test
