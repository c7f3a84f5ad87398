// zelkplug JACK DEVICE: puts DEVICE (or none) into JACK of the running panel's simulated machine.
// zelkplug alone lists the running machine's jacks and what is in each.
#include <windows.h>

#include <cwchar>

#include "platform/Com.h"
#include "sim/SimControl.h"

namespace {

// Exit codes: 0 done, 1 refused, 2 misused, 3 no panel runs.
constexpr int kRefused = 1;
constexpr int kMisused = 2;
constexpr int kNoPanelRuns = 3;

int NoPanel() {
    std::fwprintf(stderr, L"zelkplug: no panel is running; start one with ./dev run\n");
    return kNoPanelRuns;
}

int ListJacks() {
    const zelk::Bstr list(SimJacksFromOutside());
    if (!list) return NoPanel();
    std::fwprintf(stdout, L"%ls\n", list.Get());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 1) return ListJacks();
    if (argc != 3) {
        std::fwprintf(stderr, L"usage: zelkplug [JACK DEVICE]\n");
        return kMisused;
    }
    const HRESULT result = SimPlugFromOutside(argv[1], argv[2]);
    if (result == zelk::sim::kNoPanel) return NoPanel();
    if (result == zelk::sim::kUnknownJack) {
        std::fwprintf(stderr, L"zelkplug: the machine has no jack %ls\n", argv[1]);
        return kRefused;
    }
    if (FAILED(result)) {
        std::fwprintf(stderr, L"zelkplug: %ls is no device (headphone speaker mic line spdif none)\n",
                      argv[2]);
        return kRefused;
    }
    return 0;
}
